#pragma once

#include <QStringView>
#include <span>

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

namespace DialogControl {

enum class Kind {
  GroupBox,
  Label,         // left-aligned
  RightLabel,    // right-aligned
  CentredLabel,  // centred across
  NameBox,
  ReadOnlyBox,
  DropDownList,
  RadioButton,
  CheckBox,
  PushButton,
};

// One control of a dialog, as Form::ControlRow is one of the form: its id
// (0 for a group box or a label), its kind, the title of the group box that
// frames it, the text it shows, its rectangle in dialog units (a drop-down
// list's height includes its opened list) and what a screen reader calls
// it, empty where that is the text it shows or is told at run time. A name
// box takes at most `maxBytes` bytes.
struct Row {
  int id;
  Kind kind;
  QStringView group;
  QStringView label;
  int x, y, width, height;
  QStringView accessibleName;
  int maxBytes = 0;
};

}  // namespace DialogControl

namespace UnitInfoForm {
// Every control, in the template's order, which is also the tab order.
std::span<const DialogControl::Row> controls();
}  // namespace UnitInfoForm

namespace SettingsForm {
// Every control, in the template's order, which is also the tab order.
std::span<const DialogControl::Row> controls();
}  // namespace SettingsForm
