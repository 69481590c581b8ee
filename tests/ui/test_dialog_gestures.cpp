// The two dialogs opened the way the user opens them, on the real editor
// form: a double click on a list entry, the 詳細設定 command. Whatever the
// user does in the unit information window never reaches the corps file.
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "Controls.h"
#include "ModalDriver.h"
#include "SampleData.h"
#include "ViewHarness.h"
#include "io/ByteOrder.h"
#include "settings/Settings.h"
#include "support/Fixtures.h"
#include "support/ScriptedChooser.h"
#include "support/ScriptedPrompts.h"
#include "ui/ForceFileChooser.h"
#include "ui/ShiftJisLineEdit.h"
#include "ui/TrevokView.h"
#include "ui/UnitInfoDialog.h"

using Fixtures::sjis;

namespace {

// Writes one member's four action bytes in place, in the order vanguard attack, rearguard attack,
// vanguard defence, rearguard defence. The caller's order matters: {1, 0, 1, 0} gives a member 1
// in both vanguard fields and 0 in both rearguard fields.
void setActions(QByteArray& record, int member, std::array<std::uint8_t, 4> bytes) {
  const int m = UnitRecord::memberOffset(member);
  ByteOrder::writeU8(record, m + MemberSlot::kVanguardAttack, bytes[0]);
  ByteOrder::writeU8(record, m + MemberSlot::kRearguardAttack, bytes[1]);
  ByteOrder::writeU8(record, m + MemberSlot::kVanguardDefence, bytes[2]);
  ByteOrder::writeU8(record, m + MemberSlot::kRearguardDefence, bytes[3]);
}

// Fills formation f, counted from 0, with six places and its order mode. A place holds a
// zero-based member number, or 0xFF when nobody stands there; the window shows these as number
// plus one and as "0".
void setFormation(QByteArray& record, int f, std::array<std::uint8_t, 6> positions,
                  std::uint8_t orderMode) {
  const int b = UnitRecord::formationOffset(f);
  // The six places are consecutive bytes starting at kVanguard, so positions[0..2] are the
  // vanguard and positions[3..5] the rearguard.
  for (int i = 0; i < 6; ++i)
    ByteOrder::writeU8(record, b + FormationSlot::kVanguard + i, positions[i]);
  ByteOrder::writeU8(record, b + FormationSlot::kOrderMode, orderMode);
}

constexpr int kSharedSlot = 4;  // the corps unit and the import unit both stand here
// Goes into both the file written by init() and the file expected after a save; with different
// seeds the comparison of whole files could not hold.
constexpr std::uint32_t kHeaderSeed = 77;

QByteArray corpsTemplate() {
  QByteArray r = Fixtures::templateRecord(sjis(QStringLiteral("雛形甲")),
                                          {{SampleData::Unit::kFighter, 1}}, 11);
  // The first byte is what readDialog() reports as vanguardAttack, so the template row expects
  // index 0. No formation is set here, and that row expects six places showing "0".
  setActions(r, 0, {0, 1, 0, 1});
  return r;
}

QByteArray corpsUnit() {
  using namespace SampleData::Unit;
  // The second number of each member is its armament, stored from 0 and shown from 1: the tank's 0
  // appears as "1" in the first member's row.
  QByteArray r =
      Fixtures::unitRecord(sjis(QStringLiteral("部隊乙")), {{kTank, 0}, {kTransport, 2}}, 12);
  setActions(r, 0, {2, 2, 1, 1});
  // Member 1 stands in the first place and member 0 in the second, which the window shows as "2",
  // "1", "0", "0", "0", "0". Order mode 1 is the automatic one.
  setFormation(r, 1, {1, 0, 0xFF, 0xFF, 0xFF, 0xFF}, 1);
  // The window opens on the active formation. Formation 1 is the only one filled here, so showing
  // another one would give wrong positions and a wrong radio button.
  ByteOrder::writeU8(r, UnitRecord::kActiveFormation, 1);
  return r;
}

// Takes the first row of the import list, which puts the import unit in row 1. It is also the
// record that disappears when only units are imported.
QByteArray importTemplate() {
  return Fixtures::templateRecord(sjis(QStringLiteral("輸入雛形")), {{SampleData::Unit::kBomber}},
                                  13);
}

QByteArray importUnit() {
  QByteArray r =
      Fixtures::unitRecord(sjis(QStringLiteral("輸入丙")), {{SampleData::Unit::kFrigate, 3}}, 14);
  setActions(r, 0, {1, 0, 1, 0});
  // Here the single member fills the three rearguard places and the vanguard stays empty, giving
  // "0", "0", "0", "1", "1", "1". Order mode 0 leaves the automatic button unchecked.
  setFormation(r, 3, {0xFF, 0xFF, 0xFF, 0, 0, 0}, 0);
  ByteOrder::writeU8(r, UnitRecord::kActiveFormation, 3);
  return r;
}

// What one opening of the unit information window showed.
struct Shown {
  QString title;
  QString recordName;
  QString member;
  QString armament;
  // QComboBox reports -1 when it has no current item, so -2 can only mean that the window was
  // never read.
  int vanguardAttack = -2;
  QList<bool> formationChoices;
  QStringList positions;
  bool automatic = false;
};

// Takes the state of the first member and of the formation on display. It has to run before
// meddle(), which changes several of the same controls.
Shown readDialog(const QWidget* dialog) {
  Shown s;
  s.title = dialog->windowTitle();
  s.recordName = control<ShiftJisLineEdit>(*dialog, UnitInfoForm::RecordName)->text();
  s.member = control<QLineEdit>(*dialog, UnitInfoForm::MemberName1)->text();
  s.armament = control<QLineEdit>(*dialog, UnitInfoForm::Armament1)->text();
  s.vanguardAttack = control<QComboBox>(*dialog, UnitInfoForm::VanguardAttack1)->currentIndex();
  // The four choice buttons have consecutive ids, so the list is in formation order and can be
  // compared with oneChoice().
  for (int id = UnitInfoForm::FormationChoice1; id <= UnitInfoForm::FormationChoice1 + 3; ++id)
    s.formationChoices << control<QRadioButton>(*dialog, id)->isChecked();
  // One loop covers vanguard and rearguard because their ids follow each other without a gap; the
  // expected lists count on exactly six strings in this order.
  for (int id = UnitInfoForm::VanguardPosition1; id <= UnitInfoForm::RearguardPosition1 + 2; ++id)
    s.positions << control<QLineEdit>(*dialog, id)->text();
  s.automatic = control<QRadioButton>(*dialog, UnitInfoForm::OrderAuto)->isChecked();
  return s;
}

// Everything the user can change in the window.
void meddle(QWidget* dialog) {
  auto* name = control<ShiftJisLineEdit>(*dialog, UnitInfoForm::RecordName);
  // End moves the cursor behind the existing text and drops any selection, so the X is added to
  // the name and does not replace it.
  QTest::keyClick(name, Qt::Key_End);
  QTest::keyClicks(name, "X");
  QTest::keyClicks(control<QWidget>(*dialog, UnitInfoForm::FormationName1 + 2), "Y");
  control<QComboBox>(*dialog, UnitInfoForm::VanguardAttack1)->setCurrentIndex(1);
  // The sixth member's row, which is empty in each of the records opened here.
  control<QComboBox>(*dialog, UnitInfoForm::RearguardDefence1 + 5)->setCurrentIndex(0);
  clickIndicator(control<QRadioButton>(*dialog, UnitInfoForm::OrderManual));
  // Chooses formation 2, which is active in none of the three test records (0, 1 and 3), so the
  // window has to switch formations in every row of the test.
  clickIndicator(control<QRadioButton>(*dialog, UnitInfoForm::FormationChoice1 + 2));
  // A second edit of the name after the switch, so that text typed both before and after it is
  // covered.
  QTest::keyClicks(name, "Z");
}

// Builds the state of the four exclusive buttons with only f checked; f must be 0 to 3.
// oneChoice(1) gives false, true, false, false.
QList<bool> oneChoice(int f) {
  QList<bool> checked(4, false);
  checked[f] = true;
  return checked;
}

}  // namespace

