#include "text/CodePage932Table.h"

#include <QString>
#include <algorithm>

#include "text/CodePage932.h"

// Code page 932 from the generated table, where there is no ICU: the same
// answers as ICU's "windows-31j" with its stop callbacks.
namespace CodePage932 {

using namespace CodePage932Table;

QString decodeCharacter(QByteArrayView bytes) {
  const auto at = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
  if (bytes.size() == 1) {
    const char16_t c = kSingle[at(0)];
    return c == kNone ? QString() : QString(QChar(c));
  }
  if (bytes.size() != 2) return {};
  const int row = kLeadRow[at(0)];
  if (row >= 0) {
    const char16_t c = kPairs[row * 256 + at(1)];
    if (c != kNone) return QString(QChar(c));
  }
  // Two bytes that are not a pair are two characters, when both are.
  const char16_t first = kSingle[at(0)];
  const char16_t second = kSingle[at(1)];
  if (first == kNone || second == kNone) return {};
  return QString(QChar(first)) + QChar(second);
}

std::optional<QByteArray> encode(QStringView text) {
  QByteArray out;
  out.reserve(text.size() * 2);
  const Encoding* end = kEncodings + kEncodingCount;
  for (const QChar c : text) {
    const Encoding* e = std::lower_bound(kEncodings, end, c.unicode(),
                                         [](const Encoding& x, char16_t u) { return x.unit < u; });
    if (e == end || e->unit != c.unicode()) return std::nullopt;
    if (e->bytes == kNoBytes) continue;
    if (e->bytes >= 0x100) out.append(static_cast<char>(e->bytes >> 8));
    out.append(static_cast<char>(e->bytes & 0xFF));
  }
  return out;
}

}  // namespace CodePage932
