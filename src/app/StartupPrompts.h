#pragma once

#include "gamedata/GameFolder.h"

// The install-folder questions of start-up, asked with message boxes and a
// file dialog. They come before the main window exists, so they have no
// parent window.
class StartupPrompts : public InstallFolderPrompts {
 public:
  void showMessage(const QString& text, MessageIcon icon) override;
  bool askOkCancel(Question question, const QString& text, MessageIcon icon) override;
  std::optional<QString> chooseExecutable() override;
};
