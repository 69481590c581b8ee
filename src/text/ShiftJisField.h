#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace ShiftJis {

// The bytes of a fixed-width name field after an edit turned its text,
// decode(before), into `after`, with the cursor left at `cursor`. The
// characters before and after the edited stretch keep their own bytes, also
// bytes that are not valid Shift-JIS; the edited stretch is encoded.
// Nothing when the edit is refused: it holds a character code page 932
// cannot hold (a typed U+FFFD among them), the bytes would read back as
// other text (a stray lead byte meeting a trail byte), or they take more
// than `width` bytes.
std::optional<QByteArray> editedField(QByteArrayView before, const QString& after, qsizetype cursor,
                                      qsizetype width);

// The edit of editedField() with the characters code page 932 cannot hold
// left out of the edited stretch: what can be stored of a typed or pasted
// text is kept. Nothing when even that is refused.
struct StorableEdit {
  QByteArray bytes;
  QString text;  // what the box shows for `bytes`
  qsizetype cursor;
  QString dropped;  // the characters left out, in order
};
std::optional<StorableEdit> storableEdit(QByteArrayView before, const QString& after,
                                         qsizetype cursor, qsizetype width);

}  // namespace ShiftJis
