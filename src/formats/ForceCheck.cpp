/*
 * Lists what is wrong or odd in a corps file without changing it. checkForce() tests the size,
 * then the corps name, then the records: those marked unused against a blank record, those in use
 * through checkRecord(). Record findings are gathered apart and sorted by slot, so the result runs
 * from size and corps name through the slots in rising order to the limits on templates and units.
 * An empty list means that none of these tests found anything.
 */
#include "formats/ForceCheck.h"

#include <algorithm>

#include "corps/ForceFile.h"
#include "text/ShiftJis.h"

namespace {

bool decodes(const QByteArray& text) {
  return !ShiftJis::decode(text).contains(QChar::ReplacementCharacter);
}

// Pads to two digits: 5 gives 0x05.
QString hexByte(int value) { return QStringLiteral("0x%1").arg(value, 2, 16, QLatin1Char('0')); }

void checkRecord(const RecordView& record, int slot, const UnitCatalog& catalog,
                 QList<Finding>& findings) {
  const std::uint8_t kind = record.kind();
  if (kind != UnitRecord::kTemplateKind && kind != UnitRecord::kUnitKind)
    findings.append({QStringLiteral("kind"), slot,
                     QStringLiteral("kind %1 はひな型（0x80）でも部隊（0x00）でもありません。"
                                    "部隊の一覧に入ります")
                         .arg(hexByte(kind))});
  if (!decodes(record.name()))
    findings.append({QStringLiteral("name"), slot,
                     QStringLiteral("名前をコードページ932で読めません（%1）")
                         .arg(QString::fromLatin1(record.name().toHex()))});
  for (int f = 0; f < UnitRecord::kFormationCount; ++f) {
    if (!decodes(record.formationName(f)))
      findings.append({QStringLiteral("name"), slot,
                       QStringLiteral("陣形 %1 の名前をコードページ932で読めません（%2）")
                           .arg(f + 1)
                           .arg(QString::fromLatin1(record.formationName(f).toHex()))});
  }
  if (!catalog.isLoaded()) return;
  for (int k = 0; k < UnitRecord::kMemberCount; ++k) {
    // Empty members are passed over; for the others a negative category means that the catalogue
    // has no such unit. The message counts from 1, so k = 0 reads as メンバー 1.
    if (record.hasMember(k) && catalog.CatalogCategory(record.unitIndex(k)) < 0)
      findings.append({QStringLiteral("unitIndex"), slot,
                       QStringLiteral("メンバー %1 のユニット番号 %2 は UNITINFO.DAT にありません")
                           .arg(k + 1)
                           .arg(record.unitIndex(k))});
  }
}

}  // namespace

QList<Finding> checkForce(const QByteArray& file, qint64 fileSize, const UnitCatalog& catalog) {
  QList<Finding> findings;
  if (fileSize != ForceLayout::kFileSize) {
    findings.append({QStringLiteral("size"), -1,
                     QStringLiteral("ファイルの大きさが %1 バイトです（軍団ファイルは %2 バイト）")
                         .arg(fileSize)
                         .arg(ForceLayout::kFileSize)});
    // A file that is too long is reported and still checked, while one too short to fill every
    // slot ends here, before an image is built from it.
    if (file.size() < ForceLayout::kFileSize) return findings;
  }
  const ForceFile image{QByteArrayView(file)};
  if (!decodes(image.forceName()))
    findings.append({QStringLiteral("name"), -1,
                     QStringLiteral("軍団名をコードページ932で読めません（%1）")
                         .arg(QString::fromLatin1(image.forceName().toHex()))});
  QList<Finding> bySlot;
  const QByteArray blank = BuildBlankRecord();
  for (const int s : image.unusedSlots()) {
    if (image.record(s).bytes() != QByteArrayView(blank))
      bySlot.append({QStringLiteral("unreachable"), s,
                     QStringLiteral("空きの印があるのに空きレコードではありません。"
                                    "どの一覧にも入らず、エディタで保存すると消えます")});
  }
  int templates = 0;
  int units = 0;
  for (const int s : image.usedSlots()) {
    const RecordView record = image.record(s);
    ++(record.isTemplate() ? templates : units);
    checkRecord(record, s, catalog, bySlot);
  }
  // Unused and used slots were walked separately and are merged here. The stable sort keeps the
  // findings of one slot in the order checkRecord() made them: kind, names, unit numbers.
  std::stable_sort(bySlot.begin(), bySlot.end(),
                   [](const Finding& a, const Finding& b) { return a.slot < b.slot; });
  findings += bySlot;
  if (templates > UnitRecord::kKindLimit)
    findings.append({QStringLiteral("limit"), -1,
                     QStringLiteral("ひな型が %1 あります（８０まで）").arg(templates)});
  if (units > UnitRecord::kKindLimit)
    findings.append(
        {QStringLiteral("limit"), -1, QStringLiteral("部隊が %1 あります（８０まで）").arg(units)});
  return findings;
}
