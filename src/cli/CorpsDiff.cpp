#include "cli/CorpsDiff.h"

#include "cli/CorpsFields.h"
#include "io/ByteOrder.h"
#include "text/ShiftJis.h"

namespace {

using CorpsFields::Field;
using CorpsFields::Kind;

struct FieldValue {
  QString path;
  QString value;
};

QString quoted(QByteArrayView field) {
  return QLatin1Char('"') + ShiftJis::decode(ByteOrder::readText(field, 0, field.size())) +
         QLatin1Char('"');
}

void flatten(QByteArrayView bytes, const QList<Field>& fields, const QString& prefix,
             QList<FieldValue>& out);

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
    switch (f.kind) {
      case Kind::Hex:
        out.append({path, QString::fromLatin1(field.toByteArray().toHex())});
        break;
      case Kind::Number:
        out.append({path, QString::number(f.width == 2 ? ByteOrder::readU16(bytes, f.offset)
                                                       : ByteOrder::readU8(bytes, f.offset))});
        break;
      case Kind::Numbers: {
        QStringList numbers;
        for (int i = 0; i < f.width; ++i) numbers << QString::number(ByteOrder::readU8(field, i));
        out.append({path, QLatin1Char('[') + numbers.join(QLatin1String(", ")) + QLatin1Char(']')});
        break;
      }
      case Kind::Text:
        out.append({path, quoted(field)});
        // Bytes after the NUL, or undecodable bytes, differ without the text.
        out.append(
            {path + QLatin1String(".raw"), QString::fromLatin1(field.toByteArray().toHex())});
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
  for (qsizetype i = 0; i < left.size(); ++i) {
    if (left[i].value == right[i].value) continue;
    // A raw difference is worth a line only when the text shows none.
    if (left[i].path.endsWith(QLatin1String(".raw")) && i > 0 &&
        left[i - 1].value != right[i - 1].value)
      continue;
    out.append({slot, left[i].path, left[i].value, right[i].value});
  }
}

QString recordName(const RecordView& r) {
  return quoted(r.bytes().first(UnitRecord::kNameWidth)) +
         (r.isTemplate() ? QStringLiteral("（ひな型）") : QStringLiteral("（部隊）"));
}

}  // namespace

QList<Difference> diffCorps(const ForceFile& a, const ForceFile& b) {
  QList<Difference> out;
  diffFields(-1, a.header(), b.header(), CorpsFields::header(), out);
  for (int s = 0; s < ForceLayout::kSlotCount; ++s) {
    const RecordView ra = a.record(s);
    const RecordView rb = b.record(s);
    if (ra.inUse() && rb.inUse()) {
      diffFields(s, ra.bytes(), rb.bytes(), CorpsFields::record(), out);
    } else if (ra.inUse() || rb.inUse()) {
      out.append({s, QStringLiteral("record"), ra.inUse() ? recordName(ra) : QString(),
                  rb.inUse() ? recordName(rb) : QString()});
    } else if (ra.bytes() != rb.bytes()) {
      out.append({s, QStringLiteral("unusedBytes"),
                  QString::fromLatin1(ra.bytes().toByteArray().toHex()),
                  QString::fromLatin1(rb.bytes().toByteArray().toHex())});
    }
  }
  return out;
}
