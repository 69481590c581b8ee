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
  return {m_templateList, m_unitList, m_forceNameText, m_templatePane, m_unitPane};
}

void ForceEditor::beginStep() {
  m_recording = m_forceLoaded;
  QString name = std::exchange(m_nextStepName, {});
  if (!m_recording) return;
  takeNameBoxEdit();
  m_step.records.clear();
  m_step.before = currentView();
  m_step.name = std::move(name);
}

void ForceEditor::noteSlot(int slot) {
  if (!m_recording) return;
  for (const EditStep::SlotBytes& noted : m_step.records) {
    if (noted.slot == slot) return;
  }
  m_step.records.append({slot, keptBytes(m_force.record(slot).bytes()), {}});
}

void ForceEditor::endStep() {
  if (!m_recording) return;
  m_recording = false;
  bool changed = false;
  for (EditStep::SlotBytes& noted : m_step.records) {
    noted.after = keptBytes(m_force.record(noted.slot).bytes());
    changed = changed || noted.after != noted.before;
  }
  // A refused command, or a rename to the name the record had: no step.
  if (!changed) return;
  m_step.after = currentView();
  // Moved out whole: beginStep gives the next step its own records and view.
  m_history.push(std::move(m_step));
  historyChanged();
}

void ForceEditor::takeNameBoxEdit() {
  const QByteArray name = m_display.forceNameBox();
  if (name == m_forceNameText) return;
  EditStep step;
  step.name = QStringLiteral("軍団名 ") + ShiftJis::decode(name);
  step.before = currentView();
  m_forceNameText = name;
  step.after = currentView();
  m_history.push(std::move(step));
  historyChanged();
}

void ForceEditor::commitForceName() {
  if (m_forceLoaded) takeNameBoxEdit();
}

QString ForceEditor::undoName() const {
  const EditStep* step = m_forceLoaded ? m_history.toUndo() : nullptr;
  return step ? step->name : QString();
}

QString ForceEditor::redoName() const {
  const EditStep* step = m_forceLoaded ? m_history.toRedo() : nullptr;
  return step ? step->name : QString();
}

bool ForceEditor::undo() {
  if (!m_forceLoaded) return false;
  takeNameBoxEdit();
  if (!m_history.canUndo()) return false;
  const EditStep& step = m_history.undo();
  for (const EditStep::SlotBytes& noted : step.records) m_force.setRecord(noted.slot, noted.before);
  showView(step.before);
  historyChanged();
  return true;
}

bool ForceEditor::redo() {
  if (!m_forceLoaded) return false;
  // A name typed since the last step is a new step, after which there is
  // nothing to redo.
  takeNameBoxEdit();
  if (!m_history.canRedo()) return false;
  const EditStep& step = m_history.redo();
  for (const EditStep::SlotBytes& noted : step.records) m_force.setRecord(noted.slot, noted.after);
  showView(step.after);
  historyChanged();
  return true;
}

void ForceEditor::showView(const EditorView& view) {
  m_templateList = view.templates;
  m_unitList = view.units;
  m_forceNameText = view.forceName;
  m_display.setForceNameBox(m_forceNameText);
  m_display.showList(RecordSource::Templates, m_templateList);
  m_display.showList(RecordSource::Units, m_unitList);
  RecountCorps();
  ShowTemplateInfo(view.templatePane);
  ShowUnitInfo(view.unitPane);
}

void ForceEditor::historyChanged() {
  m_display.showHistory(canUndo(), canRedo());
  updateRecoveryCopy();
}
