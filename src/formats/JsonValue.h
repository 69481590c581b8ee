#pragma once

#include <QLatin1String>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// A JSON value, as read and as written. Objects keep their keys in the
// order they were added or read, so that the output has a fixed,
// documented key order. A number is kept exactly while it is a whole
// number that fits in 64 bits; any other number is a double.
class JsonValue {
 public:
  // Undefined is no JSON value: what an object gives for a key it lacks.
  enum class Type { Undefined, Null, Bool, Number, String, Array, Object };

  JsonValue() : m_type(Type::Null) {}
  explicit JsonValue(Type type) : m_type(type) {}
  JsonValue(bool value);
  JsonValue(int value) : JsonValue(std::int64_t(value)) {}
  JsonValue(std::int64_t value);
  JsonValue(const QString& value);
  JsonValue(const char* value) : JsonValue(QString::fromUtf8(value)) {}

  static JsonValue array() { return JsonValue(Type::Array); }
  static JsonValue object() { return JsonValue(Type::Object); }

  // Appends to an array.
  JsonValue& append(const JsonValue& value);
  // Adds a key to an object, after the keys already there.
  JsonValue& insert(const QString& key, const JsonValue& value);

  Type type() const { return m_type; }
  bool isUndefined() const { return m_type == Type::Undefined; }
  bool isNull() const { return m_type == Type::Null; }
  bool isBool() const { return m_type == Type::Bool; }
  bool isNumber() const { return m_type == Type::Number; }
  bool isString() const { return m_type == Type::String; }
  bool isArray() const { return m_type == Type::Array; }
  bool isObject() const { return m_type == Type::Object; }

  bool toBool() const { return m_bool; }
  double toDouble(double otherwise) const;
  // The number when it is a whole one within 64 bits, however it was written.
  std::optional<std::int64_t> toInteger() const;
  const QString& toString() const { return m_string; }

  // An array's items, or an object's values in the order of keys().
  qsizetype size() const { return qsizetype(m_items.size()); }
  const JsonValue& operator[](qsizetype i) const { return m_items[std::size_t(i)]; }
  // An object's member, or an undefined value.
  const JsonValue& value(QLatin1String key) const;
  bool contains(QLatin1String key) const { return !value(key).isUndefined(); }
  const std::vector<QString>& keys() const { return m_keys; }

  // Two-space indentation; arrays of numbers stay on one line.
  QString toText() const;
  // The whole value on one line, without spaces.
  QString toLine() const;

 private:
  friend class JsonReader;

  // `depth` < 0 writes on one line.
  void write(QString& out, int depth) const;

  Type m_type;
  bool m_bool = false;
  // A number is m_integer while m_whole, else m_double.
  bool m_whole = true;
  std::int64_t m_integer = 0;
  double m_double = 0;
  QString m_string;
  std::vector<JsonValue> m_items;
  std::vector<QString> m_keys;
};
