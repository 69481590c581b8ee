// The file commands: each chooses a path, then loads, saves or imports.
#include "corps/ForceEditor.h"
#include "corps/Messages.h"

bool ForceEditor::readablePath(const QString& path) {
  if (!path.contains(QChar::ReplacementCharacter)) return true;
  m_display.showMessage(Messages::unreadableFileName(path), MessageIcon::Stop);
  return false;
}

bool ForceEditor::openFile(const PathChooser& choosePath) {
  if (!settleUnsavedEdits()) return false;
  const std::optional<QString> path = choosePath();
  if (!path || !readablePath(*path)) return false;
  QString reason;
  if (!canOpenForReading(m_fs, *path, reason)) {
    m_display.showMessage(Messages::cannotOpenForce(*path, reason), MessageIcon::Stop);
    return false;
  }
  const QString previousPath = m_doc.path();
  const QString previousFolder = m_doc.folder();
  setPathMembers(*path);
  if (LoadForceFile()) return true;
  // The corps on screen is still the previous one: a later Save must go to
  // its own file, not over the file that failed to load.
  setPathMembers(previousPath);
  m_doc.setFolder(previousFolder);
  return false;
}

bool ForceEditor::saveFile() {
  if (!m_doc.loaded()) return false;
  if (!m_display.askOkCancel(Question::ConfirmOverwrite, questionText(Question::ConfirmOverwrite),
                             MessageIcon::Question))
    return false;
  return SaveForceFile();
}

bool ForceEditor::saveFileAs(const PathChooser& choosePath) {
  if (!m_doc.loaded()) return false;
  const std::optional<QString> path = choosePath();
  if (!path || !readablePath(*path)) return false;
  setPathMembers(*path);
  return SaveForceFile();
}

bool ForceEditor::importFile(const PathChooser& choosePath) {
  if (!m_doc.loaded()) return false;
  const std::optional<QString> path = choosePath();
  return path && readablePath(*path) && readImportFile(*path);
}

bool ForceEditor::differsFromFile() const {
  // A name typed into the box and not yet committed is an edit; one typed
  // and typed back is not.
  if (!m_doc.loaded()) return false;
  if (m_typedForceName != m_doc.committedName()) return true;
  // Steps that lead back to what was loaded or saved (a name given and given
  // back) leave no edit.
  return !m_history.equalsSaved(m_doc.image(), currentView());
}

bool ForceEditor::settleUnsavedEdits() {
  if (!differsFromFile()) return true;
  switch (m_display.ask(Question::SaveUnsavedEdits,
                        questionText(Question::SaveUnsavedEdits, m_doc.fileName()),
                        MessageIcon::Exclamation)) {
    case Answer::Save:
      // The user has just said to save: no second question about overwriting.
      return SaveForceFile();
    case Answer::Discard:
      return true;
    default:  // Cancel
      return false;
  }
}
