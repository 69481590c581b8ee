// Import from another corps file.
#include <numeric>

#include "corps/ForceEditor.h"
#include "corps/Messages.h"
#include "settings/Settings.h"

namespace {

// Which records of the second file the import list takes.
bool listedByImportType(int importType, const RecordView& record) {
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

bool ForceEditor::readImportFile(const QString& path) {
  if (!m_forceLoaded) return false;
  std::optional<ForceFile> image = readForceImage(path);
  if (!image) return false;
  replaceImage(m_import, std::move(*image));

  // Read at each import, never cached: the settings dialog may change it.
  const int importType =
      m_settings.GetProfileInt(Settings::kImportType, Settings::kImportTypeDefault);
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
  const bool asTemplate = targetId == RecordSource::Templates;
  if (countOf(targetId) >= UnitRecord::kKindLimit) {
    m_display.showMessage(asTemplate ? Messages::templateLimit() : Messages::unitLimit(),
                          MessageIcon::Exclamation);
    return false;
  }
  const SlotCopy copy = copyToFreeSlot(m_import, importSlotAt(importIndex), targetId, insertAt);
  switch (copy.result) {
    case SlotCopy::Result::NoFreeSlot:
      return false;  // not reported
    case SlotCopy::Result::NoRecord:
      m_display.showMessage(asTemplate ? Messages::templateAddFailed() : Messages::unitAddFailed(),
                            MessageIcon::Exclamation);
      return false;
    case SlotCopy::Result::Added:
      break;
  }
  finishAdding(targetId, copy.position, copy.slot);
  return true;
}

int ForceEditor::importSlotAt(int importIndex) const {
  return importIndex >= 0 && importIndex < m_importList.count() ? m_importList.slotAt(importIndex)
                                                                : -1;
}

bool ForceEditor::importAll(RecordSource targetId, int insertAt) {
  QList<int> all(m_importList.count());
  std::iota(all.begin(), all.end(), 0);
  return importEntries(targetId, all, insertAt);
}

bool ForceEditor::importEntries(RecordSource targetId, const QList<int>& importIndices,
                                int insertAt) {
  const StepRecorder step(*this);
  const int n = int(importIndices.size());
  const int c = countOf(targetId);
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
    if (copy.result == SlotCopy::Result::NoFreeSlot) break;
    if (copy.result == SlotCopy::Result::NoRecord) continue;
    lastPosition = copy.position;
    insertAt = lastPosition + 1;  // the next one goes just below
    lastSlot = copy.slot;
    ++added;
  }
  if (added > 0) finishAdding(targetId, lastPosition, lastSlot);
  return true;
}

ForceEditor::WholeImport ForceEditor::importWhole(RecordSource targetId,
                                                  const QList<int>& importIndices, int insertAt) {
  const qsizetype n = importIndices.size();
  if (countOf(targetId) + n > UnitRecord::kKindLimit) return WholeImport::OverLimit;
  if (m_force.unusedSlots().size() < n) return WholeImport::NoFreeSlots;
  importEntries(targetId, importIndices, insertAt);
  return WholeImport::Added;
}

void ForceEditor::importSelectedInto(RecordSource targetId) {
  if (!m_forceLoaded || m_importList.isEmpty()) return;
  if (!m_importList.hasSelection()) {
    m_display.showMessage(targetId == RecordSource::Templates
                              ? Messages::importTemplateNotSelected()
                              : Messages::importUnitNotSelected(),
                          MessageIcon::Exclamation);
    return;
  }
  const RecordList& target = list(targetId);
  importOne(targetId, m_importList.selection(),
            target.hasSelection() ? target.selection() + 1 : RecordList::kNone);
}

void ForceEditor::importAllInto(RecordSource targetId) {
  if (!m_forceLoaded || m_importList.isEmpty()) return;
  const RecordList& target = list(targetId);
  importAll(targetId, target.hasSelection() ? target.selection() + 1 : RecordList::kNone);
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
void ForceEditor::OnImportTemplate() { importSelectedInto(RecordSource::Templates); }
void ForceEditor::OnImportUnit() { importSelectedInto(RecordSource::Units); }
void ForceEditor::OnImportAllTemplates() { importAllInto(RecordSource::Templates); }
void ForceEditor::OnImportAllUnits() { importAllInto(RecordSource::Units); }
