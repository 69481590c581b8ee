// Copy and paste of records.
#include <algorithm>

#include "corps/ForceEditor.h"
#include "corps/Messages.h"

// Gives the selected record's bytes as a copy of its own. The result is empty without a loaded
// corps, without a selection, or when the entry's slot is out of range or holds no record.
QByteArray ForceEditor::selectedRecord(RecordSource id) const {
  const RecordList& entries = id == RecordSource::Imports     ? m_importList
                              : id == RecordSource::Templates ? m_doc.templates()
                                                              : m_doc.units();
  if (!m_doc.loaded() || !entries.hasSelection()) return {};
  const int slot = entries.slotAt(entries.selection());
  const ForceFile& source = image(id);
  if (slot < 0 || slot >= ForceLayout::kSlotCount || !source.slotInUse(slot)) return {};
  return source.record(slot).bytes().toByteArray();
}

bool ForceEditor::pasteRecords(RecordSource targetId, const QList<QByteArray>& records) {
  if (!m_doc.loaded() || records.isEmpty() || targetId == RecordSource::Imports) return false;
  const StepRecorder step(*this);
  const bool templates = targetId == RecordSource::Templates;
  const qsizetype n = records.size();
  // A single record over the limit gets the same message as an ordinary add; several get the one
  // below, which tells how many would fit.
  if (n == 1 && countOf(targetId) >= UnitRecord::kKindLimit) {
    m_display.showMessage(templates ? Messages::templateLimit() : Messages::unitLimit(),
                          MessageIcon::Exclamation);
    return false;
  }
  if (wholeFit(targetId, n) != WholeImport::Added) {
    // The smaller of the two limits counts: with 78 units and 50 free slots there is room for 2.
    // The outer max keeps a count above 80 from giving a negative number.
    const int room = std::max(0, std::min(UnitRecord::kKindLimit - countOf(targetId),
                                          int(m_doc.image().unusedSlots().size())));
    m_display.showMessage(Messages::pasteWontFit(templates, n, room), MessageIcon::Exclamation);
    return false;
  }
  // The records stand in a corps image of their own, so that they go in
  // through the same copy as an import.
  ForceFile pasted;
  // Every record is checked before the first one is copied, so one bad record leaves the corps
  // unchanged.
  for (int i = 0; i < n; ++i) {
    if (records[i].size() != UnitRecord::kSize || !RecordView(records[i]).inUse()) {
      m_display.showMessage(templates ? Messages::templateAddFailed() : Messages::unitAddFailed(),
                            MessageIcon::Exclamation);
      return false;
    }
    pasted.setRecord(i, records[i]);
  }
  const RecordList& target = list(targetId);
  int insertAt = target.hasSelection() ? target.selection() + 1 : RecordList::kNone;
  SlotCopy copy{SlotCopy::Result::NoRecord};
  for (int i = 0; i < n; ++i) {
    // The result needs no test: wholeFit found enough free slots, and the loop above let only
    // records in use through.
    copy = copyToFreeSlot(pasted, i, targetId, insertAt);
    insertAt = copy.position + 1;
  }
  finishAdding(targetId, copy.position, copy.slot);
  return true;
}
