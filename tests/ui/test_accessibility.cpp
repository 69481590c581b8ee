// The form as a screen reader reads it, through Qt's accessibility
// interfaces: whole texts, one focused object, the figures and counts that
// the reader never reaches in the read-only boxes, and the labels.
#include <QAccessible>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "Controls.h"
#include "ModalDriver.h"
#include "SampleData.h"
#include "ViewHarness.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "support/ScriptedChooser.h"
#include "support/ScriptedPrompts.h"
#include "ui/AccessibleInterfaces.h"
#include "ui/Announcement.h"
#include "ui/DialogControls.h"
#include "ui/ForceFileChooser.h"
#include "ui/ForceFileDialog.h"
#include "ui/FormControls.h"
#include "ui/SettingsDialog.h"
#include "ui/TrevokView.h"
#include "ui/UnitInfoDialog.h"

namespace {

// Returns null when Qt has no interface for the object. Qt keeps the interfaces in its own cache,
// so callers must not delete them.
QAccessibleInterface* accessible(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

// Every object below `root` that reports the focused state, the list
// entries included.
void collectFocused(QAccessibleInterface* root, QList<QAccessibleInterface*>& focused) {
  // Goes depth first and tests `root` itself, so a focused window would be listed as well as a
  // control inside it.
  if (root->state().focused) focused << root;
  for (int i = 0; i < root->childCount(); ++i)
    if (QAccessibleInterface* child = root->child(i)) collectFocused(child, focused);
}

// Gives role number and name as text, so that a failed comparison shows which objects were found
// instead of pointers.
QString describe(QAccessibleInterface* object) {
  return QStringLiteral("%1 \"%2\"").arg(object->role()).arg(object->text(QAccessible::Name));
}

// Each pair is templates/units, as the command rows below show: adding a unit raises the second
// figure, deleting a template lowers the first. The total adds up each side: 2+0+1+1+0 = 4 and
// 1+0+1+1+1 = 4.
const QString kCountsAtLoad =
    QStringLiteral("航空 2/1、ヘリ 0/0、陸上 1/1、海上 1/1、海中 0/1、合計 4/4");

}  // namespace

class TestAccessibility : public QObject {
  Q_OBJECT

 private slots:
  // Runs once, before init() builds the first form, so that every form in these tests is read with
  // the interfaces in place.
  void initTestCase() { installAccessibleInterfaces(); }
  void init();
  void cleanup();

  void textRunsCoverEveryCharacter_data();
  void textRunsCoverEveryCharacter();
  void fileDialogPreviewReadsWhole();
  void fileDialogTitleComesBeforeItsFile_data();
  void fileDialogTitleComesBeforeItsFile();
  void controlsSitInTheirTableGroup();
  void dialogControlsSitInTheirTableGroup_data();
  void dialogControlsSitInTheirTableGroup();
  void boxesAreLabelledByTheirLabel_data();
  void boxesAreLabelledByTheirLabel();
  void listsAreCalledOnceByTheirGroup_data();
  void listsAreCalledOnceByTheirGroup();

  void oneObjectFocusedAfterEachCommand_data();
  void oneObjectFocusedAfterEachCommand();
  void focusedListMakesItsSelectionCurrent();
  void arrowingFromTheTopReachesTheFirstEntry();
  void entriesDescribeTheirPlaceAndFigures();
  void emptiedListSaysSo();

  void openAndCommandsTellTheCounts_data();
  void openAndCommandsTellTheCounts();
  void openTellsTheCorpsNameOnce_data();
  void openTellsTheCorpsNameOnce();
  void openSaysTheNameOnceWhereverItStarts_data();
  void openSaysTheNameOnceWhereverItStarts();
  void undoAndRedoTellWhatChanged_data();
  void undoAndRedoTellWhatChanged();
  void renameTellsTheNewName_data();
  void renameTellsTheNewName();

