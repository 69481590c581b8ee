/*
 * Holds JSON values as a tree in which an array or object owns its children by value, and turns
 * that tree into text. toText() and toLine() both run the recursive write(), which hands the
 * nesting depth down and takes a negative depth as the sign for one-line output. An object is a
 * pair of parallel vectors, so a key and its item are matched by index alone and both vectors must
 * grow together.
 */
#include "formats/JsonValue.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

void writeString(QString& out, const QString& s) {
  out += QLatin1Char('"');
  for (const QChar c : s) {
    switch (c.unicode()) {
      case '"':
        out += QLatin1String("\\\"");
        break;
      case '\\':
        out += QLatin1String("\\\\");
        break;
      case '\n':
        out += QLatin1String("\\n");
        break;
      case '\r':
        out += QLatin1String("\\r");
        break;
      case '\t':
        out += QLatin1String("\\t");
        break;
      default:
        if (c.unicode() < 0x20) {
          out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
          out += c;
        }
    }
  }
  out += QLatin1Char('"');
}

void indent(QString& out, int depth) {
  // In one-line output this adds nothing, so write() need not test for that mode before most
  // calls.
  if (depth < 0) return;
  out += QLatin1Char('\n');
  out += QString(2 * depth, QLatin1Char(' '));
}

}  // namespace

JsonValue::JsonValue(bool value) : m_type(Type::Bool), m_bool(value) {}
JsonValue::JsonValue(std::int64_t value) : m_type(Type::Number), m_integer(value) {}
JsonValue::JsonValue(const QString& value) : m_type(Type::String), m_string(value) {}

double JsonValue::toDouble(double otherwise) const {
  if (!isNumber()) return otherwise;
  // A whole number past 2^53 may be rounded here; toInteger() gives it exactly.
  return m_whole ? double(m_integer) : m_double;
}

std::optional<std::int64_t> JsonValue::toInteger() const {
  if (!isNumber()) return std::nullopt;
  if (m_whole) return m_integer;
  // 2^63: the first double past the 64-bit range.
  constexpr double kBound = 9223372036854775808.0;
  // -2^63 itself fits and passes, while 2^63 does not. A double of 1000.0 gives 1000 and 2.5 gives
  // nothing; NaN fails the first test and infinity a bound, so the cast below stays defined.
  if (std::floor(m_double) != m_double || m_double < -kBound || m_double >= kBound)
    return std::nullopt;
  return std::int64_t(m_double);
}

const JsonValue& JsonValue::value(QLatin1String key) const {
  // Static, because the caller gets a reference that must outlive the call.
  static const JsonValue undefined(Type::Undefined);
  for (std::size_t i = 0; i < m_keys.size(); ++i) {
    if (m_keys[i] == key) return m_items[i];
  }
  return undefined;
}

JsonValue& JsonValue::append(const JsonValue& value) {
  m_items.push_back(value);
  return *this;
}

// Does not look for the key first: after a second insert of the same key both are written, and
// value() finds the earlier one. Growing the vectors can invalidate references to items handed out
// before.
JsonValue& JsonValue::insert(const QString& key, const JsonValue& value) {
  m_keys.push_back(key);
  m_items.push_back(value);
  return *this;
}

QString JsonValue::toText() const {
  QString out;
  write(out, 0);
  out += QLatin1Char('\n');
  return out;
}

QString JsonValue::toLine() const {
  QString out;
  write(out, -1);
  out += QLatin1Char('\n');
  return out;
}

void JsonValue::write(QString& out, int depth) const {
  const bool oneLine = depth < 0;
  // The negative depth is passed on unchanged; -1 + 1 would be 0 and switch indentation on for the
  // children.
  const int inner = oneLine ? depth : depth + 1;
  switch (m_type) {
    case Type::Undefined:
    case Type::Null:
      out += QLatin1String("null");
      return;
    case Type::Bool:
      out += m_bool ? QLatin1String("true") : QLatin1String("false");
      return;
    case Type::Number:
      // The shortest form that reads back as the same double, so 0.1 is written as 0.1.
      out += m_whole ? QString::number(m_integer)
                     : QString::number(m_double, 'g', QLocale::FloatingPointShortest);
      return;
    case Type::String:
      writeString(out, m_string);
      return;
    case Type::Array: {
      // Also true for an empty array, which therefore comes out as []. With toText(), 1 and 2 give
      // [1, 2]; a single item of another type puts every item on its own line.
      const bool flat = std::all_of(m_items.begin(), m_items.end(),
                                    [](const JsonValue& v) { return v.m_type == Type::Number; });
      out += QLatin1Char('[');
      for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (i > 0) out += flat && !oneLine ? QLatin1String(", ") : QLatin1String(",");
        if (!flat) indent(out, inner);
        m_items[i].write(out, inner);
      }
      if (!flat && !m_items.empty()) indent(out, depth);
      out += QLatin1Char(']');
      return;
    }
    case Type::Object:
      out += QLatin1Char('{');
      for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (i > 0) out += QLatin1Char(',');
        indent(out, inner);
        writeString(out, m_keys[i]);
        out += oneLine ? QLatin1String(":") : QLatin1String(": ");
        m_items[i].write(out, inner);
      }
      if (!m_items.empty()) indent(out, depth);
      out += QLatin1Char('}');
      return;
  }
}
