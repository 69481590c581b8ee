#pragma once

#include <QList>

#include "cli/JsonText.h"
#include "corps/ForceLayout.h"

// Every field of the corps file by its name, as the JSON form and the diff
// show them. Offsets come from the layout; a field's width runs to the next.
namespace CorpsFields {

enum class Kind {
  Hex,      // bytes the program does not interpret, as hex
  Number,   // an unsigned little-endian integer of 1 or 2 bytes
  Numbers,  // one unsigned byte per entry
  Text,     // a Shift-JIS text field
  Members,  // the six member blocks
  Formations,
};

struct Field {
  const char* name;
  int offset;
  int width;
  Kind kind;
};

inline const QList<Field>& header() {
  using namespace ForceHeader;
  static const QList<Field> fields = {
      {"headerLead", kHeaderLead, kForceName - kHeaderLead, Kind::Hex},
      {"forceName", kForceName, kForceNameWidth, Kind::Text},
      {"headerBody", kHeaderBody, kProductionKind - kHeaderBody, Kind::Hex},
      {"productionKind", kProductionKind, 1, Kind::Number},
      {"headerTail", kHeaderTail, kSize - kHeaderTail, Kind::Hex},
  };
  return fields;
}

inline const QList<Field>& record() {
  using namespace UnitRecord;
  static const QList<Field> fields = {
      {"name", kName, kNameWidth, Kind::Text},
      {"slotMark", kSlotMark, kRecordLead - kSlotMark, Kind::Hex},
      {"recordLead", kRecordLead, kKind - kRecordLead, Kind::Hex},
      {"kind", kKind, 1, Kind::Number},
      {"recordPad", kRecordPad, kMembers - kRecordPad, Kind::Hex},
      {"members", kMembers, kFormations - kMembers, Kind::Members},
      {"formations", kFormations, kActiveFormation - kFormations, Kind::Formations},
      {"activeFormation", kActiveFormation, 1, Kind::Number},
      {"recordTail", kRecordTail, kSize - kRecordTail, Kind::Hex},
  };
  return fields;
}

inline const QList<Field>& member() {
  using namespace MemberSlot;
  static const QList<Field> fields = {
      {"unitIndex", kUnitIndex, kMemberLead - kUnitIndex, Kind::Number},
      {"memberLead", kMemberLead, kArmament - kMemberLead, Kind::Hex},
      {"armament", kArmament, 1, Kind::Number},
      {"memberBody", kMemberBody, kVanguardAttack - kMemberBody, Kind::Hex},
      {"vanguardAttack", kVanguardAttack, 1, Kind::Number},
      {"rearguardAttack", kRearguardAttack, 1, Kind::Number},
      {"vanguardDefence", kVanguardDefence, 1, Kind::Number},
      {"rearguardDefence", kRearguardDefence, 1, Kind::Number},
      {"memberTail", kMemberTail, kSize - kMemberTail, Kind::Hex},
  };
  return fields;
}

inline const QList<Field>& formation() {
  using namespace FormationSlot;
  static const QList<Field> fields = {
      {"name", kName, kNameWidth, Kind::Text},
      {"vanguard", kVanguard, kPositions, Kind::Numbers},
      {"rearguard", kRearguard, kPositions, Kind::Numbers},
      {"orderMode", kOrderMode, 1, Kind::Number},
      {"formationTail", kFormationTail, kFormationPad - kFormationTail, Kind::Hex},
      {"formationPad", kFormationPad, kSize - kFormationPad, Kind::Hex},
  };
  return fields;
}

// A field of `bytes` as the JSON form writes it: hex as a string, numbers
// as numbers, a text as {"text", "raw"}, blocks as arrays of objects.
JsonText toJson(QByteArrayView bytes, const Field& field);

}  // namespace CorpsFields
