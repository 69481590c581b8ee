#include "cli/CliDisplay.h"

namespace {

// The command line's answer to each question: what a careful user would
// answer without seeing the window.
bool answerOf(Question question) {
  switch (question) {
    case Question::ConfirmOverwrite:
      return true;  // a command saves only to a file its arguments name
    case Question::ConfirmOverwriteChangedFile:
      return false;  // another program's changes are not lost unasked
    case Question::ConfirmDeleteAllTemplates:
    case Question::ConfirmDeleteAllUnits:
      return false;  // no command deletes
    case Question::SelectInstallFolder:
      return false;  // there is no file dialog to point at the game
    case Question::ConfirmNoInstallFolder:
      return true;  // the commands work without the game's files
    case Question::SaveUnsavedEdits:
      return false;  // asked with three answers: askSaveDiscardCancel
    case Question::RestoreRecoveryCopy:
      return false;  // the command line keeps no recovery copy
  }
  return false;
}

}  // namespace

void CliDisplay::showMessage(const QString& text, MessageIcon) {
  m_err << text << Qt::endl;
  lastMessage = text;
}

bool CliDisplay::askOkCancel(Question question, const QString& text, MessageIcon) {
  const bool ok = answerOf(question);
  m_err << text << '\n'
        << QStringLiteral("→ %1").arg(ok ? QStringLiteral("OK") : QStringLiteral("キャンセル"))
        << Qt::endl;
  return ok;
}

UnsavedChoice CliDisplay::askSaveDiscardCancel(Question, const QString& text, MessageIcon) {
  // A command opens one corps file; should it ever meet edits, it keeps them.
  m_err << text << '\n' << QStringLiteral("→ キャンセル") << Qt::endl;
  return UnsavedChoice::Cancel;
}
