/*
 * Writes a corps file as JSON and builds the file's bytes back from such JSON. Export walks the
 * field tables for the header and the slots in use, and keeps unused slots as a blank flag or as
 * hex. Building starts from a zeroed header and blank records, then Builder checks each JSON value
 * against the same tables and writes it at its offset. The first failure sets the error and stops
 * the work, and the image is set only once everything has passed.
 */
#include "cli/CorpsJson.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <cmath>

#include "cli/CorpsFields.h"
#include "cli/CorpsText.h"
#include "cli/JsonReader.h"
#include "io/ByteOrder.h"
#include "text/ShiftJis.h"

namespace CorpsJson {
namespace {

using CorpsFields::Field;
using CorpsFields::Kind;

// Export writes this name and buildCorps demands it, so changing it makes files exported earlier
// unreadable.
const QString kFormatName = QStringLiteral("trevok-corps");

QString hex(QByteArrayView bytes) { return QString::fromLatin1(bytes.toByteArray().toHex()); }

// Reading back: each step writes into `out` at `base` or sets the error.
class Builder {
 public:
  // Keeps a reference to the caller's string, which must outlive the Builder. The checks return
  // false after setting it, and callers return at once so that a later message does not replace
  // the first.
  explicit Builder(QString& error) : m_error(error) {}

  // The fields of `list`, from an object that holds those keys and,
  // besides them, only `extraKeys`.
  bool fields(const QJsonValue& value, QByteArray& out, int base, const QList<Field>& list,
              const QString& where, const QString& path, const QStringList& extraKeys = {}) {
    // `path` is empty at the top level and ends in a dot for a nested block, so "members[2]." is
    // cut to "members[2]" when the block itself is at fault.
    if (!value.isObject())
      return fail(where, path.isEmpty() ? QString() : path.chopped(1),
                  QStringLiteral("オブジェクトではありません"));
    const QJsonObject object = value.toObject();
    // Unknown keys are looked for before the fields are read, so a misspelt key is reported under
    // its own spelling and not as the absence of the right one.
    for (const QString& key : object.keys()) {
      const bool known = extraKeys.contains(key) ||
                         std::any_of(list.begin(), list.end(), [&key](const Field& f) {
                           return key == QLatin1String(f.name);
                         });
      if (!known) return fail(where, path + key, QStringLiteral("知らないキーです"));
    }
    // Goes through the table and not the object, so a key the JSON lacks reaches field() as an
    // undefined value and is refused there.
    for (const Field& f : list) {
      if (!field(object.value(QLatin1String(f.name)), out, base, f, where,
                 path + QLatin1String(f.name)))
        return false;
    }
    return true;
  }

  // Always returns false, so a check can report and leave in one statement. For slot 3 the message
  // starts with the slot, then a path such as members[2].armament, then the reason. The arguments
  // are filled in by one call, so a percent sign in a key from the JSON is not taken for a
  // placeholder.
  bool fail(const QString& where, const QString& path, const QString& why) {
    m_error = path.isEmpty() ? QStringLiteral("%1: %2").arg(where, why)
                             : QStringLiteral("%1 の %2: %3").arg(where, path, why);
    return false;
  }

  // Accepts whole numbers from 0 to `max`, both included. With a `max` of 255, 255 passes, while
  // 256, -1 and 3.5 are refused. A missing value or a string turns into -1 and fails the same way.
  // `n` is left alone on failure.
  bool integer(const QJsonValue& value, std::int64_t max, std::int64_t& n, const QString& where,
               const QString& path) {
    const double d = value.toDouble(-1);
    if (!value.isDouble() || d < 0 || d > double(max) || std::floor(d) != d)
      return fail(where, path, QStringLiteral("0 から %1 までの整数ではありません").arg(max));
    n = std::int64_t(d);
    return true;
  }

