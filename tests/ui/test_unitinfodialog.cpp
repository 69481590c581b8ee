/*
 * Checks a dialog that shows one unit record: its layout, texts, formation switching, keyboard
 * order, accessibility and stored window position. A test edits the bytes of a record, Bench puts
 * them into a force file and loads it through the editor, BuildUnitInfo() turns the slot into
 * UnitInfoData, and CUnitInfoDialog is built from that and a settings store. The test then looks
 * controls up by their UnitInfoForm id and compares what they show, what their accessible
 * interface tells, or what was written to the settings. The helpers at the top fix the meaning of
 * the bytes: a position n is shown as n + 1 and 0xFF as 0. The Bench has to outlive its dialog,
 * because the dialog writes its position into the Bench's settings as it closes or is destroyed.
 */
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "Controls.h"
#include "SampleData.h"
#include "io/ByteOrder.h"
#include "settings/Settings.h"
#include "support/EditorHarness.h"
#include "support/FarPositions.h"
#include "ui/AccessibleInterfaces.h"
#include "ui/Announcement.h"
#include "ui/DialogUnits.h"
#include "ui/ShiftJisLineEdit.h"
#include "ui/UnitInfoDialog.h"
#include "unitinfo/BuildUnitInfo.h"

using Fixtures::sjis;

namespace {

// A control's rectangle in the dialog, also when a group box holds it.
QRect inDialog(const QWidget& dialog, const QWidget* widget) {
  // geometry() would be relative to the direct parent, so a control in a group box would come out
  // offset by the box's own position. mapTo() needs the dialog to be an ancestor of the widget.
  return QRect(widget->mapTo(&dialog, QPoint(0, 0)), widget->size());
}

// Bench::info() both stores the record and looks it up here, so the two uses have to stay the same
// number.
constexpr int kSlot = 7;

// Byte edits on a record, by field.
void setActions(QByteArray& record, int member, std::uint8_t vanguardAttack,
                std::uint8_t rearguardAttack, std::uint8_t vanguardDefence,
                std::uint8_t rearguardDefence) {
  // Both attack bytes come before both defence bytes, while the dialog's columns run vanguard
  // attack, vanguard defence, rearguard attack, rearguard defence. All four parameters have one
  // type, so swapped arguments compile without a word. The member counts from 0: member 3 is the
  // row labelled 4.
  const int m = UnitRecord::memberOffset(member);
  ByteOrder::writeU8(record, m + MemberSlot::kVanguardAttack, vanguardAttack);
  ByteOrder::writeU8(record, m + MemberSlot::kRearguardAttack, rearguardAttack);
  ByteOrder::writeU8(record, m + MemberSlot::kVanguardDefence, vanguardDefence);
  ByteOrder::writeU8(record, m + MemberSlot::kRearguardDefence, rearguardDefence);
}

// Takes the positions as stored, counted from 0, with 0xFF for an unused place: {5, 0xFF, 0xFF,
// 0xFF, 0xFF, 0} is shown as 6 0 0 / 0 0 1. The order mode is written unchecked, so that a test
// can store a value that is neither manual (0) nor auto (1).
void setFormation(QByteArray& record, int f, const QByteArray& name,
                  const std::array<std::uint8_t, 6>& positions, std::uint8_t orderMode) {
  const int b = UnitRecord::formationOffset(f);
  ByteOrder::writeText(record, b + FormationSlot::kName, FormationSlot::kNameWidth, name);
  // Writes six bytes in a row from the first vanguard place, so entries 3 to 5 reach the rearguard
  // only because its places follow directly in the record.
  for (int i = 0; i < 6; ++i)
    ByteOrder::writeU8(record, b + FormationSlot::kVanguard + i, positions[i]);
  ByteOrder::writeU8(record, b + FormationSlot::kOrderMode, orderMode);
}

// No range check, on purpose for the callers: they also pass 4, 9 and 0xFF to see how the dialog
// opens on a formation that does not exist.
void setActiveFormation(QByteArray& record, std::uint8_t f) {
  ByteOrder::writeU8(record, UnitRecord::kActiveFormation, f);
}

// Four formations that differ in every shown value: order modes manual, auto,
// unknown (7), auto.
QByteArray formationRecord() {
  // One member only, so rows 2 to 6 are empty; the accessible name tests count on a tank in row 1
  // and empty rows below it. The active formation is not set here, and tests that leave it alone
  // expect the dialog to open on Alpha.
  QByteArray r = Fixtures::unitRecord("F", {{SampleData::Unit::kTank}});
  setFormation(r, 0, "Alpha", {0, 1, 2, 3, 4, 5}, 0);
  setFormation(r, 1, "Bravo", {5, 0xFF, 0xFF, 0xFF, 0xFF, 0}, 1);
  // The order mode 7 matches neither order choice. Tests use this formation to tell "nothing
  // checked on opening" from "the earlier choice stays after a switch".
  setFormation(r, 2, "Charlie", {0, 1, 2, 0xFF, 5, 3}, 7);
  setFormation(r, 3, "Delta", {0xFF, 0xFF, 0xFF, 1, 1, 1}, 1);
  return r;
}

// The positions each formation of formationRecord() shows.
const QStringList kShownPositions[4] = {
    {"1", "2", "3", "4", "5", "6"},
    {"6", "0", "0", "0", "0", "1"},
    {"1", "2", "3", "0", "6", "4"},
    {"0", "0", "0", "2", "2", "2"},
};

// An editor with the sample catalogue that builds the information of one
// record put into a corps file (or the import file) at kSlot.
struct Bench {
  // Owns the editor and the settings store that the dialog writes to. Tests declare the Bench
  // before the dialog, so it is destroyed after it and the writes made during the dialog's
  // destruction still have a target.
  EditorHarness harness;
  // Units and templates are both looked up in the loaded corps file; only an import goes through
  // readImport(). The data is returned by value, so one result can serve several dialogs.
  UnitInfoData info(const QByteArray& record, RecordSource source = RecordSource::Units) {
    const ForceFile image = Fixtures::force({{kSlot, record}});
    // An import needs an open corps file, which then holds nothing at kSlot.
    const bool read = source == RecordSource::Imports
                          ? harness.load(Fixtures::force({})) && harness.readImport(image)
                          : harness.load(image);
    // QVERIFY returns from its function without a value and so cannot be used in one that returns
    // data. qFatal() ends the whole run, so no test goes on with a fixture that was not read.
    if (!read) qFatal("the fixture could not be read");
    return BuildUnitInfo(harness.editor, source, kSlot).value();
  }
};

// Gives the six boxes in the order of kShownPositions, vanguard first. The loop counts on
// consecutive ids, with the rearguard's three straight after the vanguard's; any other numbering
// would change the length or order of the list and fail the comparisons.
QStringList positionsShown(const QWidget& dialog) {
  QStringList texts;
  for (int id = UnitInfoForm::VanguardPosition1; id <= UnitInfoForm::RearguardPosition1 + 2; ++id)
    texts << control<QLineEdit>(dialog, id)->text();
  return texts;
}

// Returns the state of all four choices instead of the number of the checked one, so that none
// checked and two checked also show up as differences.
QList<bool> formationChoices(const QWidget& dialog) {
  QList<bool> checked;
  for (int id = UnitInfoForm::FormationChoice1; id <= UnitInfoForm::FormationChoice1 + 3; ++id)
    checked << control<QRadioButton>(dialog, id)->isChecked();
  return checked;
}

// The expected value for formationChoices(): oneChoice(2) is {false, false, true, false}. A number
// outside 0 to 3, such as the -1 the tests pass, gives four times false, which stands for no
// formation checked.
QList<bool> oneChoice(int f) {
  QList<bool> checked(4, false);
  if (f >= 0 && f < 4) checked[f] = true;
  return checked;
}

// Compared as a whole list, since the order counts as much as the texts: a stored action byte is
// the index of its item.
QStringList itemsOf(const QComboBox* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
  return items;
}

// The place in each list is the stored byte. The same word can therefore have two values: 回避 is 2
// for an attack but 1 for a defence.
const QStringList kAttackTexts = {QStringLiteral("攻撃"), QStringLiteral("要撃"),
                                  QStringLiteral("回避")};
const QStringList kDefenceTexts = {QStringLiteral("迎撃"), QStringLiteral("回避")};

}  // namespace

