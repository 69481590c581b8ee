#pragma once

// The byte layout of a corps file (.prm): a 310-byte header and 160 record
// slots of 418 bytes. Every offset of the format stands here and only here.
namespace ForceHeader {
inline constexpr int kHeaderLead = 0;  // 16 bytes, kept as read
inline constexpr int kForceName = 16;
inline constexpr int kForceNameWidth = 24;
inline constexpr int kHeaderBody = 40;  // 264 bytes, kept as read
inline constexpr int kProductionKind = 304;
inline constexpr int kHeaderTail = 305;  // 5 bytes, kept as read
inline constexpr int kSize = 310;
static_assert(kHeaderBody + 264 == kProductionKind && kHeaderTail + 5 == kSize);
}  // namespace ForceHeader

namespace MemberSlot {
inline constexpr int kUnitIndex = 0;   // u16; 0xFFFF = no member
inline constexpr int kMemberLead = 2;  // 6 bytes, kept as read
inline constexpr int kArmament = 8;
inline constexpr int kMemberBody = 9;  // 13 bytes, kept as read
inline constexpr int kVanguardAttack = 22;
inline constexpr int kRearguardAttack = 23;
inline constexpr int kVanguardDefence = 24;
inline constexpr int kRearguardDefence = 25;
inline constexpr int kMemberTail = 26;  // 4 bytes, kept as read
inline constexpr int kSize = 30;
inline constexpr int kNoMember = 0xFFFF;
}  // namespace MemberSlot

namespace FormationSlot {
inline constexpr int kName = 0;
inline constexpr int kNameWidth = 16;
inline constexpr int kVanguard = 16;   // 3 bytes: member number or 0xFF
inline constexpr int kRearguard = 19;  // 3 bytes
inline constexpr int kPositions = 3;
inline constexpr int kOrderMode = 22;
inline constexpr int kFormationTail = 23;  // 4 bytes
inline constexpr int kFormationPad = 27;
inline constexpr int kSize = 28;
static_assert(kFormationPad + 1 == kSize);
}  // namespace FormationSlot

namespace UnitRecord {
inline constexpr int kName = 0;
inline constexpr int kNameWidth = 24;
inline constexpr int kSlotMark = 24;  // only the first byte is tested
inline constexpr int kRecordLead = 28;
inline constexpr int kKind = 31;
inline constexpr int kRecordPad = 32;
inline constexpr int kMembers = 34;
inline constexpr int kMemberCount = 6;
inline constexpr int kFormations = 214;
inline constexpr int kFormationCount = 4;
inline constexpr int kActiveFormation = 326;
inline constexpr int kRecordTail = 327;  // 91 bytes
inline constexpr int kSize = 418;

// Ranges of the record tail that a blank record fills with 0xFF, as the
// game writes it; the rest of a blank record's tail is zero.
struct ByteRange {
  int first;
  int last;
};
inline constexpr ByteRange kBlankTailMarks[] = {{330, 331}, {334, 357}, {368, 379}};

inline constexpr unsigned char kEmptySlot = 0xFF;
inline constexpr unsigned char kTemplateKind = 0x80;
inline constexpr unsigned char kUnitKind = 0x00;
// A corps holds at most this many templates, and as many units.
inline constexpr int kKindLimit = 80;

// The kind byte of a record of the template list or of the unit list.
constexpr unsigned char kindByte(bool isTemplate) { return isTemplate ? kTemplateKind : kUnitKind; }

constexpr int memberOffset(int member) { return kMembers + MemberSlot::kSize * member; }
constexpr int formationOffset(int f) { return kFormations + FormationSlot::kSize * f; }

static_assert(memberOffset(kMemberCount) == kFormations);
static_assert(formationOffset(kFormationCount) == kActiveFormation);
static_assert(kRecordTail + 91 == kSize);
}  // namespace UnitRecord

namespace ForceLayout {
inline constexpr int kSlotCount = 160;
inline constexpr int kFileSize = ForceHeader::kSize + kSlotCount * UnitRecord::kSize;
static_assert(kFileSize == 67190);

constexpr int slotOffset(int slot) { return ForceHeader::kSize + UnitRecord::kSize * slot; }
}  // namespace ForceLayout
