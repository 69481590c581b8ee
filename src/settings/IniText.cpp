/*
 * Translates between INI text and the flat map that QSettings works with, where a key inside a
 * section reads "section/name". On reading, parse() cuts a setting line at its first '=' and gives
 * the two sides to unescapeKey() and unescapeValue(); a line that either refuses is counted and
 * passed over. On writing, write() groups the map by section and uses the escape functions, whose
 * output those two must understand, so a change to one side needs a matching change on the other.
 * format() hands both directions to QSettings through readDevice() and writeDevice().
 */
#include "settings/IniText.h"

#include <QIODevice>
#include <QStringDecoder>
#include <QStringList>

namespace IniText {

namespace {

// Names the section for keys without one; in the map such keys carry no prefix.
const QString kGeneral = QStringLiteral("General");

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Bytes that are not UTF-8 make the line unreadable.
bool decodeUtf8(QByteArrayView bytes, QString& out) {
  // Stateless makes a character cut off at the end an error instead of holding its bytes for a
  // next call. The conversion runs when the result is assigned, so hasError() must be asked
  // afterwards.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  out = decoder.decode(bytes);
  return !decoder.hasError();
}

// A key or section name: '\' stands for '/', "%XX" and "%UXXXX" for a
// character.
bool unescapeKey(QByteArrayView bytes, QString& key) {
  QByteArray plain;
  QString out;
  // Raw bytes wait in `plain` until an escape or the end, because a UTF-8 character can span
  // several bytes and must be decoded whole.
  const auto flush = [&] {
    QString text;
    if (!decodeUtf8(plain, text)) return false;
    out += text;
    plain.clear();
    return true;
  };
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\\') {
      plain += '/';
    } else if (c == '%') {
      // 'U' is no hexadecimal digit, so it tells the two forms apart. For "%U3042" at i = 0, four
      // digits are read from index 2, and i is left at 5 for the loop to step to 6.
      const int digits = i + 1 < bytes.size() && bytes[i + 1] == 'U' ? 4 : 2;
      const qsizetype from = i + 1 + (digits == 4 ? 1 : 0);
      if (from + digits > bytes.size()) return false;
      uint code = 0;
      for (int d = 0; d < digits; ++d) {
        const int v = hexValue(bytes[from + d]);
        if (v < 0) return false;
        code = code * 16 + uint(v);
      }
      if (!flush()) return false;
      out += QChar(char16_t(code));
      i = from + digits - 1;
    } else {
      plain += c;
    }
  }
  if (!flush()) return false;
  key = out;
  return true;
}

