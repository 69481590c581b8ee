#include "cli/CorpsJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <cmath>

#include "cli/CorpsFields.h"
#include "io/ByteOrder.h"
#include "text/ShiftJis.h"

namespace CorpsJson {
namespace {

using CorpsFields::Field;
using CorpsFields::Kind;

const QString kFormatName = QStringLiteral("trevok-corps");

QString hex(QByteArrayView bytes) { return QString::fromLatin1(bytes.toByteArray().toHex()); }

std::int64_t number(QByteArrayView bytes, int offset, int width) {
  return width == 2 ? ByteOrder::readU16(bytes, offset) : ByteOrder::readU8(bytes, offset);
}

JsonText fieldsToJson(QByteArrayView bytes, const QList<Field>& fields);

JsonText blocks(QByteArrayView bytes, int count, int size, const QList<Field>& fields) {
  JsonText list = JsonText::array();
  for (int i = 0; i < count; ++i) list.append(fieldsToJson(bytes.sliced(size * i, size), fields));
  return list;
}

JsonText fieldToJson(QByteArrayView bytes, const Field& f) {
  const QByteArrayView field = bytes.sliced(f.offset, f.width);
  switch (f.kind) {
    case Kind::Hex:
      return hex(field);
    case Kind::Number:
      return number(bytes, f.offset, f.width);
    case Kind::Numbers: {
      JsonText list = JsonText::array();
      for (int i = 0; i < f.width; ++i) list.append(int(ByteOrder::readU8(field, i)));
      return list;
    }
    case Kind::Text:
      return textField(field);
    case Kind::Members:
      return blocks(field, UnitRecord::kMemberCount, MemberSlot::kSize, CorpsFields::member());
    case Kind::Formations:
      return blocks(field, UnitRecord::kFormationCount, FormationSlot::kSize,
                    CorpsFields::formation());
  }
  return {};
}

JsonText fieldsToJson(QByteArrayView bytes, const QList<Field>& fields) {
  JsonText object = JsonText::object();
  for (const Field& f : fields) object.insert(QLatin1String(f.name), fieldToJson(bytes, f));
  return object;
}

// Reading back: each step writes into `out` at `base` or sets the error.
class Builder {
 public:
  explicit Builder(QString& error) : m_error(error) {}

  bool fields(const QJsonObject& object, QByteArray& out, int base, const QList<Field>& list,
              const QString& where, const QString& path) {
    for (const Field& f : list) {
      if (!field(object.value(QLatin1String(f.name)), out, base, f, where,
                 path + QLatin1String(f.name)))
        return false;
    }
    return true;
  }

  bool fail(const QString& where, const QString& path, const QString& why) {
    m_error = QStringLiteral("%1 の %2: %3").arg(where, path, why);
    return false;
  }

