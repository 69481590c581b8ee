/*
 * Drives the settings dialog against a store held in memory and checks its layout, its position
 * over a parent, the values it shows and what it writes. The store logs writes as text such as
 * "ImportType=0"; the value tests fill it, note the log's length, build the dialog and compare
 * what was added since. Writes are expected at two points: when the dialog opens on an unknown
 * import type and when OK is pressed. Each test builds its own store and dialog, so no row depends
 * on another.
 */
#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "Controls.h"
#include "settings/Settings.h"
#include "ui/AccessibleInterfaces.h"
#include "ui/DialogUnits.h"
#include "ui/SettingsDialog.h"

namespace {

// A control's rectangle in the dialog, also when a group box holds it.
QRect inDialog(const QWidget& dialog, const QWidget* widget) {
  // geometry() would give the position relative to the group box instead.
  return QRect(widget->mapTo(&dialog, QPoint(0, 0)), widget->size());
}

// The three values as stored; an invalid QVariant is a value not stored.
struct Stored {
  QVariant importType, isAllImport, isBackup;
};

// Fills the store before a dialog is built. A value left out keeps its key missing, so the dialog
// must fall back to its default. These writes enter the store's log as well, which is why tests
// note the log's length afterwards.
void store(MemorySettingsStore& settings, const Stored& values) {
  if (values.importType.isValid())
    settings.WriteProfileInt(Settings::kImportType, values.importType.toInt());
  if (values.isAllImport.isValid())
    settings.WriteProfileInt(Settings::kIsAllImport, values.isAllImport.toInt());
  if (values.isBackup.isValid())
    settings.WriteProfileInt(Settings::kIsBackup, values.isBackup.toInt());
}

// Returns 0, 1 or 2 for the one radio button checked, -1 for none and -2 for more than one. It
// relies on the three control ids following each other from ImportBoth.
int checkedImportType(const QWidget& dialog) {
  int checked = -1;
  for (int type = 0; type < 3; ++type) {
    if (!control<QRadioButton>(dialog, SettingsForm::ImportBoth + type)->isChecked()) continue;
    if (checked != -1) return -2;  // more than one
    checked = type;
  }
  return checked;
}

// The three log entries of an OK, in the order the dialog writes them; tests compare whole lists,
// so another order fails too.
QStringList writesOf(int importType, int isAllImport, int isBackup) {
  return {QStringLiteral("ImportType=%1").arg(importType),
          QStringLiteral("IsAllImport=%1").arg(isAllImport),
          QStringLiteral("IsBackup=%1").arg(isBackup)};
}

}  // namespace

// Lets QVariant carry Stored, which QFETCH and the data columns need. The macro has to stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Stored)

class TestSettingsDialog : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { installAccessibleInterfaces(); }
  void controlsAndTexts_data();
  void controlsAndTexts();
  void centredOverTheParent();
  void storedValues_data();
  void storedValues();
  void okStoresTheUsersChoice_data();
  void okStoresTheUsersChoice();
  void cancelStoresNothing_data();
  void cancelStoresNothing();
  void controlsSitInTheirGroup_data();
  void controlsSitInTheirGroup();
};

void TestSettingsDialog::controlsAndTexts_data() {
  QTest::addColumn<int>("id");
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QRect>("rect");

  // The rectangles are in dialog units, which the test turns into pixels with pixels(); the id
  // serves as the row's name.
  const auto row = [](int id, const char* kind, const QString& text, QRect rect) {
    QTest::addRow("%d", id) << id << QString::fromLatin1(kind) << text << rect;
  };
  row(SettingsForm::ImportBoth, "QRadioButton", QStringLiteral("ひな型と部隊をインポート"),
      {15, 25, 100, 10});
  row(SettingsForm::ImportTemplates, "QRadioButton", QStringLiteral("ひな型をインポート"),
      {15, 40, 100, 10});
  row(SettingsForm::ImportUnits, "QRadioButton", QStringLiteral("部隊をインポート"),
      {15, 55, 100, 10});
  row(SettingsForm::StopUnlessAllFit, "QCheckBox",
      QStringLiteral("全て追加できないときは処理を中止する"), {10, 75, 155, 10});
  row(SettingsForm::MakeBackup, "QCheckBox", QStringLiteral("バックアップファイルを作成する"),
      {10, 105, 150, 10});
  row(1, "QPushButton", QStringLiteral("OK"), {70, 125, 50, 15});
  row(2, "QPushButton", QStringLiteral("ｷｬﾝｾﾙ"), {125, 125, 50, 15});
}