// Qt Test runs a slot once for each row that the slot of the same name with _data supplies. Each
// run builds its own Bench and dialog, so no settings or checked choices pass from one row to the
// next.
class TestUnitInfoDialog : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before the other slots, so the interfaces are installed before a test queries one.
  // Qt keeps the interface it has made for a widget, so a later installation would not change
  // those already handed out.
  void initTestCase() { installAccessibleInterfaces(); }
  void controlsStandAtTheirRectangles_data();
  void controlsStandAtTheirRectangles();
  void labelsAndGroupBoxes_data();
  void labelsAndGroupBoxes();
  void groupBoxesHoldWhatTheyFrame_data();
  void groupBoxesHoldWhatTheyFrame();
  void controlsHaveAccessibleNames();
  void dropDownListsReadByRowAndColumn();
  void formationChoicesTellTheirName();
  void orderGroupIsNotNamedByTheFormationGroup();
  void accessibleActionSwitchesFormation_data();
  void accessibleActionSwitchesFormation();
  void choiceDescriptions_data();
  void choiceDescriptions();
  void windowDescriptionTellsTotalsAndPositions();
  void formationChangeTellsItsPositions();
  void noticesGoToTheWindowBelow();
  void tabReachesTheCheckedChoice_data();
  void tabReachesTheCheckedChoice();
  void boxesShowTheStartOfTheirText();
  void tabOrderFollowsTheTemplate();
  void titleBySource_data();
  void titleBySource();
  void blankRecordShowsNothingChosen();
  void membersAndTotals();
  void actionBytesSelectTheirItem_data();
  void actionBytesSelectTheirItem();
  void fullWidthNamesShowWhole();
  void openingShowsTheSelectedFormation_data();
  void openingShowsTheSelectedFormation();
  void switchingFormationPutsStoredNamesBack();
  void orderModeOutsideItsValuesKeepsTheChoice_data();
  void orderModeOutsideItsValuesKeepsTheChoice();
  void firstOpeningIsCentredOverTheParent();
  void positionPersistsAcrossOpenings_data();
  void positionPersistsAcrossOpenings();
  void everyWayOfClosingStoresThePosition_data();
  void everyWayOfClosingStoresThePosition();
  void edgesBeyond32BitsAreNotStored_data();
  void edgesBeyond32BitsAreNotStored();
  void destroyedWhileOpenStoresThePosition();
};

// One row for each control that has an id checked here. Rectangles stay in dialog units and become
// pixels only in the test, as the ratio depends on the font in use.
void TestUnitInfoDialog::controlsStandAtTheirRectangles_data() {
  QTest::addColumn<int>("id");
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QRect>("rect");  // dialog units
  QTest::addColumn<bool>("readOnly");

  // The row is named by the id, which is what a failure prints. Read-only is false unless given,
  // so the rows for editable boxes also demand that they accept typing.
  const auto row = [](int id, const char* kind, QRect rect, bool readOnly = false) {
    QTest::addRow("%d", id) << id << QString::fromLatin1(kind) << rect << readOnly;
  };
  row(UnitInfoForm::RecordName, "ShiftJisLineEdit", {5, 5, 100, 15});
  // Rows of members are 15 units apart, so the sixth (i = 5) is at y = 45 + 75 = 120. The name box
  // ends at x = 15 + 80 = 95, exactly where the armament box starts.
  for (int i = 0; i < 6; ++i) {
    row(UnitInfoForm::MemberName1 + i, "QLineEdit", {15, 45 + 15 * i, 80, 15}, true);
    row(UnitInfoForm::Armament1 + i, "QLineEdit", {95, 45 + 15 * i, 10, 15}, true);
  }
  row(UnitInfoForm::BoardingTotal, "QLineEdit", {150, 150, 40, 15}, true);
  row(UnitInfoForm::LoadingTotal, "QLineEdit", {205, 150, 40, 15}, true);
  row(1, "QPushButton", {145, 205, 50, 15});
  row(2, "QPushButton", {200, 205, 50, 15});
  row(UnitInfoForm::VanguardPosition1, "QLineEdit", {105, 150, 10, 15}, true);
  row(UnitInfoForm::VanguardPosition1 + 1, "QLineEdit", {115, 150, 10, 15}, true);
  row(UnitInfoForm::VanguardPosition1 + 2, "QLineEdit", {125, 150, 10, 15}, true);
  row(UnitInfoForm::RearguardPosition1, "QLineEdit", {105, 165, 10, 15}, true);
  row(UnitInfoForm::RearguardPosition1 + 1, "QLineEdit", {115, 165, 10, 15}, true);
  row(UnitInfoForm::RearguardPosition1 + 2, "QLineEdit", {125, 165, 10, 15}, true);
  // The choices are not evenly spaced (150, 166, 180, 196, with heights 15 and 14 in turn), so
  // they are listed one by one, while the name boxes beside them keep an even step of 15.
  row(UnitInfoForm::FormationChoice1, "QRadioButton", {10, 150, 10, 15});
  row(UnitInfoForm::FormationChoice1 + 1, "QRadioButton", {10, 166, 10, 14});
  row(UnitInfoForm::FormationChoice1 + 2, "QRadioButton", {10, 180, 10, 15});
  row(UnitInfoForm::FormationChoice1 + 3, "QRadioButton", {10, 196, 10, 14});
  for (int f = 0; f < 4; ++f)
    row(UnitInfoForm::FormationName1 + f, "ShiftJisLineEdit", {25, 150 + 15 * f, 55, 15});
  // Drop-down lists: the height is the style's, so only x, y and width count.
  const int attackY[6] = {45, 60, 75, 91, 105, 121};
  // Differs from the attack column in the second row only, 61 instead of 60. Neither column is an
  // even step of 15 (91 and 121 instead of 90 and 120), which is why both are tables and not a
  // formula.
  const int defenceY[6] = {45, 61, 75, 91, 105, 121};
  for (int i = 0; i < 6; ++i) {
    row(UnitInfoForm::VanguardAttack1 + i, "QComboBox", {110, attackY[i], 35, 0});
    row(UnitInfoForm::VanguardDefence1 + i, "QComboBox", {145, defenceY[i], 35, 0});
    row(UnitInfoForm::RearguardAttack1 + i, "QComboBox", {180, attackY[i], 35, 0});
    row(UnitInfoForm::RearguardDefence1 + i, "QComboBox", {215, defenceY[i], 35, 0});
  }
  row(UnitInfoForm::OrderManual, "QRadioButton", {90, 190, 35, 10});
  row(UnitInfoForm::OrderAuto, "QRadioButton", {90, 200, 29, 10});
}

void TestUnitInfoDialog::controlsStandAtTheirRectangles() {
  QFETCH(int, id);
  QFETCH(QString, kind);
  QFETCH(QRect, rect);
  QFETCH(bool, readOnly);
  Bench bench;
  CUnitInfoDialog dialog(bench.info(formationRecord()), bench.harness.settings);

  QCOMPARE(dialog.size(), pixels(0, 0, 255, 225).size());
  // An equal minimum and maximum size is how Qt expresses a window the user cannot resize.
  QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
  QWidget* widget = control<QWidget>(dialog, id);
  // Compares the exact class, so a plain QLineEdit where a ShiftJisLineEdit belongs fails,
  // although the one derives from the other. A failed QCOMPARE leaves the test, which lets the
  // cast to QComboBox further down rely on this line.
  QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), kind);
  const QRect expected = pixels(rect.x(), rect.y(), rect.width(), rect.height());
  if (kind == "QComboBox") {
    QCOMPARE(inDialog(dialog, widget).topLeft(), expected.topLeft());
    QCOMPARE(widget->width(), expected.width());
    QVERIFY(!static_cast<QComboBox*>(widget)->isEditable());
  } else {
    QCOMPARE(inDialog(dialog, widget), expected);
  }
  // The cast also matches a ShiftJisLineEdit, so the record name and the formation names are held
  // to read-only = false here. Buttons and lists give null and are passed over.
  if (auto* box = qobject_cast<QLineEdit*>(widget)) QCOMPARE(box->isReadOnly(), readOnly);
}

// A row describes either a label or a group box, and the last column decides which. Labels have no
// id in these rows and are found by their text, so the text has to be exact, line breaks included.
void TestUnitInfoDialog::labelsAndGroupBoxes_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QRect>("rect");
  QTest::addColumn<int>("alignment");  // of a label
  QTest::addColumn<int>("framed");     // a control inside a group box, 0 for a label

  // Only the row's name has its line break turned into a space; the text column keeps it, because
  // the test compares it with the label as it stands.
  const auto label = [](const QString& text, QRect rect, Qt::Alignment alignment) {
    QTest::newRow(qPrintable(QString(text).replace('\n', ' ')))
        << text << rect << int(alignment.toInt()) << 0;
  };
  const auto group = [](const QString& text, QRect rect, int framed) {
    QTest::newRow(qPrintable(QString(text).replace('\n', ' '))) << text << rect << 0 << framed;
  };
  for (int i = 0; i < 6; ++i)
    label(QString::number(i + 1), {5, 45 + 15 * i, 8, 10}, Qt::AlignRight);
  group(QStringLiteral("搭乗"), {145, 140, 50, 30}, UnitInfoForm::BoardingTotal);
  group(QStringLiteral("搭載"), {200, 140, 50, 30}, UnitInfoForm::LoadingTotal);
  label(QStringLiteral("武\n装"), {95, 25, 10, 20}, Qt::AlignHCenter);
  label(QStringLiteral("前衛"), {85, 150, 15, 10}, Qt::AlignLeft);
  label(QStringLiteral("後衛"), {85, 165, 15, 10}, Qt::AlignLeft);
  group(QStringLiteral("フォーメーション"), {5, 140, 135, 80}, UnitInfoForm::VanguardPosition1);
  label(QStringLiteral("前衛\n攻撃"), {110, 25, 20, 20}, Qt::AlignLeft);
  label(QStringLiteral("前衛\n防衛"), {145, 25, 20, 20}, Qt::AlignLeft);
  label(QStringLiteral("後衛\n攻撃"), {180, 25, 20, 20}, Qt::AlignLeft);
  label(QStringLiteral("後衛\n防衛"), {215, 25, 20, 20}, Qt::AlignLeft);
  // Lies wholly within the formation group: x 85 to 135 inside 5 to 140, y 180 to 215 inside 140
  // to 220. Whatever frames the outer group must therefore leave this inner one reachable.
  group(QStringLiteral("命令"), {85, 180, 50, 35}, UnitInfoForm::OrderManual);
}

