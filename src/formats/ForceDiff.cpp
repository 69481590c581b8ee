/*
 * Compares two corps files and lists each difference with its slot, its path and both values, as
 * text and as JSON. The header and the records in use on both sides are compared field by field:
 * flatten() turns bytes into a flat list of values by the tables of ForceFields, and diffFields()
 * walks the two lists in step. A record in use on one side alone is reported whole, and a slot
 * unused on both sides by its bytes. File size and header come first, then the slots in rising
 * order.
 */
#include "formats/ForceDiff.h"

#include <QSet>
#include <algorithm>

#include "formats/FieldText.h"
#include "formats/ForceFields.h"
#include "formats/ForceJson.h"
#include "io/ByteOrder.h"

namespace {

using ForceFields::Field;
using ForceFields::Form;

// One value of a record or the header: its path, its bytes and how the
// plain output shows it; its JSON is made only where it differs.
enum class Leaf { Hex, Number, Numbers, Text, Raw };

// `bytes` is a view, not a copy, so the data given to flatten() must live as long as the value.
struct FieldValue {
  QString path;
  Leaf leaf;
  QByteArrayView bytes;
  QString shown;
};

QString hex(QByteArrayView bytes) { return QString::fromLatin1(bytes.toByteArray().toHex()); }

QString quoted(QByteArrayView field) {
  return QLatin1Char('"') + fieldText(field) + QLatin1Char('"');
}

// Anything but a two-byte field is read as a single byte.
int number(QByteArrayView bytes) {
  return bytes.size() == 2 ? ByteOrder::readU16(bytes, 0) : ByteOrder::readU8(bytes, 0);
}

// The value as export writes it.
JsonValue jsonOf(const FieldValue& v) {
  switch (v.leaf) {
    case Leaf::Number:
      return number(v.bytes);
    case Leaf::Numbers: {
      JsonValue list = JsonValue::array();
      for (qsizetype i = 0; i < v.bytes.size(); ++i)
        list.append(int(ByteOrder::readU8(v.bytes, i)));
      return list;
    }
    case Leaf::Text:
      return fieldText(v.bytes);
    case Leaf::Hex:
    case Leaf::Raw:
      return hex(v.bytes);
  }
  return {};
}

void flatten(QByteArrayView bytes, const QList<Field>& fields, const QString& prefix,
             QList<FieldValue>& out);

// Cuts a field into equal blocks and flattens each under its own index: with size 10, block 2 is
// bytes 20 to 29 and its paths start with path[2]. The field must hold count * size bytes. This
// and flatten() call each other, hence the declaration above.
void flattenBlocks(QByteArrayView bytes, int count, int size, const QList<Field>& fields,
                   const QString& path, QList<FieldValue>& out) {
  for (int i = 0; i < count; ++i)
    flatten(bytes.sliced(size * i, size), fields, QStringLiteral("%1[%2].").arg(path).arg(i), out);
}

void flatten(QByteArrayView bytes, const QList<Field>& fields, const QString& prefix,
             QList<FieldValue>& out) {
  for (const Field& f : fields) {
    const QString path = prefix + QLatin1String(f.name);
    const QByteArrayView field = bytes.sliced(f.offset, f.width);
    switch (f.form) {
      case Form::Hex:
        out.append({path, Leaf::Hex, field, hex(field)});
        break;
      case Form::Number:
        out.append({path, Leaf::Number, field, QString::number(number(field))});
        break;
      case Form::Numbers: {
        QStringList numbers;
        for (int i = 0; i < f.width; ++i) numbers << QString::number(ByteOrder::readU8(field, i));
        out.append({path, Leaf::Numbers, field,
                    QLatin1Char('[') + numbers.join(QLatin1String(", ")) + QLatin1Char(']')});
        break;
      }
      case Form::Text:
        // The raw value must directly follow its text, since diffFields() looks at the entry
        // before it to tell whether the text differs already.
        out.append({path + QLatin1String(".text"), Leaf::Text, field, quoted(field)});
        // Bytes after the NUL, or undecodable bytes, differ without the text.
        out.append({path + QLatin1String(".raw"), Leaf::Raw, field, hex(field)});
        break;
      case Form::Members:
        flattenBlocks(field, UnitRecord::kMemberCount, MemberSlot::kSize, ForceFields::member(),
                      path, out);
        break;
      case Form::Formations:
        flattenBlocks(field, UnitRecord::kFormationCount, FormationSlot::kSize,
                      ForceFields::formation(), path, out);
        break;
    }
  }
}

void diffFields(int slot, QByteArrayView a, QByteArrayView b, const QList<Field>& fields,
                QList<Difference>& out) {
  // Equal bytes show alike: only the fields whose bytes differ are flattened
  // to be compared.
  if (a == b) return;
  QList<FieldValue> left, right;
  flatten(a, fields, QString(), left);
  flatten(b, fields, QString(), right);
  // Both lists come from the same field table, so they match entry by entry. If a four-byte text
  // field holds 41 42 00 01 on one side and 41 42 00 02 on the other, both show "AB" and the text
  // is skipped, while the raw values 41420001 and 41420002 give one line.
  for (qsizetype i = 0; i < left.size(); ++i) {
    if (left[i].shown == right[i].shown) continue;
    // A raw difference is worth a line only when the text shows none.
    if (left[i].leaf == Leaf::Raw && left[i - 1].shown != right[i - 1].shown) continue;
    out.append(
        {slot, left[i].path, left[i].shown, right[i].shown, jsonOf(left[i]), jsonOf(right[i])});
  }
}

QString recordName(const RecordView& r) {
  return quoted(r.bytes().first(UnitRecord::kNameWidth)) +
         (r.isTemplate() ? QStringLiteral("（ひな型）") : QStringLiteral("（部隊）"));
}

}  // namespace

