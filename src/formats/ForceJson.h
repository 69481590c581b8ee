#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "corps/ForceFile.h"
#include "formats/JsonValue.h"

// The corps file as JSON and back; docs/corps-json.md describes the form.
namespace ForceJson {

inline constexpr int kFormatVersion = 1;

JsonValue exportForce(const ForceFile& image);

// The image the JSON describes, or why not: a text that is not JSON
// (`malformed`), or JSON that breaks the form's rules, named by the record
// and the field.
struct Built {
  std::optional<ForceFile> image;
  QString error;
  bool malformed = false;
};
Built buildForce(const QByteArray& json);

// A text field as {"text", "raw"}; used by the diff too.
JsonValue textField(QByteArrayView field);

// One record in use as export writes it, its slot first.
JsonValue recordJson(const RecordView& record, int slot);

// The 418 bytes of one record object as recordJson writes it, read with
// build's rules; its "slot" may be left out and says nothing about where
// the record goes. `where` names the record in a message.
struct BuiltRecord {
  std::optional<QByteArray> bytes;
  QString error;
};
BuiltRecord buildRecord(const JsonValue& object, const QString& where);

}  // namespace ForceJson
