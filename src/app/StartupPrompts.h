#pragma once

#include "gamedata/GameFolder.h"

// The install-folder questions, asked with message boxes and dialogs. At
// start-up they come before the main window exists and have no parent;
// later (the menu command) they stand over the active window.
class StartupPrompts : public InstallFolderPrompts {
 public:
  void showMessage(const QString& text, MessageIcon icon) override;
  Answer ask(Question question, const QString& text, MessageIcon icon) override;
  std::optional<QString> chooseExecutable() override;
  std::optional<int> chooseFoundFolder(const QList<GameCandidate>& found) override;
  bool canAsk() const override { return m_asking; }

  // The session is ending: nothing more is shown, every question is
  // declined, so that no search waits for a person.
  void stopAsking() { m_asking = false; }

 private:
  bool m_asking = true;
};
