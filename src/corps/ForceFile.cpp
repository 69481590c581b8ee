/*
 * Keeps a whole corps file as one byte array and reaches its parts by slot number, turned into an
 * offset by ForceLayout. Reading a record goes through a RecordView that points into the array, so
 * a view must not outlive the image or be used after a change to it. A slot is free when its mark
 * byte is 0xFF; the slot lists test that byte, and the blank record sets it.
 */
#include "corps/ForceFile.h"

#include <QtGlobal>

using ByteOrder::writeU8;

// Starts from zeros and sets only the bytes that differ, with both ends of each filled range
// included.
QByteArray BuildBlankRecord() {
  QByteArray r(UnitRecord::kSize, '\0');
  auto fill = [&r](int from, int to, std::uint8_t value) {
    for (int i = from; i <= to; ++i) writeU8(r, i, value);
  };
  fill(UnitRecord::kSlotMark, UnitRecord::kSlotMark + 3, 0xFF);
  for (int k = 0; k < UnitRecord::kMemberCount; ++k) {
    const int m = UnitRecord::memberOffset(k);
    // Both bytes at 0xFF read as 0xFFFF, which is kNoMember, so hasMember is false for all six.
    fill(m + MemberSlot::kUnitIndex, m + MemberSlot::kUnitIndex + 1, 0xFF);
    fill(m + MemberSlot::kVanguardAttack, m + MemberSlot::kRearguardDefence, 0xFF);
  }
  static const char* const kFormationNames[UnitRecord::kFormationCount] = {"Type-A", "Type-B",
                                                                           "Type-C", "Type-D"};
  for (int f = 0; f < UnitRecord::kFormationCount; ++f) {
    const int b = UnitRecord::formationOffset(f);
    ByteOrder::writeText(r, b + FormationSlot::kName, FormationSlot::kNameWidth,
                         kFormationNames[f]);
    // Covers bytes 16 to 21, the three vanguard and three rearguard positions, leaving them
    // without a member number.
    fill(b + FormationSlot::kVanguard, b + FormationSlot::kRearguard + 2, 0xFF);
    fill(b + FormationSlot::kFormationTail, b + FormationSlot::kFormationTail + 3, 0x32);
  }
  for (const auto& range : UnitRecord::kBlankTailMarks) fill(range.first, range.last, 0xFF);
  return r;
}

ForceFile::ForceFile() : m_bytes(ForceLayout::kFileSize, '\0') {}

ForceFile::ForceFile(QByteArrayView bytes)
    : m_bytes(bytes.first(ForceLayout::kFileSize).toByteArray()) {}

ForceFile::ForceFile(QByteArray bytes) : m_bytes(std::move(bytes)) {
  Q_ASSERT(m_bytes.size() >= ForceLayout::kFileSize);
  // Drops what follows the 67,190 bytes, so the image has exactly the size of header and slots.
  m_bytes.truncate(ForceLayout::kFileSize);
}

QByteArray ForceFile::forceName() const {
  return ByteOrder::readText(m_bytes, ForceHeader::kForceName, ForceHeader::kForceNameWidth);
}

void ForceFile::setForceName(QByteArrayView name) {
  ByteOrder::writeText(m_bytes, ForceHeader::kForceName, ForceHeader::kForceNameWidth, name);
}

std::uint8_t ForceFile::productionKind() const {
  return ByteOrder::readU8(m_bytes, ForceHeader::kProductionKind);
}

QList<int> ForceFile::usedSlots() const {
  QList<int> used;
  for (int slot = 0; slot < ForceLayout::kSlotCount; ++slot) {
    if (slotInUse(slot)) used << slot;
  }
  return used;
}

// The static is built on the first call; later calls return the same object.
const QByteArray& BlankRecord() {
  static const QByteArray blank = BuildBlankRecord();
  return blank;
}

QList<int> ForceFile::unusedSlots() const {
  QList<int> unused;
  for (int slot = 0; slot < ForceLayout::kSlotCount; ++slot) {
    if (!slotInUse(slot)) unused << slot;
  }
  return unused;
}

RecordView ForceFile::record(int slot) const {
  Q_ASSERT(slot >= 0 && slot < ForceLayout::kSlotCount);
  return RecordView(
      QByteArrayView(m_bytes).sliced(ForceLayout::slotOffset(slot), UnitRecord::kSize));
}

void ForceFile::setRecord(int slot, QByteArrayView record) {
  Q_ASSERT(slot >= 0 && slot < ForceLayout::kSlotCount && record.size() == UnitRecord::kSize);
  // Equal lengths keep the later slots in place: slot 1 starts at 310 + 418 = 728. A record of
  // another size would shift everything behind it.
  m_bytes.replace(ForceLayout::slotOffset(slot), UnitRecord::kSize, record);
}

void ForceFile::setKind(int slot, std::uint8_t kind) {
  // The slot is not checked here; the caller must pass 0 to 159.
  writeU8(m_bytes, ForceLayout::slotOffset(slot) + UnitRecord::kKind, kind);
}

void ForceFile::setRecordName(int slot, QByteArrayView name) {
  ByteOrder::writeText(m_bytes, ForceLayout::slotOffset(slot) + UnitRecord::kName,
                       UnitRecord::kNameWidth, name);
}