// A value: plain or quoted text with C-like escapes; unquoted commas make
// a list. A quote left open makes the line unreadable.
bool unescapeValue(QByteArrayView bytes, QVariant& value) {
  QStringList items;
  QString current;
  QByteArray plain;
  bool quoted = false;
  // Set once a part of the item stood in quotes; endItem() then keeps its trailing blanks.
  bool currentQuoted = false;
  bool isList = false;
  const auto flush = [&] {
    QString text;
    if (!decodeUtf8(plain, text)) return false;
    current += text;
    plain.clear();
    return true;
  };
  const auto endItem = [&] {
    if (!flush()) return false;
    if (!currentQuoted) {
      while (current.endsWith(QLatin1Char(' ')) || current.endsWith(QLatin1Char('\t')))
        current.chop(1);
    }
    items << current;
    current.clear();
    currentQuoted = false;
    return true;
  };
  qsizetype i = 0;
  const auto skipSpaces = [&] {
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t')) ++i;
  };
  skipSpaces();
  while (i < bytes.size()) {
    const char c = bytes[i++];
    if (c == '\\') {
      if (i >= bytes.size()) return false;  // would continue on the next line
      const char e = bytes[i++];
      if (!flush()) return false;
      static const char kCodes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                       {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                       {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
      bool known = false;
      for (const auto& code : kCodes) {
        if (e != code[0]) continue;
        current += QLatin1Char(code[1]);
        known = true;
      }
      if (known) continue;
      const bool hex = e == 'x';
      const bool octal = e >= '0' && e <= '7';
      if (!hex && !octal) continue;  // an unknown escape drops the character
      // The first octal digit is already consumed, so at most two more follow, against four for
      // hex. "\101" goes 1, 8, 65 and gives 'A'.
      uint code = octal ? uint(e - '0') : 0;
      for (int n = 0; i < bytes.size() && n < (hex ? 4 : 2); ++n) {
        const int v =
            hex ? hexValue(bytes[i]) : (bytes[i] >= '0' && bytes[i] <= '7' ? bytes[i] - '0' : -1);
        if (v < 0) break;
        code = code * (hex ? 16 : 8) + uint(v);
        ++i;
      }
      current += QChar(char16_t(code));
    } else if (c == '"') {
      if (!flush()) return false;
      quoted = !quoted;
      currentQuoted = true;
      // Blanks between a closing quote and a comma would otherwise join the item, as endItem()
      // does not trim a quoted one.
      if (!quoted) skipSpaces();
    } else if (c == ',' && !quoted) {
      isList = true;
      if (!endItem()) return false;
      skipSpaces();
    } else {
      plain += c;
    }
  }
  // endItem() runs even for an empty value, so first() below has an item to return.
  if (quoted || !endItem()) return false;
  if (isList) {
    value = items;
    return true;
  }
  const QString text = items.first();
  // These marks count only for a single value, not inside a list. "@@Invalid()" gives the text
  // "@Invalid()", matching the '@' that escapeValue() puts before a text starting with one.
  if (text == QLatin1String("@Invalid()"))
    value = QVariant();
  else if (text.startsWith(QLatin1String("@@")))
    value = text.mid(1);
  else
    value = text;
  return true;
}

// Works on UTF-16 units and puts out ASCII only: a space becomes "%20", U+3042 becomes "%U3042". A
// '%', '=' or '"' in a name is escaped too, so it cannot be taken for syntax.
QByteArray escapeKey(const QString& key) {
  QByteArray out;
  for (const QChar ch : key) {
    const char16_t c = ch.unicode();
    if (c == u'/') {
      out += '\\';
    } else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
               c == u'_' || c == u'-' || c == u'.') {
      out += char(c);
    } else if (c <= 0xFF) {
      out += '%' + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
    } else {
      out += "%U" + QByteArray::number(c, 16).toUpper().rightJustified(4, '0');
    }
  }
  return out;
}

QByteArray escapeText(const QString& text) {
  QByteArray out;
  QString plain;
  bool needsQuotes = false;
  // The reader takes up to four digits after "\x", so a hex digit right behind such an escape must
  // be escaped as well. U+0001 then "a" is written "\x1\x61"; the flag stays set until another
  // kind of character comes.
  bool escapeNextIfHex = false;
  const auto flush = [&] {
    out += plain.toUtf8();
    plain.clear();
  };
  for (const QChar ch : text) {
    const char16_t c = ch.unicode();
    if (c == u';' || c == u',' || c == u'=') needsQuotes = true;
    if (escapeNextIfHex && c < 0x80 && hexValue(char(c)) >= 0) {
      flush();
      out += "\\x" + QByteArray::number(c, 16);
      continue;
    }
    escapeNextIfHex = false;
    static const char16_t kSpecial[] = u"\a\b\f\n\r\t\v";
    static const char kLetters[] = "abfnrtv";
    bool special = false;
    // The bound of 7 leaves out the terminating zero of kSpecial, so a NUL character goes to the
    // "\x" branch below.
    for (int k = 0; k < 7; ++k) {
      if (c != kSpecial[k]) continue;
      flush();
      out += '\\';
      out += kLetters[k];
      special = true;
    }
    if (special) continue;
    if (c == u'"' || c == u'\\') {
      flush();
      out += '\\';
      out += char(c);
    } else if (c <= 0x1F) {
      flush();
      out += "\\x" + QByteArray::number(c, 16);
      escapeNextIfHex = true;
    } else {
      plain += ch;
    }
  }
  flush();
  // Without quotes, outer blanks would be trimmed on reading and a comma would split the text into
  // a list.
  if (needsQuotes || out.startsWith(' ') || out.endsWith(' ')) out = '"' + out + '"';
  return out;
}

QByteArray escapeValue(const QVariant& value) {
  if (!value.isValid()) return "@Invalid()";
  if (value.typeId() == QMetaType::QStringList) {
    QByteArrayList items;
    for (const QString& item : value.toStringList()) items << escapeText(item);
    // One item alone would read back as text: a list of one ends in a comma.
    return items.size() == 1 ? items.first() + ", " : items.join(", ");
  }
  const QString text = value.toString();
  return escapeText(text.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + text : text);
}

// Skipped lines are not reported here, so a damaged line does not make QSettings reject the rest.
bool readDevice(QIODevice& device, QSettings::SettingsMap& map) {
  int skipped = 0;
  map = parse(device.readAll(), skipped);
  return true;
}

bool writeDevice(QIODevice& device, const QSettings::SettingsMap& map) {
  const QByteArray text = write(map);
  return device.write(text) == text.size();
}

}  // namespace

