#include "text/ShiftJis.h"

#include "text/CodePage932.h"

namespace ShiftJis {
namespace {

bool isLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

bool isTrailByte(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// The only single bytes above ASCII that are characters. The systems' tables
// differ on 0x80, 0xA0 and 0xFD-0xFF (control and private-use characters
// some map, some refuse); the program refuses them everywhere.
bool isHalfwidthKatakana(unsigned char b) { return b >= 0xA1 && b <= 0xDF; }

// Encodes text without ASCII, and only what decodes back to the same text:
// the tables also map a few private-use characters one way only.
bool appendEncoded(QStringView text, QByteArray& out) {
  if (text.isEmpty()) return true;
  const std::optional<QByteArray> bytes = CodePage932::encode(text);
  if (!bytes || decode(*bytes) != text) return false;
  out += *bytes;
  return true;
}

}  // namespace

QList<Character> characters(QByteArrayView bytes) {
  QList<Character> result;
  result.reserve(bytes.size());
  const char* data = bytes.data();
  const qsizetype size = bytes.size();
  for (qsizetype i = 0; i < size;) {
    const auto b = static_cast<unsigned char>(data[i]);
    // A lead byte without its trail byte stands alone, and the next byte is
    // read on its own.
    const qsizetype n =
        isLeadByte(b) && i + 1 < size && isTrailByte(static_cast<unsigned char>(data[i + 1])) ? 2
                                                                                              : 1;
    QString shown;
    if (b < 0x80)
      shown = QLatin1Char(static_cast<char>(b));  // ASCII, 0x5C and 0x7E included
    else if (n == 2 || isHalfwidthKatakana(b))
      shown = CodePage932::decodeCharacter(bytes.sliced(i, n));
    if (shown.isEmpty()) shown = QChar::ReplacementCharacter;
    result.append({shown, bytes.sliced(i, n)});
    i += n;
  }
  return result;
}

QString decode(QByteArrayView bytes) {
  QString result;
  result.reserve(bytes.size());
  for (const Character& c : characters(bytes)) result.append(c.shown);
  return result;
}

QByteArrayView cutToWidth(QByteArrayView bytes, qsizetype width) {
  qsizetype end = 0;
  for (const Character& c : characters(bytes)) {
    if (end + c.bytes.size() > width) break;
    end += c.bytes.size();
  }
  return bytes.first(end);
}

QString normalizeTyped(const QString& text) {
  static const struct {
    char16_t typed;
    char16_t twin;
  } kTwins[] = {
      {u'\u301C', u'\uFF5E'}, {u'\u2212', u'\uFF0D'}, {u'\u2016', u'\u2225'},
      {u'\u2014', u'\u2015'}, {u'\u00A2', u'\uFFE0'}, {u'\u00A3', u'\uFFE1'},
      {u'\u00AC', u'\uFFE2'},
  };
  QString result = text;
  for (QChar& ch : result) {
    for (const auto& t : kTwins) {
      if (ch.unicode() == t.typed) ch = QChar(t.twin);
    }
  }
  return result;
}

std::optional<QByteArray> encode(const QString& text) {
  const QString normalized = normalizeTyped(text);
  QByteArray out;
  out.reserve(normalized.size() * 2);
  // ASCII is its own bytes, as decode() reads it: one table swaps 0x1A,
  // 0x1C and 0x7F, another does not.
  qsizetype runStart = 0;
  for (qsizetype i = 0; i < normalized.size(); ++i) {
    const char16_t ch = normalized[i].unicode();
    if (ch >= 0x80) continue;
    if (!appendEncoded(QStringView(normalized).sliced(runStart, i - runStart), out))
      return std::nullopt;
    out += static_cast<char>(ch);
    runStart = i + 1;
  }
  if (!appendEncoded(QStringView(normalized).sliced(runStart), out)) return std::nullopt;
  return out;
}

qsizetype byteLength(const QString& text) {
  const auto bytes = encode(text);
  return bytes ? bytes->size() : -1;
}

}  // namespace ShiftJis
