#pragma once

#include <QString>

enum class MessageIcon { Stop, Exclamation, Information, Question };

// How the core tells the user something or asks a yes-or-no question. The
// window answers with message boxes, tests from a script.
class UserMessages {
 public:
  virtual ~UserMessages() = default;

  virtual void showMessage(const QString& text, MessageIcon icon) = 0;
  // Asks with OK and Cancel; true when the answer is OK.
  virtual bool askOkCancel(const QString& text, MessageIcon icon) = 0;
};
