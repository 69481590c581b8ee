#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QStringList>

#include "formats/JsonValue.h"

// Standard output of a command, in one of two forms: lines of tab-separated
// fields for reading, or JSON for scripts. Every write is checked; the
// first failure is kept and nothing more is written after it.
class Output {
 public:
  explicit Output(QIODevice& device) : m_device(device) {}
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // One line of fields joined by tabs. A backslash, tab, line feed or
  // carriage return inside a field is written \\, \t, \n or \r, so one line
  // is always one record.
  void line(const QStringList& fields);
  // A blank line between blocks.
  void blankLine();
  // A JSON value: indented over several lines, or on one line.
  enum class JsonLayout { Indented, OneLine };
  void json(const JsonValue& value, JsonLayout layout = JsonLayout::Indented);
  // Bytes as they are (a corps file or a JSON text).
  void bytes(const QByteArray& data);

  // Writes what is buffered; false when any write failed, with the reason.
  bool finish();
  const QString& failure() const { return m_failure; }

 private:
  void append(const QByteArray& data);

  QIODevice& m_device;
  QByteArray m_buffer;
  QString m_failure;
};

// A field of a plain-output line as Output::line writes it.
QString escapedField(const QString& field);
