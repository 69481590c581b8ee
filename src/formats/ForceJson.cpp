/*
 * Turns a corps file image into a JSON tree, and a JSON text back into an image. Both directions
 * walk the same field tables from ForceFields, so what export writes under a key is what building
 * reads from it. On the way back buildForce starts from a full image of blank slots and Builder
 * overwrites it field by field. The first rule broken stops the work with a message that names the
 * place. An image or a record is handed out only when all its checks have passed.
 */
#include "formats/ForceJson.h"

#include <QSet>

#include "formats/FieldText.h"
#include "formats/ForceFields.h"
#include "formats/JsonReader.h"
#include "io/ByteOrder.h"
#include "text/ShiftJis.h"

namespace ForceJson {
namespace {

using ForceFields::Field;
using ForceFields::Form;

const QString kFormatName = QStringLiteral("trevok-corps");

QString hex(QByteArrayView bytes) { return QString::fromLatin1(bytes.toByteArray().toHex()); }

// Where a value stands below a record or the header: a chain of keys and
// array indexes, made into text only for a message.
struct Place {
  // Points at the caller's Place, often a temporary, so a Place is good only during the call it is
  // passed to and must not be stored.
  const Place* parent;
  QLatin1String key;  // empty for an array index
  int index = -1;

  Place child(const char* name) const { return {this, QLatin1String(name)}; }
  Place item(int i) const { return {this, QLatin1String(), i}; }

  // "members[2].unitIndex"; the root has neither key nor index.
  QString text() const {
    // Builds the path from the root down by recursion: for the chain members, 2, unitIndex the
    // calls give "", "members", "members[2]", then "members[2].unitIndex". The root's empty text
    // is what keeps a leading dot away.
    if (!parent) return QString();
    const QString above = parent->text();
    if (index >= 0) return above + QStringLiteral("[%1]").arg(index);
    return above.isEmpty() ? QString(key) : above + QLatin1Char('.') + key;
  }
};

const Place kTop{nullptr, QLatin1String()};

// A key as the message can show it: a control character (a NUL, say) is
// written as JSON writes it, and so is a backslash, so "kind\u0000" never
// reads as "kind".
QString shownKey(const QString& key) {
  QString shown;
  for (const QChar c : key) {
    if (c == QLatin1Char('\\')) {
      shown += QLatin1String("\\\\");
    } else if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
      shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    } else {
      shown += c;
    }
  }
  return shown;
}

// Reading back: each step writes into `out` at `base` or sets the error;
// `where` names the record or the header.
class Builder {
 public:
  // Keeps a reference, so the string must outlive the Builder; it is the `error` of the result
  // being built.
  explicit Builder(QString& error) : m_error(error) {}

  bool fail(const QString& where, const Place& place, const QString& why) {
    return fail(where, place.text(), why);
  }
  // Takes a finished path, which onlyKeys needs for an unknown key, since Place holds only Latin-1
  // keys. An empty path, as for the root, leaves the middle part of the message out.
  bool fail(const QString& where, const QString& path, const QString& why) {
    m_error = path.isEmpty() ? QStringLiteral("%1: %2").arg(where, why)
                             : QStringLiteral("%1 の %2: %3").arg(where, path, why);
    return false;
  }

  // The keys an object may hold, besides the fields of `list`.
  bool onlyKeys(const JsonValue& object, const QList<Field>& list, const QStringList& extraKeys,
                const QString& where, const Place& place) {
    for (const QString& key : object.keys()) {
      const bool known =
          extraKeys.contains(key) || std::any_of(list.begin(), list.end(), [&key](const Field& f) {
            return key == QLatin1String(f.name);
          });
      if (!known) {
        const QString above = place.text();
        const QString shown = shownKey(key);
        return fail(where, above.isEmpty() ? shown : above + QLatin1Char('.') + shown,
                    QStringLiteral("知らないキーです"));
      }
    }
    return true;
  }

