#pragma once

#include <QString>

enum class MessageIcon { Stop, Exclamation, Information, Question };

// Every question the program asks. A face answers by what is asked, never
// by the icon or the text, which may change.
enum class Question {
  SelectInstallFolder,          // point at the game's executable (OK) or not (Cancel)
  ConfirmNoInstallFolder,       // run without the game's reference files
  ConfirmOverwrite,             // save over the corps file
  ConfirmOverwriteChangedFile,  // save over a file another program changed since
  ConfirmDeleteAllTemplates,
  ConfirmDeleteAllUnits,
  SaveUnsavedEdits,     // save, discard or cancel before the corps on screen goes
  RestoreRecoveryCopy,  // bring back, discard or keep for later the edits a run left unsaved
};

// How the core tells the user something or asks a yes-or-no question. The
// window answers with message boxes, tests from a script.
class UserMessages {
 public:
  virtual ~UserMessages() = default;

  virtual void showMessage(const QString& text, MessageIcon icon) = 0;
  // Asks `question` in the words of `text` with OK and Cancel; true when the
  // answer is OK.
  virtual bool askOkCancel(Question question, const QString& text, MessageIcon icon) = 0;
};
