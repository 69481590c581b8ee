#pragma once

// The controls of the dialogs by their template id. A control that
// repeats down a column is named by its first id; the others follow it.
namespace UnitInfoForm {
enum Control : int {
  Ok = 1,
  Cancel = 2,
  MemberName1 = 1028,  // six, one per member row
  RecordName = 1034,
  BoardingTotal = 1037,
  LoadingTotal = 1038,
  Armament1 = 1048,           // six, one per member row
  VanguardPosition1 = 1054,   // three
  RearguardPosition1 = 1057,  // three
  FormationChoice1 = 1060,    // four
  FormationName1 = 1064,      // four
  VanguardAttack1 = 1069,     // six, one per member row
  VanguardDefence1 = 1075,    // six
  RearguardAttack1 = 1081,    // six
  RearguardDefence1 = 1087,   // six
  OrderManual = 1093,
  OrderAuto = 1094,
};
}  // namespace UnitInfoForm

namespace SettingsForm {
enum Control : int {
  Ok = 1,
  Cancel = 2,
  ImportBoth = 1039,  // the three import kinds follow in their stored order
  ImportTemplates = 1040,
  ImportUnits = 1041,
  StopUnlessAllFit = 1043,
  MakeBackup = 1045,
};
}  // namespace SettingsForm

namespace ForceFileForm {
enum Control : int {
  Preview = 1095,  // the corps name of the selected file, below Qt's own controls
};
}  // namespace ForceFileForm
