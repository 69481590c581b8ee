#include "text/ShiftJisField.h"

#include <QList>

#include "text/ShiftJis.h"

namespace ShiftJis {

namespace {

// Where an edit of `old` into `text` happened: the first `kept` characters
// stand before `head` in the text, the characters from `keptBehind` on from
// `tail` on; between is what was typed.
struct Stretch {
  qsizetype kept, head, keptBehind, tail;
};

Stretch editedStretch(const QList<Character>& old, const QString& text, qsizetype cursor) {
  // An edit happens at the cursor: characters kept in front of it end there
  // at the latest, characters kept behind it start there at the earliest.
  // This tells apart characters that show alike, such as two invalid bytes.
  qsizetype head = 0;
  qsizetype kept = 0;
  while (kept < old.size()) {
    const QString& shown = old[kept].shown;
    if (head + shown.size() > cursor || !QStringView(text).sliced(head).startsWith(shown)) break;
    head += shown.size();
    ++kept;
  }
  qsizetype tail = text.size();
  qsizetype keptBehind = old.size();
  while (keptBehind > kept) {
    const QString& shown = old[keptBehind - 1].shown;
    if (tail - shown.size() < cursor || !QStringView(text).first(tail).endsWith(shown)) break;
    tail -= shown.size();
    --keptBehind;
  }
  return {kept, head, keptBehind, tail};
}

}  // namespace

std::optional<QByteArray> editedField(QByteArrayView before, const QString& after, qsizetype cursor,
                                      qsizetype width) {
  const QList<Character> old = characters(before);
  const QString text = normalizeTyped(after);
  cursor = qBound(qsizetype(0), cursor, text.size());
  const Stretch s = editedStretch(old, text, cursor);

  const auto edited = encode(text.sliced(s.head, s.tail - s.head));
  if (!edited) return std::nullopt;
  QByteArray bytes;
  for (qsizetype i = 0; i < s.kept; ++i) bytes.append(old[i].bytes);
  bytes.append(*edited);
  for (qsizetype i = s.keptBehind; i < old.size(); ++i) bytes.append(old[i].bytes);
  if (bytes.size() > width || decode(bytes) != text) return std::nullopt;
  return bytes;
}

std::optional<StorableEdit> storableEdit(QByteArrayView before, const QString& after,
                                         qsizetype cursor, qsizetype width) {
  const QString text = normalizeTyped(after);
  cursor = qBound(qsizetype(0), cursor, text.size());
  const Stretch s = editedStretch(characters(before), text, cursor);
  QString kept;
  QString dropped;
  qsizetype keptCursor = cursor;
  for (qsizetype i = s.head; i < s.tail;) {
    // A character beyond the first plane comes as two UTF-16 units.
    const qsizetype size =
        text[i].isHighSurrogate() && i + 1 < s.tail && text[i + 1].isLowSurrogate() ? 2 : 1;
    const QString character = text.sliced(i, size);
    if (encode(character)) {
      kept += character;
    } else {
      dropped += character;
      if (i < cursor) keptCursor -= size;
    }
    i += size;
  }
  const QString keptText = text.first(s.head) + kept + text.sliced(s.tail);
  const std::optional<QByteArray> bytes = editedField(before, keptText, keptCursor, width);
  if (!bytes) return std::nullopt;
  return StorableEdit{*bytes, keptText, keptCursor, dropped};
}

}  // namespace ShiftJis