  // The fields of `list`, from an object that holds those keys and,
  // besides them, only `extraKeys`.
  bool fields(const JsonValue& value, QByteArray& out, int base, const QList<Field>& list,
              const QString& where, const Place& place, const QStringList& extraKeys = {}) {
    if (!value.isObject()) return fail(where, place, QStringLiteral("オブジェクトではありません"));
    // Runs before the fields are read, so a misspelt key is reported as unknown under its own
    // spelling and not as the missing field it was meant to be.
    if (!onlyKeys(value, list, extraKeys, where, place)) return false;
    for (const Field& f : list) {
      if (!field(value.value(QLatin1String(f.name)), out, base, f, where, place.child(f.name)))
        return false;
    }
    return true;
  }

  bool integer(const JsonValue& value, std::int64_t max, std::int64_t& n, const QString& where,
               const Place& place) {
    // A value with no whole number in it fails like one out of range; with a max of 255, both -1
    // and 256 are refused. `n` is written only on success.
    const std::optional<std::int64_t> whole = value.toInteger();
    if (!whole || *whole < 0 || *whole > max)
      return fail(where, place, QStringLiteral("0 から %1 までの整数ではありません").arg(max));
    n = *whole;
    return true;
  }

  std::optional<QByteArray> decodeHex(const JsonValue& value, int width) {
    if (!value.isString()) return std::nullopt;
    const QString s = value.toString();
    if (s.size() != 2 * width) return std::nullopt;
    // fromHex skips characters that are no hex digits, so without this check the result could be
    // shorter than `width`, and the replace() in the callers would then shift all the bytes after
    // it.
    for (const QChar c : s) {
      const char16_t u = c.unicode();
      if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')))
        return std::nullopt;
    }
    return QByteArray::fromHex(s.toLatin1());
  }

 private:
  bool field(const JsonValue& value, QByteArray& out, int base, const Field& f,
             const QString& where, const Place& place) {
    if (value.isUndefined()) return fail(where, place, QStringLiteral("値がありません"));
    switch (f.form) {
      case Form::Hex:
        return hexBytes(value, out, base + f.offset, f.width, where, place);
      case Form::Number: {
        // The limit follows the width, 65535 for two bytes and 255 for one, so the narrowing casts
        // below cannot lose bits.
        const int max = f.width == 2 ? 0xFFFF : 0xFF;
        std::int64_t n = 0;
        if (!integer(value, max, n, where, place)) return false;
        if (f.width == 2) {
          ByteOrder::writeU16(out, base + f.offset, std::uint16_t(n));
        } else {
          ByteOrder::writeU8(out, base + f.offset, std::uint8_t(n));
        }
        return true;
      }
      case Form::Numbers: {
        const JsonValue& list = value;
        if (!value.isArray() || list.size() != f.width)
          return fail(where, place, QStringLiteral("%1 個の整数の配列ではありません").arg(f.width));
        for (int i = 0; i < f.width; ++i) {
          std::int64_t n = 0;
          if (!integer(list[i], 0xFF, n, where, place.item(i))) return false;
          ByteOrder::writeU8(out, base + f.offset + i, std::uint8_t(n));
        }
        return true;
      }
      case Form::Text:
        return text(value, out, base + f.offset, f.width, where, place);
      case Form::Members:
        return blockList(value, out, base + f.offset, UnitRecord::kMemberCount, MemberSlot::kSize,
                         ForceFields::member(), where, place);
      case Form::Formations:
        return blockList(value, out, base + f.offset, UnitRecord::kFormationCount,
                         FormationSlot::kSize, ForceFields::formation(), where, place);
    }
    return false;
  }

  // Reads the blocks with the same fields() as the record around them. Block i starts at base +
  // size * i, the mirror of blocks() in ForceFields, and the count must match exactly because the
  // layout has room for just that many.
  bool blockList(const JsonValue& value, QByteArray& out, int base, int count, int size,
                 const QList<Field>& list, const QString& where, const Place& place) {
    const JsonValue& items = value;
    if (!value.isArray() || items.size() != count)
      return fail(where, place, QStringLiteral("%1 個の要素の配列ではありません").arg(count));
    for (int i = 0; i < count; ++i) {
      if (!fields(items[i], out, base + size * i, list, where, place.item(i))) return false;
    }
    return true;
  }