void TestUnitInfoDialog::labelsAndGroupBoxes() {
  QFETCH(QString, text);
  QFETCH(QRect, rect);
  QFETCH(int, alignment);
  QFETCH(int, framed);
  Bench bench;
  CUnitInfoDialog dialog(bench.info(formationRecord()), bench.harness.settings);

  // Stays null if nothing carries the text, which the check after the search reports together with
  // that text.
  QWidget* found = nullptr;
  if (framed != 0) {
    for (QGroupBox* g : dialog.findChildren<QGroupBox*>())
      if (g->title() == text) found = g;
  } else {
    for (QLabel* l : dialog.findChildren<QLabel*>()) {
      if (l->text() != text) continue;
      found = l;
      // Checked for every label with this text. The mask drops the vertical part of the alignment,
      // which the rows say nothing about.
      QCOMPARE(int((l->alignment() & Qt::AlignHorizontal_Mask).toInt()), alignment);
    }
  }
  QVERIFY2(found, qPrintable(text));
  QCOMPARE(inDialog(dialog, found), pixels(rect.x(), rect.y(), rect.width(), rect.height()));
  if (framed != 0) {
    // The group box frames its controls without covering them.
    QWidget* inside = control<QWidget>(dialog, framed);
    // childAt() answers with the widget on top at that point, so a group box stacked above its
    // control would be returned in its place.
    QCOMPARE(dialog.childAt(inDialog(dialog, inside).center()), inside);
  }
}

// Compares the whole sequence of Tab stops, so an extra stop fails as surely as a missing one. The
// read-only boxes are not in the expected list and must therefore not take the focus by Tab.
void TestUnitInfoDialog::tabOrderFollowsTheTemplate() {
  Bench bench;
  CUnitInfoDialog dialog(bench.info(formationRecord()), bench.harness.settings);

  QStringList expected = {controlName(UnitInfoForm::RecordName),
                          controlName(UnitInfoForm::Ok),
                          controlName(UnitInfoForm::Cancel),
                          controlName(UnitInfoForm::FormationChoice1),
                          controlName(UnitInfoForm::FormationChoice1 + 1),
                          controlName(UnitInfoForm::FormationChoice1 + 2),
                          controlName(UnitInfoForm::FormationChoice1 + 3),
                          controlName(UnitInfoForm::FormationName1),
                          controlName(UnitInfoForm::FormationName1 + 1),
                          controlName(UnitInfoForm::FormationName1 + 2),
                          controlName(UnitInfoForm::FormationName1 + 3)};
  // Tab runs down a column before it goes to the next: six vanguard attacks, six vanguard
  // defences, then the rearguard's two columns. With the 11 stops before and the 2 order choices
  // after, that makes 11 + 24 + 2 = 37.
  for (int first : {UnitInfoForm::VanguardAttack1, UnitInfoForm::VanguardDefence1,
                    UnitInfoForm::RearguardAttack1, UnitInfoForm::RearguardDefence1})
    for (int i = 0; i < 6; ++i) expected << controlName(first + i);
  expected << controlName(UnitInfoForm::OrderManual) << controlName(UnitInfoForm::OrderAuto);

  QStringList tabStops;
  // The focus chain is a ring that also holds labels, group boxes and the dialog itself. The walk
  // ends when it is back at the dialog, and the focus policy filters out what Tab does not stop
  // at.
  for (QWidget* w = dialog.nextInFocusChain(); w != &dialog; w = w->nextInFocusChain())
    if (w->focusPolicy() & Qt::TabFocus) tabStops << w->objectName();
  QCOMPARE(tabStops, expected);
  // focusWidget() of a window names the child that gets the focus once the window is active, so
  // the first field can be checked without showing the dialog.
  QCOMPARE(dialog.focusWidget(), control<QWidget>(dialog, UnitInfoForm::RecordName));
}

void TestUnitInfoDialog::titleBySource_data() {
  QTest::addColumn<RecordSource>("source");
  QTest::addColumn<QString>("title");
  QTest::newRow("template") << RecordSource::Templates << QStringLiteral("ひな型情報");
  QTest::newRow("unit") << RecordSource::Units << QStringLiteral("部隊情報");
  QTest::newRow("import") << RecordSource::Imports << QStringLiteral("インポート部隊情報");
}

// The same record is used for the three sources, so the title can only come from the source handed
// to BuildUnitInfo().
void TestUnitInfoDialog::titleBySource() {
  QFETCH(RecordSource, source);
  QFETCH(QString, title);
  Bench bench;
  CUnitInfoDialog dialog(bench.info(formationRecord(), source), bench.harness.settings);
  QCOMPARE(dialog.windowTitle(), title);
}

// A blank record is not all empty: it has the names Type-A to Type-D, formation 1 selected and
// manual orders. Only the members, their actions and the positions show nothing.
void TestUnitInfoDialog::blankRecordShowsNothingChosen() {
  Bench bench;
  CUnitInfoDialog dialog(bench.info(BuildBlankRecord()), bench.harness.settings);

  QCOMPARE(control<ShiftJisLineEdit>(dialog, UnitInfoForm::RecordName)->text(), QString());
  for (int i = 0; i < 6; ++i) {
    QCOMPARE(control<QLineEdit>(dialog, UnitInfoForm::MemberName1 + i)->text(), QString());
    // An empty row shows 0, whereas a row with a member shows its stored armament plus one. A
    // stored 0 is thus shown as 1 and is not mistaken for an empty row.
    QCOMPARE(control<QLineEdit>(dialog, UnitInfoForm::Armament1 + i)->text(), QStringLiteral("0"));
    for (int first : {UnitInfoForm::VanguardAttack1, UnitInfoForm::RearguardAttack1}) {
      const auto* list = control<QComboBox>(dialog, first + i);
      QCOMPARE(itemsOf(list), kAttackTexts);
      // Index -1 is Qt's value for no current item. The list still offers its items, which the
      // line before checks, so a user could choose one.
      QCOMPARE(list->currentIndex(), -1);
    }
    for (int first : {UnitInfoForm::VanguardDefence1, UnitInfoForm::RearguardDefence1}) {
      const auto* list = control<QComboBox>(dialog, first + i);
      QCOMPARE(itemsOf(list), kDefenceTexts);
      QCOMPARE(list->currentIndex(), -1);
    }
  }
  QCOMPARE(control<QLineEdit>(dialog, UnitInfoForm::BoardingTotal)->text(), QStringLiteral("0"));
  QCOMPARE(control<QLineEdit>(dialog, UnitInfoForm::LoadingTotal)->text(), QStringLiteral("0"));
  const char* names[] = {"Type-A", "Type-B", "Type-C", "Type-D"};
  for (int f = 0; f < 4; ++f)
    QCOMPARE(control<ShiftJisLineEdit>(dialog, UnitInfoForm::FormationName1 + f)->text(),
             QString::fromLatin1(names[f]));
  QCOMPARE(formationChoices(dialog), oneChoice(0));
  QCOMPARE(positionsShown(dialog), QStringList(6, QStringLiteral("0")));
  QVERIFY(control<QRadioButton>(dialog, UnitInfoForm::OrderManual)->isChecked());
  QVERIFY(!control<QRadioButton>(dialog, UnitInfoForm::OrderAuto)->isChecked());
}

// Totals add up over the members the catalogue knows: boarding 6 + 2 = 8 and loading 1 + 6 = 7.
// The two ways of having no name are tested side by side, an unused place and a member number
// outside the catalogue.
void TestUnitInfoDialog::membersAndTotals() {
  using namespace SampleData::Unit;
  // Transport boards 6 and loads 1, frigate boards 2 and loads 6; the member
  // past the catalogue adds nothing but keeps its armament.
  QByteArray r =
      Fixtures::unitRecord(sjis(QStringLiteral("第一機甲")),
                           {{kTransport, 0}, {MemberSlot::kNoMember, 9}, {kFrigate, 4}, {2000, 2}});
  Bench bench;
  CUnitInfoDialog dialog(bench.info(r), bench.harness.settings);

  const QString names[6] = {QStringLiteral("装甲輸送車"),
                            QString(),
                            QStringLiteral("護衛艦ナミ"),
                            QString(),
                            QString(),
                            QString()};
  // Stored armaments 0, 9, 4 and 2 become 1, 0, 5 and 3. The 9 belongs to an unused place and is
  // dropped, while the 2 of the uncatalogued member 2000 is still shown as 3, although its name
  // box is empty.
  const char* armaments[6] = {"1", "0", "5", "3", "0", "0"};
  for (int i = 0; i < 6; ++i) {
    QCOMPARE(control<QLineEdit>(dialog, UnitInfoForm::MemberName1 + i)->text(), names[i]);
    QCOMPARE(control<QLineEdit>(dialog, UnitInfoForm::Armament1 + i)->text(),
             QString::fromLatin1(armaments[i]));
  }
  QCOMPARE(control<ShiftJisLineEdit>(dialog, UnitInfoForm::RecordName)->text(),
           QStringLiteral("第一機甲"));
  QCOMPARE(control<QLineEdit>(dialog, UnitInfoForm::BoardingTotal)->text(), QStringLiteral("8"));
  QCOMPARE(control<QLineEdit>(dialog, UnitInfoForm::LoadingTotal)->text(), QStringLiteral("7"));
  QVERIFY(control<QLineEdit>(dialog, UnitInfoForm::BoardingTotal)->alignment() & Qt::AlignRight);
  QVERIFY(control<QLineEdit>(dialog, UnitInfoForm::LoadingTotal)->alignment() & Qt::AlignRight);
}