void TestSettingsDialog::controlsAndTexts() {
  QFETCH(int, id);
  QFETCH(QString, kind);
  QFETCH(QString, text);
  QFETCH(QRect, rect);
  MemorySettingsStore settings;
  CSettingsDialog dialog(settings);

  QCOMPARE(dialog.windowTitle(), QStringLiteral("詳細設定"));
  QCOMPARE(dialog.size(), pixels(0, 0, 179, 145).size());
  // Equal limits mean that the dialog cannot be resized.
  QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
  auto* button = control<QAbstractButton>(dialog, id);
  // Compares the exact class, so a subclass with its own meta-object would fail.
  QCOMPARE(QString::fromLatin1(button->metaObject()->className()), kind);
  QCOMPARE(button->text(), text);
  QCOMPARE(inDialog(dialog, button), pixels(rect.x(), rect.y(), rect.width(), rect.height()));
  QVERIFY(button->focusPolicy() & Qt::TabFocus);
  QCOMPARE(control<QPushButton>(dialog, SettingsForm::Ok)->isDefault(), true);
  QCOMPARE(control<QPushButton>(dialog, SettingsForm::Cancel)->isDefault(), false);

  const struct {
    QString title;
    QRect rect;
  } groups[] = {{QStringLiteral("インポートオプション"), {5, 5, 170, 85}},
                {QStringLiteral("インポートタイプ"), {10, 15, 115, 55}},
                {QStringLiteral("バックアップオプション"), {5, 95, 170, 25}}};
  for (const auto& group : groups) {
    const QGroupBox* found = nullptr;
    // The group boxes are found by title; with none of that title `found` stays null and the check
    // below names the one missing.
    for (const QGroupBox* g : dialog.findChildren<QGroupBox*>())
      if (g->title() == group.title) found = g;
    QVERIFY2(found, qPrintable(group.title));
    const QRect r = group.rect;
    QCOMPARE(inDialog(dialog, found), pixels(r.x(), r.y(), r.width(), r.height()));
  }
  // The controls inside the group boxes take their own clicks.
  QCOMPARE(dialog.childAt(inDialog(dialog, button).center()), button);
}

