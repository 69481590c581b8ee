/*
 * Holds the layout of two forms as constant tables, one row a control, and hands each table out as
 * a span. Both forms use the same names, kControls and controls(), kept apart by their namespaces.
 * A row carries the control's id and kind, its group, its caption, its rectangle, a name for
 * controls without a caption and, for name boxes, a width. Nothing is computed or created here, so
 * a change to a form's layout is a change to its rows.
 */
#include "ui/DialogControls.h"

#include "corps/ForceLayout.h"

namespace {

using K = DialogControl::Kind;

}  // namespace

namespace UnitInfoForm {

namespace {

// These fill the third column, which ties a control to its group. Each equals the caption of a
// group box, but the group box rows write that caption again as a literal, so a changed caption
// needs changing in both places to keep them equal.
constexpr QStringView kBoarding = u"搭乗";
constexpr QStringView kLoading = u"搭載";
constexpr QStringView kFormation = u"フォーメーション";
constexpr QStringView kOrder = u"命令";

// Numbered controls take consecutive ids: MemberName1 + 0 to + 5 stand at y = 45 + 15 * i, so the
// ids must stay free for the whole run. Labels and group boxes share id 0 and cannot be told apart
// by it. Formation buttons 2 and 4 start one unit below their name boxes but end level: 166 + 14 =
// 165 + 15 = 180. A drop-down list's height runs over the rows below, the first from 45 to 105
// with the next at 60, so it is not the room the closed list takes.
constexpr DialogControl::Row kControls[] = {
    {RecordName, K::NameBox, {}, {}, 5, 5, 100, 15, u"名前", UnitRecord::kNameWidth},
    {MemberName1, K::ReadOnlyBox, {}, {}, 15, 45, 80, 15, u"1番目: 部隊名"},
    {MemberName1 + 1, K::ReadOnlyBox, {}, {}, 15, 60, 80, 15, u"2番目: 部隊名"},
    {MemberName1 + 2, K::ReadOnlyBox, {}, {}, 15, 75, 80, 15, u"3番目: 部隊名"},
    {MemberName1 + 3, K::ReadOnlyBox, {}, {}, 15, 90, 80, 15, u"4番目: 部隊名"},
    {MemberName1 + 4, K::ReadOnlyBox, {}, {}, 15, 105, 80, 15, u"5番目: 部隊名"},
    {MemberName1 + 5, K::ReadOnlyBox, {}, {}, 15, 120, 80, 15, u"6番目: 部隊名"},
    {Armament1, K::ReadOnlyBox, {}, {}, 95, 45, 10, 15, u"1番目: 武装"},
    {Armament1 + 1, K::ReadOnlyBox, {}, {}, 95, 60, 10, 15, u"2番目: 武装"},
    {Armament1 + 2, K::ReadOnlyBox, {}, {}, 95, 75, 10, 15, u"3番目: 武装"},
    {Armament1 + 3, K::ReadOnlyBox, {}, {}, 95, 90, 10, 15, u"4番目: 武装"},
    {Armament1 + 4, K::ReadOnlyBox, {}, {}, 95, 105, 10, 15, u"5番目: 武装"},
    {Armament1 + 5, K::ReadOnlyBox, {}, {}, 95, 120, 10, 15, u"6番目: 武装"},
    {BoardingTotal, K::ReadOnlyBox, kBoarding, {}, 150, 150, 40, 15, u"搭乗"},
    {LoadingTotal, K::ReadOnlyBox, kLoading, {}, 205, 150, 40, 15, u"搭載"},
    {Ok, K::PushButton, {}, u"OK", 145, 205, 50, 15, {}},
    {Cancel, K::PushButton, {}, u"ｷｬﾝｾﾙ", 200, 205, 50, 15, {}},

    {0, K::RightLabel, {}, u"1", 5, 45, 8, 10, {}},
    {0, K::RightLabel, {}, u"2", 5, 60, 8, 10, {}},
    {0, K::RightLabel, {}, u"3", 5, 75, 8, 10, {}},
    {0, K::RightLabel, {}, u"4", 5, 90, 8, 10, {}},
    {0, K::RightLabel, {}, u"5", 5, 105, 8, 10, {}},
    {0, K::RightLabel, {}, u"6", 5, 120, 8, 10, {}},
    {0, K::GroupBox, kBoarding, u"搭乗", 145, 140, 50, 30, {}},
    {0, K::GroupBox, kLoading, u"搭載", 200, 140, 50, 30, {}},
    {0, K::CentredLabel, {}, u"武\n装", 95, 25, 10, 20, {}},

    {VanguardPosition1, K::ReadOnlyBox, kFormation, {}, 105, 150, 10, 15, u"前衛 1"},
    {VanguardPosition1 + 1, K::ReadOnlyBox, kFormation, {}, 115, 150, 10, 15, u"前衛 2"},
    {VanguardPosition1 + 2, K::ReadOnlyBox, kFormation, {}, 125, 150, 10, 15, u"前衛 3"},
    {RearguardPosition1, K::ReadOnlyBox, kFormation, {}, 105, 165, 10, 15, u"後衛 1"},
    {RearguardPosition1 + 1, K::ReadOnlyBox, kFormation, {}, 115, 165, 10, 15, u"後衛 2"},
    {RearguardPosition1 + 2, K::ReadOnlyBox, kFormation, {}, 125, 165, 10, 15, u"後衛 3"},
    {0, K::Label, kFormation, u"前衛", 85, 150, 15, 10, {}},
    {0, K::Label, kFormation, u"後衛", 85, 165, 15, 10, {}},
    {0, K::GroupBox, kFormation, u"フォーメーション", 5, 140, 135, 80, {}},
    {FormationChoice1, K::RadioButton, kFormation, {}, 10, 150, 10, 15, u"フォーメーション 1"},
    {FormationChoice1 + 1, K::RadioButton, kFormation, {}, 10, 166, 10, 14, u"フォーメーション 2"},
    {FormationChoice1 + 2, K::RadioButton, kFormation, {}, 10, 180, 10, 15, u"フォーメーション 3"},
    {FormationChoice1 + 3, K::RadioButton, kFormation, {}, 10, 196, 10, 14, u"フォーメーション 4"},
    {FormationName1,
     K::NameBox,
     kFormation,
     {},
     25,
     150,
     55,
     15,
     u"フォーメーション 1: 名前",
     FormationSlot::kNameWidth},
    {FormationName1 + 1,
     K::NameBox,
     kFormation,
     {},
     25,
     165,
     55,
     15,
     u"フォーメーション 2: 名前",
     FormationSlot::kNameWidth},
    {FormationName1 + 2,
     K::NameBox,
     kFormation,
     {},
     25,
     180,
     55,
     15,
     u"フォーメーション 3: 名前",
     FormationSlot::kNameWidth},
    {FormationName1 + 3,
     K::NameBox,
     kFormation,
     {},
     25,
     195,
     55,
     15,
     u"フォーメーション 4: 名前",
     FormationSlot::kNameWidth},

    // The behaviour lists, a column at a time; the defence columns stand one
    // unit lower in the second row.
    {VanguardAttack1, K::DropDownList, {}, {}, 110, 45, 35, 60, {}},
    {VanguardAttack1 + 1, K::DropDownList, {}, {}, 110, 60, 35, 65, {}},
    {VanguardAttack1 + 2, K::DropDownList, {}, {}, 110, 75, 35, 85, {}},
    {VanguardAttack1 + 3, K::DropDownList, {}, {}, 110, 91, 35, 84, {}},
    {VanguardAttack1 + 4, K::DropDownList, {}, {}, 110, 105, 35, 100, {}},
    {VanguardAttack1 + 5, K::DropDownList, {}, {}, 110, 121, 35, 74, {}},
    {0, K::Label, {}, u"前衛\n攻撃", 110, 25, 20, 20, {}},
    {VanguardDefence1, K::DropDownList, {}, {}, 145, 45, 35, 85, {}},
    {VanguardDefence1 + 1, K::DropDownList, {}, {}, 145, 61, 35, 74, {}},
    {VanguardDefence1 + 2, K::DropDownList, {}, {}, 145, 75, 35, 80, {}},
    {VanguardDefence1 + 3, K::DropDownList, {}, {}, 145, 91, 35, 84, {}},
    {VanguardDefence1 + 4, K::DropDownList, {}, {}, 145, 105, 35, 80, {}},
    {VanguardDefence1 + 5, K::DropDownList, {}, {}, 145, 121, 35, 84, {}},
    {0, K::Label, {}, u"前衛\n防衛", 145, 25, 20, 20, {}},
    {RearguardAttack1, K::DropDownList, {}, {}, 180, 45, 35, 80, {}},
    {RearguardAttack1 + 1, K::DropDownList, {}, {}, 180, 60, 35, 80, {}},
    {RearguardAttack1 + 2, K::DropDownList, {}, {}, 180, 75, 35, 80, {}},
    {RearguardAttack1 + 3, K::DropDownList, {}, {}, 180, 91, 35, 74, {}},
    {RearguardAttack1 + 4, K::DropDownList, {}, {}, 180, 105, 35, 80, {}},
    {RearguardAttack1 + 5, K::DropDownList, {}, {}, 180, 121, 35, 64, {}},
    {0, K::Label, {}, u"後衛\n攻撃", 180, 25, 20, 20, {}},
    {RearguardDefence1, K::DropDownList, {}, {}, 215, 45, 35, 90, {}},
    {RearguardDefence1 + 1, K::DropDownList, {}, {}, 215, 61, 35, 69, {}},
    {RearguardDefence1 + 2, K::DropDownList, {}, {}, 215, 75, 35, 70, {}},
    {RearguardDefence1 + 3, K::DropDownList, {}, {}, 215, 91, 35, 74, {}},
    {RearguardDefence1 + 4, K::DropDownList, {}, {}, 215, 105, 35, 90, {}},
    {RearguardDefence1 + 5, K::DropDownList, {}, {}, 215, 121, 35, 74, {}},
    {0, K::Label, {}, u"後衛\n防衛", 215, 25, 20, 20, {}},

    {0, K::GroupBox, kOrder, u"命令", 85, 180, 50, 35, {}},
    {OrderManual, K::RadioButton, kOrder, u"ﾏﾆｭｱﾙ", 90, 190, 35, 10, {}},
    {OrderAuto, K::RadioButton, kOrder, u"ｵｰﾄ", 90, 200, 29, 10, {}},
};

}  // namespace

// The span takes its length from the array, so an added row needs no count changed. The table and
// the literals its views point to have static storage, so a caller may keep the span.
std::span<const DialogControl::Row> controls() { return kControls; }

}  // namespace UnitInfoForm