// Four columns by five stored values give 20 rows. The column number is the order of the
// setActions() arguments, and the first id belongs to the same column in the dialog, so each row
// ties one byte to one list.
void TestUnitInfoDialog::actionBytesSelectTheirItem_data() {
  QTest::addColumn<int>("column");  // 0 vanguard attack .. 3 rearguard defence, record order
  QTest::addColumn<int>("stored");
  QTest::addColumn<int>("firstId");
  QTest::addColumn<int>("index");

  const struct {
    const char* name;
    int column;
    int firstId;
    int items;
  } columns[] = {{"vanguard attack", 0, UnitInfoForm::VanguardAttack1, 3},
                 {"rearguard attack", 1, UnitInfoForm::RearguardAttack1, 3},
                 {"vanguard defence", 2, UnitInfoForm::VanguardDefence1, 2},
                 {"rearguard defence", 3, UnitInfoForm::RearguardDefence1, 2}};
  for (const auto& c : columns) {
    for (int stored : {0, 1, 2, 3, 0xFF}) {
      // A byte is taken as an index only while the list has that many items. Stored 2 selects 回避
      // in an attack list of three, but selects nothing (-1) in a defence list of two; 3 and 0xFF
      // select nothing in either.
      const int index = stored < c.items ? stored : -1;
      QTest::addRow("%s %d", c.name, stored) << c.column << stored << c.firstId << index;
    }
  }
}

void TestUnitInfoDialog::actionBytesSelectTheirItem() {
  QFETCH(int, column);
  QFETCH(int, stored);
  QFETCH(int, firstId);
  QFETCH(int, index);
  // Row 4 (member 3) holds the byte under test, every other byte of the row
  // a valid choice, so that a byte read from the wrong column shows.
  QByteArray r = Fixtures::unitRecord("A", {{0}, {0}, {0}, {0}});
  // In the order of setActions(), and the same values as otherIndexes below: change one and the
  // other has to follow.
  std::uint8_t bytes[4] = {1, 2, 0, 1};
  bytes[column] = std::uint8_t(stored);
  setActions(r, 3, bytes[0], bytes[1], bytes[2], bytes[3]);
  Bench bench;
  CUnitInfoDialog dialog(bench.info(r), bench.harness.settings);

  QCOMPARE(control<QComboBox>(dialog, firstId + 3)->currentIndex(), index);
  const int otherIndexes[4] = {1, 2, 0, 1};
  const int firstIds[4] = {UnitInfoForm::VanguardAttack1, UnitInfoForm::RearguardAttack1,
                           UnitInfoForm::VanguardDefence1, UnitInfoForm::RearguardDefence1};
  // The three untouched columns of the same row must keep their own values, whatever was stored in
  // the one under test.
  for (int c = 0; c < 4; ++c) {
    if (c == column) continue;
    QCOMPARE(control<QComboBox>(dialog, firstIds[c] + 3)->currentIndex(), otherIndexes[c]);
  }
  QCOMPARE(control<QComboBox>(dialog, firstId + 2)->currentIndex(), -1);  // row 3 is blank
}

void TestUnitInfoDialog::fullWidthNamesShowWhole() {
  // Names that fill their fields, so the record holds no terminator.
  const QByteArray recordName = sjis(QStringLiteral("第一〇一戦略航空軍団本部"));
  // Twelve characters of two bytes each. The check guards the test itself: with a shorter name the
  // field would not be full and the test would no longer show that the last character survives.
  QCOMPARE(recordName.size(), 24);
  const QByteArray formationName = sjis(QStringLiteral("隊形アルファ一号"));
  QCOMPARE(formationName.size(), 16);
  QByteArray r = Fixtures::unitRecord(recordName, {{SampleData::Unit::kLongName}});
  // Formation 1 is used so that the name is also read at an offset other than that of the first
  // formation.
  setFormation(r, 1, formationName, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0);
  Bench bench;
  CUnitInfoDialog dialog(bench.info(r), bench.harness.settings);

  auto* nameBox = control<ShiftJisLineEdit>(dialog, UnitInfoForm::RecordName);
  // The limit counts bytes, not characters as QLineEdit's own maxLength does: 24 bytes allow 24
  // half-width or 12 full-width characters.
  QCOMPARE(nameBox->maxBytes(), 24);
  QCOMPARE(nameBox->text(), QStringLiteral("第一〇一戦略航空軍団本部"));
  auto* formationBox = control<ShiftJisLineEdit>(dialog, UnitInfoForm::FormationName1 + 1);
  QCOMPARE(formationBox->maxBytes(), 16);
  QCOMPARE(formationBox->text(), QStringLiteral("隊形アルファ一号"));
  QCOMPARE(control<QLineEdit>(dialog, UnitInfoForm::MemberName1)->text(),
           QStringLiteral("超長距離戦略爆撃機改二型"));
}

// Covers the selected formation byte from both sides of its range, together with the position
// boxes and order choices that depend on it.
void TestUnitInfoDialog::openingShowsTheSelectedFormation_data() {
  QTest::addColumn<int>("active");
  QTest::addColumn<QList<bool>>("choices");
  QTest::addColumn<QStringList>("positions");
  QTest::addColumn<bool>("manual");
  QTest::addColumn<bool>("automatic");

  QTest::newRow("0, manual") << 0 << oneChoice(0) << kShownPositions[0] << true << false;
  QTest::newRow("1, auto") << 1 << oneChoice(1) << kShownPositions[1] << false << true;
  // No order choice was checked before the dialog opened, so the unknown mode 7 leaves both
  // unchecked. After a switch the same mode has another effect, which
  // orderModeOutsideItsValuesKeepsTheChoice covers.
  QTest::newRow("2, unknown order") << 2 << oneChoice(2) << kShownPositions[2] << false << false;
  QTest::newRow("3, auto") << 3 << oneChoice(3) << kShownPositions[3] << false << true;
  // Outside 0..3: no choice, formation 0 shown.
  QTest::newRow("4") << 4 << oneChoice(-1) << kShownPositions[0] << true << false;
  QTest::newRow("0xFF") << 0xFF << oneChoice(-1) << kShownPositions[0] << true << false;
}

void TestUnitInfoDialog::openingShowsTheSelectedFormation() {
  QFETCH(int, active);
  QFETCH(QList<bool>, choices);
  QFETCH(QStringList, positions);
  QFETCH(bool, manual);
  QFETCH(bool, automatic);
  QByteArray r = formationRecord();
  setActiveFormation(r, std::uint8_t(active));
  Bench bench;
  CUnitInfoDialog dialog(bench.info(r), bench.harness.settings);

  QCOMPARE(formationChoices(dialog), choices);
  QCOMPARE(positionsShown(dialog), positions);
  QCOMPARE(control<QRadioButton>(dialog, UnitInfoForm::OrderManual)->isChecked(), manual);
  QCOMPARE(control<QRadioButton>(dialog, UnitInfoForm::OrderAuto)->isChecked(), automatic);
  // Every formation's name is shown, whichever is selected.
  const char* names[] = {"Alpha", "Bravo", "Charlie", "Delta"};
  for (int f = 0; f < 4; ++f)
    QCOMPARE(control<ShiftJisLineEdit>(dialog, UnitInfoForm::FormationName1 + f)->text(),
             QString::fromLatin1(names[f]));
}

// A switch of formation treats the fields in two ways: typed names go back to those of the record,
// but actions chosen in the drop-down lists stay. The test changes both kinds first and then
// switches, to hold the dialog to that difference.
void TestUnitInfoDialog::switchingFormationPutsStoredNamesBack() {
  QByteArray r = formationRecord();
  // Gives row 1 known actions, all at index 0, so that the later 2 and 1 are real changes. Row 2
  // is left without a choice, for the case of a first choice where none was stored.
  setActions(r, 0, 0, 0, 0, 0);
  Bench bench;
  CUnitInfoDialog dialog(bench.info(r), bench.harness.settings);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));

  auto* recordName = control<ShiftJisLineEdit>(dialog, UnitInfoForm::RecordName);
  auto* bravo = control<ShiftJisLineEdit>(dialog, UnitInfoForm::FormationName1 + 1);
  // The boxes open with the cursor before the first character. Without End the keys would go in
  // front of the F and give "typedF".
  QTest::keyClick(recordName, Qt::Key_End);
  QTest::keyClicks(recordName, "typed");
  QTest::keyClicks(bravo, "X");
  control<QComboBox>(dialog, UnitInfoForm::VanguardAttack1)->setCurrentIndex(2);
  control<QComboBox>(dialog, UnitInfoForm::RearguardDefence1)->setCurrentIndex(1);
  control<QComboBox>(dialog, UnitInfoForm::VanguardAttack1 + 1)
      ->setCurrentIndex(0);  // chosen where nothing was
  QCOMPARE(recordName->text(), QStringLiteral("Ftyped"));

  clickIndicator(control<QRadioButton>(dialog, UnitInfoForm::FormationChoice1 + 2));
  QCOMPARE(formationChoices(dialog), oneChoice(2));
  QCOMPARE(positionsShown(dialog), kShownPositions[2]);
  QCOMPARE(recordName->text(), QStringLiteral("F"));
  QCOMPARE(bravo->text(), QStringLiteral("Bravo"));
  QCOMPARE(control<QComboBox>(dialog, UnitInfoForm::VanguardAttack1)->currentIndex(), 2);
  QCOMPARE(control<QComboBox>(dialog, UnitInfoForm::RearguardDefence1)->currentIndex(), 1);
  QCOMPARE(control<QComboBox>(dialog, UnitInfoForm::VanguardAttack1 + 1)->currentIndex(), 0);

  // Clicking the choice already checked shows its formation again.
  QTest::keyClicks(recordName, "again");
  // A click on a radio button that is already checked emits clicked() but not toggled(). The names
  // must be restored here too, so a refresh tied to toggled() alone would fail at the last line.
  clickIndicator(control<QRadioButton>(dialog, UnitInfoForm::FormationChoice1 + 2));
  QCOMPARE(formationChoices(dialog), oneChoice(2));
  QCOMPARE(recordName->text(), QStringLiteral("F"));
}

