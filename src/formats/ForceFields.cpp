/*
 * Writes fields out as JSON. toJson cuts one field out of the bytes and picks its form; an array
 * of blocks goes through blocks, which calls toJson again for each field of each block.
 */
#include "formats/ForceFields.h"

#include "formats/ForceJson.h"
#include "io/ByteOrder.h"

namespace ForceFields {
namespace {

// Each block is passed on as its own slice, since the offsets in `fields` count from the block's
// start.
JsonValue blocks(QByteArrayView bytes, int count, int size, const QList<Field>& fields) {
  JsonValue list = JsonValue::array();
  for (int i = 0; i < count; ++i) {
    const QByteArrayView block = bytes.sliced(size * i, size);
    JsonValue object = JsonValue::object();
    for (const Field& f : fields) object.insert(QLatin1String(f.name), toJson(block, f));
    list.append(object);
  }
  return list;
}

}  // namespace

JsonValue toJson(QByteArrayView bytes, const Field& f) {
  const QByteArrayView field = bytes.sliced(f.offset, f.width);
  switch (f.form) {
    case Form::Hex:
      return QString::fromLatin1(field.toByteArray().toHex());
    case Form::Number:
      // Reads from `bytes` at the full offset, whereas Numbers below reads from the slice `field`,
      // starting at 0.
      return f.width == 2 ? int(ByteOrder::readU16(bytes, f.offset))
                          : int(ByteOrder::readU8(bytes, f.offset));
    case Form::Numbers: {
      JsonValue list = JsonValue::array();
      for (int i = 0; i < f.width; ++i) list.append(int(ByteOrder::readU8(field, i)));
      return list;
    }
    case Form::Text:
      return ForceJson::textField(field);
    case Form::Members:
      return blocks(field, UnitRecord::kMemberCount, MemberSlot::kSize, member());
    case Form::Formations:
      return blocks(field, UnitRecord::kFormationCount, FormationSlot::kSize, formation());
  }
  return {};
}

}  // namespace ForceFields