  // The keys an object may hold.
  bool onlyKeys(const QJsonObject& object, const QStringList& keys, const QString& where,
                const QString& path) {
    // `path` is either empty or ends in a dot, so the key can be appended to it directly.
    for (const QString& key : object.keys()) {
      if (!keys.contains(key)) return fail(where, path + key, QStringLiteral("知らないキーです"));
    }
    return true;
  }

  // Two digits make one byte, so a field 4 bytes wide needs a string of exactly 8 characters. The
  // length is compared before decoding because QByteArray::fromHex skips characters that are not
  // hex digits instead of failing. The caller reports the error, as it knows the path.
  std::optional<QByteArray> decodeHex(const QJsonValue& value, int width) {
    const QString s = value.toString();
    if (!value.isString() || s.size() != 2 * width) return std::nullopt;
    for (const QChar c : s) {
      if (!c.isDigit() && !QStringLiteral("abcdefABCDEF").contains(c)) return std::nullopt;
    }
    return QByteArray::fromHex(s.toLatin1());
  }

 private:
  // Writes one value at `base` plus the field's own offset, where `base` is the start of the
  // header, record or block within the whole file.
  bool field(const QJsonValue& value, QByteArray& out, int base, const Field& f,
             const QString& where, const QString& path) {
    // Only an absent key is undefined. An explicit null goes on to the check of the field's kind
    // and gets that message instead.
    if (value.isUndefined()) return fail(where, path, QStringLiteral("値がありません"));
    switch (f.kind) {
      case Kind::Hex:
        return hexBytes(value, out, base + f.offset, f.width, where, path);
      case Kind::Number: {
        // The limit comes from the field's width, so the narrowing casts below lose nothing.
        const int max = f.width == 2 ? 0xFFFF : 0xFF;
        std::int64_t n = 0;
        if (!integer(value, max, n, where, path)) return false;
        if (f.width == 2) {
          ByteOrder::writeU16(out, base + f.offset, std::uint16_t(n));
        } else {
          ByteOrder::writeU8(out, base + f.offset, std::uint8_t(n));
        }
        return true;
      }
      case Kind::Numbers: {
        const QJsonArray list = value.toArray();
        // toArray gives an empty array for a value of another type, so the type is tested as well
        // as the length.
        if (!value.isArray() || list.size() != f.width)
          return fail(where, path, QStringLiteral("%1 個の整数の配列ではありません").arg(f.width));
        for (int i = 0; i < f.width; ++i) {
          std::int64_t n = 0;
          if (!integer(list[i], 0xFF, n, where, path + QStringLiteral("[%1]").arg(i))) return false;
          ByteOrder::writeU8(out, base + f.offset + i, std::uint8_t(n));
        }
        return true;
      }
      case Kind::Text:
        return text(value, out, base + f.offset, f.width, where, path);
      case Kind::Members:
        return blockList(value, out, base + f.offset, UnitRecord::kMemberCount, MemberSlot::kSize,
                         CorpsFields::member(), where, path);
      case Kind::Formations:
        return blockList(value, out, base + f.offset, UnitRecord::kFormationCount,
                         FormationSlot::kSize, CorpsFields::formation(), where, path);
    }
    return false;
  }

  // Reads the member or formation blocks by calling fields() for each, at `base` plus the block's
  // number times its size. The array must have exactly `count` entries: there is no default for a
  // block left out.
  bool blockList(const QJsonValue& value, QByteArray& out, int base, int count, int size,
                 const QList<Field>& list, const QString& where, const QString& path) {
    const QJsonArray items = value.toArray();
    if (!value.isArray() || items.size() != count)
      return fail(where, path, QStringLiteral("%1 個の要素の配列ではありません").arg(count));
    for (int i = 0; i < count; ++i) {
      const QString item = path + QStringLiteral("[%1]").arg(i);
      if (!fields(items[i], out, base + size * i, list, where, item + QLatin1Char('.')))
        return false;
    }
    return true;
  }

  bool hexBytes(const QJsonValue& value, QByteArray& out, int offset, int width,
                const QString& where, const QString& path) {
    const std::optional<QByteArray> bytes = decodeHex(value, width);
    if (!bytes)
      return fail(where, path, QStringLiteral("%1 バイトの16進数ではありません").arg(width));
    out.replace(offset, width, *bytes);
    return true;
  }