void TestSettingsDialog::centredOverTheParent() {
  QWidget parent;
  parent.setGeometry(60, 90, 640, 480);
  parent.show();
  QVERIFY(QTest::qWaitForWindowExposed(&parent));
  MemorySettingsStore settings;
  CSettingsDialog dialog(settings, &parent);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  // Centred as Qt centres a dialog, which allows for an estimated frame.
  const QPoint offset = dialog.geometry().center() - parent.geometry().center();
  // The sum of both distances counts: 10 across and 30 down pass with 40, 30 and 30 fail with 60.
  QVERIFY2(offset.manhattanLength() <= 50,
           qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
}

// An import type outside 0 to 2 shows as 0 and is written back at the opening, tried on both sides
// with -1, 3 and 5. The check boxes behave otherwise: 1 and 2 show as checked, 0, 7 and -1 as
// unchecked, and none of these is corrected before OK.
void TestSettingsDialog::storedValues_data() {
  QTest::addColumn<Stored>("stored");
  QTest::addColumn<int>("importType");  // the radio button checked, 0 for 1039
  QTest::addColumn<bool>("isAllImport");
  QTest::addColumn<bool>("isBackup");
  QTest::addColumn<QStringList>("writtenAtOpen");

  const QVariant none;
  const QStringList nothing;
  const QStringList corrected = {QStringLiteral("ImportType=0")};
  QTest::newRow("nothing stored") << Stored{none, none, none} << 0 << true << true << nothing;
  QTest::newRow("all zero") << Stored{0, 0, 0} << 0 << false << false << nothing;
  QTest::newRow("templates only") << Stored{1, 1, 1} << 1 << true << true << nothing;
  QTest::newRow("units only") << Stored{2, 0, 1} << 2 << false << true << nothing;
  QTest::newRow("ImportType 5") << Stored{5, 1, 1} << 0 << true << true << corrected;
  QTest::newRow("ImportType -1") << Stored{-1, 1, 1} << 0 << true << true << corrected;
  QTest::newRow("ImportType 3") << Stored{3, none, none} << 0 << true << true << corrected;
  QTest::newRow("IsAllImport 7") << Stored{none, 7, none} << 0 << false << true << nothing;
  QTest::newRow("IsAllImport -1") << Stored{none, -1, none} << 0 << false << true << nothing;
  QTest::newRow("IsBackup 7") << Stored{none, none, 7} << 0 << true << false << nothing;
  // 2 is the indeterminate state, which a two-state box shows as checked.
  QTest::newRow("IsBackup 2") << Stored{none, none, 2} << 0 << true << true << nothing;
  QTest::newRow("IsAllImport 2") << Stored{1, 2, 0} << 1 << true << false << nothing;
}

// Opening shows the stored values and corrects only an unknown import type;
// OK without a change then stores what was shown, defaults included.
void TestSettingsDialog::storedValues() {
  QFETCH(Stored, stored);
  QFETCH(int, importType);
  QFETCH(bool, isAllImport);
  QFETCH(bool, isBackup);
  QFETCH(QStringList, writtenAtOpen);
  MemorySettingsStore settings;
  store(settings, stored);
  // Entries up to here come from store(), not from the dialog.
  const qsizetype before = settings.writes().size();

  CSettingsDialog dialog(settings);
  // Checked before show(): the constructor alone has to load the values and write the correction.
  QCOMPARE(checkedImportType(dialog), importType);
  QCOMPARE(control<QCheckBox>(dialog, SettingsForm::StopUnlessAllFit)->checkState(),
           isAllImport ? Qt::Checked : Qt::Unchecked);
  QCOMPARE(control<QCheckBox>(dialog, SettingsForm::MakeBackup)->checkState(),
           isBackup ? Qt::Checked : Qt::Unchecked);
  QCOMPARE(settings.writes().mid(before), writtenAtOpen);

  dialog.show();
  QTest::mouseClick(control<QPushButton>(dialog, SettingsForm::Ok), Qt::LeftButton);
  QVERIFY(!dialog.isVisible());
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  // OK writes all three values even when nothing was changed. From a stored 5 the opening has
  // already logged ImportType=0, which is skipped here, and OK logs it again.
  QCOMPARE(settings.writes().mid(before + writtenAtOpen.size()),
           writesOf(importType, isAllImport, isBackup));
}

void TestSettingsDialog::okStoresTheUsersChoice_data() {
  QTest::addColumn<Stored>("stored");
  QTest::addColumn<QList<int>>("clicks");  // controls clicked, in order
  QTest::addColumn<QStringList>("written");

  QTest::newRow("templates only") << Stored{0, 1, 1} << QList<int>{SettingsForm::ImportTemplates}
                                  << writesOf(1, 1, 1);
  // The radio buttons exclude each other, so the last click counts.
  QTest::newRow("units only, then templates and units")
      << Stored{0, 1, 1} << QList<int>{SettingsForm::ImportUnits, SettingsForm::ImportBoth}
      << writesOf(0, 1, 1);
  QTest::newRow("import-all unchecked")
      << Stored{1, 1, 1} << QList<int>{SettingsForm::StopUnlessAllFit} << writesOf(1, 0, 1);
  QTest::newRow("backup unchecked")
      << Stored{2, 1, 1} << QList<int>{SettingsForm::MakeBackup} << writesOf(2, 1, 0);
  // 7 shows as unchecked, so one click checks the box and 1 is stored.
  QTest::newRow("7 checked") << Stored{0, 7, 7}
                             << QList<int>{SettingsForm::StopUnlessAllFit, SettingsForm::MakeBackup}
                             << writesOf(0, 1, 1);
  // 2 shows as checked, so one click unchecks the box and 0 is stored.
  QTest::newRow("2 unchecked") << Stored{0, 2, 2}
                               << QList<int>{SettingsForm::StopUnlessAllFit,
                                             SettingsForm::MakeBackup}
                               << writesOf(0, 0, 0);
  // Two entries for one key: the correction to 0 at the opening, then the user's 2.
  QTest::newRow("units only from 5")
      << Stored{5, 1, 1} << QList<int>{SettingsForm::ImportUnits}
      << (QStringList{QStringLiteral("ImportType=0")} + writesOf(2, 1, 1));
}

void TestSettingsDialog::okStoresTheUsersChoice() {
  QFETCH(Stored, stored);
  QFETCH(QList<int>, clicks);
  QFETCH(QStringList, written);
  MemorySettingsStore settings;
  store(settings, stored);
  const qsizetype before = settings.writes().size();
  CSettingsDialog dialog(settings);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));

  for (int id : clicks) clickIndicator(control<QAbstractButton>(dialog, id));
  QVERIFY(checkedImportType(dialog) >= 0);   // one import type, never two
  QTest::keyClick(&dialog, Qt::Key_Return);  // OK is the default button
  QVERIFY(!dialog.isVisible());
  // Everything logged since the opening is compared, so an extra write during the clicks would
  // fail.
  QCOMPARE(settings.writes().mid(before), written);
}

