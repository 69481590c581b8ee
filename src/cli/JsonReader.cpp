/*
 * Parses a JSON text by recursive descent over its UTF-8 bytes. readJson runs a Reader once: value
 * looks at the next byte and hands over to string, number, word, array or object, and the last two
 * call value again for what they hold. The methods share m_at, the next byte to read, and signal
 * failure by returning false. The first failure fills m_error and each caller passes the false
 * upwards, so parsing stops there and the result carries the error without a value.
 */
#include "cli/JsonReader.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringDecoder>
#include <cmath>

namespace {

// Bounds the recursion of value, array and object, so that deeply nested input ends in an error
// instead of using up the stack.
constexpr int kMaxDepth = 64;

class Reader {
 public:
  explicit Reader(const QByteArray& text) : m_text(text) {}

  JsonReadResult read() {
    JsonReadResult result;
    skipSpace();
    QJsonValue value;
    if (this->value(value, 0)) {
      skipSpace();
      if (m_at < m_text.size()) fail(QStringLiteral("値の後に余分な文字があります"));
    }
    if (m_error.isEmpty()) {
      result.value = value;
    } else {
      result.error = m_error;
      result.duplicateKey = m_duplicateKey;
    }
    return result;
  }

 private:
  bool fail(const QString& what) { return failAt(m_at, what); }

  bool failAt(qsizetype at, const QString& what) {
    if (!m_error.isEmpty()) return false;
    // Lines and characters, not bytes: what an editor shows. A character is
    // a code point: the bytes that start one in UTF-8.
    int line = 1;
    int column = 1;
    for (qsizetype i = 0; i < at && i < m_text.size(); ++i) {
      const auto b = static_cast<unsigned char>(m_text[i]);
      if (b == '\n') {
        ++line;
        column = 1;
      } else if ((b & 0xC0) != 0x80) {
        ++column;
      }
    }
    m_error = QStringLiteral("JSON の %1 行 %2 文字目: %3").arg(line).arg(column).arg(what);
    return false;
  }

  bool atEnd() const { return m_at >= m_text.size(); }
  // The '\0' at the end matches no token, so callers can test the next byte without checking for
  // the end first. A NUL byte in the text looks the same; where the difference matters, atEnd
  // decides.
  char peek() const { return atEnd() ? '\0' : m_text[m_at]; }

  void skipSpace() {
    while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
      ++m_at;
  }

  bool value(QJsonValue& out, int depth) {
    if (depth > kMaxDepth) return fail(QStringLiteral("入れ子が深すぎます"));
    switch (peek()) {
      case '{':
        return object(out, depth);
      case '[':
        return array(out, depth);
      case '"': {
        QString s;
        if (!string(s)) return false;
        out = s;
        return true;
      }
      case 't':
        return word("true", QJsonValue(true), out);
      case 'f':
        return word("false", QJsonValue(false), out);
      case 'n':
        return word("null", QJsonValue(QJsonValue::Null), out);
      default:
        if (peek() == '-' || (peek() >= '0' && peek() <= '9')) return number(out);
        return fail(atEnd() ? QStringLiteral("値がないまま終わっています")
                            : QStringLiteral("値がありません"));
    }
  }

  // What follows the word is not looked at: in `truex` the x is left for the caller, which refuses
  // it.
  bool word(const char* text, const QJsonValue& value, QJsonValue& out) {
    const QByteArrayView w(text);
    if (QByteArrayView(m_text).sliced(m_at).startsWith(w)) {
      m_at += w.size();
      out = value;
      return true;
    }
    return fail(QStringLiteral("値がありません"));
  }

  bool digits() {
    const qsizetype start = m_at;
    while (peek() >= '0' && peek() <= '9') ++m_at;
    return m_at > start;
  }

  bool number(QJsonValue& out) {
    const qsizetype start = m_at;
    if (peek() == '-') ++m_at;
    // A leading 0 stands alone: in `01` the 1 stays unread and the caller refuses it.
    if (peek() == '0') {
      ++m_at;
    } else if (!digits()) {
      return fail(QStringLiteral("数の形が正しくありません"));
    }
    if (peek() == '.') {
      ++m_at;
      if (!digits()) return fail(QStringLiteral("数の形が正しくありません"));
    }
    if (peek() == 'e' || peek() == 'E') {
      ++m_at;
      if (peek() == '+' || peek() == '-') ++m_at;
      if (!digits()) return fail(QStringLiteral("数の形が正しくありません"));
    }
    bool ok = false;
    const double d = QByteArrayView(m_text).sliced(start, m_at - start).toDouble(&ok);
    // The form is already checked, so this is about range, as with 1e999. m_at is past the number
    // by now, hence the explicit start.
    if (!ok || !std::isfinite(d)) return failAt(start, QStringLiteral("数が大きすぎます"));
    out = d;
    return true;
  }

