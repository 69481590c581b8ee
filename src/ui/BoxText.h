#pragma once

#include <QByteArray>
#include <QString>

class QLineEdit;
class QWidget;
class ShiftJisLineEdit;

// Fill a box so that it shows the start of its text, as the window system's
// edit boxes do; QLineEdit::setText leaves the cursor, and so the view of a
// text wider than the box, at the end.
void showFromStart(QLineEdit* box, const QString& text);
void showBytesFromStart(ShiftJisLineEdit* box, const QByteArray& bytes);

// Tabbing into a box selects its whole text with the cursor at the end; in
// the boxes of `window` the selection then runs back to the start, so that
// the start stays in view.
void keepStartInViewOnFocus(QWidget& window);
