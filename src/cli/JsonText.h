#pragma once

#include <QList>
#include <QString>
#include <algorithm>
#include <cstdint>

// A JSON value whose objects keep their keys in the order they were added,
// so that the tool's output has a fixed, documented key order.
class JsonText {
 public:
  enum class Type { Null, Bool, Number, String, Array, Object };

  JsonText() = default;
  JsonText(bool value);
  JsonText(int value) : JsonText(std::int64_t(value)) {}
  JsonText(std::int64_t value);
  JsonText(const QString& value);
  JsonText(const char* value) : JsonText(QString::fromUtf8(value)) {}

  static JsonText array();
  static JsonText object();

  // Appends to an array.
  JsonText& append(const JsonText& value);
  // Adds a key to an object, after the keys already there.
  JsonText& insert(const QString& key, const JsonText& value);

  // Two-space indentation; arrays of numbers stay on one line.
  QString toText() const;
  // The whole value on one line, without spaces.
  QString toLine() const;

 private:
  // `depth` < 0 writes on one line.
  void write(QString& out, int depth) const;

  Type m_type = Type::Null;
  bool m_bool = false;
  std::int64_t m_number = 0;
  QString m_string;
  QList<JsonText> m_items;
  QList<QString> m_keys;
};