// Only modes 0 and 1 move the order choice on a switch; formation 3, with its mode 7, leaves it as
// it is, whether it came from the record or from a click. The last two rows start at that
// formation and go to one with a valid mode, which replaces what the user had clicked.
void TestUnitInfoDialog::orderModeOutsideItsValuesKeepsTheChoice_data() {
  QTest::addColumn<int>("active");
  QTest::addColumn<int>("userChoice");  // 0 none, else the order choice clicked
  QTest::addColumn<int>("target");
  QTest::addColumn<bool>("manual");
  QTest::addColumn<bool>("automatic");

  QTest::newRow("auto kept") << 1 << 0 << 2 << false << true;
  QTest::newRow("manual kept") << 0 << 0 << 2 << true << false;
  // Traced: formation 2 opens with auto, the click sets manual, and the switch to formation 3
  // finds mode 7 and changes nothing, so manual remains. Resetting to the mode of the record would
  // show auto here.
  QTest::newRow("user's manual kept") << 1 << int(UnitInfoForm::OrderManual) << 2 << true << false;
  QTest::newRow("user's auto replaced by manual")
      << 2 << int(UnitInfoForm::OrderAuto) << 0 << true << false;
  QTest::newRow("user's manual replaced by auto")
      << 2 << int(UnitInfoForm::OrderManual) << 3 << false << true;
}

void TestUnitInfoDialog::orderModeOutsideItsValuesKeepsTheChoice() {
  QFETCH(int, active);
  QFETCH(int, userChoice);
  QFETCH(int, target);
  QFETCH(bool, manual);
  QFETCH(bool, automatic);
  QByteArray r = formationRecord();
  setActiveFormation(r, std::uint8_t(active));
  Bench bench;
  CUnitInfoDialog dialog(bench.info(r), bench.harness.settings);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));

  if (userChoice != 0) {
    clickIndicator(control<QRadioButton>(dialog, userChoice));
    // Makes sure the click took effect, as otherwise a row could pass without the user's choice
    // ever having been made.
    QVERIFY(control<QRadioButton>(dialog, userChoice)->isChecked());
  }
  clickIndicator(control<QRadioButton>(dialog, UnitInfoForm::FormationChoice1 + target));
  QCOMPARE(control<QRadioButton>(dialog, UnitInfoForm::OrderManual)->isChecked(), manual);
  QCOMPARE(control<QRadioButton>(dialog, UnitInfoForm::OrderAuto)->isChecked(), automatic);
  // The order choices and the formation choices are separate groups.
  QCOMPARE(formationChoices(dialog), oneChoice(target));
}

void TestUnitInfoDialog::firstOpeningIsCentredOverTheParent() {
  // Declared before the dialog that gets it as parent, so the dialog is destroyed first. In the
  // reverse order the parent would delete a child that lives on the stack.
  QWidget parent;
  parent.setGeometry(120, 80, 500, 420);
  parent.show();
  QVERIFY(QTest::qWaitForWindowExposed(&parent));
  Bench bench;
  CUnitInfoDialog dialog(bench.info(formationRecord()), bench.harness.settings, &parent);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));

  // Where Qt itself opens a dialog of that size over the parent: centred,
  // with the frame as the window system reports or Qt estimates it.
  QDialog reference(&parent);
  // The same size is needed for the comparison, since the centred corner depends on it.
  reference.setFixedSize(dialog.size());
  reference.show();
  QVERIFY(QTest::qWaitForWindowExposed(&reference));
  QCOMPARE(dialog.frameGeometry().topLeft(), reference.frameGeometry().topLeft());
  const QPoint offset = dialog.geometry().center() - parent.geometry().center();
  // The sum of both distances between the centres, with room for a frame and title bar that move
  // the content a little. It guards against the case where dialog and reference agree but both
  // stand far from the parent.
  QVERIFY2(offset.manhattanLength() <= 50,
           qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
  // Opening alone stores nothing; the writes belong to closing. Both dialogs are still open at
  // this point.
  QVERIFY(bench.harness.settings.writes().isEmpty());
}

void TestUnitInfoDialog::positionPersistsAcrossOpenings_data() {
  QTest::addColumn<QPoint>("moveTo");
  QTest::newRow("on the screen") << QPoint(31, 47);
  // Applied as stored, with no adjustment to bring it back on the screen.
  QTest::newRow("off the screen") << QPoint(-600, 3000);
}

// Goes through two openings with one store: the first writes its position on closing, the second
// must appear there and write the same values again.
void TestUnitInfoDialog::positionPersistsAcrossOpenings() {
  QFETCH(QPoint, moveTo);
  Bench bench;
  const UnitInfoData info = bench.info(formationRecord());
  MemorySettingsStore& settings = bench.harness.settings;
  QSize size;
  {
    // The inner block destroys the first dialog before the writes are compared. It was closed by
    // reject() already, so the exact list of four also proves that its destruction does not store
    // a second time.
    CUnitInfoDialog first(info, settings);
    first.show();
    QVERIFY(QTest::qWaitForWindowExposed(&first));
    size = first.frameGeometry().size();
    first.move(moveTo);
    first.reject();
  }
  // The edges are those of the window with its frame, in the order top, bottom, left, right.
  // Bottom and right are corner plus size, one more than QRect::bottom() and right() give: a frame
  // of 300 by 200 moved to (31, 47) is stored as 47, 247, 31 and 331.
  const QStringList expected = {
      QStringLiteral("UnitInfoWindowTop=%1").arg(moveTo.y()),
      QStringLiteral("UnitInfoWindowBottom=%1").arg(moveTo.y() + size.height()),
      QStringLiteral("UnitInfoWindowLeft=%1").arg(moveTo.x()),
      QStringLiteral("UnitInfoWindowRight=%1").arg(moveTo.x() + size.width())};
  QCOMPARE(settings.writes(), expected);

  CUnitInfoDialog second(info, settings);
  second.show();
  QVERIFY(QTest::qWaitForWindowExposed(&second));
  QCOMPARE(second.frameGeometry().topLeft(), moveTo);
  QCOMPARE(second.frameGeometry().size(), size);
  second.accept();
  // Skips the four writes of the first dialog. The second was not moved, so what it stores must
  // equal what it was opened from; a difference would make the window creep at each opening.
  QCOMPARE(settings.writes().mid(4), expected);
}

void TestUnitInfoDialog::everyWayOfClosingStoresThePosition_data() {
  QTest::addColumn<QString>("how");
  for (const char* how : {"OK", "Cancel", "Enter", "Escape", "close box"})
    QTest::newRow(how) << how;
}

// Leaving with Cancel discards nothing about the window: the position is stored in full for each
// way out, and once only.
void TestUnitInfoDialog::everyWayOfClosingStoresThePosition() {
  QFETCH(QString, how);
  Bench bench;
  MemorySettingsStore& settings = bench.harness.settings;
  settings.WriteProfileInt(Settings::kUnitInfoWindowLeft, 40);
  settings.WriteProfileInt(Settings::kUnitInfoWindowTop, 50);
  // The right and bottom edges stored have no effect.
  settings.WriteProfileInt(Settings::kUnitInfoWindowRight, 41);
  // With left 40 and top 50, these edges would describe a window of 1 by 1. The size check after
  // opening shows that only the corner is taken from the settings.
  settings.WriteProfileInt(Settings::kUnitInfoWindowBottom, 51);
  // The four values put in above are recorded as writes as well, so this count is what separates
  // them from those of the dialog.
  const qsizetype before = settings.writes().size();
  CUnitInfoDialog dialog(bench.info(formationRecord()), settings);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  QCOMPARE(dialog.frameGeometry().topLeft(), QPoint(40, 50));
  QCOMPARE(dialog.size(), pixels(0, 0, 255, 225).size());
  const QSize size = dialog.frameGeometry().size();
  // Typing before closing checks that an edited name neither keeps the dialog open nor adds a
  // write to the settings.
  QTest::keyClicks(control<QWidget>(dialog, UnitInfoForm::RecordName), "edit");

  if (how == "OK")
    QTest::mouseClick(control<QPushButton>(dialog, UnitInfoForm::Ok), Qt::LeftButton);
  if (how == "Cancel")
    QTest::mouseClick(control<QPushButton>(dialog, UnitInfoForm::Cancel), Qt::LeftButton);
  // Sent to the name box and not to a button, so the key has to travel from the text box to the
  // dialog to close it. Escape is sent the same way.
  if (how == "Enter")
    QTest::keyClick(control<QWidget>(dialog, UnitInfoForm::RecordName), Qt::Key_Return);
  if (how == "Escape")
    QTest::keyClick(control<QWidget>(dialog, UnitInfoForm::RecordName), Qt::Key_Escape);
  if (how == "close box") dialog.close();

  QVERIFY(!dialog.isVisible());
  const QStringList expected = {QStringLiteral("UnitInfoWindowTop=50"),
                                QStringLiteral("UnitInfoWindowBottom=%1").arg(50 + size.height()),
                                QStringLiteral("UnitInfoWindowLeft=40"),
                                QStringLiteral("UnitInfoWindowRight=%1").arg(40 + size.width())};
  // Exactly four entries: a path that stored both on closing and on hiding would leave eight.
  QCOMPARE(settings.writes().mid(before), expected);
}

