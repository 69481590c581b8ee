#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "cli/JsonText.h"
#include "corps/ForceFile.h"

// The corps file as JSON and back; docs/corps-json.md describes the form.
namespace CorpsJson {

inline constexpr int kFormatVersion = 1;

JsonText exportCorps(const ForceFile& image);

// The image the JSON describes, or nothing with the reason in `error`,
// which names the record and the field.
std::optional<ForceFile> buildCorps(const QByteArray& json, QString& error);

// A text field as {"text", "raw"}; used by the diff too.
JsonText textField(QByteArrayView field);

}  // namespace CorpsJson
