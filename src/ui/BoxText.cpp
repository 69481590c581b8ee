#include "ui/BoxText.h"

#include "ui/ShiftJisLineEdit.h"

void showFromStart(QLineEdit* box, const QString& text) {
  box->setText(text);
  box->setCursorPosition(0);
}

void showBytesFromStart(ShiftJisLineEdit* box, const QByteArray& bytes) {
  box->setBytes(bytes);
  box->setCursorPosition(0);
}