void TestUnitInfoDialog::edgesBeyond32BitsAreNotStored_data() { addFarPositionRows(); }

// The settings hold 32-bit integers, but corner plus size can go past that. An edge that does not
// fit is not written, so its older value stays, while the others are still stored.
void TestUnitInfoDialog::edgesBeyond32BitsAreNotStored() {
  QFETCH(QPoint, topLeft);
  QFETCH(bool, rightFits);
  QFETCH(bool, bottomFits);
  Bench bench;
  MemorySettingsStore& settings = bench.harness.settings;
  settings.WriteProfileInt(Settings::kUnitInfoWindowLeft, topLeft.x());
  settings.WriteProfileInt(Settings::kUnitInfoWindowTop, topLeft.y());
  // Marker values for the right and bottom edges. Finding 1 or 2 at the end means that the edge
  // was left alone.
  settings.WriteProfileInt(Settings::kUnitInfoWindowRight, 1);
  settings.WriteProfileInt(Settings::kUnitInfoWindowBottom, 2);
  QSize size;
  {
    // Never accepted, rejected or closed: leaving the block destroys the dialog while it is shown,
    // and that alone has to store the position.
    CUnitInfoDialog dialog(bench.info(formationRecord()), settings);
    dialog.show();
    QCOMPARE(dialog.pos(), topLeft);  // off the screen, as stored
    size = dialog.frameSize();
  }
  QCOMPARE(settings.value(Settings::kUnitInfoWindowLeft).toInt(), topLeft.x());
  QCOMPARE(settings.value(Settings::kUnitInfoWindowTop).toInt(), topLeft.y());
  // The sum is made in 64 bits because it would overflow an int just in the case tested. For
  // example, left 2147483600 plus a width of 400 is 2147484000, above the limit of 2147483647, so
  // the marker 1 is expected to remain.
  QCOMPARE(settings.value(Settings::kUnitInfoWindowRight).toLongLong(),
           rightFits ? qint64(topLeft.x()) + size.width() : 1);
  QCOMPARE(settings.value(Settings::kUnitInfoWindowBottom).toLongLong(),
           bottomFits ? qint64(topLeft.y()) + size.height() : 2);
}

void TestUnitInfoDialog::destroyedWhileOpenStoresThePosition() {
  Bench bench;
  MemorySettingsStore& settings = bench.harness.settings;
  // Parent and dialog are both on the heap, since deleting the parent deletes its child dialog; a
  // dialog on the stack would then be destroyed twice.
  auto* parent = new QWidget;
  parent->show();
  auto* dialog = new CUnitInfoDialog(bench.info(formationRecord()), settings, parent);
  dialog->show();
  QVERIFY(QTest::qWaitForWindowExposed(dialog));
  dialog->move(12, 34);
  delete parent;  // takes the open dialog with it
  // One set of four edges, in the order top, bottom, left, right, which is why the left edge is
  // looked up at index 2.
  QCOMPARE(settings.writes().size(), 4);
  QCOMPARE(settings.writes().constFirst(), QStringLiteral("UnitInfoWindowTop=34"));
  QCOMPARE(settings.writes().at(2), QStringLiteral("UnitInfoWindowLeft=12"));
}

void TestUnitInfoDialog::groupBoxesHoldWhatTheyFrame_data() {
  QTest::addColumn<QString>("group");
  QTest::addColumn<QList<int>>("ids");
  QTest::newRow("搭乗") << "搭乗" << QList<int>{UnitInfoForm::BoardingTotal};
  QTest::newRow("搭載") << "搭載" << QList<int>{UnitInfoForm::LoadingTotal};
  QTest::newRow("フォーメーション")
      << "フォーメーション"
      << QList<int>{UnitInfoForm::VanguardPosition1,      UnitInfoForm::VanguardPosition1 + 1,
                    UnitInfoForm::VanguardPosition1 + 2,  UnitInfoForm::RearguardPosition1,
                    UnitInfoForm::RearguardPosition1 + 1, UnitInfoForm::RearguardPosition1 + 2,
                    UnitInfoForm::FormationChoice1,       UnitInfoForm::FormationChoice1 + 1,
                    UnitInfoForm::FormationChoice1 + 2,   UnitInfoForm::FormationChoice1 + 3,
                    UnitInfoForm::FormationName1,         UnitInfoForm::FormationName1 + 1,
                    UnitInfoForm::FormationName1 + 2,     UnitInfoForm::FormationName1 + 3};
  // The direct parent is what counts: these two belong to 命令 although that group stands inside
  // フォーメーション, and they are therefore not in the row above.
  QTest::newRow("命令") << "命令" << QList<int>{UnitInfoForm::OrderManual, UnitInfoForm::OrderAuto};
}

void TestUnitInfoDialog::groupBoxesHoldWhatTheyFrame() {
  QFETCH(QString, group);
  QFETCH(QList<int>, ids);
  Bench bench;
  CUnitInfoDialog dialog(bench.info(formationRecord()), bench.harness.settings);
  for (const int id : ids) {
    QWidget* widget = control<QWidget>(dialog, id);
    auto* box = qobject_cast<QGroupBox*>(widget->parentWidget());
    QVERIFY2(box && box->title() == group, qPrintable(widget->objectName()));
    QAccessibleInterface* groupAccess = QAccessible::queryAccessibleInterface(box);
    // indexOfChild() gives -1 for something that is not a child. The widget tree alone is not
    // enough, as a screen reader walks the accessible tree, and the control has to be found under
    // its group there too.
    QVERIFY(groupAccess->indexOfChild(QAccessible::queryAccessibleInterface(widget)) >= 0);
  }
}

void TestUnitInfoDialog::controlsHaveAccessibleNames() {
  Bench bench;
  CUnitInfoDialog dialog(bench.info(formationRecord()), bench.harness.settings);
  // Filled with every expected name before anything is compared. The 55 entries are 25 text boxes
  // (record name, 12 for members, 2 totals, 6 positions, 4 formation names), 6 choices and 24
  // lists. Two names given to one id would overwrite each other and make the map too small.
  QMap<int, QString> expected = {{UnitInfoForm::RecordName, "名前"},
                                 {UnitInfoForm::BoardingTotal, "搭乗"},
                                 {UnitInfoForm::LoadingTotal, "搭載"}};
  const QString columns[4] = {"前衛攻撃", "前衛防衛", "後衛攻撃", "後衛防衛"};
  for (int i = 0; i < 6; ++i) {
    const QString row = QStringLiteral("%1番目: ").arg(i + 1);
    expected[UnitInfoForm::MemberName1 + i] = row + "部隊名";
    expected[UnitInfoForm::Armament1 + i] = row + "武装";
    // The drop-down lists, in the Tab order, tell the member of their row.
    const QString member = i == 0 ? QStringLiteral("1番目 主力戦車イワオ、武装 1: ")
                                  : QStringLiteral("%1番目 空き: ").arg(i + 1);
    // Relies on the lists' ids running column by column, six to a column, in the order of the
    // columns array: the last one, c = 3 and i = 5, is VanguardAttack1 + 23.
    for (int c = 0; c < 4; ++c)
      expected[UnitInfoForm::VanguardAttack1 + 6 * c + i] = member + columns[c];
  }
  for (int p = 0; p < 3; ++p) {
    expected[UnitInfoForm::VanguardPosition1 + p] = QStringLiteral("前衛 %1").arg(p + 1);
    expected[UnitInfoForm::RearguardPosition1 + p] = QStringLiteral("後衛 %1").arg(p + 1);
  }
  for (int f = 0; f < 4; ++f) {
    expected[UnitInfoForm::FormationChoice1 + f] = QStringLiteral("フォーメーション %1").arg(f + 1);
    expected[UnitInfoForm::FormationName1 + f] =
        QStringLiteral("フォーメーション %1: 名前").arg(f + 1);
  }
  expected[UnitInfoForm::OrderManual] = "ﾏﾆｭｱﾙ";
  expected[UnitInfoForm::OrderAuto] = "ｵｰﾄ";
  // Every text box, choice and drop-down list, 55 controls; a drop-down is
  // not named by its current item.
  QCOMPARE(expected.size(), 25 + 6 + 24);
  for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
    QWidget* widget = control<QWidget>(dialog, it.key());
    QCOMPARE(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name), it.value());
  }
  // An order choice is told by the group that holds it, and says its text
  // once.
  QAccessibleInterface* manual =
      QAccessible::queryAccessibleInterface(control<QWidget>(dialog, UnitInfoForm::OrderManual));
  QCOMPARE(manual->parent()->text(QAccessible::Name), QStringLiteral("命令"));
  // The button's own text is already its name, and repeating it as the description would have it
  // read twice.
  QCOMPARE(manual->text(QAccessible::Description), QString());
}

