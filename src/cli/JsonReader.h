#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QString>
#include <vector>

// A JSON value as read: objects keep their keys in the order written.
class JsonValue {
 public:
  enum class Type { Undefined, Null, Bool, Number, String, Array, Object };

  JsonValue() = default;
  explicit JsonValue(Type type) : m_type(type) {}

  Type type() const { return m_type; }
  bool isUndefined() const { return m_type == Type::Undefined; }
  bool isNull() const { return m_type == Type::Null; }
  bool isBool() const { return m_type == Type::Bool; }
  bool isDouble() const { return m_type == Type::Number; }
  bool isString() const { return m_type == Type::String; }
  bool isArray() const { return m_type == Type::Array; }
  bool isObject() const { return m_type == Type::Object; }

  bool toBool() const { return m_bool; }
  double toDouble(double otherwise) const { return isDouble() ? m_number : otherwise; }
  const QString& toString() const { return m_string; }

  // An array's items, or an object's values in the order of keys().
  qsizetype size() const { return qsizetype(m_items.size()); }
  const JsonValue& operator[](qsizetype i) const { return m_items[std::size_t(i)]; }
  // An object's member, or an undefined value.
  const JsonValue& value(QLatin1String key) const;
  bool contains(QLatin1String key) const { return !value(key).isUndefined(); }
  const std::vector<QString>& keys() const { return m_keys; }

 private:
  friend class JsonReader;

  Type m_type = Type::Undefined;
  bool m_bool = false;
  double m_number = 0;
  QString m_string;
  std::vector<JsonValue> m_items;
  std::vector<QString> m_keys;
};

// Reads a JSON text (UTF-8) strictly: one value, nothing after it but
// white space, no key twice in one object, at most 64 levels deep.
struct JsonReadResult {
  JsonValue value;  // undefined on failure
  QString error;    // in Japanese, with the line and the character in it
  // A duplicate key breaks no syntax: the text is JSON, but not one the
  // program accepts.
  bool duplicateKey = false;
};
JsonReadResult readJson(const QByteArray& text);