QList<Difference> diffForce(const ForceFile& a, qint64 aSize, const ForceFile& b, qint64 bSize) {
  QList<Difference> out;
  if (aSize != bSize)
    out.append({-1, QStringLiteral("fileSize"), QString::number(aSize), QString::number(bSize),
                JsonValue(std::int64_t(aSize)), JsonValue(std::int64_t(bSize))});
  diffFields(-1, a.header(), b.header(), ForceFields::header(), out);

  QList<Difference> bySlot;
  const QList<int> inA = a.usedSlots();
  const QList<int> inB = b.usedSlots();
  const QSet<int> usedInA(inA.begin(), inA.end());
  const QSet<int> usedInB(inB.begin(), inB.end());
  for (const int s : inA) {
    const RecordView ra = a.record(s);
    if (usedInB.contains(s)) {
      diffFields(s, ra.bytes(), b.record(s).bytes(), ForceFields::record(), bySlot);
    } else {
      // The side without the record gets an empty string and an empty JSON value.
      bySlot.append({s, QStringLiteral("record"), recordName(ra), QString(),
                     ForceJson::recordJson(ra, s), JsonValue()});
    }
  }
  for (const int s : inB) {
    if (usedInA.contains(s)) continue;
    const RecordView rb = b.record(s);
    bySlot.append({s, QStringLiteral("record"), QString(), recordName(rb), JsonValue(),
                   ForceJson::recordJson(rb, s)});
  }
  // A slot unused in a but used in b was reported by the loop above, so here it has to be unused
  // in both.
  for (const int s : a.unusedSlots()) {
    const QByteArrayView ba = a.record(s).bytes();
    const QByteArrayView bb = b.record(s).bytes();
    if (!usedInB.contains(s) && ba != bb)
      bySlot.append({s, QStringLiteral("unusedBytes"), hex(ba), hex(bb), hex(ba), hex(bb)});
  }
  // Three loops each went through the slots on their own. Sorting brings their results together,
  // and being stable it keeps the differences of one record in field order.
  std::stable_sort(bySlot.begin(), bySlot.end(),
                   [](const Difference& x, const Difference& y) { return x.slot < y.slot; });
  return out + bySlot;
}
