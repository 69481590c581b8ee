// Undo and redo: recording the steps of the commands and going back and
// forth among them.
#include <utility>

#include "corps/ForceEditor.h"
#include "text/ShiftJis.h"

namespace {

// An emptied slot shares one blank record instead of holding a copy.
QByteArray keptBytes(QByteArrayView record) {
  return record == BlankRecord() ? BlankRecord() : record.toByteArray();
}

}  // namespace

EditorView ForceEditor::currentView() const {
  return {m_doc.templates(), m_doc.units(), m_doc.committedName(), m_templatePane, m_unitPane};
}

void ForceEditor::beginStep() {
  m_recording = m_doc.loaded();
  QString name = std::exchange(m_nextStepName, {});
  if (!m_recording) return;
  takeTypedName();
  m_step.records.clear();
  m_step.before = currentView();
  m_step.name = std::move(name);
}

void ForceEditor::noteSlot(int slot) {
  if (!m_recording) return;
  for (const EditStep::SlotBytes& noted : m_step.records) {
    if (noted.slot == slot) return;
  }
  m_step.records.append({slot, keptBytes(m_doc.image().record(slot).bytes()), {}});
}

void ForceEditor::endStep() {
  if (!m_recording) return;
  m_recording = false;
  bool changed = false;
  for (EditStep::SlotBytes& noted : m_step.records) {
    noted.after = keptBytes(m_doc.image().record(noted.slot).bytes());
    changed = changed || noted.after != noted.before;
  }
  // A refused command, or a rename to the name the record had: no step.
  if (!changed) return;
  m_step.after = currentView();
  // Moved out whole: beginStep gives the next step its own records and view.
  m_history.push(std::move(m_step));
  historyChanged();
}

void ForceEditor::takeTypedName() {
  if (m_typedForceName == m_doc.committedName()) return;
  EditStep step;
  step.name = QStringLiteral("軍団名 ") + ShiftJis::decode(m_typedForceName);
  step.before = currentView();
  m_doc.setCommittedName(m_typedForceName);
  step.after = currentView();
  m_history.push(std::move(step));
  historyChanged();
}

void ForceEditor::commitForceName() {
  if (m_doc.loaded()) takeTypedName();
}

QString ForceEditor::undoName() const {
  const EditStep* step = m_doc.loaded() ? m_history.toUndo() : nullptr;
  return step ? step->name : QString();
}

QString ForceEditor::redoName() const {
  const EditStep* step = m_doc.loaded() ? m_history.toRedo() : nullptr;
  return step ? step->name : QString();
}

bool ForceEditor::undo() { return goThroughHistory(true); }

bool ForceEditor::redo() { return goThroughHistory(false); }

bool ForceEditor::goThroughHistory(bool back) {
  if (!m_doc.loaded()) return false;
  // A name typed since the last step is a new step first, after which
  // there is nothing to redo.
  takeTypedName();
  if (!(back ? m_history.canUndo() : m_history.canRedo())) return false;
  const EditStep& step = back ? m_history.undo() : m_history.redo();
  for (const EditStep::SlotBytes& noted : step.records)
    m_doc.image().setRecord(noted.slot, back ? noted.before : noted.after);
  showView(back ? step.before : step.after);
  historyChanged();
  return true;
}

void ForceEditor::showView(const EditorView& view) {
  m_doc.showStep(view.templates, view.units, view.forceName);
  showForceName(view.forceName);
  m_display.showList(RecordSource::Templates, m_doc.templates());
  m_display.showList(RecordSource::Units, m_doc.units());
  RecountCorps();
  ShowTemplateInfo(view.templatePane);
  ShowUnitInfo(view.unitPane);
}

void ForceEditor::historyChanged() {
  m_display.showHistory(canUndo(), canRedo());
  updateRecoveryCopy();
}
