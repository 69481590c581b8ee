#pragma once

#include <QByteArray>
#include <QString>

class QLineEdit;
class ShiftJisLineEdit;

// Fill a box so that it shows the start of its text, as the window system's
// edit boxes do; QLineEdit::setText leaves the cursor, and so the view of a
// text wider than the box, at the end.
void showFromStart(QLineEdit* box, const QString& text);
void showBytesFromStart(ShiftJisLineEdit* box, const QByteArray& bytes);