  bool hexBytes(const JsonValue& value, QByteArray& out, int offset, int width,
                const QString& where, const Place& place) {
    const std::optional<QByteArray> bytes = decodeHex(value, width);
    if (!bytes)
      return fail(where, place, QStringLiteral("%1 バイトの16進数ではありません").arg(width));
    out.replace(offset, width, *bytes);
    return true;
  }

  // The raw bytes while the text is as they decode; the text encoded when
  // it was edited.
  bool text(const JsonValue& value, QByteArray& out, int offset, int width, const QString& where,
            const Place& place) {
    if (!value.isObject())
      return fail(where, place, QStringLiteral("text と raw のオブジェクトではありません"));
    static const QStringList keys{QStringLiteral("text"), QStringLiteral("raw")};
    if (!onlyKeys(value, {}, keys, where, place)) return false;
    const JsonValue& text = value.value(QLatin1String("text"));
    const JsonValue& raw = value.value(QLatin1String("raw"));
    const Place textPlace = place.child("text");
    if (!text.isString()) return fail(where, textPlace, QStringLiteral("文字列ではありません"));
    const QString typed = text.toString();
    if (typed.contains(QChar(0)))
      return fail(where, textPlace,
                  QStringLiteral("NUL 文字（U+0000）は書けません（名前はそこで終わります）"));
    // `raw` may be missing or null, and the text is then encoded; if present, it must be good hex
    // even when the text was edited.
    if (!raw.isUndefined() && !raw.isNull()) {
      const std::optional<QByteArray> bytes = decodeHex(raw, width);
      if (!bytes)
        return fail(where, place.child("raw"),
                    QStringLiteral("%1 バイトの16進数ではありません").arg(width));
      // Bytes the text does not show, such as those after the NUL that ends a name, survive an
      // unedited round trip this way. Once the text differs, `raw` is dropped and the field is
      // written from the text.
      if (fieldText(*bytes) == typed) {
        out.replace(offset, width, *bytes);
        return true;
      }
    }
    const std::optional<QByteArray> encoded = ShiftJis::encode(typed);
    if (!encoded)
      return fail(where, textPlace, QStringLiteral("文字コード932で表せない文字があります"));
    // Counts encoded bytes, not characters: eight double-byte characters fill a width of 16
    // exactly, while nine make 18 bytes and are refused.
    if (encoded->size() > width)
      return fail(
          where, textPlace,
          QStringLiteral("%1 バイトを超えています（%2 バイト）").arg(width).arg(encoded->size()));
    ByteOrder::writeText(out, offset, width, *encoded);
    return true;
  }

