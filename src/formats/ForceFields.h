#pragma once

#include <QList>

#include "corps/ForceLayout.h"
#include "formats/JsonValue.h"

// Every field of the corps file by its name, as the JSON form and the diff
// show them. Offsets come from the layout; a field's width runs to the next.
namespace ForceFields {

// How a field is written out.
enum class Form {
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
  Form form;
};

inline const QList<Field>& header() {
  using namespace ForceHeader;
  static const QList<Field> fields = {
      {"headerLead", kHeaderLead, kForceName - kHeaderLead, Form::Hex},
      {"forceName", kForceName, kForceNameWidth, Form::Text},
      {"headerBody", kHeaderBody, kProductionKind - kHeaderBody, Form::Hex},
      {"productionKind", kProductionKind, 1, Form::Number},
      {"headerTail", kHeaderTail, kSize - kHeaderTail, Form::Hex},
  };
  return fields;
}

inline const QList<Field>& record() {
  using namespace UnitRecord;
  static const QList<Field> fields = {
      {"name", kName, kNameWidth, Form::Text},
      {"slotMark", kSlotMark, kRecordLead - kSlotMark, Form::Hex},
      {"recordLead", kRecordLead, kKind - kRecordLead, Form::Hex},
      {"kind", kKind, 1, Form::Number},
      {"recordPad", kRecordPad, kMembers - kRecordPad, Form::Hex},
      {"members", kMembers, kFormations - kMembers, Form::Members},
      {"formations", kFormations, kActiveFormation - kFormations, Form::Formations},
      {"activeFormation", kActiveFormation, 1, Form::Number},
      {"recordTail", kRecordTail, kSize - kRecordTail, Form::Hex},
  };
  return fields;
}

inline const QList<Field>& member() {
  using namespace MemberSlot;
  static const QList<Field> fields = {
      {"unitIndex", kUnitIndex, kMemberLead - kUnitIndex, Form::Number},
      {"memberLead", kMemberLead, kArmament - kMemberLead, Form::Hex},
      {"armament", kArmament, 1, Form::Number},
      {"memberBody", kMemberBody, kVanguardAttack - kMemberBody, Form::Hex},
      {"vanguardAttack", kVanguardAttack, 1, Form::Number},
      {"rearguardAttack", kRearguardAttack, 1, Form::Number},
      {"vanguardDefence", kVanguardDefence, 1, Form::Number},
      {"rearguardDefence", kRearguardDefence, 1, Form::Number},
      {"memberTail", kMemberTail, kSize - kMemberTail, Form::Hex},
  };
  return fields;
}

inline const QList<Field>& formation() {
  using namespace FormationSlot;
  static const QList<Field> fields = {
      {"name", kName, kNameWidth, Form::Text},
      {"vanguard", kVanguard, kPositions, Form::Numbers},
      {"rearguard", kRearguard, kPositions, Form::Numbers},
      {"orderMode", kOrderMode, 1, Form::Number},
      {"formationTail", kFormationTail, kFormationPad - kFormationTail, Form::Hex},
      {"formationPad", kFormationPad, kSize - kFormationPad, Form::Hex},
  };
  return fields;
}

// A field of `bytes` as the JSON form writes it: hex as a string, numbers
// as numbers, a text as {"text", "raw"}, blocks as arrays of objects.
JsonValue toJson(QByteArrayView bytes, const Field& field);

}  // namespace ForceFields
