// The template and unit list operations.
#include "corps/ForceEditor.h"
#include "corps/Messages.h"
#include "text/ShiftJis.h"

namespace {

// The texts of one kind; an operation shows those of its source or target
// kind.
struct KindTexts {
  // Pointers to functions, so a text is built only when it is about to be shown.
  QString (*notSelected)();
  QString (*limit)();
  QString (*addFailed)();
  QString (*duplicateFailed)();
  QString (*deleteFailed)();
  QString (*noneRegistered)();
  Question deleteAllQuestion;
};

const KindTexts kTemplateTexts = {
    Messages::templateNotSelected,       Messages::templateLimit,
    Messages::templateAddFailed,         Messages::templateDuplicateFailed,
    Messages::templateDeleteFailed,      Messages::noTemplates,
    Question::ConfirmDeleteAllTemplates,
};

const KindTexts kUnitTexts = {
    Messages::unitNotSelected,       Messages::unitLimit,        Messages::unitAddFailed,
    Messages::unitDuplicateFailed,   Messages::unitDeleteFailed, Messages::noUnits,
    Question::ConfirmDeleteAllUnits,
};

// Any id but Templates gets the unit texts, Imports included.
const KindTexts& textsOf(RecordSource id) {
  return id == RecordSource::Templates ? kTemplateTexts : kUnitTexts;
}

// Also turns away the -1 that stands for no slot, before it can reach an offset calculation.
bool validSlot(int slot) { return slot >= 0 && slot < ForceLayout::kSlotCount; }

}  // namespace

RecordList& ForceEditor::list(RecordSource id) {
  return id == RecordSource::Imports ? m_importList : m_doc.list(id);
}

// These are the totals of the last recount, not live list sizes. Code that adds several records
// before RecountCorps has to keep its own tally, as importEntries does. Any id but Templates gives
// the unit total.
int ForceEditor::countOf(RecordSource id) const {
  return id == RecordSource::Templates ? m_counts.templateTotal : m_counts.unitTotal;
}

void ForceEditor::showPane(RecordSource id, int slot) {
  if (id == RecordSource::Templates) {
    ShowTemplateInfo(slot);
  } else {
    ShowUnitInfo(slot);
  }
}

// Gives the lowest free slot, or -1 when all 160 are taken. A slot freed by a delete is therefore
// used again before higher ones.
int ForceEditor::FindFreeSlot() const {
  for (int s = 0; s < ForceLayout::kSlotCount; ++s) {
    if (!m_doc.image().slotInUse(s)) return s;
  }
  return -1;
}

bool ForceEditor::CopyRecordToSlot(int target, int source, std::uint8_t kind) {
  return copyRecord(target, m_doc.image(), source, kind);
}

// The target has to be empty, so a copy never overwrites a record. All tests come before the first
// change: on false the image and the step are as they were.
bool ForceEditor::copyRecord(int target, const ForceFile& sourceImage, int source,
                             std::uint8_t kind) {
  if (!validSlot(source) || !sourceImage.slotInUse(source)) return false;
  ForceFile& image = m_doc.image();
  if (!validSlot(target) || image.slotInUse(target)) return false;
  // Copied through a buffer: source and target may share the image.
  const QByteArray record = sourceImage.record(source).bytes().toByteArray();
  // Must come before setRecord: noteSlot keeps the bytes the slot holds at that moment, and undo
  // puts those back. Noted afterwards, the slot would keep the copied record on undo.
  noteSlot(target);
  image.setRecord(target, record);
  // The copied bytes still carry the source's kind. A template (0x80) added to the unit list has
  // to become 0x00 here, or record and list would disagree.
  image.setKind(target, kind);
  return true;
}