// Trimming also removes the '\r' of Windows line ends. When a key occurs twice, the later line
// wins.
QSettings::SettingsMap parse(const QByteArray& text, int& skippedLines) {
  QSettings::SettingsMap values;
  skippedLines = 0;
  QString section;
  for (const QByteArray& rawLine : text.split('\n')) {
    const QByteArrayView line = QByteArrayView(rawLine).trimmed();
    if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
    if (line.startsWith('[')) {
      // A section name left open or garbled is passed over: the lines
      // after it stay in the section before, where they most likely belong.
      QString name;
      // The test for ']' must come first: a lone "[" would give sliced() a negative length.
      if (line.endsWith(']') && line.count('[') == 1 && line.count(']') == 1 &&
          unescapeKey(line.sliced(1, line.size() - 2).trimmed(), name))
        section = name == kGeneral ? QString() : name;
      else
        ++skippedLines;
      continue;
    }
    const qsizetype equals = line.indexOf('=');
    QString key;
    QVariant value;
    // A quote in a key would open a text running over the lines after it.
    if (equals <= 0 || line.first(equals).contains('"') ||
        !unescapeKey(line.first(equals).trimmed(), key) || key.isEmpty() ||
        !unescapeValue(line.sliced(equals + 1), value)) {
      ++skippedLines;
      continue;
    }
    values.insert(section.isEmpty() ? key : section + QLatin1Char('/') + key, value);
  }
  return values;
}

QByteArray write(const QSettings::SettingsMap& values) {
  // Sections in order, [General] first, as Qt writes them.
  QMap<QString, QByteArray> sections;
  // Keys without a section lie scattered among the others in the map's order, so the lines are
  // collected by section before any are put out.
  for (auto it = values.cbegin(); it != values.cend(); ++it) {
    // Only the first slash parts section from name: "a/b/c" goes under [a] as "b\c".
    const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
    const QString section = slash < 0 ? QString() : it.key().left(slash);
    const QString name = slash < 0 ? it.key() : it.key().mid(slash + 1);
    sections[section] += escapeKey(name) + '=' + escapeValue(it.value()) + '\n';
  }
  QByteArray out;
  for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
    if (!out.isEmpty()) out += '\n';
    out += '[' + escapeKey(it.key().isEmpty() ? kGeneral : it.key()) + "]\n" + it.value();
  }
  return out;
}

QSettings::Format format() {
  // Registered once, at the first call, since each registerFormat() call uses up another of Qt's
  // limited custom formats.
  static const QSettings::Format registered =
      QSettings::registerFormat(QStringLiteral("conf"), readDevice, writeDevice);
  return registered;
}

}  // namespace IniText
