#pragma once

#include <QMap>
#include <QTextStream>

#include "corps/EditorDisplay.h"

// The editor's window for the command line: messages go to the error
// stream; what the panes, boxes and lists would show is kept for the
// commands to print.
class CliDisplay : public EditorDisplay {
 public:
  explicit CliDisplay(QTextStream& err) : m_err(err) {}

  void showMessage(const QString& text, MessageIcon) override;
  // No one is there to ask: each question gets its row's command-line
  // answer, and the question and that answer go to the error stream.
  Answer ask(Question question, const QString& text, MessageIcon) override;
  void showTemplatePane(const PaneTexts& pane) override { templatePane = pane; }
  void showUnitPane(const PaneTexts& pane) override { unitPane = pane; }
  void showCounts(const CountTexts& texts) override { counts = texts; }
  void setProductionTypeBox(const QString& text) override { productionType = text; }
  void showList(RecordSource, const RecordList&) override {}
  // No one types: the corps name stays as the file holds it.
  void setForceNameBox(const QByteArray&) override {}

  PaneTexts templatePane;
  PaneTexts unitPane;
  CountTexts counts;
  QString productionType;
  // The last message shown, for a batch's JSON line of a file that failed.
  QString lastMessage;

 private:
  QTextStream& m_err;
};
