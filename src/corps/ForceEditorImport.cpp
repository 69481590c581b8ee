// Import from another corps file.
#include <numeric>

#include "corps/ForceEditor.h"
#include "corps/Messages.h"
#include "settings/Settings.h"

namespace {

// Which records of the second file the import list takes.
bool listedByImportType(int importType, const RecordView& record) {
  // A type other than 0, 1 or 2 lists nothing, so the import list comes out empty. Types 1 and 2
  // compare the whole kind byte, so a record whose kind is neither 0x80 nor 0x00 appears only
  // under type 0.
  switch (importType) {
    case 0:
      return true;
    case 1:
      return record.kind() == UnitRecord::kTemplateKind;
    case 2:
      return record.kind() == UnitRecord::kUnitKind;
    default:
      return false;
  }
}

}  // namespace

// The import image and its list are replaced only once an image has been read; a false return from
// here leaves the earlier ones in place.
bool ForceEditor::readImportFile(const QString& path) {
  if (!m_doc.loaded()) return false;
  std::optional<ForceFile> image = readForceImage(path);
  if (!image) return false;
  replaceImage(m_import, std::move(*image));

  // Read at each import, never cached: the settings dialog may change it.
  const int importType =
      m_settings.GetProfileInt(Settings::kImportType, Settings::kImportTypeDefault);
  // The entries hold slot numbers of m_import, so the list is rebuilt whenever that image is
  // replaced. List index and slot differ: under type 2, with a template in slot 0 and units in
  // slots 1 and 2, entry 0 leads to slot 1.
  m_importList.clear();
  for (const int s : m_import.usedSlots()) {
    if (listedByImportType(importType, m_import.record(s)))
      m_importList.append({m_import.record(s).name(), s});
  }
  m_display.showList(RecordSource::Imports, m_importList);
  return true;
}

bool ForceEditor::importOne(RecordSource targetId, int importIndex, int insertAt) {
  const StepRecorder step(*this);
  return addRecord(m_import, importSlotAt(importIndex), targetId, insertAt, false);
}

// An index outside the list gives -1, which copyRecord turns down, so the caller sees NoRecord and
// no slot is read.
int ForceEditor::importSlotAt(int importIndex) const {
  return importIndex >= 0 && importIndex < m_importList.count() ? m_importList.slotAt(importIndex)
                                                                : -1;
}

bool ForceEditor::importAll(RecordSource targetId, int insertAt) {
  QList<int> all(m_importList.count());
  std::iota(all.begin(), all.end(), 0);
  return importEntries(targetId, all, insertAt);
}

// True means the import was not refused as a whole. It is also returned when the limit, a lack of
// free slots or unusable entries kept some or all of the records out.
bool ForceEditor::importEntries(RecordSource targetId, const QList<int>& importIndices,
                                int insertAt) {
  const StepRecorder step(*this);
  const int n = int(importIndices.size());
  const int c = countOf(targetId);
  // With 70 units and 15 records to import, 85 is over 80: the setting at 1 refuses them all, any
  // other value lets the loop below add the first 10.
  if (c + n > UnitRecord::kKindLimit &&
      m_settings.GetProfileInt(Settings::kIsAllImport, Settings::kIsAllImportDefault) == 1) {
    m_display.showMessage(Messages::importAllRefused(), MessageIcon::Information);
    return false;
  }

  int added = 0;
  int lastPosition = RecordList::kNone;
  int lastSlot = -1;
  // The walk counts what it added, not a recount: a record without members
  // still takes its place under the limit here.
  for (int i = 0; i < n && c + added < UnitRecord::kKindLimit; ++i) {
    const SlotCopy copy =
        copyToFreeSlot(m_import, importSlotAt(importIndices[i]), targetId, insertAt);
    // Later records would find no free slot either, so the walk ends. An entry without a record is
    // merely skipped and leaves the insert position and the count as they were.
    if (copy.result == SlotCopy::Result::NoFreeSlot) break;
    if (copy.result == SlotCopy::Result::NoRecord) continue;
    lastPosition = copy.position;
    insertAt = lastPosition + 1;  // the next one goes just below
    lastSlot = copy.slot;
    ++added;
  }
  // Selection, display and recount are done once for the whole batch, with the last record added
  // ending up selected.
  if (added > 0) finishAdding(targetId, lastPosition, lastSlot);
  return true;
}

// All or nothing: the fit is tested before importEntries opens a step, so a refusal changes
// neither the corps nor the history.
ForceEditor::WholeImport ForceEditor::importWhole(RecordSource targetId,
                                                  const QList<int>& importIndices, int insertAt) {
  const WholeImport fit = wholeFit(targetId, importIndices.size());
  if (fit == WholeImport::Added) importEntries(targetId, importIndices, insertAt);
  return fit;
}

// Both tests are needed, because records without members take up slots but are missing from the
// count. The limit is tested first and is what gets reported when both fail: 78 units and 3 more
// make 81, so OverLimit.
ForceEditor::WholeImport ForceEditor::wholeFit(RecordSource targetId, qsizetype count) const {
  if (countOf(targetId) + count > UnitRecord::kKindLimit) return WholeImport::OverLimit;
  if (m_doc.image().unusedSlots().size() < count) return WholeImport::NoFreeSlots;
  return WholeImport::Added;
}

bool ForceEditor::importSelectedInto(RecordSource targetId) {
  if (!m_doc.loaded() || m_importList.isEmpty()) return false;
  if (!m_importList.hasSelection()) {
    m_display.showMessage(targetId == RecordSource::Templates
                              ? Messages::importTemplateNotSelected()
                              : Messages::importUnitNotSelected(),
                          MessageIcon::Exclamation);
    return false;
  }
  const RecordList& target = list(targetId);
  // The record goes just below the selected entry of the target list, or at the end when nothing
  // is selected there.
  return importOne(targetId, m_importList.selection(),
                   target.hasSelection() ? target.selection() + 1 : RecordList::kNone);
}

bool ForceEditor::importAllInto(RecordSource targetId) {
  if (!m_doc.loaded() || m_importList.isEmpty()) return false;
  const RecordList& target = list(targetId);
  return importAll(targetId, target.hasSelection() ? target.selection() + 1 : RecordList::kNone);
}

bool ForceEditor::ImportAsTemplate(int importIndex, int insertAt) {
  return importOne(RecordSource::Templates, importIndex, insertAt);
}
bool ForceEditor::ImportAsUnit(int importIndex, int insertAt) {
  return importOne(RecordSource::Units, importIndex, insertAt);
}
bool ForceEditor::ImportAllAsTemplates(int insertAt) {
  return importAll(RecordSource::Templates, insertAt);
}
bool ForceEditor::ImportAllAsUnits(int insertAt) {
  return importAll(RecordSource::Units, insertAt);
}