class TestDialogGestures : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void doubleClickShowsTheEntry_data();
  void doubleClickShowsTheEntry();
  void positionCarriesToTheNextDoubleClick();
  void settingsCommand_data();
  void settingsCommand();

 private:
  QListWidget* list(int id) const { return control<QListWidget>(*m_view, id); }
  void doubleClick(int listId, int row);
  QString corpsPath() const { return m_h->user + QStringLiteral("corps.prm"); }

  std::unique_ptr<ViewHarness> m_h;
  std::unique_ptr<ModalDriver> m_modals;
  // Built from the harness's objects, so it must go before the harness does. cleanup() resets it
  // before the next init() replaces m_h, and being declared last it is also destroyed first.
  std::unique_ptr<CTrevokView> m_view;
};

// A form over the sample game folder with a corps file open and an import
// file read; both hold a unit at the same slot.
void TestDialogGestures::init() {
  m_h = std::make_unique<ViewHarness>();
  QVERIFY2(m_h->ready, qPrintable(m_h->error));
  m_modals = std::make_unique<ModalDriver>();

  // The records stand in slots 2 and 4 with gaps around them. A save closes the gaps, which is why
  // the expected file later has them in slots 0 and 1.
  Fixtures::writeFile(
      corpsPath(),
      Fixtures::force({{2, corpsTemplate()}, {kSharedSlot, corpsUnit()}}, "Corps", 0, kHeaderSeed)
          .bytes());
  Fixtures::writeFile(
      m_h->user + QStringLiteral("import.prm"),
      Fixtures::force({{1, importTemplate()}, {kSharedSlot, importUnit()}}).bytes());
  m_view =
      std::make_unique<CTrevokView>(m_h->gameData(), m_h->settings, m_h->prompts, m_h->chooser);
  m_view->show();
  // The gestures are sent to positions inside the lists, so the form must be on screen before a
  // test begins.
  QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
  // The answers are used up in order, the first by OnFileOpen() and the second by OnFileImport(),
  // so they must be set before both calls and in the order of the calls.
  m_h->chooser.answers = {corpsPath(), m_h->user + QStringLiteral("import.prm")};
  m_view->OnFileOpen();
  m_view->OnFileImport();
  // One template and one unit: the import takes both kinds until the settings say otherwise. The
  // row numbers in the tests rely on this.
  QCOMPARE(list(Form::Imports)->count(), 2);
}

