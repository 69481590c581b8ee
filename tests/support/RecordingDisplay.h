#pragma once

#include <QList>
#include <QMap>
#include <QStringList>

#include "corps/EditorDisplay.h"

// An EditorDisplay that keeps what the core showed and answers questions
// from a script.
class RecordingDisplay : public EditorDisplay {
 public:
  struct Message {
    QString text;
    MessageIcon icon;
  };

  void showMessage(const QString& text, MessageIcon icon) override;
  Answer ask(Question question, const QString& text, MessageIcon icon) override;
  void showTemplatePane(const PaneTexts& pane) override;
  void showUnitPane(const PaneTexts& pane) override;
  void showCounts(const CountTexts& counts) override;
  void setProductionTypeBox(const QString& text) override;
  void showList(RecordSource id, const RecordList& list) override;
  void setForceNameBox(const QByteArray& name) override;
  void showHistory(bool canUndo, bool canRedo) override {
    showHistoryCalls.append({canUndo, canRedo});
  }

  // The answers the next OK/Cancel questions get, first to last; OK when it
  // runs out.
  QList<bool> answers;
  // The answers to the question about unsaved edits; Cancel when it runs out.
  QList<Answer> unsavedAnswers;
  // The answers to the offer of a recovery copy; Restore when it runs out.
  QList<Answer> recoveryAnswers;

  QList<Message> messages;
  QStringList questions;  // every kind of question, in order
  QList<MessageIcon> questionIcons;
  QList<Question> questionIds;
  QStringList calls;  // every service called, by name, in order
  PaneTexts templatePane;
  PaneTexts unitPane;
  CountTexts counts;
  QString productionType;
  QMap<RecordSource, RecordList> lists;
  // The name boxes: what the core showed, or what a test typed.
  QByteArray forceName;
  QByteArray templateName;
  QByteArray unitName;
  QList<QPair<bool, bool>> showHistoryCalls;  // can undo, can redo

  void clearLog();
};
