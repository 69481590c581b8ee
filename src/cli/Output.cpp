/*
 * Collects a command's output in memory and writes it to the device in large pieces. line,
 * blankLine, json and bytes all end in append, which calls finish once the buffer reaches
 * kBufferSize. The caller must call finish at the end, or the remainder is never written. A
 * non-empty m_failure marks the output as failed, and from then on both append and finish do
 * nothing.
 */
#include "cli/Output.h"

#include <QFileDevice>

#include "io/SystemReasons.h"

namespace {

// Large enough that a batch over many files writes rarely.
constexpr qsizetype kBufferSize = 64 * 1024;

}  // namespace

QString escapedField(const QString& field) {
  QString out;
  out.reserve(field.size());
  for (const QChar c : field) {
    switch (c.unicode()) {
      // Doubled so that a tab, written \t, stays distinct from a field that holds a backslash and
      // a t, written \\t.
      case '\\':
        out += QLatin1String("\\\\");
        break;
      case '\t':
        out += QLatin1String("\\t");
        break;
      case '\n':
        out += QLatin1String("\\n");
        break;
      case '\r':
        out += QLatin1String("\\r");
        break;
      default:
        out += c;
    }
  }
  return out;
}

void Output::line(const QStringList& fields) {
  QString text;
  for (qsizetype i = 0; i < fields.size(); ++i) {
    if (i > 0) text += QLatin1Char('\t');
    text += escapedField(fields[i]);
  }
  text += QLatin1Char('\n');
  append(text.toUtf8());
}

void Output::blankLine() { append(QByteArray("\n")); }

void Output::json(const JsonValue& value, JsonLayout layout) {
  append((layout == JsonLayout::Indented ? value.toText() : value.toLine()).toUtf8());
}

void Output::bytes(const QByteArray& data) { append(data); }

void Output::append(const QByteArray& data) {
  if (!m_failure.isEmpty()) return;
  m_buffer += data;
  if (m_buffer.size() >= kBufferSize) finish();
}

bool Output::finish() {
  if (!m_failure.isEmpty()) return false;
  qsizetype done = 0;
  while (done < m_buffer.size()) {
    const qint64 n = m_device.write(m_buffer.constData() + done, m_buffer.size() - done);
    // A device may take only part of the data, so the loop goes on from `done`; 0 counts as
    // failure, or the loop might never end.
    if (n <= 0) {
      auto* file = qobject_cast<QFileDevice*>(&m_device);
      m_failure = file ? SystemReasons::fromFile(*file) : m_device.errorString();
      // An empty reason would read as success.
      if (m_failure.isEmpty()) m_failure = QStringLiteral("書き込めませんでした");
      break;
    }
    done += n;
  }
  m_buffer.clear();
  if (m_failure.isEmpty()) {
    if (auto* file = qobject_cast<QFileDevice*>(&m_device); file && !file->flush())
      m_failure = SystemReasons::fromFile(*file);
  }
  return m_failure.isEmpty();
}