// A screen reader on Linux names a drop-down list by what labels it (Qt names
// it by its choice), reads the choice from its description and hears a new
// one chosen with the arrow keys as an announcement.
void TestUnitInfoDialog::dropDownListsReadByRowAndColumn() {
  Bench bench;
  CUnitInfoDialog dialog(bench.info(formationRecord()), bench.harness.settings);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  const struct {
    int id;
    const char* label;
    const char* description;
  } lists[] = {
      {UnitInfoForm::VanguardAttack1, "1番目 主力戦車イワオ、武装 1: 前衛攻撃", "選択なし"},
      {UnitInfoForm::RearguardDefence1 + 5, "6番目 空き: 後衛防衛", "空き"}};
  for (const auto& l : lists) {
    auto* list = control<QComboBox>(dialog, l.id);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(list);
    QStringList labels;
    // Each relation pairs an interface with its kind, and asking for Label gives those that label
    // this list. The expected text only has to be among them, so other labels do not matter.
    for (const auto& [by, relation] : a->relations(QAccessible::Label))
      labels << by->text(QAccessible::Name);
    QVERIFY2(labels.contains(QString::fromUtf8(l.label)), qPrintable(labels.join(", ")));
    QCOMPARE(a->text(QAccessible::Description), QString::fromUtf8(l.description));
  }
  auto* first = control<QComboBox>(dialog, UnitInfoForm::VanguardAttack1);
  first->setFocus();
  // A key press makes the list emit activated(), as a choice by the user does; setCurrentIndex()
  // would change the item without it. The list has no item chosen before, so Down moves it to a
  // real one.
  QTest::keyClick(first, Qt::Key_Down);
  auto* announcement = dialog.findChild<Announcement*>();
  QVERIFY(announcement && announcement->isVisible());
  QCOMPARE(announcement->text(), first->currentText());
  QCOMPARE(QAccessible::queryAccessibleInterface(first)->text(QAccessible::Description),
           QStringLiteral("選択: ") + first->currentText());
}

// A choice shows no text of its own; its description is the formation's
// name, from the record, not what was typed over it.
void TestUnitInfoDialog::formationChoicesTellTheirName() {
  Bench bench;
  CUnitInfoDialog dialog(bench.info(formationRecord()), bench.harness.settings);
  // Typed over Bravo's name. The switch on the following line puts the stored names back in the
  // boxes, and the descriptions must show no trace of the X.
  QTest::keyClicks(control<QWidget>(dialog, UnitInfoForm::FormationName1 + 1), "X");
  control<QRadioButton>(dialog, UnitInfoForm::FormationChoice1 + 2)->click();
  // Each with its positions, which the read-only boxes show only for the
  // formation checked.
  const char* names[] = {"Alpha", "Bravo", "Charlie", "Delta"};
  // Unused places are told as a dash here, while the boxes show them as 0. Delta, stored as {0xFF,
  // 0xFF, 0xFF, 1, 1, 1}, gives three dashes for the vanguard and 2、2、2 for the rearguard.
  const QString positions[] = {"前衛 1、2、3 / 後衛 4、5、6", "前衛 6、—、— / 後衛 —、—、1",
                               "前衛 1、2、3 / 後衛 —、6、4", "前衛 —、—、— / 後衛 2、2、2"};
  for (int f = 0; f < 4; ++f) {
    QCOMPARE(QAccessible::queryAccessibleInterface(
                 control<QRadioButton>(dialog, UnitInfoForm::FormationChoice1 + f))
                 ->text(QAccessible::Description),
             QString::fromLatin1(names[f]) + QStringLiteral("、") + positions[f]);
  }
}

// The order choices' group lies inside the formation group; a reader names
// a group by what labels it, which must not be the group around it.
void TestUnitInfoDialog::orderGroupIsNotNamedByTheFormationGroup() {
  Bench bench;
  CUnitInfoDialog dialog(bench.info(formationRecord()), bench.harness.settings);
  auto* order =
      qobject_cast<QGroupBox*>(control<QWidget>(dialog, UnitInfoForm::OrderManual)->parentWidget());
  QVERIFY(order);
  QCOMPARE(order->title(), QStringLiteral("命令"));
  QVERIFY(qobject_cast<QGroupBox*>(order->parentWidget()));  // inside フォーメーション
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(order);
  QCOMPARE(a->text(QAccessible::Name), QStringLiteral("命令"));
  QStringList labels;
  for (const auto& [by, relation] : a->relations(QAccessible::Label))
    labels << by->text(QAccessible::Name);
  // Qt reports a titled group box as the label of the widgets directly inside it, and a nested
  // group box is such a widget. The list must be empty, so the outer title may not show up even
  // beside the right one.
  QCOMPARE(labels, QStringList());
}

void TestUnitInfoDialog::accessibleActionSwitchesFormation_data() {
  QTest::addColumn<int>("f");
  // Starts at 1 because formation 0 is already checked on opening; acting on it could not show a
  // switch.
  for (int f = 1; f < 4; ++f) QTest::addRow("formation %d", f) << f;
}

void TestUnitInfoDialog::accessibleActionSwitchesFormation() {
  QFETCH(int, f);
  Bench bench;
  CUnitInfoDialog dialog(bench.info(formationRecord()), bench.harness.settings);
  dialog.show();
  // The starting point, without which a dialog that opened on the target formation would pass.
  QCOMPARE(positionsShown(dialog), kShownPositions[0]);
  // What a screen reader does: the choice's own action, no click.
  QAccessibleInterface* choice = QAccessible::queryAccessibleInterface(
      control<QRadioButton>(dialog, UnitInfoForm::FormationChoice1 + f));
  QAccessibleActionInterface* actions = choice->actionInterface();
  QVERIFY(actions);
  QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()) ||
          actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
  // Qt may offer a checkable button's action as toggle or as press, so the test takes the one
  // present and prefers toggle. Either one reaches the button without a mouse event, so the switch
  // may not depend on one.
  actions->doAction(actions->actionNames().contains(QAccessibleActionInterface::toggleAction())
                        ? QAccessibleActionInterface::toggleAction()
                        : QAccessibleActionInterface::pressAction());
  QCOMPARE(formationChoices(dialog), oneChoice(f));
  QCOMPARE(positionsShown(dialog), kShownPositions[f]);
}

// Covers each form of the text: member with and without a choice, a member that has no catalogue
// name, an empty row and a blank record. An empty row says 空き in the name and in the description;
// a row with a member and no choice says 選択なし.
void TestUnitInfoDialog::choiceDescriptions_data() {
  QTest::addColumn<QByteArray>("record");
  QTest::addColumn<int>("id");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("description");
  using namespace SampleData::Unit;
  QByteArray chosen = Fixtures::unitRecord("R", {{kTank, 2}});
  // Rearguard attack is the second argument, so its byte is 2 and its item 回避. The stored armament
  // 2 is told as 武装 3.
  setActions(chosen, 0, 1, 2, 0, 1);
  QByteArray unchosen = Fixtures::unitRecord("R", {{kTank, 0}});
  setActions(unchosen, 0, 0xFF, 0xFF, 0xFF, 0xFF);
  // Member number 2000 is outside the catalogue but the row is not empty: the name leaves out the
  // member's name, keeps the armament and does not say 空き.
  const QByteArray uncatalogued = Fixtures::unitRecord("R", {{2000, 2}});
  QTest::newRow("member, chosen") << chosen << int(UnitInfoForm::RearguardAttack1)
                                  << QStringLiteral("1番目 主力戦車イワオ、武装 3: 後衛攻撃")
                                  << QStringLiteral("選択: 回避");
  QTest::newRow("member, nothing chosen")
      << unchosen << int(UnitInfoForm::VanguardDefence1)
      << QStringLiteral("1番目 主力戦車イワオ、武装 1: 前衛防衛") << QStringLiteral("選択なし");
  QTest::newRow("member the catalogue does not name")
      << uncatalogued << int(UnitInfoForm::VanguardAttack1)
      << QStringLiteral("1番目 武装 3: 前衛攻撃") << QStringLiteral("選択なし");
  QTest::newRow("empty row") << chosen << int(UnitInfoForm::VanguardAttack1 + 1)
                             << QStringLiteral("2番目 空き: 前衛攻撃") << QStringLiteral("空き");
  QTest::newRow("blank record") << BuildBlankRecord() << int(UnitInfoForm::RearguardDefence1 + 3)
                                << QStringLiteral("4番目 空き: 後衛防衛") << QStringLiteral("空き");
}

// The name by the hidden label a reader reads it from, and the choice or
// the empty row after it; never "選択: " with nothing after it.
void TestUnitInfoDialog::choiceDescriptions() {
  QFETCH(QByteArray, record);
  QFETCH(int, id);
  QFETCH(QString, name);
  QFETCH(QString, description);
  Bench bench;
  CUnitInfoDialog dialog(bench.info(record), bench.harness.settings);
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control<QComboBox>(dialog, id));
  QStringList labels;
  for (const auto& [by, relation] : a->relations(QAccessible::Label))
    labels << by->text(QAccessible::Name);
  QVERIFY2(labels.contains(name), qPrintable(labels.join(", ")));
  QCOMPARE(a->text(QAccessible::Description), description);
}

