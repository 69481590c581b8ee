/*
 * Compares two corps files and lists where they differ, header first and then by slot. Each header
 * or record is flattened into a list of named values with the field tables of CorpsFields, and the
 * two lists are compared entry by entry. A slot in use in both files is compared field by field,
 * one in use in a single file becomes one whole-record entry, and one unused in both is compared
 * as raw bytes.
 */
#include "cli/CorpsDiff.h"

#include <QSet>
#include <algorithm>

#include "cli/CorpsFields.h"
#include "cli/CorpsJson.h"
#include "cli/CorpsText.h"
#include "io/ByteOrder.h"

namespace {

using CorpsFields::Field;
using CorpsFields::Kind;

// One flattened field. Equality is decided on `shown` alone, so two values that must count as
// different need different `shown` strings; `json` is just carried along to the result.
struct FieldValue {
  QString path;
  QString shown;
  JsonText json;
};

QString hex(QByteArrayView bytes) { return QString::fromLatin1(bytes.toByteArray().toHex()); }

// The quotes keep an empty name visible as "", apart from the empty string that stands for a side
// without a value.
QString quoted(QByteArrayView field) {
  return QLatin1Char('"') + fieldText(field) + QLatin1Char('"');
}

// Declared ahead because flatten and flattenBlocks call each other. The recursion ends after one
// level, as the member and formation tables hold no block fields themselves.
void flatten(QByteArrayView bytes, const QList<Field>& fields, const QString& prefix,
             QList<FieldValue>& out);

void flattenBlocks(QByteArrayView bytes, int count, int size, const QList<Field>& fields,
                   const QString& path, QList<FieldValue>& out) {
  // Each block is cut out first, so the nested offsets count from the block's start. Block 2 of
  // "members" gets the prefix "members[2]." and yields paths such as "members[2].armament".
  for (int i = 0; i < count; ++i)
    flatten(bytes.sliced(size * i, size), fields, QStringLiteral("%1[%2].").arg(path).arg(i), out);
}

void flatten(QByteArrayView bytes, const QList<Field>& fields, const QString& prefix,
             QList<FieldValue>& out) {
  for (const Field& f : fields) {
    const QString path = prefix + QLatin1String(f.name);
    const QByteArrayView field = bytes.sliced(f.offset, f.width);
    switch (f.kind) {
      case Kind::Hex:
        out.append({path, hex(field), hex(field)});
        break;
      case Kind::Number: {
        // The width picks the reader: the two bytes 34 12 (hex) are read little-endian as 0x1234
        // and shown as 4660.
        const int n =
            f.width == 2 ? ByteOrder::readU16(bytes, f.offset) : ByteOrder::readU8(bytes, f.offset);
        out.append({path, QString::number(n), n});
        break;
      }
      case Kind::Numbers: {
        QStringList numbers;
        for (int i = 0; i < f.width; ++i) numbers << QString::number(ByteOrder::readU8(field, i));
        out.append({path, QLatin1Char('[') + numbers.join(QLatin1String(", ")) + QLatin1Char(']'),
                    CorpsFields::toJson(bytes, f)});
        break;
      }
      case Kind::Text:
        out.append({path + QLatin1String(".text"), quoted(field), fieldText(field)});
        // Bytes after the NUL, or undecodable bytes, differ without the text.
        out.append({path + QLatin1String(".raw"), hex(field), hex(field)});
        break;
      case Kind::Members:
        flattenBlocks(field, UnitRecord::kMemberCount, MemberSlot::kSize, CorpsFields::member(),
                      path, out);
        break;
      case Kind::Formations:
        flattenBlocks(field, UnitRecord::kFormationCount, FormationSlot::kSize,
                      CorpsFields::formation(), path, out);
        break;
    }
  }
}

void diffFields(int slot, QByteArrayView a, QByteArrayView b, const QList<Field>& fields,
                QList<Difference>& out) {
  QList<FieldValue> left, right;
  flatten(a, fields, QString(), left);
  flatten(b, fields, QString(), right);
  // Entry i is the same field on both sides, because the number and order of entries depend on the
  // field table and not on the bytes.
  for (qsizetype i = 0; i < left.size(); ++i) {
    if (left[i].shown == right[i].shown) continue;
    // A raw difference is worth a line only when the text shows none.
    if (left[i].path.endsWith(QLatin1String(".raw")) && i > 0 &&
        left[i - 1].shown != right[i - 1].shown)
      continue;
    out.append({slot, left[i].path, left[i].shown, right[i].shown, left[i].json, right[i].json});
  }
}

// Stands for the whole record when a slot is in use in one file only, so it gives just the name
// and whether the record is a template.
QString recordName(const RecordView& r) {
  return quoted(r.bytes().first(UnitRecord::kNameWidth)) +
         (r.isTemplate() ? QStringLiteral("（ひな型）") : QStringLiteral("（部隊）"));
}

}  // namespace

QList<Difference> diffCorps(const ForceFile& a, qint64 aSize, const ForceFile& b, qint64 bSize) {
  QList<Difference> out;
  if (aSize != bSize)
    out.append({-1, QStringLiteral("fileSize"), QString::number(aSize), QString::number(bSize),
                JsonText(std::int64_t(aSize)), JsonText(std::int64_t(bSize))});
  diffFields(-1, a.header(), b.header(), CorpsFields::header(), out);

  QList<Difference> bySlot;
  const QList<int> inA = a.usedSlots();
  const QList<int> inB = b.usedSlots();
  const QSet<int> usedInA(inA.begin(), inA.end());
  const QSet<int> usedInB(inB.begin(), inB.end());
  for (const int s : inA) {
    const RecordView ra = a.record(s);
    if (usedInB.contains(s)) {
      diffFields(s, ra.bytes(), b.record(s).bytes(), CorpsFields::record(), bySlot);
    } else {
      bySlot.append({s, QStringLiteral("record"), recordName(ra), QString(),
                     CorpsJson::recordJson(ra, s), JsonText()});
    }
  }
  for (const int s : inB) {
    if (usedInA.contains(s)) continue;
    const RecordView rb = b.record(s);
    bySlot.append({s, QStringLiteral("record"), QString(), recordName(rb), JsonText(),
                   CorpsJson::recordJson(rb, s)});
  }
  // Slots that the second file uses were already reported as "record" above, so they are skipped
  // here.
  for (const int s : a.unusedSlots()) {
    const QByteArrayView ba = a.record(s).bytes();
    const QByteArrayView bb = b.record(s).bytes();
    if (!usedInB.contains(s) && ba != bb)
      bySlot.append({s, QStringLiteral("unusedBytes"), hex(ba), hex(bb), hex(ba), hex(bb)});
  }
  // The three loops above each run over the slots separately, so their results are merged by slot
  // here. The sort must be stable: one slot can have several field entries, and they have to stay
  // in field table order.
  std::stable_sort(bySlot.begin(), bySlot.end(),
                   [](const Difference& x, const Difference& y) { return x.slot < y.slot; });
  return out + bySlot;
}
