/*
 * Parses a JSON text into a JsonValue in one pass by recursive descent. value() looks at the next
 * character and hands over to the method for that kind; array() and object() call value() again
 * for what they hold. They share the position m_at, which moves past whatever has been read. The
 * first failure stores its message, and false then runs back up the calls to read(), which returns
 * either the value or the error.
 */
#include "formats/JsonReader.h"

#include <QSet>
#include <QUtf8StringView>
#include <cmath>

namespace {

constexpr int kMaxDepth = 64;
// Past this many keys an object looks for a second key in a set.
constexpr std::size_t kKeysScanned = 16;

}  // namespace

class JsonReader {
 public:
  // Keeps a pointer into `text` and no copy, so the bytes must outlive the reader.
  explicit JsonReader(const QByteArray& text) : m_data(text.constData()), m_size(text.size()) {}

  JsonReadResult read() {
    JsonReadResult result;
    skipSpace();
    JsonValue value;
    if (this->value(value, 0)) {
      skipSpace();
      if (m_at < m_size) fail(QStringLiteral("値の後に余分な文字があります"));
    }
    if (m_error.isEmpty()) {
      result.value = std::move(value);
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
    for (qsizetype i = 0; i < at && i < m_size; ++i) {
      const auto b = static_cast<unsigned char>(m_data[i]);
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

  bool atEnd() const { return m_at >= m_size; }
  // The NUL given at the end matches no token, so callers can compare without a bounds check;
  // atEnd() tells the end from a NUL byte in the text.
  char peek() const { return m_at < m_size ? m_data[m_at] : '\0'; }

  void skipSpace() {
    while (m_at < m_size) {
      const char c = m_data[m_at];
      if (c != ' ' && c != '\n' && c != '\t' && c != '\r') return;
      ++m_at;
    }
  }

  // `out` must be a fresh value: some cases set only what differs from a new one, so a false
  // leaves m_bool alone and a whole number leaves m_whole alone.
  bool value(JsonValue& out, int depth) {
    switch (peek()) {
      case '{':
        return object(out, depth);
      case '[':
        return array(out, depth);
      case '"':
        out.m_type = JsonValue::Type::String;
        return string(out.m_string);
      case 't':
        out.m_bool = true;
        return word("true", JsonValue::Type::Bool, out);
      case 'f':
        return word("false", JsonValue::Type::Bool, out);
      case 'n':
        return word("null", JsonValue::Type::Null, out);
      default:
        if (peek() == '-' || (peek() >= '0' && peek() <= '9')) return number(out);
        return fail(atEnd() ? QStringLiteral("値がないまま終わっています")
                            : QStringLiteral("値がありません"));
    }
  }

  // Matches a prefix only. In truex it takes true and leaves the x to the caller, which finds it
  // where the end, a comma or a bracket has to be.
  bool word(const char* text, JsonValue::Type type, JsonValue& out) {
    const QByteArrayView w(text);
    if (QByteArrayView(m_data + m_at, m_size - m_at).startsWith(w)) {
      m_at += w.size();
      out.m_type = type;
      return true;
    }
    return fail(QStringLiteral("値がありません"));
  }

  bool digits() {
    const qsizetype start = m_at;
    while (peek() >= '0' && peek() <= '9') ++m_at;
    return m_at > start;
  }

  bool number(JsonValue& out) {
    const qsizetype start = m_at;
    if (peek() == '-') ++m_at;
    // A leading zero stands alone: of 012 only the 0 is taken, and the caller stops at the 1.
    if (peek() == '0') {
      ++m_at;
    } else if (!digits()) {
      return fail(QStringLiteral("数の形が正しくありません"));
    }
    const bool fraction = peek() == '.' || peek() == 'e' || peek() == 'E';
    if (peek() == '.') {
      ++m_at;
      if (!digits()) return fail(QStringLiteral("数の形が正しくありません"));
    }
    if (peek() == 'e' || peek() == 'E') {
      ++m_at;
      if (peek() == '+' || peek() == '-') ++m_at;
      if (!digits()) return fail(QStringLiteral("数の形が正しくありません"));
    }
    const QByteArrayView text(m_data + start, m_at - start);
    out.m_type = JsonValue::Type::Number;
    bool ok = false;
    // A whole number written without a fraction or an exponent is kept
    // exactly, as long as it fits.
    if (!fraction) {
      // 9223372036854775807 still fits; one more overflows, `ok` turns false and the number is
      // read as a double below, which may round it.
      out.m_integer = text.toLongLong(&ok);
      if (ok) return true;
    }
    const double d = text.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return failAt(start, QStringLiteral("数が大きすぎます"));
    out.m_whole = false;
    out.m_double = d;
    return true;
  }

  // Reads the digits from the highest down: 0041 gives 0, 0, 4, then 4 * 16 + 1 = 65, the letter
  // A.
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

  // Copies plain stretches in one piece and handles the escapes between them. runStart marks the
  // first byte not yet copied, and takeRun must come before an escape is added, or the text would
  // lose its order. A run ends at a quote or a backslash, bytes that never occur inside a
  // multi-byte UTF-8 character, so no character is cut in two.
  bool string(QString& out) {
    ++m_at;  // the opening quote
    qsizetype runStart = m_at;
    bool ascii = true;
    auto takeRun = [&]() -> bool {
      if (m_at == runStart) return true;
      const QByteArrayView run(m_data + runStart, m_at - runStart);
      if (ascii) {
        out += QLatin1String(run.data(), run.size());
      } else if (QUtf8StringView(run).isValidUtf8()) {
        // Checked first, because fromUtf8 puts replacement characters for bad bytes without
        // reporting them.
        out += QString::fromUtf8(run);
      } else {
        return failAt(runStart, QStringLiteral("UTF-8 ではないバイトがあります"));
      }
      ascii = true;
      return true;
    };
    while (true) {
      if (atEnd()) return fail(QStringLiteral("文字列が閉じていません"));
      const auto c = static_cast<unsigned char>(m_data[m_at]);
      if (c == '"') {
        if (!takeRun()) return false;
        ++m_at;
        return true;
      }
      if (c < 0x20)
        return fail(QStringLiteral("文字列の中に制御文字があります（\\n などと書きます）"));
      if (c != '\\') {
        ascii = ascii && c < 0x80;
        ++m_at;
        continue;
      }
      if (!takeRun()) return false;
      ++m_at;
      const char e = peek();
      // Steps over the escape letter even at the end of the text, where `e` is NUL; the default
      // case steps back so that the error points at it.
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
          // One UTF-16 unit at a time: a character above U+FFFF comes as two escapes, which join
          // as a surrogate pair in the QString.
          out += QChar(unit);
          break;
        }
        default:
          m_at -= 1;
          return fail(QStringLiteral("文字列の中の \\ の後が正しくありません"));
      }
      runStart = m_at;
    }
  }

  bool array(JsonValue& out, int depth) {
    ++m_at;
    if (!withinDepth(depth)) return false;
    out.m_type = JsonValue::Type::Array;
    skipSpace();
    if (peek() == ']') {
      ++m_at;
      return true;
    }
    while (true) {
      skipSpace();
      out.m_items.emplace_back();
      if (!value(out.m_items.back(), depth + 1)) return false;
      skipSpace();
      if (peek() == ',') {
        // After a comma a value has to follow, so [1,] fails in value() at the bracket.
        ++m_at;
        continue;
      }
      if (peek() == ']') {
        ++m_at;
        return true;
      }
      return fail(QStringLiteral("配列の要素の後には , か ] が要ります"));
    }
  }

  // `depth` counts the arrays and objects around this one: the top one is
  // at 0, so the 65th level is at 64.
  bool withinDepth(int depth) {
    return depth < kMaxDepth || fail(QStringLiteral("入れ子が深すぎます"));
  }

  // Called before `key` joins `keys`. The first 16 keys are compared one by one; the 17th fills
  // the set from those 16, and from then on each new key is added here, which keeps the set in
  // step with `keys`.
  bool seenBefore(const std::vector<QString>& keys, QSet<QString>& seen, const QString& key) {
    if (keys.size() < kKeysScanned) {
      for (const QString& k : keys) {
        if (k == key) return true;
      }
      return false;
    }
    if (seen.isEmpty()) seen = QSet<QString>(keys.begin(), keys.end());
    if (seen.contains(key)) return true;
    seen.insert(key);
    return false;
  }

  bool object(JsonValue& out, int depth) {
    ++m_at;
    if (!withinDepth(depth)) return false;
    out.m_type = JsonValue::Type::Object;
    QSet<QString> seen;
    skipSpace();
    if (peek() == '}') {
      ++m_at;
      return true;
    }
    while (true) {
      skipSpace();
      if (peek() != '"') return fail(QStringLiteral("キーの文字列がありません"));
      // Kept so that a repeated key is reported at its opening quote, not after the key.
      const qsizetype keyAt = m_at;
      QString key;
      if (!string(key)) return false;
      if (seenBefore(out.m_keys, seen, key)) {
        m_duplicateKey = true;
        return failAt(keyAt, QStringLiteral("キー「%1」が二度あります").arg(key));
      }
      skipSpace();
      if (peek() != ':') return fail(QStringLiteral("キーの後には : が要ります"));
      ++m_at;
      skipSpace();
      out.m_keys.push_back(std::move(key));
      out.m_items.emplace_back();
      if (!value(out.m_items.back(), depth + 1)) return false;
      skipSpace();
      if (peek() == ',') {
        ++m_at;
        continue;
      }
      if (peek() == '}') {
        ++m_at;
        return true;
      }
      return fail(QStringLiteral("オブジェクトの値の後には , か } が要ります"));
    }
  }

  const char* m_data;
  qsizetype m_size;
  qsizetype m_at = 0;
  QString m_error;
  bool m_duplicateKey = false;
};

JsonReadResult readJson(const QByteArray& text) { return JsonReader(text).read(); }
