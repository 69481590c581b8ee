#pragma once

#include <QByteArrayView>
#include <QString>

// A text field of a corps file as the command line shows it: its bytes up
// to the first NUL in code page 932, one U+FFFD for each byte that does
// not decode, so that a valid character after it is never swallowed.
QString fieldText(QByteArrayView field);