 private:
  bool field(const QJsonValue& value, QByteArray& out, int base, const Field& f,
             const QString& where, const QString& path) {
    if (value.isUndefined()) return fail(where, path, QStringLiteral("値がありません"));
    switch (f.kind) {
      case Kind::Hex:
        return hexBytes(value, out, base + f.offset, f.width, where, path);
      case Kind::Number: {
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

  bool blockList(const QJsonValue& value, QByteArray& out, int base, int count, int size,
                 const QList<Field>& list, const QString& where, const QString& path) {
    const QJsonArray items = value.toArray();
    if (!value.isArray() || items.size() != count)
      return fail(where, path, QStringLiteral("%1 個の要素の配列ではありません").arg(count));
    for (int i = 0; i < count; ++i) {
      const QString item = path + QStringLiteral("[%1]").arg(i);
      if (!items[i].isObject())
        return fail(where, item, QStringLiteral("オブジェクトではありません"));
      if (!fields(items[i].toObject(), out, base + size * i, list, where, item + QLatin1Char('.')))
        return false;
    }
    return true;
  }

  bool integer(const QJsonValue& value, std::int64_t max, std::int64_t& n, const QString& where,
               const QString& path) {
    const double d = value.toDouble(-1);
    if (!value.isDouble() || d < 0 || d > double(max) || std::floor(d) != d)
      return fail(where, path, QStringLiteral("0 から %1 までの整数ではありません").arg(max));
    n = std::int64_t(d);
    return true;
  }

  std::optional<QByteArray> decodeHex(const QJsonValue& value, int width) {
    const QString s = value.toString();
    if (!value.isString() || s.size() != 2 * width) return std::nullopt;
    for (const QChar c : s) {
      if (!c.isDigit() && !QStringLiteral("abcdefABCDEF").contains(c)) return std::nullopt;
    }
    return QByteArray::fromHex(s.toLatin1());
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
    const QJsonObject object = value.toObject();
    const QJsonValue text = object.value(QLatin1String("text"));
    const QJsonValue raw = object.value(QLatin1String("raw"));
    if (!value.isObject() || !text.isString())
      return fail(where, path + QLatin1String(".text"), QStringLiteral("文字列ではありません"));
    if (!raw.isUndefined() && !raw.isNull()) {
      const std::optional<QByteArray> bytes = decodeHex(raw, width);
      if (!bytes)
        return fail(where, path + QLatin1String(".raw"),
                    QStringLiteral("%1 バイトの16進数ではありません").arg(width));
      if (ShiftJis::decode(ByteOrder::readText(*bytes, 0, width)) == text.toString()) {
        out.replace(offset, width, *bytes);
        return true;
      }
    }
    const std::optional<QByteArray> encoded = ShiftJis::encode(text.toString());
    if (!encoded)
      return fail(where, path + QLatin1String(".text"),
                  QStringLiteral("文字コード932で表せない文字があります"));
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

// Reads "slot", checks it is new and in range.
bool takeSlot(const QJsonObject& object, QSet<int>& taken, int& slot, Builder& b,
              const QString& list, int index) {
  const QString where = QStringLiteral("%1[%2]").arg(list).arg(index);
  const QJsonValue value = object.value(QLatin1String("slot"));
  const double d = value.toDouble(-1);
  if (!value.isDouble() || d < 0 || d >= ForceLayout::kSlotCount || std::floor(d) != d)
    return b.fail(
        where, QStringLiteral("slot"),
        QStringLiteral("0 から %1 までの整数ではありません").arg(ForceLayout::kSlotCount - 1));
  slot = int(d);
  if (taken.contains(slot))
    return b.fail(where, QStringLiteral("slot"),
                  QStringLiteral("スロット %1 が重複しています").arg(slot));
  taken.insert(slot);
  return true;
}

}  // namespace

JsonText textField(QByteArrayView field) {
  JsonText object = JsonText::object();
  object.insert(QStringLiteral("text"),
                ShiftJis::decode(ByteOrder::readText(field, 0, field.size())));
  object.insert(QStringLiteral("raw"), hex(field));
  return object;
}

JsonText exportCorps(const ForceFile& image) {
  JsonText root = JsonText::object();
  root.insert(QStringLiteral("format"), kFormatName);
  root.insert(QStringLiteral("version"), kFormatVersion);
  root.insert(QStringLiteral("header"), fieldsToJson(image.header(), CorpsFields::header()));
  JsonText records = JsonText::array();
  JsonText unused = JsonText::array();
  const QByteArray blank = BuildBlankRecord();
  for (int s = 0; s < ForceLayout::kSlotCount; ++s) {
    const RecordView record = image.record(s);
    if (record.inUse()) {
      JsonText object = JsonText::object();
      object.insert(QStringLiteral("slot"), s);
      for (const Field& f : CorpsFields::record())
        object.insert(QLatin1String(f.name), fieldToJson(record.bytes(), f));
      records.append(object);
      continue;
    }
    JsonText object = JsonText::object();
    object.insert(QStringLiteral("slot"), s);
    const bool isBlank = record.bytes() == QByteArrayView(blank);
    object.insert(QStringLiteral("blank"), isBlank);
    if (!isBlank) object.insert(QStringLiteral("bytes"), hex(record.bytes()));
    unused.append(object);
  }
  root.insert(QStringLiteral("records"), records);
  root.insert(QStringLiteral("unusedSlots"), unused);
  return root;
}

std::optional<ForceFile> buildCorps(const QByteArray& json, QString& error) {
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
  if (!document.isObject()) {
    error = QStringLiteral("JSON を読み込めません: %1（%2 文字目）")
                .arg(parseError.errorString())
                .arg(parseError.offset);
    return std::nullopt;
  }
  const QJsonObject root = document.object();
  if (root.value(QLatin1String("format")).toString() != kFormatName ||
      root.value(QLatin1String("version")).toInt(-1) != kFormatVersion) {
    error = QStringLiteral("%1 形式のバージョン %2 ではありません")
                .arg(kFormatName)
                .arg(kFormatVersion);
    return std::nullopt;
  }
  Builder b(error);
  QByteArray bytes(ForceLayout::kFileSize, '\0');
  if (!b.fields(root.value(QLatin1String("header")).toObject(), bytes, 0, CorpsFields::header(),
                QStringLiteral("ヘッダー"), QString()))
    return std::nullopt;

  QSet<int> taken;
  const QJsonArray records = root.value(QLatin1String("records")).toArray();
  for (qsizetype i = 0; i < records.size(); ++i) {
    const QJsonObject object = records[i].toObject();
    int slot = 0;
    if (!takeSlot(object, taken, slot, b, QStringLiteral("records"), int(i))) return std::nullopt;
    if (!b.fields(object, bytes, ForceLayout::slotOffset(slot), CorpsFields::record(),
                  slotWhere(slot), QString()))
      return std::nullopt;
  }
  const QByteArray blank = BuildBlankRecord();
  const QJsonArray unused = root.value(QLatin1String("unusedSlots")).toArray();
  for (qsizetype i = 0; i < unused.size(); ++i) {
    const QJsonObject object = unused[i].toObject();
    int slot = 0;
    if (!takeSlot(object, taken, slot, b, QStringLiteral("unusedSlots"), int(i)))
      return std::nullopt;
    if (object.value(QLatin1String("blank")).toBool()) {
      bytes.replace(ForceLayout::slotOffset(slot), UnitRecord::kSize, blank);
      continue;
    }
    const QString s = object.value(QLatin1String("bytes")).toString();
    const QByteArray record = QByteArray::fromHex(s.toLatin1());
    if (s.size() != 2 * UnitRecord::kSize || record.toHex() != s.toLower().toLatin1()) {
      b.fail(slotWhere(slot), QStringLiteral("bytes"),
             QStringLiteral("%1 バイトの16進数ではありません").arg(UnitRecord::kSize));
      return std::nullopt;
    }
    bytes.replace(ForceLayout::slotOffset(slot), UnitRecord::kSize, record);
  }
  // Slots the JSON leaves out are empty.
  for (int s = 0; s < ForceLayout::kSlotCount; ++s) {
    if (!taken.contains(s)) bytes.replace(ForceLayout::slotOffset(s), UnitRecord::kSize, blank);
  }
  return ForceFile(std::move(bytes));
}

}  // namespace CorpsJson
