#include "support/RecordingDisplay.h"

void RecordingDisplay::showMessage(const QString& text, MessageIcon icon) {
  calls << QStringLiteral("message");
  messages.append({text, icon});
}

bool RecordingDisplay::askOkCancel(Question question, const QString& text, MessageIcon icon) {
  calls << QStringLiteral("ask");
  questionIds << question;
  questions << text;
  questionIcons << icon;
  return answers.isEmpty() ? true : answers.takeFirst();
}

UnsavedChoice RecordingDisplay::askSaveDiscardCancel(Question question, const QString& text,
                                                     MessageIcon icon) {
  calls << QStringLiteral("askUnsaved");
  questionIds << question;
  questions << text;
  questionIcons << icon;
  return unsavedAnswers.isEmpty() ? UnsavedChoice::Cancel : unsavedAnswers.takeFirst();
}

RecoveryChoice RecordingDisplay::askRestoreDiscardLater(Question question, const QString& text,
                                                        MessageIcon icon) {
  calls << QStringLiteral("askRecovery");
  questionIds << question;
  questions << text;
  questionIcons << icon;
  return recoveryAnswers.isEmpty() ? RecoveryChoice::Restore : recoveryAnswers.takeFirst();
}

void RecordingDisplay::showTemplatePane(const PaneTexts& pane) {
  calls << QStringLiteral("templatePane");
  templatePane = pane;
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

void RecordingDisplay::clearLog() {
  messages.clear();
  questions.clear();
  questionIcons.clear();
  questionIds.clear();
  calls.clear();
}