  QString& m_error;
};

QString slotWhere(int slot) { return QStringLiteral("スロット %1").arg(slot); }
const QString kTopWhere = QStringLiteral("最上位");

// Reads "slot" of the list's entry `index`, checks it is new and in range.
bool takeSlot(const JsonValue& entry, QSet<int>& taken, int& slot, Builder& b, const QString& list,
              qsizetype index) {
  // Until the slot number is known, an entry is named by its position, as in records[3]; after
  // that the callers name it by its slot.
  const QString where = QStringLiteral("%1[%2]").arg(list).arg(index);
  if (!entry.isObject()) return b.fail(where, kTop, QStringLiteral("オブジェクトではありません"));
  std::int64_t n = 0;
  if (!b.integer(entry.value(QLatin1String("slot")), ForceLayout::kSlotCount - 1, n, where,
                 kTop.child("slot")))
    return false;
  slot = int(n);
  // buildForce passes the same set for both lists, so a slot in `records` may not come up again in
  // `unusedSlots`. Otherwise the later entry would overwrite the bytes of the earlier one.
  if (taken.contains(slot))
    return b.fail(where, kTop.child("slot"),
                  QStringLiteral("スロット %1 が重複しています").arg(slot));
  taken.insert(slot);
  return true;
}

// The array at `key` of the root, or nothing after the message; an
// array left out is empty unless `required`.
const JsonValue* rootList(const JsonValue& root, const char* key, bool required, Builder& b) {
  // Static, because the function hands out a pointer to it. The other pointer it can return leads
  // into `root`, which must stay alive as long.
  static const JsonValue empty(JsonValue::Type::Array);
  const JsonValue& value = root.value(QLatin1String(key));
  if (value.isUndefined() && !required) return &empty;
  if (value.isUndefined()) {
    b.fail(kTopWhere, kTop.child(key), QStringLiteral("値がありません"));
    return nullptr;
  }
  if (!value.isArray()) {
    b.fail(kTopWhere, kTop.child(key), QStringLiteral("配列ではありません"));
    return nullptr;
  }
  return &value;
}

// takeSlot has to come first: it proves that the entry is an object with a free slot in range,
// which slotOffset then turns into the place to write. `slot` is an extra key because the record
// table does not list it.
bool buildRecords(const JsonValue& records, QByteArray& bytes, QSet<int>& taken, Builder& b) {
  static const QStringList extraKeys{QStringLiteral("slot")};
  for (qsizetype i = 0; i < records.size(); ++i) {
    int slot = 0;
    if (!takeSlot(records[i], taken, slot, b, QStringLiteral("records"), i)) return false;
    if (!b.fields(records[i], bytes, ForceLayout::slotOffset(slot), ForceFields::record(),
                  slotWhere(slot), kTop, extraKeys))
      return false;
  }
  return true;
}

// Puts back the bytes of slots not in use. It must run on an image already filled with blank
// records, because a blank entry writes nothing.
bool buildUnused(const JsonValue& unused, QByteArray& bytes, QSet<int>& taken, Builder& b) {
  static const QStringList keys{QStringLiteral("slot"), QStringLiteral("blank"),
                                QStringLiteral("bytes")};
  for (qsizetype i = 0; i < unused.size(); ++i) {
    int slot = 0;
    if (!takeSlot(unused[i], taken, slot, b, QStringLiteral("unusedSlots"), i)) return false;
    const JsonValue& object = unused[i];
    if (!b.onlyKeys(object, {}, keys, slotWhere(slot), kTop)) return false;
    // Required even when `bytes` is given. With true, `bytes` gets through the key check but is
    // not read; with false, a missing `bytes` fails in decodeHex.
    const JsonValue& isBlank = object.value(QLatin1String("blank"));
    if (!isBlank.isBool())
      return b.fail(slotWhere(slot), kTop.child("blank"),
                    QStringLiteral("true か false ではありません"));
    // The blank record is where the bytes start.
    if (isBlank.toBool()) continue;
    const std::optional<QByteArray> record =
        b.decodeHex(object.value(QLatin1String("bytes")), UnitRecord::kSize);
    if (!record)
      return b.fail(slotWhere(slot), kTop.child("bytes"),
                    QStringLiteral("%1 バイトの16進数ではありません").arg(UnitRecord::kSize));
    bytes.replace(ForceLayout::slotOffset(slot), UnitRecord::kSize, *record);
  }
  return true;
}

}  // namespace

JsonValue textField(QByteArrayView field) {
  JsonValue object = JsonValue::object();
  object.insert(QStringLiteral("text"), fieldText(field));
  object.insert(QStringLiteral("raw"), hex(field));
  return object;
}

JsonValue recordJson(const RecordView& record, int slot) {
  JsonValue object = JsonValue::object();
  object.insert(QStringLiteral("slot"), slot);
  for (const Field& f : ForceFields::record())
    object.insert(QLatin1String(f.name), ForceFields::toJson(record.bytes(), f));
  return object;
}

// Used slots are written field by field, unused ones as a whole, so leftover bytes in them are
// kept without being read as fields.
JsonValue exportForce(const ForceFile& image) {
  JsonValue root = JsonValue::object();
  root.insert(QStringLiteral("format"), kFormatName);
  root.insert(QStringLiteral("version"), kFormatVersion);
  JsonValue header = JsonValue::object();
  for (const Field& f : ForceFields::header())
    header.insert(QLatin1String(f.name), ForceFields::toJson(image.header(), f));
  root.insert(QStringLiteral("header"), header);
  JsonValue records = JsonValue::array();
  for (const int slot : image.usedSlots()) records.append(recordJson(image.record(slot), slot));
  JsonValue unused = JsonValue::array();
  const QByteArray blank = BuildBlankRecord();
  for (const int slot : image.unusedSlots()) {
    const QByteArrayView bytes = image.record(slot).bytes();
    JsonValue object = JsonValue::object();
    object.insert(QStringLiteral("slot"), slot);
    // Must compare with the same blank record that buildForce fills the image with, as a true here
    // carries no bytes and building relies on that fill.
    const bool isBlank = bytes == QByteArrayView(blank);
    object.insert(QStringLiteral("blank"), isBlank);
    if (!isBlank) object.insert(QStringLiteral("bytes"), hex(bytes));
    unused.append(object);
  }
  root.insert(QStringLiteral("records"), records);
  root.insert(QStringLiteral("unusedSlots"), unused);
  return root;
}

