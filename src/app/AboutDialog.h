#pragma once

#include <QDialog>

struct GameData;

// The version box of the help menu: the program's icon, name and version,
// the game folder in use, and OK. It is wide enough for its caption.
class CAboutDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CAboutDialog(const GameData& gameData, QWidget* parent = nullptr);

 private:
  // The width the window needs for its title bar to show the whole caption.
  int captionWidth() const;
};
