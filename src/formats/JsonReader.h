#pragma once

#include <QByteArray>
#include <QString>

#include "formats/JsonValue.h"

// Reads a JSON text (UTF-8) strictly: one value, nothing after it but
// white space, no key twice in one object, at most 64 levels deep.
struct JsonReadResult {
  JsonValue value{JsonValue::Type::Undefined};  // undefined on failure
  QString error;  // in Japanese, with the line and the character in it
  // A duplicate key breaks no syntax: the text is JSON, but not one the
  // program accepts.
  bool duplicateKey = false;
};
JsonReadResult readJson(const QByteArray& text);