// Works at offset 0 of a lone record instead of in an image. On failure `bytes` stays empty and
// `error` says why. A given slot must be in range, though the number is then dropped.
BuiltRecord buildRecord(const JsonValue& object, const QString& where) {
  BuiltRecord built;
  Builder b(built.error);
  if (!object.isObject()) {
    b.fail(where, kTop, QStringLiteral("オブジェクトではありません"));
    return built;
  }
  std::int64_t slot = 0;
  if (object.contains(QLatin1String("slot")) &&
      !b.integer(object.value(QLatin1String("slot")), ForceLayout::kSlotCount - 1, slot, where,
                 kTop.child("slot")))
    return built;
  QByteArray bytes = BlankRecord();
  if (!b.fields(object, bytes, 0, ForceFields::record(), where, kTop, {QStringLiteral("slot")}))
    return built;
  built.bytes = std::move(bytes);
  return built;
}

// The checks run from the outside in: JSON syntax, format and version, top-level keys, header,
// then the slots. `image` is set in the last step only, so a result with an error has none.
Built buildForce(const QByteArray& json) {
  Built built;
  const JsonReadResult read = readJson(json);
  if (!read.error.isEmpty()) {
    built.error = read.error;
    // A repeated key counts as a breach of the form's rules, not as text that is no JSON, although
    // the reader reports both as errors.
    built.malformed = !read.duplicateKey;
    return built;
  }
  Builder b(built.error);
  if (!read.value.isObject()) {
    built.error = QStringLiteral("JSON の最上位がオブジェクトではありません");
    return built;
  }
  const JsonValue& root = read.value;
  // Comes before the key check, so that a file of another version is told so and not blamed for an
  // unknown key.
  if (root.value(QLatin1String("format")).toString() != kFormatName ||
      root.value(QLatin1String("version")).toDouble(-1) != kFormatVersion) {
    built.error = QStringLiteral("%1 形式のバージョン %2 ではありません")
                      .arg(kFormatName)
                      .arg(kFormatVersion);
    return built;
  }
  if (!b.onlyKeys(root, {},
                  {QStringLiteral("format"), QStringLiteral("version"), QStringLiteral("header"),
                   QStringLiteral("records"), QStringLiteral("unusedSlots")},
                  kTopWhere, kTop))
    return built;
  // Slots the JSON leaves out are empty.
  QByteArray bytes =
      QByteArray(ForceHeader::kSize, '\0') + BuildBlankRecord().repeated(ForceLayout::kSlotCount);
  // Tested apart so that the message says the value is missing; fields() would only say that it is
  // not an object.
  if (!root.contains(QLatin1String("header"))) {
    b.fail(kTopWhere, kTop.child("header"), QStringLiteral("値がありません"));
    return built;
  }
  if (!b.fields(root.value(QLatin1String("header")), bytes, 0, ForceFields::header(),
                QStringLiteral("ヘッダー"), kTop))
    return built;
  const JsonValue* records = rootList(root, "records", true, b);
  // Skipped when `records` has already failed, so its message is not overwritten by one about
  // `unusedSlots`.
  const JsonValue* unused = records ? rootList(root, "unusedSlots", false, b) : nullptr;
  QSet<int> taken;
  if (!unused || !buildRecords(*records, bytes, taken, b) || !buildUnused(*unused, bytes, taken, b))
    return built;
  built.image = ForceFile(std::move(bytes));
  return built;
}

}  // namespace ForceJson