 private:
  QLineEdit* box(int id) const { return control<QLineEdit>(*m_view, id); }
  QListWidget* list(int id) const { return control<QListWidget>(*m_view, id); }
  QPushButton* button(int id) const { return control<QPushButton>(*m_view, id); }
  // Null if the form has no such child, unlike the three helpers above, which end the run when a
  // control is missing.
  Announcement* announcement() const { return m_view->findChild<Announcement*>(); }
  // A key on a control that the keyboard focus is put on first, as Tab would.
  void keyOn(QWidget* widget, Qt::Key key) {
    // A click sent by QTest reaches the widget without the focus, but the tests depend on the
    // focus moving as it would for a user.
    widget->setFocus(Qt::TabFocusReason);
    QTest::keyClick(widget, key);
  }

  std::unique_ptr<ViewHarness> m_h;
  std::unique_ptr<ModalDriver> m_modals;
  // Declared last, so it is destroyed before the settings, prompts and chooser that it was built
  // from. cleanup() keeps the same order.
  std::unique_ptr<CTrevokView> m_view;
};

void TestAccessibility::init() {
  m_h = std::make_unique<ViewHarness>();
  QVERIFY2(m_h->ready, qPrintable(m_h->error));
  m_modals = std::make_unique<ModalDriver>();
  m_view =
      std::make_unique<CTrevokView>(m_h->gameData(), m_h->settings, m_h->prompts, m_h->chooser);
  m_view->show();
  m_view->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
  m_h->chooser.answers.append(m_h->user + QStringLiteral("sample.prm"));
  m_view->OnFileOpen();
}

void TestAccessibility::cleanup() {
  // The form goes first because a failing check returns at once and would leave it on screen.
  m_view.reset();
  QVERIFY2(m_modals->unexpected.isEmpty(), qPrintable(m_modals->unexpected.join(", ")));
  // A handler still queued means that a window the test expected never opened.
  QCOMPARE(m_modals->pending(), 0);
}

void TestAccessibility::textRunsCoverEveryCharacter_data() {
  QTest::addColumn<int>("id");
  QTest::addColumn<QString>("text");
  QTest::newRow("corps name") << int(Form::ForceName) << "東部方面軍";
  // Twelve characters of two bytes each in Shift-JIS, so 24 bytes, the same length that the sample
  // data test looks for in a full name.
  QTest::newRow("template name") << int(Form::TemplateName) << "超長距離戦略爆撃隊改二型";
  // An empty text stands for whatever the box shows; only the runs are then checked, not the
  // figure itself.
  QTest::newRow("price") << int(Form::TemplatePrice) << "";
  QTest::newRow("count") << int(Form::CountTotal) << "4/4";
}

// A reader asks for the attribute run at each offset and joins the runs
// into the text it speaks: each run must hold its offset, or the last
// character is lost.
void TestAccessibility::textRunsCoverEveryCharacter() {
  QFETCH(int, id);
  QFETCH(QString, text);
  list(Form::Templates)->setCurrentRow(3);  // fills the template pane
  QLineEdit* lineEdit = box(id);
  // Read after the row is selected, since the selection fills the box.
  if (text.isEmpty()) text = lineEdit->text();
  QCOMPARE(lineEdit->text(), text);
  QAccessibleTextInterface* t = accessible(lineEdit)->textInterface();
  QVERIFY(t);
  QCOMPARE(t->characterCount(), text.size());
  QString joined;
  // The header has no increment: the offset jumps to the end of each run. For "4/4" in one run,
  // the first pass gets 0..3, joins the whole text and ends the loop.
  for (int offset = 0; offset < t->characterCount();) {
    // Starting from -1 makes the check below fail if attributes() leaves the offsets unset.
    int start = -1;
    int end = -1;
    t->attributes(offset, &start, &end);
    // Also guarantees that the loop ends, since `end` beyond `offset` moves it forward each time.
    // A run reported as 0..2 at offset 2 of "4/4" would fail here, as it leaves out the last
    // character.
    QVERIFY2(start <= offset && offset < end,
             qPrintable(QStringLiteral("offset %1: %2..%3").arg(offset).arg(start).arg(end)));
    joined += t->text(offset, end);
    offset = end;
  }
  QCOMPARE(joined, text);
  int start = -1;
  int end = -1;
  // The offset equal to the length is one past the last character, so its run must be empty.
  t->attributes(int(text.size()), &start, &end);
  QCOMPARE(start, end);  // nothing past the end
}

void TestAccessibility::fileDialogPreviewReadsWhole() {
  CForceFileDialog dialog(QFileDialog::AcceptOpen, QStringLiteral("軍団ファイルの選択"), m_h->user,
                          QStringLiteral("sample.prm"), FileSystem::platform());
  auto* preview = dialog.findChild<QLineEdit*>(controlName(ForceFileForm::Preview));
  QVERIFY(preview);
  QTRY_COMPARE(preview->text(), QStringLiteral("東部方面軍"));
  QAccessibleTextInterface* t = accessible(preview)->textInterface();
  int start = -1;
  int end = -1;
  t->attributes(4, &start, &end);
  QVERIFY(start <= 4 && 4 < end);
  QCOMPARE(t->text(start, end), QStringLiteral("東部方面軍"));
}

void TestAccessibility::fileDialogTitleComesBeforeItsFile_data() {
  QTest::addColumn<QString>("name");
  QTest::newRow("a name") << "sample.prm";
  QTest::newRow("no name") << "";
}

// A selection made as the dialog shows reaches a screen reader before the
// dialog does, and the reader says the file before the dialog's title: the
// name stands selected before the dialog shows, and showing selects nothing.
// (While a reader listens, each use builds the dialog anew.)
void TestAccessibility::fileDialogTitleComesBeforeItsFile() {
  QFETCH(QString, name);
  CForceFileDialog dialog(QFileDialog::AcceptOpen, QStringLiteral("軍団ファイルのインポート"),
                          m_h->user, name, FileSystem::platform());
  auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  QVERIFY(nameBox);
  QAccessibleTextInterface* t = accessible(nameBox)->textInterface();
  QCOMPARE(t->selectionCount(), name.isEmpty() ? 0 : 1);
  int start = 0;
  int end = 0;
  t->selection(0, &start, &end);
  QCOMPARE(t->text(start, end), name);
  // A line edit tells a reader of each change of its selection.
  QStringList told;
  connect(nameBox, &QLineEdit::selectionChanged, nameBox, [&] {
    if (nameBox->hasSelectedText()) told << nameBox->selectedText();
  });
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  QTest::qWait(50);
  QCOMPARE(told, QStringList());
  QCOMPARE(nameBox->selectedText(), name);
}

// A screen reader tells a control's group from the group box that holds it;
// the form's table names the group of each control.
void TestAccessibility::controlsSitInTheirTableGroup() {
  int checked = 0;
  for (const Form::ControlRow& row : Form::controls()) {
    // Rows without an id cannot be looked up: control() would end the run.
    if (row.id == Form::None) continue;
    // Only the direct parent counts. A control inside a plain container widget within the right
    // group would fail the cast.
    auto* group = qobject_cast<QGroupBox*>(control<QWidget>(*m_view, row.id)->parentWidget());
    QVERIFY2(group, qPrintable(controlName(row.id)));
    QCOMPARE(group->title(), row.group.toString());
    ++checked;
  }
  // Without the count the loop would also pass on an empty or shortened table. A control added to
  // or removed from the table changes this number.
  QCOMPARE(checked, 31);
}

void TestAccessibility::dialogControlsSitInTheirTableGroup_data() {
  QTest::addColumn<bool>("unitInfo");
  QTest::addColumn<int>("framed");
  QTest::newRow("unit information") << true << 18;
  QTest::newRow("settings") << false << 5;
}

// The dialogs' tables name the group of each control as the form's does;
// one without a group sits on the dialog itself.
void TestAccessibility::dialogControlsSitInTheirTableGroup() {
  QFETCH(bool, unitInfo);
  QFETCH(int, framed);
  std::unique_ptr<QDialog> dialog;
  if (unitInfo) {
    UnitInfoData info;
    info.recordCopy = QByteArray(418, '\0');
    dialog = std::make_unique<CUnitInfoDialog>(info, m_h->settings);
  } else {
    dialog = std::make_unique<CSettingsDialog>(m_h->settings);
  }
  int inGroups = 0;
  for (const DialogControl::Row& row :
       unitInfo ? UnitInfoForm::controls() : SettingsForm::controls()) {
    if (row.id == 0) continue;
    QWidget* parent = control<QWidget>(*dialog, row.id)->parentWidget();
    if (row.group.isEmpty()) {
      QCOMPARE(parent, dialog.get());
      continue;
    }
    auto* group = qobject_cast<QGroupBox*>(parent);
    QVERIFY2(group, qPrintable(controlName(row.id)));
    QCOMPARE(group->title(), row.group.toString());
    ++inGroups;
  }
  QCOMPARE(inGroups, framed);
}

void TestAccessibility::boxesAreLabelledByTheirLabel_data() {
  QTest::addColumn<int>("id");
  QTest::addColumn<QString>("label");
  QTest::newRow("corps name") << int(Form::ForceName) << "軍団名";
  QTest::newRow("production type") << int(Form::ProductionType) << "生産タイプ";
  QTest::newRow("count") << int(Form::CountUndersea) << "海中";
  QTest::newRow("price") << int(Form::UnitPrice) << "配置価格";
  // No label beside it: its group names it.
  QTest::newRow("template name") << int(Form::TemplateName) << "ひな型情報";
}

void TestAccessibility::boxesAreLabelledByTheirLabel() {
  QFETCH(int, id);
  QFETCH(QString, label);
  const auto relations = accessible(box(id))->relations(QAccessible::Label);
  // Exactly one relation: with two, it would be unclear which name the reader gives the box.
  QCOMPARE(relations.size(), 1);
  QAccessibleInterface* by = relations.first().first;
  const bool isLabel = qobject_cast<QLabel*>(by->object()) != nullptr;
  // Only the template name is labelled by its group box, so there the labelling object must not be
  // a QLabel; in the other rows it must be one.
  QCOMPARE(isLabel, label != QStringLiteral("ひな型情報"));
  QCOMPARE(by->text(QAccessible::Name), label);
}

void TestAccessibility::listsAreCalledOnceByTheirGroup_data() {
  QTest::addColumn<int>("id");
  QTest::addColumn<QString>("title");
  QTest::newRow("templates") << int(Form::Templates) << "ひな型";
  QTest::newRow("units") << int(Form::Units) << "部隊";
  QTest::newRow("imports") << int(Form::Imports) << "インポート";
}

// A reader says the group's title as the focus enters the list, then the
// list's own name: the title is the group's alone, and the group labels the
// list for a reader that asks what it is called.
void TestAccessibility::listsAreCalledOnceByTheirGroup() {
  QFETCH(int, id);
  QFETCH(QString, title);
  QAccessibleInterface* l = accessible(list(id));
  QAccessibleInterface* group = l->parent();
  QCOMPARE(group->role(), QAccessible::Grouping);
  QCOMPARE(group->text(QAccessible::Name), title);
  int said = 0;
  for (QAccessibleInterface* at = l; at; at = at->parent())
    if (at->text(QAccessible::Name) == title) ++said;
  QCOMPARE(said, 1);
  bool labels = false;
  for (const auto& [held, relation] : group->relations(QAccessible::Labelled))
    labels = labels || held->object() == list(id);
  QVERIFY(labels);
}

void TestAccessibility::oneObjectFocusedAfterEachCommand_data() {
  QTest::addColumn<int>("listId");
  QTest::addColumn<int>("buttonId");
  // True when the command asks for confirmation, which needs an answer queued beforehand.
  QTest::addColumn<bool>("asks");
  QTest::newRow("template to units") << int(Form::Templates) << int(Form::TemplateToUnits) << false;
  QTest::newRow("duplicate template")
      << int(Form::Templates) << int(Form::TemplateDuplicate) << false;
  QTest::newRow("delete template") << int(Form::Templates) << int(Form::TemplateDelete) << false;
  QTest::newRow("delete all templates")
      << int(Form::Templates) << int(Form::TemplateDeleteAll) << true;
  QTest::newRow("unit to templates") << int(Form::Units) << int(Form::UnitToTemplates) << false;
  QTest::newRow("duplicate unit") << int(Form::Units) << int(Form::UnitDuplicate) << false;
  QTest::newRow("delete unit") << int(Form::Units) << int(Form::UnitDelete) << false;
  QTest::newRow("delete all units") << int(Form::Units) << int(Form::UnitDeleteAll) << true;
}

// Both lists hold a selection made with the keyboard; the command, pressed
// with Space, selects in the lists but leaves the focus on its button, the
// one object that says it has it.
void TestAccessibility::oneObjectFocusedAfterEachCommand() {
  QFETCH(int, listId);
  QFETCH(int, buttonId);
  QFETCH(bool, asks);
  keyOn(list(Form::Units), Qt::Key_Down);
  keyOn(list(Form::Templates), Qt::Key_Down);
  // The command's own list is visited last, so the focus goes from it to the button, and the other
  // list already holds a selection that must not claim the focus.
  keyOn(list(listId), Qt::Key_Down);
  // Has to be queued before the key press, which does not return until the question has been
  // answered.
  if (asks) m_modals->thenAnswer(QMessageBox::Ok);
  keyOn(button(buttonId), Qt::Key_Space);
  QCOMPARE(m_modals->pending(), 0);
  if (asks) {  // a window manager gives the window back its focus
    m_view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
  }
  QCOMPARE(QApplication::focusWidget(), button(buttonId));
  QList<QAccessibleInterface*> focused;
  // Walks the whole form with its list entries, so an entry that still claims the focus after the
  // command appears as a second name.
  collectFocused(accessible(m_view.get()), focused);
  QStringList names;
  for (QAccessibleInterface* f : focused) names << describe(f);
  QCOMPARE(names, QStringList{describe(accessible(button(buttonId)))});
}

// The program selected the new entry in the unit list; Tab into the list
// makes that entry the current one, focused and described.
void TestAccessibility::focusedListMakesItsSelectionCurrent() {
  keyOn(list(Form::Templates), Qt::Key_Down);
  keyOn(button(Form::TemplateToUnits), Qt::Key_Space);
  QListWidget* units = list(Form::Units);
  QCOMPARE(units->selectedItems().size(), 1);
  const int selected = units->row(units->selectedItems().first());
  // The command selects the entry without making it current. This is the starting state that the
  // test needs, or the focus change below would prove nothing.
  QVERIFY(!units->currentIndex().isValid());
  units->setFocus(Qt::TabFocusReason);
  QCOMPARE(units->currentRow(), selected);
  QAccessibleInterface* entry = accessible(units)->child(selected);
  QVERIFY(entry->state().focused);
  QCOMPARE(entry->text(QAccessible::Name), QStringLiteral("航空打撃群"));
  // The new unit is the last of six, so its place equals the row plus one: row 5 reads as the
  // sixth.
  QCOMPARE(entry->text(QAccessible::Description),
           QStringLiteral("6 件中 6 番目、配置価格 4200/5460、搭乗容量 0"));
}

void TestAccessibility::arrowingFromTheTopReachesTheFirstEntry() {
  QListWidget* templates = list(Form::Templates);
  templates->setFocus(Qt::TabFocusReason);
  // Focus alone must not make an entry current. If the first one were, Down would go on from it to
  // the second.
  QVERIFY(!templates->currentIndex().isValid());
  QTest::keyClick(templates, Qt::Key_Down);
  QCOMPARE(templates->currentRow(), 0);
  QCOMPARE(templates->selectedItems(), QList<QListWidgetItem*>{templates->item(0)});
}

void TestAccessibility::entriesDescribeTheirPlaceAndFigures() {
  // The first Down reaches row 0 and the second row 1, so row 0 has been selected and then left
  // when the descriptions are read.
  keyOn(list(Form::Templates), Qt::Key_Down);
  QTest::keyClick(list(Form::Templates), Qt::Key_Down);
  const auto description = [](QListWidget* l, int row) {
    return accessible(l)->child(row)->text(QAccessible::Description);
  };
  QCOMPARE(description(list(Form::Templates), 1),
           QStringLiteral("4 件中 2 番目、配置価格 3500/4550、搭乗容量 6"));
  // Only the selected entry has figures to tell, because they come from the pane, which shows one
  // entry at a time.
  QCOMPARE(description(list(Form::Templates), 0), QString());  // no longer selected
  // The figures are the pane's.
  QCOMPARE(box(Form::TemplatePrice)->text(), QStringLiteral("3500/4550"));
  QCOMPARE(box(Form::TemplateBoarding)->text(), QStringLiteral("6"));
}

void TestAccessibility::emptiedListSaysSo() {
  // The description is empty while the list has entries, so the text checked at the end comes from
  // the emptying.
  QCOMPARE(accessible(list(Form::Units))->text(QAccessible::Description), QString());
  m_modals->thenAnswer(QMessageBox::Ok);
  keyOn(button(Form::UnitDeleteAll), Qt::Key_Space);
  QCOMPARE(list(Form::Units)->count(), 0);
  QCOMPARE(accessible(list(Form::Units))->text(QAccessible::Description),
           QStringLiteral("項目なし"));
}

void TestAccessibility::openAndCommandsTellTheCounts_data() {
  QTest::addColumn<bool>("imports");  // 小隊.prm is read for import first
  QTest::addColumn<int>("listId");    // where the first entry is selected
  QTest::addColumn<int>("buttonId");  // 0: nothing after the file command
  QTest::addColumn<QString>("told");
  QTest::addColumn<QString>("counts");  // the corps-information group's description
  const QString afterAdd =
      QStringLiteral("航空 2/2、ヘリ 0/0、陸上 1/1、海上 1/1、海中 0/1、合計 4/5");
  // Opened from the corps-name box, which then says the name itself.
  QTest::newRow("open") << false << 0 << 0
                        << QStringLiteral("sample.prm を開きました。生産タイプ ドラヴィア。") +
                               kCountsAtLoad
                        << kCountsAtLoad;
  QTest::newRow("template to units")
      << false << int(Form::Templates) << int(Form::TemplateToUnits) << afterAdd << afterAdd;
  QTest::newRow("delete template")
      << false << int(Form::Templates) << int(Form::TemplateDelete)
      << QStringLiteral("航空 1/1、ヘリ 0/0、陸上 1/1、海上 1/1、海中 0/1、合計 3/4")
      << QStringLiteral("航空 1/1、ヘリ 0/0、陸上 1/1、海上 1/1、海中 0/1、合計 3/4");
  QTest::newRow("import read") << true << 0 << 0 << QStringLiteral("インポート 2 件")
                               << kCountsAtLoad;
  QTest::newRow("import as unit")
      << true << int(Form::Imports) << int(Form::ImportToUnits)
      << QStringLiteral("航空 2/1、ヘリ 0/1、陸上 1/1、海上 1/1、海中 0/1、合計 4/5")
      << QStringLiteral("航空 2/1、ヘリ 0/1、陸上 1/1、海上 1/1、海中 0/1、合計 4/5");
}

// Told as a notification, which a reader speaks as it appears, and kept as
// the corps-information group's description.
void TestAccessibility::openAndCommandsTellTheCounts() {
  QFETCH(bool, imports);
  QFETCH(int, listId);
  QFETCH(int, buttonId);
  QFETCH(QString, told);
  QFETCH(QString, counts);
  if (imports) {
    m_h->chooser.answers.append(m_h->user + QStringLiteral("小隊.prm"));
    m_view->OnFileImport();
  }
  if (listId != 0) keyOn(list(listId), Qt::Key_Down);
  if (buttonId != 0) keyOn(button(buttonId), Qt::Key_Space);
  QAccessibleInterface* notice = accessible(announcement());
  QCOMPARE(notice->role(), QAccessible::Notification);
  QVERIFY(announcement()->isVisible());
  QCOMPARE(notice->text(QAccessible::Name), told);
  auto* corps = box(Form::ForceName)->parentWidget();
  QVERIFY(qobject_cast<QGroupBox*>(corps));
  QCOMPARE(accessible(corps)->text(QAccessible::Description), counts);
}

void TestAccessibility::openTellsTheCorpsNameOnce_data() {
  QTest::addColumn<int>("focusId");  // where the focus is, and goes back to
  QTest::addColumn<QString>("told");
  QTest::newRow("from the list")
      << int(Form::Templates)
      << QStringLiteral("sample.prm を開きました。軍団名 東部方面軍、生産タイプ ドラヴィア。") +
             kCountsAtLoad;
  // The box says the name as the focus comes back to it.
  QTest::newRow("from the corps-name box")
      << int(Form::ForceName)
      << QStringLiteral("sample.prm を開きました。生産タイプ ドラヴィア。") + kCountsAtLoad;
}

void TestAccessibility::openTellsTheCorpsNameOnce() {
  QFETCH(int, focusId);
  QFETCH(QString, told);
  control<QWidget>(*m_view, focusId)->setFocus(Qt::TabFocusReason);
  m_h->chooser.answers.append(m_h->user + QStringLiteral("sample.prm"));
  m_view->OnFileOpen();
  QCOMPARE(accessible(announcement())->text(QAccessible::Name), told);
}

void TestAccessibility::openSaysTheNameOnceWhereverItStarts_data() {
  QTest::addColumn<int>("focusId");  // where Open starts; 0: as the program starts
  QTest::newRow("corps-name box") << int(Form::ForceName);
  QTest::newRow("template list") << int(Form::Templates);
  QTest::newRow("template button") << int(Form::TemplateDelete);
  QTest::newRow("unit list") << int(Form::Units);
  QTest::newRow("template name box") << int(Form::TemplateName);
  QTest::newRow("import list") << int(Form::Imports);
  QTest::newRow("last button") << int(Form::ImportAllToUnits);
  // The file named on the command line, opened before the window is first
  // active, which then gives the focus to its first tab stop.
  QTest::newRow("program start") << 0;
}

// Through the real file dialog, whose window takes the focus and gives it
// back: the corps name is said by the notice or by the box that has the
// focus once the window is active, never by both and never by neither.
void TestAccessibility::openSaysTheNameOnceWhereverItStarts() {
  QFETCH(int, focusId);
  DialogForceFileChooser realChooser;
  CTrevokView view(m_h->gameData(), m_h->settings, m_h->prompts, realChooser);
  const QString path = m_h->user + QStringLiteral("sample.prm");
  if (focusId == 0) view.openFileNamed(path);
  view.show();
  view.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&view));
  QWidget* start = control<QWidget>(view, focusId == 0 ? int(Form::ForceName) : focusId);
  if (focusId != 0) {
    view.openFileNamed(path);
    start->setFocus(Qt::TabFocusReason);
    m_modals->then([](QWidget* w) {
      auto* name = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      QVERIFY(name);
      name->setText(QStringLiteral("sample.prm"));
      w->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
          ->button(QDialogButtonBox::Open)
          ->click();
    });
    view.OnFileOpen();
    QCOMPARE(m_modals->pending(), 0);
    view.activateWindow();  // as a window manager does
    QVERIFY(QTest::qWaitForWindowActive(&view));
  }
  QCOMPARE(QApplication::focusWidget(), start);
  QList<QAccessibleInterface*> focused;
  collectFocused(accessible(&view), focused);
  QCOMPARE(focused.size(), 1);
  const QString name = QStringLiteral("東部方面軍");
  int said = accessible(view.findChild<Announcement*>())->text(QAccessible::Name).count(name);
  if (focused.first()->textInterface())
    said += focused.first()->text(QAccessible::Value).count(name);
  QCOMPARE(said, 1);
}

