#pragma once

#include <QByteArray>
#include <QString>

#include "corps/EditorDisplay.h"

// A window that shows nothing and answers every question with OK (unsaved edits: discard; a
// recovery copy: restore). The corps-name box holds what is put into it; the last message is kept.
class NullDisplay : public EditorDisplay {
 public:
  void showMessage(const QString& text, MessageIcon) override { lastMessage = text; }
  Answer ask(Question question, const QString&, MessageIcon) override {
    switch (questionRow(question).answers) {
      case Answers::SaveDiscardCancel:
        return Answer::Discard;
      case Answers::RestoreDiscardLater:
        return Answer::Restore;
      case Answers::OkCancel:
        break;
    }
    return Answer::Ok;
  }
  void showTemplatePane(const PaneTexts&) override {}
  void showUnitPane(const PaneTexts&) override {}
  void showCounts(const CountTexts&) override {}
  void setProductionTypeBox(const QString&) override {}
  void showList(RecordSource, const RecordList&) override {}
  void setForceNameBox(const QByteArray& name) override { forceName = name; }

  QByteArray forceName;
  QString lastMessage;
};