  // The raw bytes while the text is as they decode; the text encoded when
  // it was edited.
  bool text(const QJsonValue& value, QByteArray& out, int offset, int width, const QString& where,
            const QString& path) {
    // toObject gives an empty object for another type, so these lookups can come before the type
    // check; they merely yield undefined.
    const QJsonObject object = value.toObject();
    const QJsonValue text = object.value(QLatin1String("text"));
    const QJsonValue raw = object.value(QLatin1String("raw"));
    if (!value.isObject())
      return fail(where, path, QStringLiteral("text と raw のオブジェクトではありません"));
    if (!onlyKeys(object, {QStringLiteral("text"), QStringLiteral("raw")}, where,
                  path + QLatin1Char('.')))
      return false;
    if (!text.isString())
      return fail(where, path + QLatin1String(".text"), QStringLiteral("文字列ではありません"));
    // A NUL ends the name when the field is read, so whatever followed it would vanish from the
    // text on the next export.
    if (text.toString().contains(QChar(0)))
      return fail(where, path + QLatin1String(".text"),
                  QStringLiteral("NUL 文字（U+0000）は書けません（名前はそこで終わります）"));
    // "raw" may be missing or null, which lets a name be written by hand as text alone. If it is
    // given, it must be valid hex of the field's width, even when the text was edited and the
    // bytes will not be used.
    if (!raw.isUndefined() && !raw.isNull()) {
      const std::optional<QByteArray> bytes = decodeHex(raw, width);
      if (!bytes)
        return fail(where, path + QLatin1String(".raw"),
                    QStringLiteral("%1 バイトの16進数ではありません").arg(width));
      // Unedited text keeps its exact bytes, including any after the NUL that the text cannot
      // show. If the text now says something else, the raw bytes are out of date and the text is
      // encoded below.
      if (fieldText(*bytes) == text.toString()) {
        out.replace(offset, width, *bytes);
        return true;
      }
    }
    const std::optional<QByteArray> encoded = ShiftJis::encode(text.toString());
    if (!encoded)
      return fail(where, path + QLatin1String(".text"),
                  QStringLiteral("文字コード932で表せない文字があります"));
    // The limit counts encoded bytes, not characters. Five kanji of 2 bytes each take 10 bytes and
    // are refused in a field of 8, while four fill it exactly and pass.
    if (encoded->size() > width)
      return fail(
          where, path + QLatin1String(".text"),
          QStringLiteral("%1 バイトを超えています（%2 バイト）").arg(width).arg(encoded->size()));
    ByteOrder::writeText(out, offset, width, *encoded);
    return true;
  }