// The list entry is made only after the record is in its slot, so a failure leaves no entry
// behind. Selection, display and recount are left to finishAdding, which lets a batch do them once
// at the end.
ForceEditor::SlotCopy ForceEditor::copyToFreeSlot(const ForceFile& sourceImage, int source,
                                                  RecordSource targetId, int insertAt) {
  const int slot = FindFreeSlot();
  if (slot < 0) return {SlotCopy::Result::NoFreeSlot};
  if (!copyRecord(slot, sourceImage, source,
                  UnitRecord::kindByte(targetId == RecordSource::Templates)))
    return {SlotCopy::Result::NoRecord};
  const int position = list(targetId).insert(insertAt, {m_doc.image().record(slot).name(), slot});
  return {SlotCopy::Result::Added, slot, position};
}

// The list entry that points at the slot is not touched; the caller removes it. The slot is noted
// before it is blanked so that undo can bring the record back.
void ForceEditor::ClearSlot(int slot) {
  if (!validSlot(slot)) return;
  noteSlot(slot);
  m_doc.image().setRecord(slot, BlankRecord());
}

// Add to the other list (source and target differ) or duplicate (the same).
bool ForceEditor::copyIntoList(RecordSource sourceId, RecordSource targetId) {
  // The step opens before any list changes, since beginStep takes the current lists and panes as
  // the view that undo returns to. The early returns below note no slot, and endStep then adds
  // nothing to the history.
  const StepRecorder step(*this);
  RecordList& source = list(sourceId);
  RecordList& target = list(targetId);
  const bool duplicate = sourceId == targetId;

  if (!source.hasSelection()) {
    m_display.showMessage(textsOf(sourceId).notSelected(), MessageIcon::Exclamation);
    return false;
  }
  const int sourceIndex = source.selection();
  int insertAt = RecordList::kNone;  // the end
  if (duplicate) {
    // A duplicate goes directly below its original: copying entry 2 inserts at 3.
    insertAt = sourceIndex + 1;
  } else if (target.hasSelection()) {
    insertAt = target.selection() + 1;
  }
  return addRecord(m_doc.image(), source.slotAt(sourceIndex), targetId, insertAt, duplicate);
}

// Shared by adding, duplicating and importing a single record. The caller opens the step;
// `duplicate` only chooses the text shown when the source holds no record.
bool ForceEditor::addRecord(const ForceFile& sourceImage, int source, RecordSource targetId,
                            int insertAt, bool duplicate) {
  const KindTexts& texts = textsOf(targetId);
  if (countOf(targetId) >= UnitRecord::kKindLimit) {
    m_display.showMessage(texts.limit(), MessageIcon::Exclamation);
    return false;
  }
  const SlotCopy copy = copyToFreeSlot(sourceImage, source, targetId, insertAt);
  switch (copy.result) {
    case SlotCopy::Result::NoFreeSlot:
      return false;  // not reported
    case SlotCopy::Result::NoRecord:
      m_display.showMessage(duplicate ? texts.duplicateFailed() : texts.addFailed(),
                            MessageIcon::Exclamation);
      return false;
    case SlotCopy::Result::Added:
      break;
  }
  finishAdding(targetId, copy.position, copy.slot);
  return true;
}

// After records were added to a list: select the entry at `position`, show
// the list, recount and show `slot` in the list's pane.
void ForceEditor::finishAdding(RecordSource id, int position, int slot) {
  // The list is updated and selected before it is shown, and the recount brings countOf up to date
  // for the next limit test.
  list(id).setSelection(position);
  m_display.showList(id, list(id));
  RecountCorps();
  showPane(id, slot);
}

bool ForceEditor::deleteSelected(RecordSource id) {
  const StepRecorder step(*this);
  RecordList& entries = list(id);
  if (!entries.hasSelection()) {
    m_display.showMessage(textsOf(id).notSelected(), MessageIcon::Exclamation);
    return false;
  }
  const int k = entries.selection();
  // Read before removeAt, after which index k belongs to another entry or to none.
  const int slot = entries.slotAt(k);
  // `left` is the number of entries remaining. Deleting the last of three (k = 2) leaves 2, and
  // the smaller of 2 and 1 selects entry 1; deleting the first (k = 0) selects entry 0, which was
  // the second.
  const int left = entries.removeAt(k);
  ClearSlot(slot);
  // The entry that moved into the deleted one's place, else the new last.
  entries.setSelection(left == 0 ? RecordList::kNone : qMin(k, left - 1));
  m_display.showList(id, entries);
  RecountCorps();
  showPane(id, entries.hasSelection() ? entries.slotAt(entries.selection()) : -1);
  return true;
}