  // Builds one UTF-16 unit, highest digit first: 00e9 gives 0, 0, 14, then 14 * 16 + 9 = 233. m_at
  // stays on a wrong digit, so the error points at it.
  bool hex4(char16_t& unit) {
    unit = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = peek();
      const int v = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
      if (v < 0) return fail(QStringLiteral("\\u の後は 4 桁の16進数です"));
      unit = char16_t(unit * 16 + v);
      ++m_at;
    }
    return true;
  }

  // Expects m_at on the opening quote and leaves it after the closing one. Scanning by bytes works
  // because every byte of a multi-byte UTF-8 character is 0x80 or above and cannot be taken for a
  // quote or a backslash.
  bool string(QString& out) {
    ++m_at;  // the opening quote
    qsizetype runStart = m_at;
    // Decodes the unescaped bytes from runStart to m_at in one go. A decoding error is placed at
    // the start of the run, not at the bad byte.
    auto takeRun = [&]() -> bool {
      if (m_at == runStart) return true;
      QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
      const QString part = decoder(QByteArrayView(m_text).sliced(runStart, m_at - runStart));
      if (decoder.hasError()) return failAt(runStart, QStringLiteral("UTF-8 ではないバイトがあります"));
      out += part;
      return true;
    };
    while (true) {
      if (atEnd()) return fail(QStringLiteral("文字列が閉じていません"));
      // Unsigned, since where char is signed the bytes from 0x80 up would be negative and fail the
      // control character test below.
      const auto c = static_cast<unsigned char>(peek());
      if (c == '"') {
        if (!takeRun()) return false;
        ++m_at;
        return true;
      }
      if (c < 0x20) return fail(QStringLiteral("文字列の中に制御文字があります（\\n などと書きます）"));
      if (c != '\\') {
        ++m_at;
        continue;
      }
      if (!takeRun()) return false;
      ++m_at;
      const char e = peek();
      ++m_at;
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out += QLatin1Char(e);
          break;
        case 'b':
          out += QLatin1Char('\b');
          break;
        case 'f':
          out += QLatin1Char('\f');
          break;
        case 'n':
          out += QLatin1Char('\n');
          break;
        case 'r':
          out += QLatin1Char('\r');
          break;
        case 't':
          out += QLatin1Char('\t');
          break;
        case 'u': {
          char16_t unit = 0;
          if (!hex4(unit)) return false;
          // A character beyond U+FFFF is written as two escapes; QString holds UTF-16, so
          // appending the two units in turn forms the pair.
          out += QChar(unit);
          break;
        }
        default:
          // Back onto the character after the backslash, so the error points at it; at the end of
          // the text this also undoes the step past the end.
          m_at -= 1;
          return fail(QStringLiteral("文字列の中の \\ の後が正しくありません"));
      }
      // Without this the raw bytes of the escape would be copied again with the next run.
      runStart = m_at;
    }
  }

  // The empty array is handled before the loop because each round of the loop demands a value,
  // which is also why `[1,]` is refused.
  bool array(QJsonValue& out, int depth) {
    ++m_at;
    QJsonArray list;
    skipSpace();
    if (peek() == ']') {
      ++m_at;
      out = list;
      return true;
    }
    while (true) {
      skipSpace();
      QJsonValue item;
      if (!value(item, depth + 1)) return false;
      list.append(item);
      skipSpace();
      if (peek() == ',') {
        ++m_at;
        continue;
      }
      if (peek() == ']') {
        ++m_at;
        out = list;
        return true;
      }
      return fail(QStringLiteral("配列の要素の後には , か ] が要ります"));
    }
  }

  bool object(QJsonValue& out, int depth) {
    ++m_at;
    QJsonObject members;
    skipSpace();
    if (peek() == '}') {
      ++m_at;
      out = members;
      return true;
    }
    while (true) {
      skipSpace();
      if (peek() != '"') return fail(QStringLiteral("キーの文字列がありません"));
      const qsizetype keyAt = m_at;
      QString key;
      if (!string(key)) return false;
      if (members.contains(key)) {
        m_duplicateKey = true;
        return failAt(keyAt, QStringLiteral("キー「%1」が二度あります").arg(key));
      }
      skipSpace();
      if (peek() != ':') return fail(QStringLiteral("キーの後には : が要ります"));
      ++m_at;
      skipSpace();
      QJsonValue item;
      if (!value(item, depth + 1)) return false;
      members.insert(key, item);
      skipSpace();
      if (peek() == ',') {
        ++m_at;
        continue;
      }
      if (peek() == '}') {
        ++m_at;
        out = members;
        return true;
      }
      return fail(QStringLiteral("オブジェクトの値の後には , か } が要ります"));
    }
  }

  // Not a copy: the caller's bytes must outlive the Reader, as they do in readJson.
  const QByteArray& m_text;
  qsizetype m_at = 0;
  QString m_error;
  bool m_duplicateKey = false;
};

}  // namespace

JsonReadResult readJson(const QByteArray& text) { return Reader(text).read(); }