  QString& m_error;
};

QString slotWhere(int slot) { return QStringLiteral("スロット %1").arg(slot); }

// Reads "slot" of the list's entry `index`, checks it is new and in range.
bool takeSlot(const QJsonValue& entry, QSet<int>& taken, int& slot, Builder& b,
              const QString& list, qsizetype index) {
  // Until the slot number is known, errors name the entry by its place in the list, such as
  // records[3]. Later messages use the slot number.
  const QString where = QStringLiteral("%1[%2]").arg(list).arg(index);
  if (!entry.isObject()) return b.fail(where, QString(), QStringLiteral("オブジェクトではありません"));
  std::int64_t n = 0;
  // A missing "slot" is refused here too, because integer() treats an undefined value as out of
  // range.
  if (!b.integer(entry.toObject().value(QLatin1String("slot")), ForceLayout::kSlotCount - 1, n,
                 where, QStringLiteral("slot")))
    return false;
  slot = int(n);
  // `taken` covers both lists, so a slot given under "records" cannot appear again under
  // "unusedSlots".
  if (taken.contains(slot))
    return b.fail(where, QStringLiteral("slot"),
                  QStringLiteral("スロット %1 が重複しています").arg(slot));
  taken.insert(slot);
  return true;
}

// The array at `key` of the root; `required` refuses it missing.
std::optional<QJsonArray> rootList(const QJsonObject& root, const QString& key, bool required,
                                   Builder& b) {
  const QJsonValue value = root.value(key);
  // An absent optional list counts as empty. A null is not undefined, so it fails below as not
  // being an array.
  if (value.isUndefined() && !required) return QJsonArray();
  if (value.isUndefined()) {
    b.fail(QStringLiteral("最上位"), key, QStringLiteral("値がありません"));
    return std::nullopt;
  }
  if (!value.isArray()) {
    b.fail(QStringLiteral("最上位"), key, QStringLiteral("配列ではありません"));
    return std::nullopt;
  }
  return value.toArray();
}

// takeSlot has to come first: it makes sure the entry is an object and the slot is in range before
// slotOffset is used to place the record. "slot" is passed as an extra key because it is not in
// the record's field table.
bool buildRecords(const QJsonArray& records, QByteArray& bytes, QSet<int>& taken, Builder& b) {
  for (qsizetype i = 0; i < records.size(); ++i) {
    int slot = 0;
    if (!takeSlot(records[i], taken, slot, b, QStringLiteral("records"), i)) return false;
    if (!b.fields(records[i], bytes, ForceLayout::slotOffset(slot), CorpsFields::record(),
                  slotWhere(slot), QString(), {QStringLiteral("slot")}))
      return false;
  }
  return true;
}

bool buildUnused(const QJsonArray& unused, QByteArray& bytes, QSet<int>& taken, Builder& b) {
  const QByteArray blank = BuildBlankRecord();
  for (qsizetype i = 0; i < unused.size(); ++i) {
    int slot = 0;
    if (!takeSlot(unused[i], taken, slot, b, QStringLiteral("unusedSlots"), i)) return false;
    const QJsonObject object = unused[i].toObject();
    if (!b.onlyKeys(object, {QStringLiteral("slot"), QStringLiteral("blank"), QStringLiteral("bytes")},
                    slotWhere(slot), QString()))
      return false;
    // "blank" is required: a missing one is undefined, not a boolean, and is refused. When it is
    // true, "bytes" is not read.
    const QJsonValue isBlank = object.value(QLatin1String("blank"));
    if (!isBlank.isBool())
      return b.fail(slotWhere(slot), QStringLiteral("blank"),
                    QStringLiteral("true か false ではありません"));
    if (isBlank.toBool()) {
      bytes.replace(ForceLayout::slotOffset(slot), UnitRecord::kSize, blank);
      continue;
    }
    const std::optional<QByteArray> record =
        b.decodeHex(object.value(QLatin1String("bytes")), UnitRecord::kSize);
    if (!record)
      return b.fail(slotWhere(slot), QStringLiteral("bytes"),
                    QStringLiteral("%1 バイトの16進数ではありません").arg(UnitRecord::kSize));
    bytes.replace(ForceLayout::slotOffset(slot), UnitRecord::kSize, *record);
  }
  return true;
}

}  // namespace

// Gives both forms because each does what the other cannot: the text can be edited, and the raw
// bytes restore the field exactly. Builder's text() reads this object back and decides between
// them.
JsonText textField(QByteArrayView field) {
  JsonText object = JsonText::object();
  object.insert(QStringLiteral("text"), fieldText(field));
  object.insert(QStringLiteral("raw"), hex(field));
  return object;
}

// The "slot" key tells buildRecords where the record goes, since its place in the list does not
// matter.
JsonText recordJson(const RecordView& record, int slot) {
  JsonText object = JsonText::object();
  object.insert(QStringLiteral("slot"), slot);
  for (const Field& f : CorpsFields::record())
    object.insert(QLatin1String(f.name), CorpsFields::toJson(record.bytes(), f));
  return object;
}

JsonText exportCorps(const ForceFile& image) {
  JsonText root = JsonText::object();
  root.insert(QStringLiteral("format"), kFormatName);
  root.insert(QStringLiteral("version"), kFormatVersion);
  JsonText header = JsonText::object();
  for (const Field& f : CorpsFields::header())
    header.insert(QLatin1String(f.name), CorpsFields::toJson(image.header(), f));
  root.insert(QStringLiteral("header"), header);
  JsonText records = JsonText::array();
  for (const int slot : image.slotsInUse()) records.append(recordJson(image.record(slot), slot));
  JsonText unused = JsonText::array();
  const QByteArray blank = BuildBlankRecord();
  // Most of an unused slot's content is normally of no interest, but bytes that differ from a
  // blank record are written out in full so that building restores them.
  for (const int slot : image.unusedSlots()) {
    const QByteArrayView bytes = image.record(slot).bytes();
    JsonText object = JsonText::object();
    object.insert(QStringLiteral("slot"), slot);
    const bool isBlank = bytes == QByteArrayView(blank);
    object.insert(QStringLiteral("blank"), isBlank);
    if (!isBlank) object.insert(QStringLiteral("bytes"), hex(bytes));
    unused.append(object);
  }
  root.insert(QStringLiteral("records"), records);
  root.insert(QStringLiteral("unusedSlots"), unused);
  return root;
}


// Every early return hands back `built` with a reason in its error and without an image.
Built buildCorps(const QByteArray& json) {
  Built built;
  const JsonReadResult read = readJson(json);
  if (!read.error.isEmpty()) {
    built.error = read.error;
    // A repeated key is an error too, but it leaves `malformed` false, so the caller can tell it
    // from JSON that failed to read for another reason.
    built.malformed = !read.duplicateKey;
    return built;
  }
  Builder b(built.error);
  if (!read.value.isObject()) {
    built.error = QStringLiteral("JSON の最上位がオブジェクトではありません");
    return built;
  }
  const QJsonObject root = read.value.toObject();
  // Checked before the keys, so that JSON of another format or version is reported as such and not
  // for some key unknown here. A version given as the string "1" does not match.
  if (root.value(QLatin1String("format")).toString() != kFormatName ||
      root.value(QLatin1String("version")) != QJsonValue(kFormatVersion)) {
    built.error = QStringLiteral("%1 形式のバージョン %2 ではありません")
                      .arg(kFormatName)
                      .arg(kFormatVersion);
    return built;
  }
  if (!b.onlyKeys(root,
                  {QStringLiteral("format"), QStringLiteral("version"), QStringLiteral("header"),
                   QStringLiteral("records"), QStringLiteral("unusedSlots")},
                  QStringLiteral("最上位"), QString()))
    return built;
  // Slots the JSON leaves out are empty.
  QByteArray bytes = QByteArray(ForceHeader::kSize, '\0') +
                     BuildBlankRecord().repeated(ForceLayout::kSlotCount);
  // Tested apart from fields(), which would describe an absent header as not being an object.
  if (!root.contains(QLatin1String("header"))) {
    b.fail(QStringLiteral("最上位"), QStringLiteral("header"), QStringLiteral("値がありません"));
    return built;
  }
  if (!b.fields(root.value(QLatin1String("header")), bytes, 0, CorpsFields::header(),
                QStringLiteral("ヘッダー"), QString()))
    return built;
  // "unusedSlots" is looked at only if "records" was accepted; otherwise its own error could
  // replace the first one.
  const std::optional<QJsonArray> records = rootList(root, QStringLiteral("records"), true, b);
  const std::optional<QJsonArray> unused =
      records ? rootList(root, QStringLiteral("unusedSlots"), false, b) : std::nullopt;
  QSet<int> taken;
  // The order matters: both lists must exist before either is used, and records claim their slots
  // first, so a slot in both lists is reported at its "unusedSlots" entry.
  if (!unused || !buildRecords(*records, bytes, taken, b) || !buildUnused(*unused, bytes, taken, b))
    return built;
  built.image = ForceFile(std::move(bytes));
  return built;
}

}  // namespace CorpsJson
