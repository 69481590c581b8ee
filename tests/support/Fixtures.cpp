/*
 * Builds corps records and whole corps images in memory for tests, and moves bytes to and from
 * files. A test passes the results of record() to force(), keyed by slot, and gets an image
 * without needing a sample file. Both lay any random bytes down first and write the known fields
 * over them, so the order of these steps matters. A seed of 0 means no random bytes, and any other
 * seed gives the same bytes on each run.
 */
#include "support/Fixtures.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTest>

#include "io/ByteOrder.h"
#include "text/ShiftJis.h"

namespace Fixtures {
namespace {

void noise(QByteArray& bytes, int from, int size, QRandomGenerator& rng) {
  for (int i = from; i < from + size; ++i) bytes[i] = char(rng.bounded(256));
}

}  // namespace

QByteArray record(const QByteArray& name, std::uint8_t kind, const QList<Member>& members,
                  std::uint32_t noiseSeed) {
  QByteArray r = BuildBlankRecord();
  if (noiseSeed != 0) {
    QRandomGenerator rng(noiseSeed);
    noise(r, UnitRecord::kSlotMark + 1, 3, rng);
    noise(r, UnitRecord::kRecordLead, 3, rng);
    noise(r, UnitRecord::kRecordPad, 2, rng);
    // Unused member slots get noise too. Of the first 30 bytes of a slot, bytes 0, 1, 8 and 22 to
    // 25 are left out and keep their blank values.
    for (int k = 0; k < UnitRecord::kMemberCount; ++k) {
      const int m = UnitRecord::memberOffset(k);
      noise(r, m + 2, 6, rng);
      noise(r, m + 9, 13, rng);
      noise(r, m + 26, 4, rng);
    }
    for (int f = 0; f < UnitRecord::kFormationCount; ++f) {
      const int b = UnitRecord::formationOffset(f);
      noise(r, b + FormationSlot::kFormationTail, 5, rng);
    }
    noise(r, UnitRecord::kRecordTail, 91, rng);
  }
  ByteOrder::writeText(r, UnitRecord::kName, UnitRecord::kNameWidth, name);
  ByteOrder::writeU8(r, UnitRecord::kSlotMark, 0x00);
  ByteOrder::writeU8(r, UnitRecord::kKind, kind);
  // Slots past the end of the list keep their blank index and armament. The list must not hold
  // more than kMemberCount members.
  for (int k = 0; k < members.size(); ++k) {
    const int m = UnitRecord::memberOffset(k);
    ByteOrder::writeU16(r, m + MemberSlot::kUnitIndex, std::uint16_t(members[k].unitIndex));
    ByteOrder::writeU8(r, m + MemberSlot::kArmament, std::uint8_t(members[k].armament));
  }
  return r;
}

ForceFile force(const QMap<int, QByteArray>& records, const QByteArray& forceName,
                std::uint8_t productionKind, std::uint32_t headerSeed) {
  QByteArray bytes(ForceLayout::kFileSize, '\0');
  if (headerSeed != 0) {
    QRandomGenerator rng(headerSeed);
    noise(bytes, 0, ForceHeader::kSize, rng);
  }
  ByteOrder::writeText(bytes, ForceHeader::kForceName, ForceHeader::kForceNameWidth, forceName);
  ByteOrder::writeU8(bytes, ForceHeader::kProductionKind, productionKind);
  ForceFile image(bytes);
  const QByteArray blank = BuildBlankRecord();
  // A slot without an entry gets the blank record; a key outside 0 to kSlotCount - 1 is ignored.
  for (int s = 0; s < ForceLayout::kSlotCount; ++s) image.setRecord(s, records.value(s, blank));
  return image;
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
  QCOMPARE(f.write(bytes), bytes.size());
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray readFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// Throws std::bad_optional_access if the text has no Shift-JIS form.
QByteArray sjis(const QString& text) { return ShiftJis::encode(text).value(); }

// Opens without truncating: 4 bytes written over a 10-byte file leave its last 6 in place.
bool rewriteKeepingTime(const QString& path, const QByteArray& bytes) {
  const QDateTime modified = QFileInfo(path).lastModified();
  QFile f(path);
  return f.open(QIODevice::ReadWrite) && f.write(bytes) == bytes.size() &&
         f.setFileTime(modified, QFileDevice::FileModificationTime);
}

}  // namespace Fixtures
