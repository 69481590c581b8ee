#pragma once

#include <QDialog>

// The version box of the help menu: the program's icon, name and version,
// and OK. It is wide enough for its caption.
class CAboutDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CAboutDialog(QWidget* parent = nullptr);

 private:
  // The width the window needs for its title bar to show the whole caption.
  int captionWidth() const;
};