void TestDialogGestures::cleanup() {
  // The form is closed while the driver still lives, so a window that appears during closing is
  // also recorded before the checks below.
  m_view.reset();
  QVERIFY2(m_modals->unexpected.isEmpty(), qPrintable(m_modals->unexpected.join(", ")));
  // A handler still waiting here means that an expected window never opened.
  QCOMPARE(m_modals->pending(), 0);
  m_modals.reset();
}

// As the window system delivers a double click: a click, then the double
// click event (QTest::mouseDClick alone sends only the latter).
void TestDialogGestures::doubleClick(int listId, int row) {
  QListWidget* entries = list(listId);
  // visualItemRect() gives viewport coordinates, which is why both events go to the viewport and
  // not to the list widget itself.
  const QPoint at = entries->visualItemRect(entries->item(row)).center();
  QTest::mouseClick(entries->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(entries->viewport(), Qt::LeftButton, {}, at);
}

void TestDialogGestures::doubleClickShowsTheEntry_data() {
  QTest::addColumn<int>("listId");
  QTest::addColumn<int>("row");
  QTest::addColumn<QString>("close");  // the button that closes the window
  QTest::addColumn<Shown>("expected");

  // How six places without a member are shown.
  const QStringList empty(6, QStringLiteral("0"));
  QTest::newRow("template") << int(Form::Templates) << 0 << "OK"
                            << Shown{QStringLiteral("ひな型情報"),
                                     QStringLiteral("雛形甲"),
                                     QStringLiteral("疾風戦闘機"),
                                     "2",
                                     0,
                                     oneChoice(0),
                                     empty,
                                     false};
  // The button text is compared literally, so it needs the half-width katakana used in the window.
  // The import row below has its unit in the same slot, so title and name tell whether the right
  // file was consulted.
  QTest::newRow("unit at the shared slot") << int(Form::Units) << 0 << "ｷｬﾝｾﾙ"
                                           << Shown{QStringLiteral("部隊情報"),
                                                    QStringLiteral("部隊乙"),
                                                    QStringLiteral("主力戦車イワオ"),
                                                    "1",
                                                    2,
                                                    oneChoice(1),
                                                    {"2", "1", "0", "0", "0", "0"},
                                                    true};
  QTest::newRow("import at the shared slot") << int(Form::Imports) << 1 << "OK"
                                             << Shown{QStringLiteral("インポート部隊情報"),
                                                      QStringLiteral("輸入丙"),
                                                      QStringLiteral("護衛艦ナミ"),
                                                      "4",
                                                      1,
                                                      oneChoice(3),
                                                      {"0", "0", "0", "1", "1", "1"},
                                                      false};
}

void TestDialogGestures::doubleClickShowsTheEntry() {
  QFETCH(int, listId);
  QFETCH(int, row);
  QFETCH(QString, close);
  QFETCH(Shown, expected);
  const QByteArray importBefore = Fixtures::readFile(m_h->user + QStringLiteral("import.prm"));

  Shown shown;
  bool wasUnitInfo = false;
  // Queued before the gesture, because the window opens and closes inside doubleClick(). The
  // lambda may therefore fill local variables that are checked right afterwards.
  m_modals->then([&](QWidget* dialog) {
    wasUnitInfo = qobject_cast<CUnitInfoDialog*>(dialog) != nullptr;
    shown = readDialog(dialog);
    meddle(dialog);
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
      if (b->text() == close) b->click();
  });
  doubleClick(listId, row);
  QVERIFY(wasUnitInfo);
  QCOMPARE(shown.title, expected.title);
  QCOMPARE(shown.recordName, expected.recordName);
  QCOMPARE(shown.member, expected.member);
  QCOMPARE(shown.armament, expected.armament);
  QCOMPARE(shown.vanguardAttack, expected.vanguardAttack);
  QCOMPARE(shown.formationChoices, expected.formationChoices);
  QCOMPARE(shown.positions, expected.positions);
  QCOMPARE(shown.automatic, expected.automatic);

  // The form is untouched and a save writes both corps records as they were.
  QCOMPARE(list(Form::Templates)->item(0)->text(), QStringLiteral("雛形甲"));
  QCOMPARE(list(Form::Units)->item(0)->text(), QStringLiteral("部隊乙"));
  m_view->OnFileSave();  // the question is answered with OK
  QCOMPARE(m_modals->boxes.size(), 1);
  const ForceFile saved(Fixtures::readFile(corpsPath()));
  const ForceFile expectedFile =
      Fixtures::force({{0, corpsTemplate()}, {1, corpsUnit()}}, "Corps", 0, kHeaderSeed);
  QCOMPARE(saved.bytes(), expectedFile.bytes());
  QCOMPARE(Fixtures::readFile(m_h->user + QStringLiteral("import.prm")), importBefore);
  // Only the window's position reached the settings, beside the saved file
  // joining the recent files.
  for (const QString& write : m_h->settings.writes().mid(2))
    QVERIFY2(write.startsWith(QStringLiteral("UnitInfoWindow")) ||
                 write.startsWith(QStringLiteral("Recent File List/")),
             qPrintable(write));
}

void TestDialogGestures::positionCarriesToTheNextDoubleClick() {
  QPoint secondAt;
  m_modals->then([](QWidget* dialog) {
    dialog->move(35, 45);
    dialog->close();
  });
  doubleClick(Form::Units, 0);
  m_modals->then([&](QWidget* dialog) {
    // move() places the window including its frame, so the frame's corner is the value to compare
    // with (35, 45).
    secondAt = dialog->frameGeometry().topLeft();
    dialog->close();
  });
  // Opened from another list than the first window, which shows that units and imports share one
  // remembered position.
  doubleClick(Form::Imports, 1);
  QCOMPARE(secondAt, QPoint(35, 45));
  // The default of -1 makes a missing entry fail instead of passing for a stored coordinate.
  QCOMPARE(m_h->settings.GetProfileInt(Settings::kUnitInfoWindowLeft, -1), 35);
  QCOMPARE(m_h->settings.GetProfileInt(Settings::kUnitInfoWindowTop, -1), 45);
}

void TestDialogGestures::settingsCommand_data() {
  QTest::addColumn<QString>("close");
  QTest::addColumn<QStringList>("written");
  QTest::addColumn<int>("importRows");  // at the next import
  QTest::addColumn<bool>("backup");     // at the next save

  // The writes are compared as a list, so their order counts too. One import row remains because
  // the import template is left out.
  QTest::newRow("OK") << "OK" << QStringList{"ImportType=2", "IsAllImport=1", "IsBackup=0"} << 1
                      << false;
  QTest::newRow("Cancel") << "ｷｬﾝｾﾙ" << QStringList() << 2 << true;
}

// Units only and no backup, chosen in the dialog, rule the next import and
// the next save; after Cancel both go on as before.
void TestDialogGestures::settingsCommand() {
  QFETCH(QString, close);
  QFETCH(QStringList, written);
  QFETCH(int, importRows);
  QFETCH(bool, backup);
  // Opening and importing in init() may already have written settings; counting from here leaves
  // only what the dialog writes.
  const qsizetype before = m_h->settings.writes().size();

  QString title;
  m_modals->then([&](QWidget* dialog) {
    title = dialog->windowTitle();
    clickIndicator(control<QRadioButton>(*dialog, SettingsForm::ImportUnits));
    // A click toggles the box. It starts checked, so the click turns the backup off, and the
    // Cancel row must still find a corps.bak.
    clickIndicator(control<QAbstractButton>(*dialog, SettingsForm::MakeBackup));
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
      if (b->text() == close) b->click();
  });
  m_view->OnSettings();
  QCOMPARE(title, QStringLiteral("詳細設定"));
  QCOMPARE(m_h->settings.writes().mid(before), written);

  m_h->chooser.answers = {m_h->user + QStringLiteral("import.prm")};
  m_view->OnFileImport();
  // The second import replaces the rows of the first: after OK there is 1 row and not 3, after
  // Cancel 2 and not 4.
  QCOMPARE(list(Form::Imports)->count(), importRows);
  m_view->OnFileSave();
  QCOMPARE(QFile::exists(m_h->user + QStringLiteral("corps.bak")), backup);
}

// Supplies a main() with the application object that widgets need. The moc file is included after
// it because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestDialogGestures)
#include "test_dialog_gestures.moc"