bool ForceEditor::deleteAll(RecordSource id) {
  const StepRecorder step(*this);
  // The count of the last recount decides, not the number of entries: a
  // list of records without members counts as empty.
  if (countOf(id) == 0) {
    m_display.showMessage(textsOf(id).noneRegistered(), MessageIcon::Exclamation);
    return false;
  }
  const KindTexts& texts = textsOf(id);
  // Declining returns before any slot is noted, so the open step leaves no trace in the history.
  if (!m_display.askOkCancel(texts.deleteAllQuestion, questionText(texts.deleteAllQuestion),
                             MessageIcon::Question))
    return false;
  RecordList& entries = list(id);
  // The slots are cleared while the entries still exist, as the entries are what tells which slots
  // belong to this list.
  for (const RecordEntry& entry : entries.entries()) ClearSlot(entry.slot);
  entries.clear();
  m_display.showList(id, entries);
  RecountCorps();
  showPane(id, -1);
  return true;
}

// The name is shortened before it is tested, so one that begins with a NUL byte counts as empty
// and is refused.
bool ForceEditor::renameSelected(RecordSource id, QByteArray name) {
  const StepRecorder step(*this);
  RecordList& entries = list(id);
  // The name is what the record's field will read back: up to a NUL byte
  // and at most 24 bytes, cut after a whole character, so that the entry
  // and a reloaded file agree.
  if (const qsizetype nul = name.indexOf('\0'); nul >= 0) name.truncate(nul);
  name = ShiftJis::cutToWidth(name, UnitRecord::kNameWidth).toByteArray();
  if (!entries.hasSelection()) {
    m_display.showMessage(textsOf(id).notSelected(), MessageIcon::Exclamation);
    return false;
  }
  if (name.isEmpty()) {
    m_display.showMessage(Messages::enterName(), MessageIcon::Exclamation);
    return false;
  }
  const int k = entries.selection();
  const int slot = entries.slotAt(k);
  entries.replace(k, {name, slot});
  entries.setSelection(k);
  // Entry and record both get the shortened name. The slot is noted before the record changes, so
  // that undo finds the old name.
  noteSlot(slot);
  m_doc.image().setRecordName(slot, name);
  m_display.showList(id, entries);
  return true;
}

// Selecting is not an edit and opens no step. When nothing is selected afterwards, the pane keeps
// what it showed.
void ForceEditor::selectEntry(RecordSource id, int index) {
  RecordList& entries = list(id);
  entries.setSelection(index);
  if (entries.hasSelection()) showPane(id, entries.slotAt(entries.selection()));
}

// `name` matters to Rename only. Copy serves both adding to the other list and duplicating,
// depending on whether the row's source and target are the same.
bool ForceEditor::run(ListOperation id, const QByteArray& name) {
  using Action = ListOperationRow::Action;
  const ListOperationRow& op = listOperation(id);
  switch (op.action) {
    case Action::Copy:
      return copyIntoList(op.source, op.target);
    case Action::Delete:
      return deleteSelected(op.target);
    case Action::DeleteAll:
      return deleteAll(op.target);
    case Action::Rename:
      return renameSelected(op.target, name);
    case Action::Import:
      return importSelectedInto(op.target);
    case Action::ImportAll:
      return importAllInto(op.target);
  }
  return false;
}

void ForceEditor::SelectTemplate(int index) { selectEntry(RecordSource::Templates, index); }
void ForceEditor::SelectUnit(int index) { selectEntry(RecordSource::Units, index); }
// Only the selection is kept for importSelectedInto; no pane changes.
void ForceEditor::noteImportSelection(int index) { m_importList.setSelection(index); }
