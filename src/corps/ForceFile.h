#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <cstdint>

#include "corps/ForceLayout.h"
#include "io/ByteOrder.h"

// A read-only view of one 418-byte record.
class RecordView {
 public:
  explicit RecordView(QByteArrayView bytes) : m_bytes(bytes) {}

  QByteArrayView bytes() const { return m_bytes; }
  QByteArray name() const {
    return ByteOrder::readText(m_bytes, UnitRecord::kName, UnitRecord::kNameWidth);
  }
  bool inUse() const {
    return ByteOrder::readU8(m_bytes, UnitRecord::kSlotMark) != UnitRecord::kEmptySlot;
  }
  std::uint8_t kind() const { return ByteOrder::readU8(m_bytes, UnitRecord::kKind); }
  bool isTemplate() const { return kind() == UnitRecord::kTemplateKind; }
  std::uint16_t unitIndex(int member) const {
    return ByteOrder::readU16(m_bytes, UnitRecord::memberOffset(member) + MemberSlot::kUnitIndex);
  }
  bool hasMember(int member) const { return unitIndex(member) != MemberSlot::kNoMember; }
  // A one-byte field of a member block, by its MemberSlot offset.
  std::uint8_t memberByte(int member, int field) const {
    return ByteOrder::readU8(m_bytes, UnitRecord::memberOffset(member) + field);
  }
  QByteArray formationName(int f) const {
    return ByteOrder::readText(m_bytes, UnitRecord::formationOffset(f) + FormationSlot::kName,
                               FormationSlot::kNameWidth);
  }
  // A one-byte field of a formation block, by its FormationSlot offset.
  std::uint8_t formationByte(int f, int field) const {
    return ByteOrder::readU8(m_bytes, UnitRecord::formationOffset(f) + field);
  }
  std::uint8_t activeFormation() const {
    return ByteOrder::readU8(m_bytes, UnitRecord::kActiveFormation);
  }

 private:
  QByteArrayView m_bytes;
};

// The 418 bytes of an empty slot.
QByteArray BuildBlankRecord();
// The same, built once.
const QByteArray& BlankRecord();

// The byte image of one corps file: header and 160 record slots.
class ForceFile {
 public:
  ForceFile();
  // The first 67,190 bytes of `bytes`, which must hold at least that many.
  explicit ForceFile(QByteArrayView bytes);
  // The same, taking over a file's bytes without copying them.
  explicit ForceFile(QByteArray bytes);

  const QByteArray& bytes() const { return m_bytes; }

  QByteArrayView header() const { return QByteArrayView(m_bytes).first(ForceHeader::kSize); }
  QByteArray forceName() const;
  void setForceName(QByteArrayView name);
  std::uint8_t productionKind() const;

  RecordView record(int slot) const;
  bool slotInUse(int slot) const { return record(slot).inUse(); }
  // The slots that hold a record, and the others, lowest first.
  QList<int> usedSlots() const;
  QList<int> unusedSlots() const;
  // Overwrites a whole slot with 418 record bytes.
  void setRecord(int slot, QByteArrayView record);
  void setKind(int slot, std::uint8_t kind);
  void setRecordName(int slot, QByteArrayView name);

 private:
  QByteArray m_bytes;
};
