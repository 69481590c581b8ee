/*
 * Puts messages and questions on the error stream and answers each question from its row in the
 * question table, without waiting for input.
 */
#include "cli/CliDisplay.h"

namespace {

QString answerText(Answer answer) {
  switch (answer) {
    case Answer::Ok:
      return QStringLiteral("OK");
    case Answer::Cancel:
      return QStringLiteral("キャンセル");
    case Answer::Save:
      return QStringLiteral("保存");
    case Answer::Discard:
      return QStringLiteral("破棄");
    case Answer::Restore:
      return QStringLiteral("復元");
    case Answer::Later:
      return QStringLiteral("後で");
  }
  return {};
}

}  // namespace

void CliDisplay::showMessage(const QString& text, MessageIcon) {
  m_err << text << Qt::endl;
  lastMessage = text;
}

// The answer is printed after the arrow so that a log shows what was decided; lastMessage stays as
// it was.
Answer CliDisplay::ask(Question question, const QString& text, MessageIcon) {
  const Answer answer = questionRow(question).commandLineAnswer;
  m_err << text << '\n' << QStringLiteral("→ %1").arg(answerText(answer)) << Qt::endl;
  return answer;
}