void TestAccessibility::undoAndRedoTellWhatChanged_data() {
  QTest::addColumn<int>("listId");    // its first entry is selected
  QTest::addColumn<int>("buttonId");  // 0: a corps name typed and committed
  QTest::addColumn<QString>("step");
  QTest::addColumn<QString>("countsAfter");  // the command's
  QTest::newRow("add to units")
      << int(Form::Templates) << int(Form::TemplateToUnits)
      << QStringLiteral("部隊へ追加 航空打撃群")
      << QStringLiteral("航空 2/2、ヘリ 0/0、陸上 1/1、海上 1/1、海中 0/1、合計 4/5");
  QTest::newRow("delete a unit")
      << int(Form::Units) << int(Form::UnitDelete) << QStringLiteral("削除 第一航空隊")
      << QStringLiteral("航空 2/0、ヘリ 0/0、陸上 1/1、海上 1/1、海中 0/1、合計 4/3");
  QTest::newRow("delete all templates")
      << int(Form::Templates) << int(Form::TemplateDeleteAll) << QStringLiteral("全て削除")
      << QStringLiteral("航空 0/1、ヘリ 0/0、陸上 0/1、海上 0/1、海中 0/1、合計 0/4");
  QTest::newRow("rename") << int(Form::Templates) << int(Form::TemplateRename)
                          << QStringLiteral("変更 新しい名前") << kCountsAtLoad;
  QTest::newRow("corps name") << 0 << 0 << QStringLiteral("軍団名 新しい名前") << kCountsAtLoad;
}

