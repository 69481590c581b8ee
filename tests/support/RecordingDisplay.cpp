/*
 * The display calls here append their name to `calls`, then store what they were given, so a test
 * can check both the order and the outcome. Panes, counts, boxes and lists keep only the latest
 * value, while messages and questions pile up until clearLog().
 */
#include "support/RecordingDisplay.h"

void RecordingDisplay::showMessage(const QString& text, MessageIcon icon) {
  calls << QStringLiteral("message");
  messages.append({text, icon});
}

Answer RecordingDisplay::ask(Question question, const QString& text, MessageIcon icon) {
  const Answers offered = questionRow(question).answers;
  calls << (offered == Answers::SaveDiscardCancel     ? QStringLiteral("askUnsaved")
            : offered == Answers::RestoreDiscardLater ? QStringLiteral("askRecovery")
                                                      : QStringLiteral("ask"));
  questionIds << question;
  questions << text;
  questionIcons << icon;
  switch (offered) {
    case Answers::SaveDiscardCancel:
      return unsavedAnswers.isEmpty() ? Answer::Cancel : unsavedAnswers.takeFirst();
    case Answers::RestoreDiscardLater:
      return recoveryAnswers.isEmpty() ? Answer::Restore : recoveryAnswers.takeFirst();
    case Answers::OkCancel:
      break;
  }
  // `||` binds tighter than `?:` and stops at an empty list, so takeFirst() never runs on one: a
  // script of {false} gives Cancel once, then OK.
  return answers.isEmpty() || answers.takeFirst() ? Answer::Ok : Answer::Cancel;
}

void RecordingDisplay::showTemplatePane(const PaneTexts& pane) {
  calls << QStringLiteral("templatePane");
  templatePane = pane;
  // Overwrites a name the test typed, so type it after the last pane update.
  templateName = pane.name;
}

void RecordingDisplay::showUnitPane(const PaneTexts& pane) {
  calls << QStringLiteral("unitPane");
  unitPane = pane;
  unitName = pane.name;
}

void RecordingDisplay::showCounts(const CountTexts& c) {
  calls << QStringLiteral("counts");
  counts = c;
}

void RecordingDisplay::setProductionTypeBox(const QString& text) {
  calls << QStringLiteral("productionType");
  productionType = text;
}

void RecordingDisplay::showList(RecordSource id, const RecordList& list) {
  calls << QStringLiteral("list");
  lists[id] = list;
}

void RecordingDisplay::setForceNameBox(const QByteArray& name) {
  calls << QStringLiteral("setForceName");
  forceName = name;
}

// Keeps the unused scripted answers, the last shown state and showHistoryCalls.
void RecordingDisplay::clearLog() {
  messages.clear();
  questions.clear();
  questionIcons.clear();
  questionIds.clear();
  calls.clear();
}
