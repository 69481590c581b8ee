/*
 * Builds a JSON tree and writes it as text. Callers start from array() or object(), fill it with
 * append() or insert(), and take the result from toText() or toLine(). Both go through the
 * recursive write(), whose depth carries the layout as well as the indentation.
 */
#include "cli/JsonText.h"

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

// Does nothing in the one-line layout, so write() can call it without asking which layout is in
// use.
void indent(QString& out, int depth) {
  if (depth < 0) return;
  out += QLatin1Char('\n');
  out += QString(2 * depth, QLatin1Char(' '));
}

}  // namespace

JsonText::JsonText(bool value) : m_type(Type::Bool), m_bool(value) {}
JsonText::JsonText(std::int64_t value) : m_type(Type::Number), m_number(value) {}
JsonText::JsonText(const QString& value) : m_type(Type::String), m_string(value) {}

JsonText JsonText::array() {
  JsonText v;
  v.m_type = Type::Array;
  return v;
}

JsonText JsonText::object() {
  JsonText v;
  v.m_type = Type::Object;
  return v;
}

// For a value made by array(): write() goes by the type, and this does not set it.
JsonText& JsonText::append(const JsonText& value) {
  m_items.append(value);
  return *this;
}

// Grows both lists together, as write() pairs them by index. No earlier use of the key is looked
// for, so the caller gives each key once.
JsonText& JsonText::insert(const QString& key, const JsonText& value) {
  m_keys.append(key);
  m_items.append(value);
  return *this;
}

QString JsonText::toText() const {
  QString out;
  write(out, 0);
  out += QLatin1Char('\n');
  return out;
}

QString JsonText::toLine() const {
  QString out;
  write(out, -1);
  out += QLatin1Char('\n');
  return out;
}

void JsonText::write(QString& out, int depth) const {
  const bool oneLine = depth < 0;
  // A negative depth is passed down unchanged; adding one would turn -1 into 0 and indent the
  // nested values.
  const int inner = oneLine ? depth : depth + 1;
  switch (m_type) {
    case Type::Null:
      out += QLatin1String("null");
      return;
    case Type::Bool:
      out += m_bool ? QLatin1String("true") : QLatin1String("false");
      return;
    case Type::Number:
      out += QString::number(m_number);
      return;
    case Type::String:
      writeString(out, m_string);
      return;
    case Type::Array: {
      // True for an empty array too, which is written as []. The numbers 1 and 2 give "[1, 2]" in
      // the indented layout and "[1,2]" on one line.
      const bool flat = std::all_of(m_items.begin(), m_items.end(),
                                    [](const JsonText& v) { return v.m_type == Type::Number; });
      out += QLatin1Char('[');
      for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (i > 0) out += flat && !oneLine ? QLatin1String(", ") : QLatin1String(",");
        if (!flat) indent(out, inner);
        m_items[i].write(out, inner);
      }
      if (!flat && !m_items.isEmpty()) indent(out, depth);
      out += QLatin1Char(']');
      return;
    }
    case Type::Object:
      out += QLatin1Char('{');
      for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (i > 0) out += QLatin1Char(',');
        indent(out, inner);
        writeString(out, m_keys[i]);
        out += oneLine ? QLatin1String(":") : QLatin1String(": ");
        m_items[i].write(out, inner);
      }
      // An empty object stays {} with no line break inside.
      if (!m_items.isEmpty()) indent(out, depth);
      out += QLatin1Char('}');
      return;
  }
}