void TestSettingsDialog::cancelStoresNothing_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<int>("storedImportType");
  QTest::addColumn<QStringList>("written");  // all of it at the opening

  for (const char* how : {"Cancel", "Escape", "close box"})
    QTest::newRow(how) << QString::fromLatin1(how) << 1 << QStringList();
  // The correction of an unknown import type stands.
  QTest::newRow("Cancel after ImportType 5")
      << QStringLiteral("Cancel") << 5 << QStringList{QStringLiteral("ImportType=0")};
}

void TestSettingsDialog::cancelStoresNothing() {
  QFETCH(QString, how);
  QFETCH(int, storedImportType);
  QFETCH(QStringList, written);
  MemorySettingsStore settings;
  // 7 shows as unchecked and OK would store 0 or 1 in its place, so finding 7 afterwards shows
  // that the value was not touched. The clicks below change all three settings, so that a write
  // would have something new to store.
  store(settings, {storedImportType, 7, 0});
  const qsizetype before = settings.writes().size();
  CSettingsDialog dialog(settings);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  for (int id :
       {SettingsForm::ImportUnits, SettingsForm::StopUnlessAllFit, SettingsForm::MakeBackup})
    clickIndicator(control<QAbstractButton>(dialog, id));

  // Each row's text matches one of these three ways out; each must hide the dialog and give
  // Rejected.
  if (how == "Cancel")
    QTest::mouseClick(control<QPushButton>(dialog, SettingsForm::Cancel), Qt::LeftButton);
  if (how == "Escape") QTest::keyClick(&dialog, Qt::Key_Escape);
  if (how == "close box") dialog.close();
  QVERIFY(!dialog.isVisible());
  QCOMPARE(dialog.result(), int(QDialog::Rejected));
  QCOMPARE(settings.writes().mid(before), written);
  QCOMPARE(settings.value(Settings::kIsAllImport).toInt(), 7);
  QCOMPARE(settings.value(Settings::kIsBackup).toInt(), 0);
}

// The import type box lies inside the import options box, so its radio buttons have two groups; OK
// has none.
void TestSettingsDialog::controlsSitInTheirGroup_data() {
  QTest::addColumn<int>("id");
  QTest::addColumn<QStringList>("groups");  // the innermost first
  const QStringList importType = {QStringLiteral("インポートタイプ"),
                                  QStringLiteral("インポートオプション")};
  QTest::newRow("import both") << int(SettingsForm::ImportBoth) << importType;
  QTest::newRow("import units") << int(SettingsForm::ImportUnits) << importType;
  QTest::newRow("stop unless all fit")
      << int(SettingsForm::StopUnlessAllFit) << QStringList{QStringLiteral("インポートオプション")};
  QTest::newRow("backup") << int(SettingsForm::MakeBackup)
                          << QStringList{QStringLiteral("バックアップオプション")};
  QTest::newRow("ok") << int(SettingsForm::Ok) << QStringList{};
}

// A screen reader says the titles of the groups the focus enters: each
// control is held by its group boxes, and is not labelled by them again.
void TestSettingsDialog::controlsSitInTheirGroup() {
  QFETCH(int, id);
  QFETCH(QStringList, groups);
  MemorySettingsStore settings;
  CSettingsDialog dialog(settings);
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control<QWidget>(dialog, id));
  QStringList held;
  // Walks outwards from the control and stops at the first ancestor that is not a group, so the
  // innermost title comes first and the dialog itself is left out.
  for (QAccessibleInterface* p = a->parent(); p && p->role() == QAccessible::Grouping;
       p = p->parent())
    held << p->text(QAccessible::Name);
  QCOMPARE(held, groups);
  QCOMPARE(a->relations(QAccessible::Label).size(), 0);
}

// The moc output is included at the end because the Q_OBJECT class is declared in this source
// file, not in a header.
QTEST_MAIN(TestSettingsDialog)
#include "test_settingsdialog.moc"