namespace SettingsForm {

namespace {

// The import type box lies inside the import options box, and a control names the innermost one:
// the three radio buttons give kImportType, the check box below them kImportOptions. A group box
// row names itself, so only the rectangles show that one box holds the other.
constexpr QStringView kImportOptions = u"インポートオプション";
constexpr QStringView kImportType = u"インポートタイプ";
constexpr QStringView kBackupOptions = u"バックアップオプション";

// Every rectangle counts from the form's origin, not from the group box around it: a radio button
// at x 15 stands 5 units inside the type box at x 10. Vertically the type box ends at 15 + 55 =
// 70, the check box runs from 75 to 85, and the options box ends at 90. Were the type box enlarged
// to hold the check box, it would become the smallest frame around it, at odds with the group that
// row names.
constexpr DialogControl::Row kControls[] = {
    {0, K::GroupBox, kImportOptions, u"インポートオプション", 5, 5, 170, 85, {}},
    {0, K::GroupBox, kImportType, u"インポートタイプ", 10, 15, 115, 55, {}},
    {ImportBoth, K::RadioButton, kImportType, u"ひな型と部隊をインポート", 15, 25, 100, 10, {}},
    {ImportTemplates, K::RadioButton, kImportType, u"ひな型をインポート", 15, 40, 100, 10, {}},
    {ImportUnits, K::RadioButton, kImportType, u"部隊をインポート", 15, 55, 100, 10, {}},
    {StopUnlessAllFit,
     K::CheckBox,
     kImportOptions,
     u"全て追加できないときは処理を中止する",
     10,
     75,
     155,
     10,
     {}},
    {0, K::GroupBox, kBackupOptions, u"バックアップオプション", 5, 95, 170, 25, {}},
    {MakeBackup,
     K::CheckBox,
     kBackupOptions,
     u"バックアップファイルを作成する",
     10,
     105,
     150,
     10,
     {}},
    {Ok, K::PushButton, {}, u"OK", 70, 125, 50, 15, {}},
    {Cancel, K::PushButton, {}, u"ｷｬﾝｾﾙ", 125, 125, 50, 15, {}},
};

}  // namespace

// Inside this namespace kControls means the settings table, not the one of UnitInfoForm; its span
// stays valid in the same way.
std::span<const DialogControl::Row> controls() { return kControls; }

}  // namespace SettingsForm