// Told as the commands tell their counts: what was taken back or done
// again, then the counts it left.
void TestAccessibility::undoAndRedoTellWhatChanged() {
  QFETCH(int, listId);
  QFETCH(int, buttonId);
  QFETCH(QString, step);
  QFETCH(QString, countsAfter);
  if (listId != 0) keyOn(list(listId), Qt::Key_Down);
  if (buttonId == int(Form::TemplateRename))
    box(Form::TemplateName)->setText(QStringLiteral("新しい名前"));
  if (buttonId == int(Form::TemplateDeleteAll)) m_modals->thenAnswer(QMessageBox::Ok);
  if (buttonId != 0) {
    keyOn(button(buttonId), Qt::Key_Space);
  } else {
    box(Form::ForceName)->setText(QStringLiteral("新しい名前"));
    QMetaObject::invokeMethod(box(Form::ForceName), &QLineEdit::editingFinished);
  }
  QCOMPARE(m_modals->pending(), 0);
  m_view->OnEditUndo();
  QCOMPARE(accessible(announcement())->text(QAccessible::Name),
           QStringLiteral("元に戻しました: ") + step + QStringLiteral("。") + kCountsAtLoad);
  m_view->OnEditRedo();
  QCOMPARE(accessible(announcement())->text(QAccessible::Name),
           QStringLiteral("やり直しました: ") + step + QStringLiteral("。") + countsAfter);
  // Nothing to redo: nothing said anew.
  const QString before = announcement()->text();
  m_view->OnEditRedo();
  QCOMPARE(announcement()->text(), before);
}

