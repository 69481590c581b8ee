#include "text/ShiftJisField.h"

#include <QList>

#include "text/ShiftJis.h"

namespace ShiftJis {

std::optional<QByteArray> editedField(QByteArrayView before, const QString& after, qsizetype cursor,
                                      qsizetype width) {
  const QList<Character> old = characters(before);
  const QString text = normalizeTyped(after);
  cursor = qBound(qsizetype(0), cursor, text.size());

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

  const auto edited = encode(text.sliced(head, tail - head));
  if (!edited) return std::nullopt;
  QByteArray bytes;
  for (qsizetype i = 0; i < kept; ++i) bytes.append(old[i].bytes);
  bytes.append(*edited);
  for (qsizetype i = keptBehind; i < old.size(); ++i) bytes.append(old[i].bytes);
  if (bytes.size() > width || decode(bytes) != text) return std::nullopt;
  return bytes;
}

}  // namespace ShiftJis
