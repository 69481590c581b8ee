/*
 * Turns one field of the corps file into JSON according to the kind its table entry gives. Plain
 * kinds convert directly, while member and formation fields go through blocks, which calls toJson
 * again for each field of each block.
 */
#include "cli/CorpsFields.h"

#include "cli/CorpsJson.h"
#include "io/ByteOrder.h"

namespace CorpsFields {
namespace {

// `bytes` must hold at least count * size bytes. With a size of 10, block 2 would be bytes 20 to
// 29, and its fields' offsets count from byte 20.
JsonText blocks(QByteArrayView bytes, int count, int size, const QList<Field>& fields) {
  JsonText list = JsonText::array();
  for (int i = 0; i < count; ++i) {
    const QByteArrayView block = bytes.sliced(size * i, size);
    JsonText object = JsonText::object();
    for (const Field& f : fields) object.insert(QLatin1String(f.name), toJson(block, f));
    list.append(object);
  }
  return list;
}

}  // namespace

// `bytes` is the whole header, record or block that the field's offset counts from, not the field
// itself.
JsonText toJson(QByteArrayView bytes, const Field& f) {
  const QByteArrayView field = bytes.sliced(f.offset, f.width);
  switch (f.kind) {
    case Kind::Hex:
      return QString::fromLatin1(field.toByteArray().toHex());
    case Kind::Number:
      return f.width == 2 ? int(ByteOrder::readU16(bytes, f.offset))
                          : int(ByteOrder::readU8(bytes, f.offset));
    case Kind::Numbers: {
      JsonText list = JsonText::array();
      for (int i = 0; i < f.width; ++i) list.append(int(ByteOrder::readU8(field, i)));
      return list;
    }
    case Kind::Text:
      return CorpsJson::textField(field);
    case Kind::Members:
      return blocks(field, UnitRecord::kMemberCount, MemberSlot::kSize, member());
    case Kind::Formations:
      return blocks(field, UnitRecord::kFormationCount, FormationSlot::kSize, formation());
  }
  return {};
}

}  // namespace CorpsFields
