#include "text/ShiftJis.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <memory>

namespace ShiftJis {
namespace {

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// ICU's "windows-31j" is the code page 932 table with 0x5C as backslash and
// the NEC and IBM rows; callbacks stop on any error so nothing is replaced
// silently.
Converter openConverter() {
  UErrorCode status = U_ZERO_ERROR;
  Converter conv(ucnv_open("windows-31j", &status));
  if (U_FAILURE(status)) return nullptr;
  ucnv_setToUCallBack(conv.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  ucnv_setFromUCallBack(conv.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  if (U_FAILURE(status)) return nullptr;
  return conv;
}

UConverter* converter() {
  // The program is single-threaded; one converter serves every call.
  static Converter conv = openConverter();
  Q_ASSERT(conv);
  return conv.get();
}

bool isLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

bool isTrailByte(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// Converts one character's bytes; empty when the bytes map to nothing.
QString decodeOne(const char* bytes, int size) {
  UConverter* conv = converter();
  ucnv_resetToUnicode(conv);
  UChar out[4];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t n = ucnv_toUChars(conv, out, 4, bytes, size, &status);
  if (U_FAILURE(status) || n <= 0) return {};
  return QString(reinterpret_cast<const QChar*>(out), n);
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
    else if (n == 2 || !isLeadByte(b))
      shown = decodeOne(data + i, static_cast<int>(n));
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
  if (normalized.isEmpty()) return QByteArray();
  UConverter* conv = converter();
  ucnv_resetFromUnicode(conv);
  QByteArray out(normalized.size() * 2 + 8, Qt::Uninitialized);
  UErrorCode status = U_ZERO_ERROR;
  const int32_t n = ucnv_fromUChars(conv, out.data(), static_cast<int32_t>(out.size()),
                                    reinterpret_cast<const UChar*>(normalized.utf16()),
                                    static_cast<int32_t>(normalized.size()), &status);
  if (U_FAILURE(status)) return std::nullopt;
  out.truncate(n);
  return out;
}

qsizetype byteLength(const QString& text) {
  const auto bytes = encode(text);
  return bytes ? bytes->size() : -1;
}

}  // namespace ShiftJis
