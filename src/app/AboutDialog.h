#pragma once

#include <QDialog>

// The version box of the help menu: the program's icon, name and version,
// and OK.
class CAboutDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CAboutDialog(QWidget* parent = nullptr);
};
