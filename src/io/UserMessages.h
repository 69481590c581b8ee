#pragma once

#include <QString>

#include "io/Questions.h"

// How the core tells the user something or asks a question. The window
// answers with message boxes, the command line from the question's row,
// tests from a script.
class UserMessages {
 public:
  virtual ~UserMessages() = default;

  virtual void showMessage(const QString& text, MessageIcon icon) = 0;
  // Asks `question` in the words of `text` (its row's text filled in, with
  // more added where the asker has more to say); the answer is one of those
  // the row offers.
  virtual Answer ask(Question question, const QString& text, MessageIcon icon) = 0;
  // For the questions that offer OK and Cancel: true when the answer is OK.
  bool askOkCancel(Question question, const QString& text, MessageIcon icon) {
    return ask(question, text, icon) == Answer::Ok;
  }
};
