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
  m_import = *image;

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
  const int targetSlot = FindFreeSlot();
  if (targetSlot < 0) return false;  // not reported
  const int sourceSlot = importIndex >= 0 && importIndex < m_importList.count()
                             ? m_importList.slotAt(importIndex)
                             : -1;
  if (sourceSlot < 0 || sourceSlot >= ForceLayout::kSlotCount || !m_import.slotInUse(sourceSlot)) {
    m_display.showMessage(asTemplate ? Messages::templateAddFailed() : Messages::unitAddFailed(),
                          MessageIcon::Exclamation);
    return false;
  }
  noteSlot(targetSlot);
  m_force.setRecord(targetSlot, m_import.record(sourceSlot).bytes());
  m_force.setKind(targetSlot, UnitRecord::kindByte(targetId == RecordSource::Templates));

  RecordList& target = list(targetId);
  finishAdding(targetId, target.insert(insertAt, {m_force.record(targetSlot).name(), targetSlot}),
               targetSlot);
  return true;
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

  RecordList& target = list(targetId);
  int added = 0;
  int lastPosition = RecordList::kNone;
  int lastSlot = -1;
  // The walk counts what it added, not a recount: a record without members
  // still takes its place under the limit here.
  for (int i = 0; i < n && c + added < UnitRecord::kKindLimit; ++i) {
    const int index = importIndices[i];
    const int sourceSlot =
        index >= 0 && index < m_importList.count() ? m_importList.slotAt(index) : -1;
    if (sourceSlot < 0 || sourceSlot >= ForceLayout::kSlotCount || !m_import.slotInUse(sourceSlot))
      continue;
    const int targetSlot = FindFreeSlot();
    if (targetSlot < 0) break;
    noteSlot(targetSlot);
    m_force.setRecord(targetSlot, m_import.record(sourceSlot).bytes());
    m_force.setKind(targetSlot, UnitRecord::kindByte(targetId == RecordSource::Templates));
    lastPosition = target.insert(insertAt, {m_force.record(targetSlot).name(), targetSlot});
    insertAt = lastPosition + 1;  // the next one goes just below
    lastSlot = targetSlot;
    ++added;
  }
  if (added > 0) finishAdding(targetId, lastPosition, lastSlot);
  return true;
}

void ForceEditor::onImportOne(RecordSource targetId) {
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

void ForceEditor::onImportAll(RecordSource targetId) {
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
void ForceEditor::OnImportTemplate() { onImportOne(RecordSource::Templates); }
void ForceEditor::OnImportUnit() { onImportOne(RecordSource::Units); }
void ForceEditor::OnImportAllTemplates() { onImportAll(RecordSource::Templates); }
void ForceEditor::OnImportAllUnits() { onImportAll(RecordSource::Units); }
