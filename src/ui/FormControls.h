#pragma once

#include <QStringView>
#include <span>

// The editor form's controls by their template id. The ids are the
// template's own; other code and the tests name a control only through them.
namespace Form {
enum Control : int {
  None = 0,  // a group box or a label, which has no id
  ForceName = 1000,
  ProductionType = 1001,
  CountAir = 1002,
  CountHeli = 1003,
  CountLand = 1004,
  CountSea = 1005,
  CountUndersea = 1006,
  CountTotal = 1007,
  Templates = 1008,
  TemplateToUnits = 1009,
  TemplateDuplicate = 1010,
  TemplateDelete = 1011,
  TemplateDeleteAll = 1012,
  Units = 1013,
  UnitToTemplates = 1014,
  UnitDuplicate = 1015,
  UnitDelete = 1016,
  UnitDeleteAll = 1017,
  TemplateName = 1018,
  TemplateRename = 1019,
  TemplateBoarding = 1020,
  TemplatePrice = 1021,
  UnitName = 1022,
  UnitRename = 1023,
  UnitBoarding = 1024,
  UnitPrice = 1025,
  Imports = 1026,
  ImportToTemplates = 1027,
  ImportToUnits = 1028,
  ImportAllToTemplates = 1046,
  ImportAllToUnits = 1047,
};

enum class Kind { GroupBox, Label, MiddleLabel, NameBox, ReadOnlyBox, ListBox, PushButton };

// One control of the form. The rectangle is in dialog units. `label` is the
// text the control shows (a group box's title, a label's or a button's
// text); `accessibleName` is what a screen reader calls it, empty where that
// is the text it shows.
struct ControlRow {
  Control id;
  Kind kind;
  QStringView group;
  QStringView label;
  int x, y, width, height;
  QStringView accessibleName;
};

// Every control, in the template's order, which is also the tab order;
// each group box comes before the controls it frames, each label before the
// box it names.
std::span<const ControlRow> controls();
}  // namespace Form
