#include "ui/MessageBox.h"

#include <QMessageBox>

namespace {

QMessageBox::Icon qtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Stop:
      return QMessageBox::Critical;
    case MessageIcon::Exclamation:
      return QMessageBox::Warning;
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Question:
      return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

const QString kCaption = QStringLiteral("Trevok");

}  // namespace

void showMessageBox(QWidget* parent, const QString& text, MessageIcon icon) {
  QMessageBox box(qtIcon(icon), kCaption, text, QMessageBox::Ok, parent);
  box.exec();
}

bool askOkCancelBox(QWidget* parent, const QString& text, MessageIcon icon) {
  QMessageBox box(qtIcon(icon), kCaption, text, QMessageBox::Ok | QMessageBox::Cancel, parent);
  box.setDefaultButton(QMessageBox::Ok);
  // Closing the box or pressing Escape answers Cancel.
  box.setEscapeButton(QMessageBox::Cancel);
  return box.exec() == QMessageBox::Ok;
}
