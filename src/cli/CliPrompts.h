#pragma once

#include <QTextStream>

#include "cli/CliDisplay.h"
#include "gamedata/GameFolder.h"

// The install-folder questions on the command line, where no one answers
// them (canAsk is false): messages and questions go as CliDisplay puts
// them, there is no file dialog, and of several folders that hold the game
// none is taken; they are named for --game to choose.
class CliPrompts : public InstallFolderPrompts {
 public:
  explicit CliPrompts(QTextStream& err) : m_err(err), m_display(err) {}

  void showMessage(const QString& text, MessageIcon icon) override {
    m_display.showMessage(text, icon);
  }
  Answer ask(Question question, const QString& text, MessageIcon icon) override {
    return m_display.ask(question, text, icon);
  }
  std::optional<QString> chooseExecutable() override { return std::nullopt; }
  std::optional<int> chooseFoundFolder(const QList<GameCandidate>& found) override;
  bool canAsk() const override { return false; }

 private:
  QTextStream& m_err;
  CliDisplay m_display;
};
