#include "unitinfo/BuildUnitInfo.h"

namespace {

QString titleOf(RecordSource source) {
  switch (source) {
    case RecordSource::Templates:
      return QStringLiteral("ひな型情報");
    case RecordSource::Units:
      return QStringLiteral("部隊情報");
    case RecordSource::Imports:
      break;
  }
  return QStringLiteral("インポート部隊情報");
}

}  // namespace

std::optional<UnitInfoData> BuildUnitInfo(const ForceEditor& editor, RecordSource source,
                                          int slot) {
  const UnitCatalog& catalog = editor.gameData().catalog;
  if (!catalog.isLoaded()) return std::nullopt;
  // The lists give only slots 0..159; anything else has no record to read.
  if (slot < 0 || slot >= ForceLayout::kSlotCount) return std::nullopt;

  const RecordView record = editor.image(source).record(slot);
  UnitInfoData info;
  info.title = titleOf(source);
  info.recordName = record.name();
  for (int k = 0; k < UnitRecord::kMemberCount; ++k) {
    MemberRow& row = info.members[k];
    if (record.hasMember(k)) {
      row.name = catalog.CatalogName(record.unitIndex(k));  // empty from 2000 up
      row.armament = record.memberByte(k, MemberSlot::kArmament) + 1;
    }
    // The actions are shown as stored, also in a row without a member.
    row.vanguardAttack = record.memberByte(k, MemberSlot::kVanguardAttack);
    row.rearguardAttack = record.memberByte(k, MemberSlot::kRearguardAttack);
    row.vanguardDefence = record.memberByte(k, MemberSlot::kVanguardDefence);
    row.rearguardDefence = record.memberByte(k, MemberSlot::kRearguardDefence);
  }
  info.boardingTotal = QString::number(editor.RecordBoardingCapacity(source, slot));
  info.loadingTotal = QString::number(editor.RecordLoadingCapacity(source, slot));
  for (int f = 0; f < UnitRecord::kFormationCount; ++f)
    info.formationNames[f] = record.formationName(f);
  // Kept as stored, also outside 0..3; the dialog then checks no choice.
  info.selectedFormation = record.activeFormation();
  info.recordCopy = record.bytes().toByteArray();
  return info;
}