// The read-only totals and positions are outside the Tab order: the window
// tells them, by their labels, with the formation it shows.
void TestUnitInfoDialog::windowDescriptionTellsTotalsAndPositions() {
  using namespace SampleData::Unit;
  QByteArray r = Fixtures::unitRecord("R", {{kTransport, 0}, {kFrigate, 4}});
  // The two formations differ in every position, so a description built from the wrong one cannot
  // match.
  setFormation(r, 0, "Alpha", {0, 1, 0xFF, 0xFF, 0xFF, 0}, 0);
  setFormation(r, 1, "Bravo", {1, 0xFF, 0xFF, 0, 0xFF, 0xFF}, 1);
  // Opens on Bravo, which shows that the description follows the record's selection and does not
  // simply start at the first formation. Its positions {1, 0xFF, 0xFF, 0, 0xFF, 0xFF} are told as
  // 2 and two dashes, then 1 and two dashes.
  setActiveFormation(r, 1);
  Bench bench;
  CUnitInfoDialog dialog(bench.info(r), bench.harness.settings);
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&dialog);
  QCOMPARE(window->text(QAccessible::Description),
           QStringLiteral("搭乗 8、搭載 7、前衛 2、—、— / 後衛 1、—、—"));
  // The totals belong to the members and stay at 8 and 7; only the positions may change with the
  // formation.
  control<QRadioButton>(dialog, UnitInfoForm::FormationChoice1)->click();
  QCOMPARE(window->text(QAccessible::Description),
           QStringLiteral("搭乗 8、搭載 7、前衛 1、2、— / 後衛 —、—、1"));
}

// Arrowed to, the choice has the focus and tells its positions in its
// description; checked by a reader's action, without the focus, they are
// announced. Opening the window announces nothing.
void TestUnitInfoDialog::formationChangeTellsItsPositions() {
  Bench bench;
  CUnitInfoDialog dialog(bench.info(formationRecord()), bench.harness.settings);
  dialog.show();
  // Waits for an active window, not just an exposed one, because QApplication::focusWidget() and
  // the focused state need the window to have the keyboard.
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  auto* announcement = dialog.findChild<Announcement*>();
  QVERIFY(announcement);
  QVERIFY(!announcement->isVisible());
  auto* first = control<QRadioButton>(dialog, UnitInfoForm::FormationChoice1);
  first->setFocus(Qt::TabFocusReason);
  // In a group of radio buttons an arrow key moves the check and the focus together, so the newly
  // checked button is also the one a reader is about to describe.
  QTest::keyClick(first, Qt::Key_Down);
  auto* second = control<QRadioButton>(dialog, UnitInfoForm::FormationChoice1 + 1);
  QVERIFY(second->isChecked());
  QCOMPARE(QApplication::focusWidget(), second);
  QVERIFY(QAccessible::queryAccessibleInterface(second)->state().focused);
  QCOMPARE(QAccessible::queryAccessibleInterface(second)->text(QAccessible::Description),
           QStringLiteral("Bravo、前衛 6、—、— / 後衛 —、—、1"));
  // Announcing the positions here would have them spoken twice, once from the focused choice and
  // once from the notice.
  QVERIFY(!announcement->isVisible());
  // Takes the focus out of the choices, so that the action on the fourth one happens without the
  // focus, the case in which an announcement is due.
  control<QWidget>(dialog, UnitInfoForm::RecordName)->setFocus(Qt::TabFocusReason);
  QAccessibleInterface* fourth = QAccessible::queryAccessibleInterface(
      control<QRadioButton>(dialog, UnitInfoForm::FormationChoice1 + 3));
  fourth->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  QVERIFY(announcement->isVisible());
  QCOMPARE(QAccessible::queryAccessibleInterface(announcement)->text(QAccessible::Name),
           QStringLiteral("前衛 —、—、— / 後衛 2、2、2"));
}

// In a dialog over a window the notices go to that window, where a reader
// speaks them alone, and leave with the dialog.
void TestUnitInfoDialog::noticesGoToTheWindowBelow() {
  Bench bench;
  QWidget window;
  // On the heap, because the test deletes the dialog while its window lives on to look at what
  // remains there.
  auto* dialog =
      new CUnitInfoDialog(bench.info(formationRecord()), bench.harness.settings, &window);
  QVERIFY(!dialog->findChild<Announcement*>());
  QCOMPARE(window.findChildren<Announcement*>().size(), 1);
  auto* list = control<QComboBox>(*dialog, UnitInfoForm::VanguardAttack1);
  list->setCurrentIndex(1);
  // setCurrentIndex() does not emit activated(), so the signal is sent by hand to stand for a
  // choice by the user. Nothing is shown in this test, hence no key press is used. Index 1 is 要撃,
  // the text expected in the notice.
  emit list->activated(1);
  QCOMPARE(window.findChild<Announcement*>()->text(), QStringLiteral("要撃"));
  delete dialog;
  // The notice is a child of the window, so Qt would keep it until the window goes. It has to be
  // removed along with the dialog, or each opening would leave one more behind.
  QCOMPARE(window.findChildren<Announcement*>().size(), 0);
}

void TestUnitInfoDialog::tabReachesTheCheckedChoice_data() {
  QTest::addColumn<int>("active");  // the record's formation byte
  QTest::addColumn<int>("stop");    // the choice Tab lands on
  QTest::newRow("formation 3") << 2 << 2;
  QTest::newRow("formation 1") << 0 << 0;
  // No formation is checked for an unknown byte, so there is no checked choice to stop at and Tab
  // must still find a way into the group.
  QTest::newRow("unknown: the first") << 9 << 0;
}

// Tab from ｷｬﾝｾﾙ lands on the checked formation, and on from it leaves the
// group; the arrow keys move the stop with the check.
void TestUnitInfoDialog::tabReachesTheCheckedChoice() {
  QFETCH(int, active);
  QFETCH(int, stop);
  QByteArray r = formationRecord();
  setActiveFormation(r, std::uint8_t(active));
  Bench bench;
  CUnitInfoDialog dialog(bench.info(r), bench.harness.settings);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  auto* cancel = control<QWidget>(dialog, UnitInfoForm::Cancel);
  // ｷｬﾝｾﾙ stands just before the four choices in the Tab order, so a single Tab has to pick one of
  // them.
  cancel->setFocus(Qt::TabFocusReason);
  QTest::keyClick(cancel, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(),
           control<QWidget>(dialog, UnitInfoForm::FormationChoice1 + stop));
  // Although all four choices take part in the focus chain, the group counts as one stop: Tab goes
  // straight to the first name box and does not visit the other choices.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), control<QWidget>(dialog, UnitInfoForm::FormationName1));
  // Another formation checked by a click: Shift+Tab back from its name box
  // reaches it.
  control<QRadioButton>(dialog, UnitInfoForm::FormationChoice1 + 3)->click();
  // Going backwards from the first name box, the fourth choice is also the nearest in the chain,
  // and it is the checked one, so the stop is no longer where the dialog opened.
  auto* name = control<QWidget>(dialog, UnitInfoForm::FormationName1);
  name->setFocus(Qt::TabFocusReason);
  QTest::keyClick(name, Qt::Key_Backtab);
  QCOMPARE(QApplication::focusWidget(),
           control<QWidget>(dialog, UnitInfoForm::FormationChoice1 + 3));
}

void TestUnitInfoDialog::boxesShowTheStartOfTheirText() {
  // A name of 24 bytes and three-digit numbers in boxes too narrow for them.
  QByteArray r = formationRecord();
  ByteOrder::writeText(r, UnitRecord::kName, UnitRecord::kNameWidth,
                       QByteArrayLiteral("ABCDEFGHIJKLMNOPQRSTUVWX"));
  Bench bench;
  CUnitInfoDialog dialog(bench.info(r), bench.harness.settings);
  dialog.show();
  // Finds every text box, the ShiftJisLineEdit ones included. Empty boxes are skipped, since their
  // cursor can only be at 0 and would prove nothing.
  for (const QLineEdit* box : dialog.findChildren<QLineEdit*>()) {
    if (box->text().isEmpty()) continue;
    // QLineEdit::setText() leaves the cursor at the end and scrolls a long text so that its end is
    // visible. Cursor position 0 keeps the start in view, so the dialog has to reset it each time
    // it sets a text.
    QVERIFY2(box->cursorPosition() == 0, qPrintable(box->objectName()));
  }
  // After a switch of formation too.
  control<QRadioButton>(dialog, UnitInfoForm::FormationChoice1 + 2)->click();
  // The switch sets the positions and the names anew, which would move the cursors to the end
  // again, so both kinds of box are checked a second time.
  for (int id = UnitInfoForm::VanguardPosition1; id <= UnitInfoForm::RearguardPosition1 + 2; ++id)
    QCOMPARE(control<QLineEdit>(dialog, id)->cursorPosition(), 0);
  QCOMPARE(control<QLineEdit>(dialog, UnitInfoForm::RecordName)->cursorPosition(), 0);
}

QTEST_MAIN(TestUnitInfoDialog)
#include "test_unitinfodialog.moc"
