/*
 * Keeps the form's layout as data: one constant table with a row per control, handed out as a span
 * by controls(). The view walks the table from top to bottom to create the widgets, and once more
 * to collect the spoken names. The place of a row therefore has an effect of its own: it decides
 * when the widget is created, and it ties a label to the row directly after it.
 */
#include "ui/FormControls.h"

namespace Form {

namespace {

using K = Kind;

// A title is written once and used in two fields: the group box's row has it as group and as
// label, and the rows that belong to the box repeat it as their group.
constexpr QStringView kCorps = u"軍団情報";
constexpr QStringView kTemplates = u"ひな型";
constexpr QStringView kUnits = u"部隊";
constexpr QStringView kTemplatePane = u"ひな型情報";
constexpr QStringView kUnitPane = u"部隊情報";
constexpr QStringView kImport = u"インポート";

// Rectangles count from the form's corner, not from the group box. The first box spans x 5 to 415
// and y 5 to 55; the corps name box at 50, 15 is 105 wide and 15 high, so it ends at 155, 30 and
// lies inside. Name boxes, read-only boxes and lists have an empty label and a spoken name, while
// buttons have only the label.
constexpr ControlRow kControls[] = {
    {None, K::GroupBox, kCorps, kCorps, 5, 5, 410, 50, {}},
    {None, K::Label, kCorps, u"軍団名", 10, 20, 35, 10, {}},
    {ForceName, K::NameBox, kCorps, {}, 50, 15, 105, 15, u"軍団名"},
    {None, K::Label, kCorps, u"生産タイプ", 10, 40, 35, 10, {}},
    {ProductionType, K::ReadOnlyBox, kCorps, {}, 50, 35, 105, 15, u"生産タイプ"},
    {None, K::Label, kCorps, u"航空", 160, 20, 20, 10, {}},
    {CountAir, K::ReadOnlyBox, kCorps, {}, 180, 15, 30, 15, u"航空"},
    {None, K::Label, kCorps, u"ヘリ", 215, 20, 20, 10, {}},
    {CountHeli, K::ReadOnlyBox, kCorps, {}, 235, 15, 30, 15, u"ヘリ"},
    {None, K::Label, kCorps, u"陸上", 270, 20, 20, 10, {}},
    {CountLand, K::ReadOnlyBox, kCorps, {}, 290, 15, 30, 15, u"陸上"},
    {None, K::Label, kCorps, u"海上", 160, 40, 20, 10, {}},
    {CountSea, K::ReadOnlyBox, kCorps, {}, 180, 35, 30, 15, u"海上"},
    {None, K::Label, kCorps, u"海中", 215, 40, 20, 10, {}},
    {CountUndersea, K::ReadOnlyBox, kCorps, {}, 235, 35, 30, 15, u"海中"},
    {None, K::Label, kCorps, u"合計", 270, 40, 20, 10, {}},
    {CountTotal, K::ReadOnlyBox, kCorps, {}, 290, 35, 30, 15, u"合計"},

    {None, K::GroupBox, kTemplates, kTemplates, 5, 60, 115, 230, {}},
    {Templates, K::ListBox, kTemplates, {}, 10, 70, 105, 175, u"ひな型"},
    {TemplateToUnits, K::PushButton, kTemplates, u"部隊へ追加", 10, 250, 50, 15, {}},
    {TemplateDuplicate, K::PushButton, kTemplates, u"複製", 65, 250, 50, 15, {}},
    {TemplateDelete, K::PushButton, kTemplates, u"削除", 10, 270, 50, 15, {}},
    {TemplateDeleteAll, K::PushButton, kTemplates, u"全て削除", 65, 270, 50, 15, {}},

    {None, K::GroupBox, kUnits, kUnits, 125, 60, 115, 230, {}},
    {Units, K::ListBox, kUnits, {}, 130, 70, 105, 175, u"部隊"},
    {UnitToTemplates, K::PushButton, kUnits, u"ひな型へ追加", 130, 250, 50, 15, {}},
    {UnitDuplicate, K::PushButton, kUnits, u"複製", 185, 250, 50, 15, {}},
    {UnitDelete, K::PushButton, kUnits, u"削除", 130, 270, 50, 15, {}},
    {UnitDeleteAll, K::PushButton, kUnits, u"全て削除", 185, 270, 50, 15, {}},

    {None, K::GroupBox, kTemplatePane, kTemplatePane, 245, 60, 170, 50, {}},
    {TemplateName, K::NameBox, kTemplatePane, {}, 250, 70, 105, 15, u"ひな型情報: 名前"},
    {TemplateRename, K::PushButton, kTemplatePane, u"変更", 360, 70, 50, 15, {}},
    {None, K::MiddleLabel, kTemplatePane, u"搭乗容量", 345, 90, 30, 10, {}},
    {TemplateBoarding, K::ReadOnlyBox, kTemplatePane, {}, 375, 90, 35, 15, u"ひな型情報: 搭乗容量"},
    {None, K::MiddleLabel, kTemplatePane, u"配置価格", 250, 90, 30, 10, {}},
    {TemplatePrice, K::ReadOnlyBox, kTemplatePane, {}, 280, 90, 60, 15, u"ひな型情報: 配置価格"},

    {None, K::GroupBox, kUnitPane, kUnitPane, 245, 115, 170, 50, {}},
    {UnitName, K::NameBox, kUnitPane, {}, 250, 125, 105, 15, u"部隊情報: 名前"},
    {UnitRename, K::PushButton, kUnitPane, u"変更", 360, 125, 50, 15, {}},
    {None, K::MiddleLabel, kUnitPane, u"搭乗容量", 345, 145, 30, 10, {}},
    {UnitBoarding, K::ReadOnlyBox, kUnitPane, {}, 375, 145, 35, 15, u"部隊情報: 搭乗容量"},
    {None, K::MiddleLabel, kUnitPane, u"配置価格", 250, 145, 30, 10, {}},
    {UnitPrice, K::ReadOnlyBox, kUnitPane, {}, 280, 145, 60, 15, u"部隊情報: 配置価格"},

    {None, K::GroupBox, kImport, kImport, 245, 170, 170, 120, {}},
    {Imports, K::ListBox, kImport, {}, 250, 180, 105, 105, u"インポート"},
    {ImportToTemplates, K::PushButton, kImport, u"ひな型へ追加", 360, 180, 50, 15, {}},
    {ImportToUnits, K::PushButton, kImport, u"部隊へ追加", 360, 200, 50, 15, {}},
    {ImportAllToTemplates, K::PushButton, kImport, u"全てひな型へ", 360, 250, 50, 15, {}},
    {ImportAllToUnits, K::PushButton, kImport, u"全て部隊へ", 360, 270, 50, 15, {}},
};

}  // namespace

// The span points into the constant table, which lasts as long as the program, so a caller may
// keep it and the string views in its rows.
std::span<const ControlRow> controls() { return kControls; }

}  // namespace Form