void TestAccessibility::renameTellsTheNewName_data() {
  QTest::addColumn<int>("listId");
  QTest::addColumn<int>("boxId");
  QTest::addColumn<int>("buttonId");
  QTest::addColumn<QString>("told");
  QTest::newRow("template") << int(Form::Templates) << int(Form::TemplateName)
                            << int(Form::TemplateRename)
                            << QStringLiteral(
                                   "名前を変更しました: 新しい名前、4 件中 1 番目、配置価格 "
                                   "4200/5460、搭乗容量 0");
  QTest::newRow("unit") << int(Form::Units) << int(Form::UnitName) << int(Form::UnitRename)
                        << QStringLiteral(
                               "名前を変更しました: 新しい名前、5 件中 1 番目、配置価格 "
                               "2400/3120、搭乗容量 0");
  // Refused (no name): nothing told after the message.
  QTest::newRow("empty name") << int(Form::Templates) << int(Form::TemplateName)
                              << int(Form::TemplateRename) << QString();
}

void TestAccessibility::renameTellsTheNewName() {
  QFETCH(int, listId);
  QFETCH(int, boxId);
  QFETCH(int, buttonId);
  QFETCH(QString, told);
  keyOn(list(listId), Qt::Key_Down);
  const QString before = announcement()->text();
  box(boxId)->setText(told.isEmpty() ? QString() : QStringLiteral("新しい名前"));
  if (told.isEmpty()) m_modals->thenAnswer(QMessageBox::Ok);
  keyOn(button(buttonId), Qt::Key_Space);
  QCOMPARE(m_modals->pending(), 0);
  if (told.isEmpty()) {
    QCOMPARE(announcement()->text(), before);
    return;
  }
  QCOMPARE(list(listId)->selectedItems().first()->text(), QStringLiteral("新しい名前"));
  QVERIFY(announcement()->isVisible());
  QCOMPARE(accessible(announcement())->text(QAccessible::Name), told);
}

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
