// The editor form driven as a user drives it: clicks on list entries and
// buttons, typing into the name boxes, the file commands through a scripted
// chooser (and once through the real corps file dialog), message boxes
// answered as they appear.
#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "Controls.h"
#include "ModalDriver.h"
#include "SampleData.h"
#include "ViewHarness.h"
#include "corps/ForceFile.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "support/Fixtures.h"
#include "support/ScriptedChooser.h"
#include "support/ScriptedPrompts.h"
#include "text/ShiftJis.h"
#include "ui/DialogUnits.h"
#include "ui/ForceFileChooser.h"
#include "ui/RecordListBox.h"
#include "ui/ShiftJisLineEdit.h"
#include "ui/TrevokView.h"

namespace {

using Mode = ForceFileChooser::Mode;

// Typing as a keyboard does: one key event per character, so that the
// box's input limit sees every character.
void typeText(QWidget* widget, const QString& text) {
  // Each character travels as the text of an event with Key_unknown, so no key code is needed for
  // it. That suits the Japanese names, which QTest::keyClicks could not carry because it maps its
  // characters through Latin-1. sendEvent delivers at once, so the box has handled one character
  // before the next is sent.
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &release);
  }
}

// Empties the box with Ctrl+A and Delete before typing, so the new text replaces the old and the
// byte limit counts from zero. The text only reaches the box here; nothing is committed to a
// record until a test clicks a rename button or saves.
void retype(QLineEdit* box, const QString& text) {
  box->setFocus();
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_Delete);
  typeText(box, text);
}

// Clicks the middle of a row as the list draws it. Scrolling comes first because visualItemRect
// answers in viewport coordinates, and a row outside the visible part would put the click outside
// the viewport. The event goes to the viewport, which is where an item view takes its mouse input.
// The row must exist, since item() gives null for one out of range.
void clickRow(QListWidget* list, int row) {
  QListWidgetItem* item = list->item(row);
  list->scrollToItem(item);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// The entry texts from top to bottom. Comparing the result with an expected list checks number,
// order and wording in one step.
QStringList rowsOf(const QListWidget* list) {
  QStringList rows;
  for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
  return rows;
}

// Returns -1 when nothing is selected. It asks for the selected items and not the current row,
// because a list can have a current row that is not selected. With several selected entries it
// would report only the first one the list returns.
int selectedRowOf(const QListWidget* list) {
  const QList<QListWidgetItem*> items = list->selectedItems();
  return items.isEmpty() ? -1 : list->row(items.first());
}

// For names whose characters Shift-JIS can represent: the encoder's result is unwrapped here
// without asking whether there is one.
QByteArray sjis(const QString& text) { return ShiftJis::encode(text).value(); }

// The entries of sample.prm in list order. The four templates sit in slots 0 to 3 and the five
// units in slots 4 to 8, so unit row n starts out as slot 4 + n; several tests depend on these row
// numbers.
const QStringList kTemplates = {"航空打撃群", "機甲師団", "艦隊ひな型", "超長距離戦略爆撃隊改二型"};
const QStringList kUnits = {"第一航空隊", "第二機甲大隊", "旧式部隊", "空き部隊", "潜水戦隊"};

}  // namespace

// Runs the editor form against a harness that supplies game data, settings, prompts and a scripted
// chooser. A typical test calls createView, then open, acts on controls by their Form id, and
// compares lists, boxes and files afterwards. Message boxes and dialogs run modally inside the
// command that raises them, so whatever the ModalDriver is to do with one has to be queued before
// the click or command. The path answers for the chooser are queued in advance in the same way.
class TestView : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs the private slots as tests in the order they are declared. init and cleanup are
  // the exceptions, being run around each test row, and a slot ending in _data supplies the rows
  // for the test of the same name.
  void emptyListShowsFocus();
  void init();
  void cleanup();

  void startsEmpty();
  void commandsNeedACorps_data();
  void commandsNeedACorps();
  void formFontNamesOneInstalledFamily();
  void formFitsTemplateSize();
  void tabOrderSkipsReadOnlyBoxes();

  void openShowsTheCorps();
  void openFailureKeepsTheOpenCorps_data();
  void openFailureKeepsTheOpenCorps();
  void cancelledOpenChangesNothing();
  void openThroughTheRealDialog();

  void refreshKeepsTypedText();
  void nameBoxesTakeAtMost24Bytes_data();
  void nameBoxesTakeAtMost24Bytes();
  void listButtons_data();
  void listButtons();
  void renameButtons_data();
  void renameButtons();
  void refusalsAndQuestionsUseTheirIcons();

  void saveWritesListOrderAfterConfirmation();
  void cancelledSaveWritesNothing();
  void untouchedNamesSaveByteForByte();
  void saveAsThenSaveWriteTheNewFile();
  void openAndSaveTheGamesCopy();
  void foldersWrittenAtExit();

  void importFillsTheImportList();
  void importButtons_data();
  void importButtons();

  void doubleClickShowsUnitInfo_data();
  void doubleClickShowsUnitInfo();
  void doubleClickWithoutCatalogueDoesNothing();
  void settingsCommandShowsTheDialog();

  void boxesShowTheStartOfTheirText();
  void aClickKeepsTheSelection_data();
  void aClickKeepsTheSelection();
  void enterShowsUnitInfo_data();
  void enterShowsUnitInfo();
  void controlsHaveAccessibleNames_data();
  void controlsHaveAccessibleNames();
  void buttonsNameTheirGroup_data();
  void buttonsNameTheirGroup();
  void groupBoxesHoldTheirControls_data();
  void groupBoxesHoldTheirControls();

 private:
  // These helpers are plain private methods and not slots, so Qt Test does not take them for
  // tests. The three short overloads fill in the harness's chooser, its game data or both, and end
  // in this one.
  void createView(ForceFileChooser& chooser, GameData gameData);
  void createView(ForceFileChooser& chooser) { createView(chooser, m_h->gameData()); }
  void createView(GameData gameData) { createView(m_h->chooser, std::move(gameData)); }
  void createView() { createView(m_h->chooser); }
  void open(const QString& path);
  // The three lookups go through m_view, so createView has to come first. The caller picks the
  // widget type that belongs to the id.
  QLineEdit* box(int id) const { return control<QLineEdit>(*m_view, id); }
  QListWidget* list(int id) const { return control<QListWidget>(*m_view, id); }
  QPushButton* button(int id) const { return control<QPushButton>(*m_view, id); }
  void click(int id) { QTest::mouseClick(button(id), Qt::LeftButton); }

  // Members are destroyed in reverse order, so the view goes before the modal driver and the
  // harness. The view is built on the harness's settings and prompts and still writes settings
  // while it is being destroyed, so the harness has to outlast it.
  std::unique_ptr<ViewHarness> m_h;
  std::unique_ptr<ModalDriver> m_modals;
  std::unique_ptr<CTrevokView> m_view;
};

// Builds a new harness and driver for each row, so recorded calls, boxes and queued answers do not
// carry over. cleanup leaves m_h alone; the previous harness is released here, once the new one
// has been constructed.
void TestView::init() {
  m_h = std::make_unique<ViewHarness>();
  QVERIFY2(m_h->ready, qPrintable(m_h->error));
  m_modals = std::make_unique<ModalDriver>();
}

// The view goes first, so that anything its destruction raises still meets the driver. A dialog no
// test expected fails the row here, and so does a queued reaction that was never used. A test that
// queues one therefore need not check separately that its dialog appeared.
void TestView::cleanup() {
  m_view.reset();
  QVERIFY2(m_modals->unexpected.isEmpty(), qPrintable(m_modals->unexpected.join(", ")));
  QCOMPARE(m_modals->pending(), 0);
  m_modals.reset();
}

// Destroys the earlier view before building the next, so two never share the harness at once.
// Waiting until the window is exposed matters because the tests send clicks to positions taken
// from the laid-out widgets.
void TestView::createView(ForceFileChooser& chooser, GameData gameData) {
  m_view.reset();
  m_view = std::make_unique<CTrevokView>(std::move(gameData), m_h->settings, m_h->prompts, chooser);
  m_view->show();
  QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

// Queues the path as the chooser's next answer and then runs the command that asks for it. It does
// not check that the load worked, which lets the failure tests use it too.
void TestView::open(const QString& path) {
  m_h->chooser.answers.append(path);
  m_view->OnFileOpen();
}

// Fourteen boxes are the three editable names plus the eleven read-only ones listed in
// tabOrderSkipsReadOnlyBoxes. findChildren searches all levels, so boxes inside the group boxes
// are counted as well.
void TestView::startsEmpty() {
  createView();
  const QList<QLineEdit*> boxes = m_view->findChildren<QLineEdit*>();
  QCOMPARE(boxes.size(), 14);
  for (const QLineEdit* b : boxes) QVERIFY2(b->text().isEmpty(), qPrintable(b->objectName()));
  for (int id : {Form::Templates, Form::Units, Form::Imports}) QCOMPARE(list(id)->count(), 0);
}

// The numbers have no meaning beyond choosing a branch of the switch in the test.
void TestView::commandsNeedACorps_data() {
  QTest::addColumn<int>("command");
  QTest::newRow("save") << 0;
  QTest::newRow("save as") << 1;
  QTest::newRow("import") << 2;
}

// Queues a usable file although no chooser should open. A command that went ahead by mistake would
// then have something to work on, and would show up in the recorded calls, the folder or the
// import list.
void TestView::commandsNeedACorps() {
  QFETCH(int, command);
  createView();
  m_h->chooser.answers.append(m_h->user + QStringLiteral("sample.prm"));
  // The listing would reveal a newly created file such as a backup, and the bytes would reveal an
  // overwrite of the existing one; neither check covers the other.
  const QStringList filesBefore = QDir(m_h->user).entryList(QDir::Files);
  const QByteArray before = Fixtures::readFile(m_h->user + QStringLiteral("sample.prm"));
  switch (command) {
    case 0:
      m_view->OnFileSave();
      break;
    case 1:
      m_view->OnFileSaveAs();
      break;
    case 2:
      m_view->OnFileImport();
      break;
  }
  QVERIFY(m_h->chooser.calls.isEmpty());
  QVERIFY(m_modals->boxes.isEmpty());
  QCOMPARE(QDir(m_h->user).entryList(QDir::Files), filesBefore);
  QCOMPARE(Fixtures::readFile(m_h->user + QStringLiteral("sample.prm")), before);
  QCOMPARE(list(Form::Imports)->count(), 0);
}

// A font naming several families has every load go through the fallback
// list of each; the form asks for the one it is drawn with.
void TestView::formFontNamesOneInstalledFamily() {
  // QFontInfo reports the font actually used, so its family matching the requested one shows that
  // no substitute was chosen.
  const QFont font = formFont();
  QCOMPARE(font.families().size(), 1);
  QVERIFY2(QFontDatabase::families().contains(font.families().first()),
           qPrintable(font.families().first()));
  QCOMPARE(QFontInfo(font).family(), font.families().first());
  QCOMPARE(font.pointSize(), 9);
}

void TestView::formFitsTemplateSize() {
  createView();
  // The expected size holds for this font alone, as dialog units scale with the font. The 422 by
  // 296 unit form comes to 739 by 481 pixels: (2954 + 2) / 4 = 739, where plain division would
  // give 738, and (3848 + 4) / 8 = 481.
  if (QFontInfo(formFont()).family() != QStringLiteral("IPAPGothic"))
    QSKIP("the form font does not resolve to IPAPGothic here");
  // IPAPGothic 9 pt: 7 pixels a quarter of x units, 13 an eighth of y units.
  QCOMPARE(m_view->formSize(), QSize((422 * 7 + 2) / 4, (296 * 13 + 4) / 8));  // rounded
  // Only direct children are compared, because geometry() is relative to the parent. A control
  // inside a group box has coordinates of that box, which could not be held against the form's
  // rectangle.
  const QRect form(QPoint(0, 0), m_view->formSize());
  for (const QWidget* w : m_view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    QVERIFY2(form.contains(w->geometry()), qPrintable(w->objectName()));
  // The window may be larger than the form but must not cut any of it off.
  QVERIFY(m_view->width() >= form.width() && m_view->height() >= form.height());
}

void TestView::tabOrderSkipsReadOnlyBoxes() {
  createView();
  const QList<int> expected = {Form::ForceName,
                               Form::Templates,
                               Form::TemplateToUnits,
                               Form::TemplateDuplicate,
                               Form::TemplateDelete,
                               Form::TemplateDeleteAll,
                               Form::Units,
                               Form::UnitToTemplates,
                               Form::UnitDuplicate,
                               Form::UnitDelete,
                               Form::UnitDeleteAll,
                               Form::TemplateName,
                               Form::TemplateRename,
                               Form::UnitName,
                               Form::UnitRename,
                               Form::Imports,
                               Form::ImportToTemplates,
                               Form::ImportToUnits,
                               Form::ImportAllToTemplates,
                               Form::ImportAllToUnits};
  // Walks the focus chain once round, starting at the corps name box. The chain is a ring, so the
  // loop tests for the start only after the first step; testing before it would end the walk at
  // once.
  QList<int> order;
  QWidget* first = control<QWidget>(*m_view, Form::ForceName);
  QWidget* w = first;
  do {
    // The chain also holds widgets that Tab does not stop at and ones that are not numbered
    // controls; both are passed over. For a numbered one, the digits after the three letters are
    // its id, so "ctl12" would give 12.
    if (w->objectName().startsWith(QStringLiteral("ctl")) && (w->focusPolicy() & Qt::TabFocus))
      order << w->objectName().mid(3).toInt();
    w = w->nextInFocusChain();
  } while (w != first);
  QCOMPARE(order, expected);
  // These boxes only display values. Being read-only is checked separately from the tab order, as
  // one does not follow from the other.
  for (int id : {Form::ProductionType, Form::CountAir, Form::CountHeli, Form::CountLand,
                 Form::CountSea, Form::CountUndersea, Form::CountTotal, Form::TemplateBoarding,
                 Form::TemplatePrice, Form::UnitBoarding, Form::UnitPrice})
    QVERIFY(box(id)->isReadOnly());
  // The cast doubles as a check that the name boxes are the kind with a byte limit, since box()
  // promises no more than a QLineEdit.
  for (int id : {Form::ForceName, Form::TemplateName, Form::UnitName}) {
    auto* name = qobject_cast<ShiftJisLineEdit*>(box(id));
    QVERIFY(name && !name->isReadOnly());
    QCOMPARE(name->maxBytes(), 24);
  }
}

// Checks both what the chooser was asked and what the form shows afterwards. No file is open at
// the first call, so the suggested name is empty.
void TestView::openShowsTheCorps() {
  createView();
  open(m_h->user + QStringLiteral("sample.prm"));
  QCOMPARE(m_h->chooser.calls.size(), 1);
  QCOMPARE(m_h->chooser.calls[0].mode, Mode::Open);
  QCOMPARE(m_h->chooser.calls[0].folder, m_h->user);
  QCOMPARE(m_h->chooser.calls[0].fileName, QString());

  QCOMPARE(box(Form::ForceName)->text(), QStringLiteral("東部方面軍"));
  QCOMPARE(box(Form::ProductionType)->text(), QStringLiteral("ドラヴィア"));
  QCOMPARE(box(Form::CountTotal)->text(), QStringLiteral("4/4"));
  QCOMPARE(rowsOf(list(Form::Templates)), kTemplates);
  QCOMPARE(rowsOf(list(Form::Units)), kUnits);
  // Each entry carries its slot number as user data. Template rows 0 to 3 hold 0 to 3 and unit
  // rows continue from there, so the last unit, row 4, holds 4 + 4 = 8.
  for (int i = 0; i < kTemplates.size(); ++i)
    QCOMPARE(list(Form::Templates)->item(i)->data(Qt::UserRole).toInt(), i);
  for (int i = 0; i < kUnits.size(); ++i)
    QCOMPARE(list(Form::Units)->item(i)->data(Qt::UserRole).toInt(), kTemplates.size() + i);
  // Opening selects nothing in either list, which is why the six boxes about the selected template
  // and unit must be blank.
  QCOMPARE(selectedRowOf(list(Form::Templates)), -1);
  QCOMPARE(selectedRowOf(list(Form::Units)), -1);
  for (int id : {Form::TemplateName, Form::TemplateBoarding, Form::TemplatePrice, Form::UnitName,
                 Form::UnitBoarding, Form::UnitPrice})
    QVERIFY(box(id)->text().isEmpty());
  QCOMPARE(m_view->editor().forceFolder(), m_h->user);

  // The next dialog starts with the open file's name; a kind without a name
  // in the table shows 不明.
  open(m_h->user + QStringLiteral("小隊.prm"));
  // calls[1] is what the second dialog was given, recorded before the new file was loaded, so it
  // names the file that was open until then.
  QCOMPARE(m_h->chooser.calls[1].fileName, QStringLiteral("sample.prm"));
  QCOMPARE(box(Form::ForceName)->text(), QStringLiteral("小さな軍団"));
  QCOMPARE(box(Form::ProductionType)->text(), QStringLiteral("不明"));
  QCOMPARE(rowsOf(list(Form::Templates)), QStringList{"偵察班"});
  QVERIFY(m_modals->boxes.isEmpty());
}

// The rows fail for different reasons: no such file, a directory bearing the file's name, a path
// that treats a file as a directory, and a file of the wrong length.
void TestView::openFailureKeepsTheOpenCorps_data() {
  QTest::addColumn<QString>("name");
  QTest::newRow("missing") << "none.prm";
  QTest::newRow("folder") << "folder.prm";
  QTest::newRow("through a file") << "sample.prm/x.prm";
  QTest::newRow("short file") << "short.prm";  // opens, but the load refuses it
}

void TestView::openFailureKeepsTheOpenCorps() {
  QFETCH(QString, name);
  // The folder and the short file are made for each row, though a row uses at most one of them.
  // That way the data needs to carry nothing but a name.
  QVERIFY(QDir(m_h->user).mkdir(QStringLiteral("folder.prm")));
  Fixtures::writeFile(m_h->user + QStringLiteral("short.prm"), QByteArray(100, 'x'));
  createView();
  const QString sample = m_h->user + QStringLiteral("sample.prm");
  open(sample);
  open(m_h->user + name);

  // Exactly one box also shows that opening the good file before it raised none.
  QCOMPARE(m_modals->boxes.size(), 1);
  QCOMPARE(m_modals->boxes[0].title, QStringLiteral("Trevok"));
  // The known line first, then the file and the system's reason.
  QCOMPARE(m_modals->boxes[0].text.section(u'\n', 0, 0),
           QStringLiteral("軍団ファイルをオープンできません"));
  QVERIFY(m_modals->boxes[0].text.contains(QDir::toNativeSeparators(m_h->user + name)));
  QCOMPARE(m_modals->boxes[0].icon, QMessageBox::Critical);
  QCOMPARE(m_modals->boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  QCOMPARE(box(Form::ForceName)->text(), QStringLiteral("東部方面軍"));
  QCOMPARE(rowsOf(list(Form::Templates)), kTemplates);
  // Path, file name and folder are checked as well as the screen, since the next save and the next
  // dialog start from them.
  QCOMPARE(m_view->editor().forcePath(), sample);
  QCOMPARE(m_view->editor().forceFileName(), QStringLiteral("sample.prm"));
  QCOMPARE(m_view->editor().forceFolder(), m_h->user);

  // Save still goes to the corps on screen, not over the file that failed.
  m_view->OnFileSave();
  // The backup shows that the save really ran and went to sample.prm. The short file must still
  // hold its 100 bytes.
  QVERIFY(QFile::exists(m_h->user + QStringLiteral("sample.bak")));
  QCOMPARE(Fixtures::readFile(m_h->user + QStringLiteral("short.prm")), QByteArray(100, 'x'));
}

void TestView::cancelledOpenChangesNothing() {
  createView();
  open(m_h->user + QStringLiteral("sample.prm"));
  m_view->OnFileOpen();  // the chooser has no answer: cancelled
  // Two recorded calls show that the second command did reach the chooser, so the unchanged form
  // is the result of the cancel and not of a command that never ran.
  QCOMPARE(m_h->chooser.calls.size(), 2);
  QVERIFY(m_modals->boxes.isEmpty());
  QCOMPARE(rowsOf(list(Form::Units)), kUnits);
  QCOMPARE(m_view->editor().forcePath(), m_h->user + QStringLiteral("sample.prm"));
}

void TestView::openThroughTheRealDialog() {
  DialogForceFileChooser realChooser;
  createView(realChooser);
  QString title, folder;
  // Queued before the command because OnFileOpen does not return until the dialog closes. The
  // driver runs this function while the dialog is up; title and folder are kept in locals so that
  // they can be compared after the dialog has gone.
  m_modals->then([&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    QVERIFY(dialog);
    title = dialog->windowTitle();
    folder = dialog->directory().absolutePath();
    // listView, fileNameEdit and buttonBox are object names inside Qt's own file dialog. A native
    // dialog has no such child widgets, so this test depends on Qt's being used.
    auto* files = dialog->findChild<QListView*>(QStringLiteral("listView"));
    // The dialog's file model reads the folder in the background, so the test waits for rows
    // before it types a name and presses Open.
    QTRY_VERIFY(files->model()->rowCount(files->rootIndex()) > 0);
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    name->clear();
    QTest::keyClicks(name, QStringLiteral("sample.prm"));
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    buttons->button(QDialogButtonBox::Open)->click();
  });
  m_view->OnFileOpen();
  QCOMPARE(title, QStringLiteral("軍団ファイルの選択"));
  // absolutePath() comes without a closing slash while the harness's folder has one, hence the
  // slash added for the comparison.
  QCOMPARE(folder + QLatin1Char('/'), m_h->user);
  QCOMPARE(box(Form::ForceName)->text(), QStringLiteral("東部方面軍"));
  QCOMPARE(m_view->editor().forcePath(), m_h->user + QStringLiteral("sample.prm"));
}

// Selecting an entry refreshes the boxes that belong to that list and leaves the others alone. The
// corps name typed at the start has to survive three such refreshes and then reach the file.
void TestView::refreshKeepsTypedText() {
  createView();
  open(m_h->user + QStringLiteral("sample.prm"));
  retype(box(Form::ForceName), QStringLiteral("新しい軍団"));

  clickRow(list(Form::Templates), 0);
  QCOMPARE(box(Form::ForceName)->text(), QStringLiteral("新しい軍団"));
  QCOMPARE(box(Form::TemplateName)->text(), kTemplates[0]);
  // Only the form of the values is checked, two numbers with a slash for the price and one number
  // for the boarding capacity.
  QVERIFY(QRegularExpression(QStringLiteral("^\\d+/\\d+$"))
              .match(box(Form::TemplatePrice)->text())
              .hasMatch());
  QVERIFY(QRegularExpression(QStringLiteral("^\\d+$"))
              .match(box(Form::TemplateBoarding)->text())
              .hasMatch());
  QVERIFY(box(Form::UnitName)->text().isEmpty());

  // A name typed but not applied outlives a click in the other list. The next click in its own
  // list replaces it with the newly selected entry's name, as the template click further down
  // shows.
  retype(box(Form::TemplateName), QStringLiteral("下書き"));
  clickRow(list(Form::Units), 1);
  QCOMPARE(box(Form::TemplateName)->text(), QStringLiteral("下書き"));
  QCOMPARE(box(Form::UnitName)->text(), kUnits[1]);

  clickRow(list(Form::Templates), 1);
  QCOMPARE(box(Form::TemplateName)->text(), kTemplates[1]);
  QCOMPARE(box(Form::UnitName)->text(), kUnits[1]);
  QCOMPARE(box(Form::ForceName)->text(), QStringLiteral("新しい軍団"));

  // The typed corps name is what the next save writes.
  m_view->OnFileSave();
  const ForceFile saved(Fixtures::readFile(m_h->user + QStringLiteral("sample.prm")));
  QCOMPARE(saved.forceName(), sjis(QStringLiteral("新しい軍団")));
}

// The limit counts Shift-JIS bytes, not characters. Twelve double-byte characters fill 12 * 2 = 24
// bytes, so a thirteenth is refused. After 23 single bytes a double-byte character would make 25
// and is dropped whole, not cut in half; after 22 it makes exactly 24 and stays. The id in the row
// name keeps the names distinct for the three boxes.
void TestView::nameBoxesTakeAtMost24Bytes_data() {
  QTest::addColumn<int>("id");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("kept");
  const QString ascii24(24, QLatin1Char('a'));
  const QString wide12(12, QChar(u'あ'));
  for (int id : {Form::ForceName, Form::TemplateName, Form::UnitName}) {
    const QByteArray tag = QByteArray::number(id);
    QTest::newRow(tag + " 25 single") << id << ascii24 + "b" << ascii24;
    QTest::newRow(tag + " 13 double") << id << wide12 + "い" << wide12;
    QTest::newRow(tag + " 23 single + double") << id << ascii24.left(23) + "あ" << ascii24.left(23);
    QTest::newRow(tag + " 22 single + double")
        << id << ascii24.left(22) + "あ" << ascii24.left(22) + "あ";
  }
}

// No corps is opened, so this also shows that the name boxes accept typing on an empty form.
void TestView::nameBoxesTakeAtMost24Bytes() {
  QFETCH(int, id);
  QFETCH(QString, typed);
  QFETCH(QString, kept);
  createView();
  retype(box(id), typed);
  QCOMPARE(box(id)->text(), kept);
}

// Each row gives a button, the rows selected before it is clicked, and both lists as they must
// look afterwards. Stating both lists catches a button that changes the wrong one.
void TestView::listButtons_data() {
  QTest::addColumn<int>("id");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("templateRow");  // clicked before the button; -1 none
  QTest::addColumn<int>("unitRow");
  QTest::addColumn<QStringList>("templates");
  QTest::addColumn<QStringList>("units");

  const QStringList& t = kTemplates;
  const QStringList& u = kUnits;
  // A copy goes in below the selected entry of the receiving list: with unit row 1 selected, t[0]
  // lands between u[1] and u[2]. The id is cast to int because Qt Test compares the type of each
  // streamed value with its column.
  QTest::newRow("add to units") << int(Form::TemplateToUnits) << "部隊へ追加" << 0 << 1 << t
                                << QStringList{u[0], u[1], t[0], u[2], u[3], u[4]};
  QTest::newRow("duplicate template") << int(Form::TemplateDuplicate) << "複製" << 1 << -1
                                      << QStringList{t[0], t[1], t[1], t[2], t[3]} << u;
  QTest::newRow("delete template")
      << int(Form::TemplateDelete) << "削除" << 0 << -1 << t.mid(1) << u;
  // Deleting everything needs no selection, hence -1 twice. The question it raises has no queued
  // answer here, and the expected empty list shows that the driver then lets the action proceed.
  QTest::newRow("delete all templates")
      << int(Form::TemplateDeleteAll) << "全て削除" << -1 << -1 << QStringList() << u;
  // With nothing selected in the receiving list the copy goes to the end, unlike the first row of
  // this table.
  QTest::newRow("add to templates")
      << int(Form::UnitToTemplates) << "ひな型へ追加" << -1 << 0 << t + QStringList{u[0]} << u;
  QTest::newRow("duplicate unit") << int(Form::UnitDuplicate) << "複製" << -1 << 4 << t
                                  << u + QStringList{u[4]};
  QTest::newRow("delete unit") << int(Form::UnitDelete) << "削除" << -1 << 2 << t
                               << QStringList{u[0], u[1], u[3], u[4]};
  QTest::newRow("delete all units")
      << int(Form::UnitDeleteAll) << "全て削除" << -1 << -1 << t << QStringList();
}

void TestView::listButtons() {
  QFETCH(int, id);
  QFETCH(QString, text);
  QFETCH(int, templateRow);
  QFETCH(int, unitRow);
  QFETCH(QStringList, templates);
  QFETCH(QStringList, units);
  createView();
  open(m_h->user + QStringLiteral("sample.prm"));
  // Clicking the template before the unit is harmless, since the two lists keep their selections
  // independently.
  if (templateRow >= 0) clickRow(list(Form::Templates), templateRow);
  if (unitRow >= 0) clickRow(list(Form::Units), unitRow);

  // The same label appears on buttons of different groups, so the text is checked against the id
  // that is about to be clicked.
  QCOMPARE(button(id)->text(), text);
  click(id);
  QCOMPARE(rowsOf(list(Form::Templates)), templates);
  QCOMPARE(rowsOf(list(Form::Units)), units);
}

void TestView::renameButtons_data() {
  QTest::addColumn<int>("listId");
  QTest::addColumn<int>("nameBox");
  QTest::addColumn<int>("buttonId");
  QTest::newRow("template") << int(Form::Templates) << int(Form::TemplateName)
                            << int(Form::TemplateRename);
  QTest::newRow("unit") << int(Form::Units) << int(Form::UnitName) << int(Form::UnitRename);
}

// Row 2 lies in the middle of either list, so a rename that hit the first or last entry would be
// noticed. The selection must stay, so that a further command acts on the same record.
void TestView::renameButtons() {
  QFETCH(int, listId);
  QFETCH(int, nameBox);
  QFETCH(int, buttonId);
  createView();
  open(m_h->user + QStringLiteral("sample.prm"));
  clickRow(list(listId), 2);
  retype(box(nameBox), QStringLiteral("改名した記録"));
  QCOMPARE(button(buttonId)->text(), QStringLiteral("変更"));
  click(buttonId);
  QCOMPARE(list(listId)->item(2)->text(), QStringLiteral("改名した記録"));
  QCOMPARE(selectedRowOf(list(listId)), 2);
  QCOMPARE(box(nameBox)->text(), QStringLiteral("改名した記録"));
}

void TestView::refusalsAndQuestionsUseTheirIcons() {
  createView();
  open(m_h->user + QStringLiteral("sample.prm"));
  // The answer for the second box is queued only after this click. Queued earlier, it would be
  // waiting when this refusal appears, and the refusal offers nothing but Ok.
  click(Form::TemplateToUnits);  // no template selected
  m_modals->thenAnswer(QMessageBox::Cancel);
  click(Form::TemplateDeleteAll);  // delete all, cancelled
  QCOMPARE(m_modals->boxes.size(), 2);
  QCOMPARE(m_modals->boxes[0].text, QStringLiteral("ひな型が選択されていません"));
  QCOMPARE(m_modals->boxes[0].icon, QMessageBox::Warning);
  QCOMPARE(m_modals->boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  QCOMPARE(m_modals->boxes[1].title, QStringLiteral("Trevok"));
  QCOMPARE(m_modals->boxes[1].icon, QMessageBox::Question);
  QCOMPARE(m_modals->boxes[1].buttons, QMessageBox::Ok | QMessageBox::Cancel);
  // Unchanged rows prove that the cancelled deletion did nothing.
  QCOMPARE(rowsOf(list(Form::Templates)), kTemplates);
}

// Edits the list so that its order no longer matches the slots, saves, and compares the whole file
// with an image built independently from the original bytes.
void TestView::saveWritesListOrderAfterConfirmation() {
  createView();
  const QString path = m_h->user + QStringLiteral("sample.prm");
  const QByteArray before = Fixtures::readFile(path);
  open(path);
  clickRow(list(Form::Templates), 0);
  click(Form::TemplateDelete);     // delete the first template; the next one is selected
  clickRow(list(Form::Units), 0);  // copy the first unit below it
  click(Form::UnitToTemplates);
  retype(box(Form::ForceName), QStringLiteral("改"));
  m_view->OnFileSave();

  QCOMPARE(m_modals->boxes.size(), 1);
  QCOMPARE(m_modals->boxes[0].text, QStringLiteral("軍団ファイルを上書き保存します"));
  QCOMPARE(m_modals->boxes[0].icon, QMessageBox::Question);
  QCOMPARE(m_modals->boxes[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);

  // Templates in list order (slot 1, the copy of unit slot 4, slots 2 and 3),
  // then the units (slots 4 to 8), then blank slots.
  ForceFile original(before);
  // Starting from the original image means that any byte outside the corps name and the records
  // must come through the save unchanged.
  ForceFile expected(before);
  expected.setForceName(sjis(QStringLiteral("改")));
  // Deleting slot 0 leaves slot 1 in row 0, selected, so the copy of unit slot 4 goes in below it
  // and the templates read 1, 4, 2, 3. The units 4 to 8 follow, which makes nine records; from
  // slot 9 on the file holds blank ones.
  const QList<int> order = {1, 4, 2, 3, 4, 5, 6, 7, 8};
  for (int n = 0; n < ForceLayout::kSlotCount; ++n)
    expected.setRecord(
        n, n < order.size() ? original.record(order[n]).bytes().toByteArray() : BuildBlankRecord());
  // Slot 1 was filled from a unit's record, so its kind has to become that of a template. Apart
  // from that the copy equals its source.
  expected.setKind(1, UnitRecord::kTemplateKind);
  QCOMPARE(Fixtures::readFile(path), expected.bytes());
  QCOMPARE(Fixtures::readFile(m_h->user + QStringLiteral("sample.bak")), before);
}

// The backup is looked for too, because a save that made one before asking would leave the corps
// file intact and still have written something.
void TestView::cancelledSaveWritesNothing() {
  createView();
  const QString path = m_h->user + QStringLiteral("sample.prm");
  const QByteArray before = Fixtures::readFile(path);
  open(path);
  retype(box(Form::ForceName), QStringLiteral("改"));
  m_modals->thenAnswer(QMessageBox::Cancel);
  m_view->OnFileSave();
  QCOMPARE(Fixtures::readFile(path), before);
  QVERIFY(!QFile::exists(m_h->user + QStringLiteral("sample.bak")));
}

void TestView::untouchedNamesSaveByteForByte() {
  // ED40 and FA5C decode to the same character; only the bytes tell them apart.
  const QByteArray name("\xED\x40\x41", 3);
  // The same three bytes serve as the corps name and as the name of the record in slot 0, so both
  // ways a name reaches the file are covered: the corps box at save, and the rename button.
  const ForceFile image = Fixtures::force({{0, Fixtures::templateRecord(name)}}, name);
  const QString path = m_h->user + QStringLiteral("odd.prm");
  Fixtures::writeFile(path, image.bytes());
  createView();
  open(path);
  clickRow(list(Form::Templates), 0);
  // The box was filled by decoding the stored bytes. Encoding its text afresh could yield the
  // other byte pair for that character, so an untouched box has to give back the original bytes.
  click(Form::TemplateRename);  // renamed to what the box shows, untouched
  m_view->OnFileSave();
  const ForceFile saved(Fixtures::readFile(path));
  QCOMPARE(saved.forceName(), name);
  QCOMPARE(saved.record(0).name(), name);
}

// Windows: a corps file below Program Files that the game rewrote is read
// and saved as the game's copy in the VirtualStore, its backup beside it.
void TestView::openAndSaveTheGamesCopy() {
#ifndef Q_OS_WIN
  QSKIP("Windows only: no VirtualStore elsewhere (the mapping itself: test_virtualstore)");
#endif
  // The variables belong to the whole process and a failed check returns from the function early.
  // The guard puts them back on each way out, so later tests see the real folders.
  const QByteArray before = qgetenv("ProgramFiles"), beforeLocal = qgetenv("LOCALAPPDATA");
  const auto restore = qScopeGuard([&] {
    qputenv("ProgramFiles", before);
    qputenv("LOCALAPPDATA", beforeLocal);
  });
  qputenv("ProgramFiles", QDir::toNativeSeparators(m_h->game + "Program Files").toUtf8());
  qputenv("LOCALAPPDATA", QDir::toNativeSeparators(m_h->game + "Local").toUtf8());
  const QString folder = m_h->game + QStringLiteral("Program Files/Z/User");
  // mid(3) drops the drive prefix, as in "C:/", because the VirtualStore repeats the path below
  // the drive: "C:/x/Program Files/Z/User" becomes "x/Program Files/Z/User" under it.
  const QString twinFolder = m_h->game + QStringLiteral("Local/VirtualStore/") + folder.mid(3);
  QVERIFY(QDir().mkpath(folder) && QDir().mkpath(twinFolder));
  // The two copies are given different contents, so the form and the files can tell which of them
  // was used.
  const QByteArray installed = Fixtures::force({}, "Installed").bytes();
  const QByteArray played = Fixtures::readFile(m_h->user + QStringLiteral("sample.prm"));
  Fixtures::writeFile(folder + "/corps.prm", installed);
  Fixtures::writeFile(twinFolder + "/corps.prm", played);

  createView();
  open(folder + "/corps.prm");
  QCOMPARE(m_view->editor().forcePath(), twinFolder + "/corps.prm");
  QVERIFY(list(Form::Units)->count() > 0);  // the game's copy, not the empty original
  // Deleting a unit makes the saved file differ from what was there, so the comparison below shows
  // that the write took place.
  clickRow(list(Form::Units), 0);
  click(Form::UnitDelete);
  m_view->OnFileSave();
  // The changed file and the backup both belong in the VirtualStore folder. The installed file
  // keeps its bytes and gets no backup beside it.
  QVERIFY(Fixtures::readFile(twinFolder + "/corps.prm") != played);
  QCOMPARE(Fixtures::readFile(twinFolder + "/corps.bak"), played);
  QCOMPARE(Fixtures::readFile(folder + "/corps.prm"), installed);
  QVERIFY(!QFile::exists(folder + "/corps.bak"));
}

void TestView::saveAsThenSaveWriteTheNewFile() {
  createView();
  const QString sample = m_h->user + QStringLiteral("sample.prm");
  const QByteArray before = Fixtures::readFile(sample);
  open(sample);
  // The path is used exactly as chosen, with no extension added. A later backup of it is therefore
  // copy.bak.
  const QString copy = m_h->user + QStringLiteral("copy");  // no extension
  m_h->chooser.answers.append(copy);
  m_view->OnFileSaveAs();

  QCOMPARE(m_h->chooser.calls.size(), 2);
  QCOMPARE(m_h->chooser.calls[1].mode, Mode::SaveAs);
  QCOMPARE(m_h->chooser.calls[1].folder, m_h->user);
  QCOMPARE(m_h->chooser.calls[1].fileName, QStringLiteral("sample.prm"));
  QVERIFY(m_modals->boxes.isEmpty());  // no question beyond the dialog's own
  // Nothing was edited before Save As, so the new file must equal the old one byte for byte. It
  // overwrote nothing, so there is no backup yet.
  QCOMPARE(Fixtures::readFile(copy), before);
  QVERIFY(!QFile::exists(m_h->user + QStringLiteral("copy.bak")));
  QCOMPARE(m_view->editor().forcePath(), copy);

  // After Save As the editor belongs to the new file. This edit and the plain save that follows
  // must change copy and back up its first version, while sample.prm stays as it was and gains no
  // backup.
  clickRow(list(Form::Units), 0);
  click(Form::UnitDelete);
  m_view->OnFileSave();
  QCOMPARE(Fixtures::readFile(m_h->user + QStringLiteral("copy.bak")), before);
  QVERIFY(Fixtures::readFile(copy) != before);
  QCOMPARE(Fixtures::readFile(sample), before);
  QVERIFY(!QFile::exists(m_h->user + QStringLiteral("sample.bak")));

  m_view->OnFileSaveAs();  // cancelled
  QCOMPARE(m_view->editor().forcePath(), copy);
}

// The folder for the next dialog follows Save As but not an import. It is written to the settings
// when the view is destroyed.
void TestView::foldersWrittenAtExit() {
  QVERIFY(QDir(m_h->game).mkdir(QStringLiteral("other")));
  const QString other = m_h->game + QStringLiteral("other/");
  createView();
  open(m_h->user + QStringLiteral("sample.prm"));
  m_h->chooser.answers.append(other + QStringLiteral("saved.prm"));
  m_view->OnFileSaveAs();
  m_h->chooser.answers.append(m_h->user + QStringLiteral("小隊.prm"));
  m_view->OnFileImport();  // leaves the folder alone
  // The import dialog started in the folder of the Save As, which shows that the move took effect
  // at once and not only at exit.
  QCOMPARE(m_h->chooser.calls.last().folder, other);
  // Counting the earlier writes lets the comparison look only at what the destruction of the view
  // adds. Both the values and their order are compared. Destroying the view here is fine for
  // cleanup, whose reset of an empty pointer does nothing.
  const qsizetype writesBefore = m_h->settings.writes().size();
  m_view.reset();
  QCOMPARE(m_h->settings.writes().mid(writesBefore),
           QStringList({QStringLiteral("ZentrovaInstallDir=") + QDir::toNativeSeparators(m_h->game),
                        QStringLiteral("ForceDataDir=") + QDir::toNativeSeparators(other)}));
}

// The import list takes in more than templates: 偵察班 is the imported file's one template, and 警備隊
// follows it. Importing must not disturb the open corps, so its path and templates are checked
// again.
void TestView::importFillsTheImportList() {
  createView();
  open(m_h->user + QStringLiteral("sample.prm"));
  m_h->chooser.answers.append(m_h->user + QStringLiteral("小隊.prm"));
  m_view->OnFileImport();
  QCOMPARE(m_h->chooser.calls.size(), 2);
  QCOMPARE(m_h->chooser.calls[1].mode, Mode::Import);
  QCOMPARE(m_h->chooser.calls[1].folder, m_h->user);
  QCOMPARE(m_h->chooser.calls[1].fileName, QStringLiteral("sample.prm"));
  QCOMPARE(rowsOf(list(Form::Imports)), QStringList({"偵察班", "警備隊"}));
  QCOMPARE(m_view->editor().forcePath(), m_h->user + QStringLiteral("sample.prm"));
  QCOMPARE(rowsOf(list(Form::Templates)), kTemplates);

  m_view->OnFileImport();  // cancelled: the list stays
  QCOMPARE(rowsOf(list(Form::Imports)), QStringList({"偵察班", "警備隊"}));

  // Opening a corps file empties the import list.
  open(m_h->user + QStringLiteral("sample.prm"));
  QCOMPARE(list(Form::Imports)->count(), 0);
}

// As in listButtons_data, a copy goes below the selected entry, or to the end without one. The
// first row puts 偵察班 after t[0]; the others append. The two "all" buttons need no selection and
// keep the imported order.
void TestView::importButtons_data() {
  QTest::addColumn<int>("id");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("importRow");
  QTest::addColumn<int>("templateRow");
  QTest::addColumn<QStringList>("templates");
  QTest::addColumn<QStringList>("units");

  const QStringList& t = kTemplates;
  const QStringList& u = kUnits;
  QTest::newRow("as template") << int(Form::ImportToTemplates) << "ひな型へ追加" << 0 << 0
                               << QStringList{t[0], "偵察班", t[1], t[2], t[3]} << u;
  QTest::newRow("as unit") << int(Form::ImportToUnits) << "部隊へ追加" << 1 << -1 << t
                           << u + QStringList{"警備隊"};
  QTest::newRow("all as templates") << int(Form::ImportAllToTemplates) << "全てひな型へ" << -1 << -1
                                    << t + QStringList{"偵察班", "警備隊"} << u;
  QTest::newRow("all as units") << int(Form::ImportAllToUnits) << "全て部隊へ" << -1 << -1 << t
                                << u + QStringList{"偵察班", "警備隊"};
}

void TestView::importButtons() {
  QFETCH(int, id);
  QFETCH(QString, text);
  QFETCH(int, importRow);
  QFETCH(int, templateRow);
  QFETCH(QStringList, templates);
  QFETCH(QStringList, units);
  createView();
  open(m_h->user + QStringLiteral("sample.prm"));
  m_h->chooser.answers.append(m_h->user + QStringLiteral("小隊.prm"));
  m_view->OnFileImport();
  if (importRow >= 0) clickRow(list(Form::Imports), importRow);
  if (templateRow >= 0) clickRow(list(Form::Templates), templateRow);

  QCOMPARE(button(id)->text(), text);
  click(id);
  QCOMPARE(rowsOf(list(Form::Templates)), templates);
  QCOMPARE(rowsOf(list(Form::Units)), units);
  // Adding copies the records, so the import list must be complete afterwards and can be used
  // again.
  QCOMPARE(rowsOf(list(Form::Imports)), QStringList({"偵察班", "警備隊"}));
  QVERIFY(m_modals->boxes.isEmpty());
}

// The title tells which list the entry came from, so each list has its own row. The chosen rows
// are not the first, which would show a dialog that ignores the clicked position.
void TestView::doubleClickShowsUnitInfo_data() {
  QTest::addColumn<int>("listId");
  QTest::addColumn<int>("row");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("name");
  QTest::newRow("template") << int(Form::Templates) << 3 << "ひな型情報" << kTemplates[3];
  QTest::newRow("unit") << int(Form::Units) << 1 << "部隊情報" << kUnits[1];
  QTest::newRow("import") << int(Form::Imports) << 1 << "インポート部隊情報"
                          << "警備隊";
}

void TestView::doubleClickShowsUnitInfo() {
  QFETCH(int, listId);
  QFETCH(int, row);
  QFETCH(QString, title);
  QFETCH(QString, name);
  createView();
  open(m_h->user + QStringLiteral("sample.prm"));
  m_h->chooser.answers.append(m_h->user + QStringLiteral("小隊.prm"));
  m_view->OnFileImport();

  QString shownTitle, shownName;
  // Runs while the mouse event below is still being handled, as the dialog is modal. It reads what
  // it needs first and then closes the dialog, without which mouseDClick would not return.
  m_modals->then([&](QWidget* dialog) {
    shownTitle = dialog->windowTitle();
    shownName = control<QLineEdit>(*dialog, UnitInfoForm::RecordName)->text();
    dialog->close();
  });
  QListWidget* entries = list(listId);
  const QPoint at = entries->visualItemRect(entries->item(row)).center();
  // A plain click comes first, as a user's double click begins with one; it selects the entry
  // before the double click opens it.
  QTest::mouseClick(entries->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(entries->viewport(), Qt::LeftButton, {}, at);
  QCOMPARE(shownTitle, title);
  QCOMPARE(shownName, name);
}

// With empty game data an entry can still be selected, but there is nothing to show about it. The
// corps file itself opens as usual.
void TestView::doubleClickWithoutCatalogueDoesNothing() {
  createView(GameData{});  // as start-up leaves it when the user declines to name the folder
  open(m_h->user + QStringLiteral("sample.prm"));
  QListWidget* templates = list(Form::Templates);
  const QPoint at = templates->visualItemRect(templates->item(0)).center();
  QTest::mouseClick(templates->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(templates->viewport(), Qt::LeftButton, {}, at);
  // Gives a dialog that opens with a delay time to appear. None was announced to the driver, so
  // one would be listed as unexpected.
  QTest::qWait(100);
  QVERIFY(m_modals->unexpected.isEmpty());
  QCOMPARE(box(Form::TemplatePrice)->text(), QStringLiteral("不明"));  // the entry was selected
}

void TestView::settingsCommandShowsTheDialog() {
  createView();
  QString title;
  // The command returns only once the dialog has closed, so the title is read from inside and
  // compared afterwards.
  m_modals->then([&](QWidget* dialog) {
    title = dialog->windowTitle();
    dialog->close();
  });
  m_view->OnSettings();
  QCOMPARE(title, QStringLiteral("詳細設定"));
}

void TestView::boxesShowTheStartOfTheirText() {
  createView();
  open(m_h->user + QStringLiteral("sample.prm"));
  // Template row 3 has the longest name, twelve double-byte characters, which is the full 24
  // bytes. Selecting an entry in each list also fills the boxes that are blank after opening, as
  // the loop accepts no empty one.
  clickRow(list(Form::Templates), 3);
  clickRow(list(Form::Units), 1);
  // Every box filled by the editor shows its first character, however
  // narrow the box.
  for (const QLineEdit* b : m_view->findChildren<QLineEdit*>()) {
    QVERIFY2(!b->text().isEmpty(), qPrintable(b->objectName()));
    // A line edit scrolls to keep its cursor visible, and setting its text leaves the cursor at
    // the end. A cursor at 0 therefore means that the start of the text is in view.
    QVERIFY2(b->cursorPosition() == 0, qPrintable(b->objectName()));
  }
}

// Two clicks that would normally clear the selection of a Qt list, tried on each of the three
// lists, which makes six rows.
void TestView::aClickKeepsTheSelection_data() {
  QTest::addColumn<int>("listId");
  QTest::addColumn<bool>("blankSpace");  // else Ctrl+click on the selected entry
  for (const int id : {Form::Templates, Form::Units, Form::Imports}) {
    QTest::addRow("%d, blank space", id) << id << true;
    QTest::addRow("%d, ctrl+click", id) << id << false;
  }
}

void TestView::aClickKeepsTheSelection() {
  QFETCH(int, listId);
  QFETCH(bool, blankSpace);
  createView();
  open(m_h->user + QStringLiteral("sample.prm"));
  m_h->chooser.answers.append(m_h->user + QStringLiteral("小隊.prm"));
  m_view->OnFileImport();
  QListWidget* entries = list(listId);
  clickRow(entries, 0);
  QCOMPARE(selectedRowOf(entries), 0);

  if (blankSpace) {
    const QRect last = entries->visualItemRect(entries->item(entries->count() - 1));
    // The click goes 10 pixels below the last entry. If the entries filled the list, that point
    // would lie outside it and the test would prove nothing, so the room is checked first.
    QVERIFY(last.bottom() + 10 < entries->viewport()->height());
    QTest::mouseClick(entries->viewport(), Qt::LeftButton, {}, QPoint(10, last.bottom() + 10));
  } else {
    QTest::mouseClick(entries->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      entries->visualItemRect(entries->item(0)).center());
  }
  QCOMPARE(selectedRowOf(entries), 0);
  // The editor still holds the selection: a delete needs no second click.
  if (listId != Form::Imports) {
    const int before = entries->count();
    click(listId == Form::Templates ? Form::TemplateDelete : Form::UnitDelete);
    QCOMPARE(entries->count(), before - 1);
    QVERIFY(m_modals->boxes.isEmpty());
  }
}

void TestView::enterShowsUnitInfo_data() {
  QTest::addColumn<int>("listId");
  QTest::addColumn<QString>("title");
  QTest::newRow("template") << int(Form::Templates) << "ひな型情報";
  QTest::newRow("unit") << int(Form::Units) << "部隊情報";
  QTest::newRow("import") << int(Form::Imports) << "インポート部隊情報";
}

// The keyboard counterpart of the double click. The expected name is read from the list itself
// before Enter is sent, so the data needs only the titles.
void TestView::enterShowsUnitInfo() {
  QFETCH(int, listId);
  QFETCH(QString, title);
  createView();
  open(m_h->user + QStringLiteral("sample.prm"));
  m_h->chooser.answers.append(m_h->user + QStringLiteral("小隊.prm"));
  m_view->OnFileImport();
  QListWidget* entries = list(listId);
  clickRow(entries, 1);
  const QString name = entries->item(1)->text();

  QString shownTitle, shownName;
  m_modals->then([&](QWidget* dialog) {
    shownTitle = dialog->windowTitle();
    shownName = dialog->findChild<QLineEdit*>(controlName(UnitInfoForm::RecordName))->text();
    dialog->close();
  });
  // Sent to the list and not to its viewport, since the list holds the keyboard focus. The call
  // returns after the queued function has closed the dialog.
  QTest::keyClick(entries, Qt::Key_Return);
  QCOMPARE(shownTitle, title);
  QCOMPARE(shownName, name);
  // Enter still moves nothing: the selection stays.
  QCOMPARE(selectedRowOf(entries), 1);
}

// A bare 名前 would fit two boxes, so the names of the template and unit boxes begin with their
// group. The lists are named by the group title alone.
void TestView::controlsHaveAccessibleNames_data() {
  QTest::addColumn<int>("id");
  QTest::addColumn<QString>("name");
  const QList<std::pair<int, QString>> names = {
      {Form::ForceName, "軍団名"},
      {Form::ProductionType, "生産タイプ"},
      {Form::CountAir, "航空"},
      {Form::CountHeli, "ヘリ"},
      {Form::CountLand, "陸上"},
      {Form::CountSea, "海上"},
      {Form::CountUndersea, "海中"},
      {Form::CountTotal, "合計"},
      {Form::Templates, "ひな型"},
      {Form::Units, "部隊"},
      {Form::TemplateName, "ひな型情報: 名前"},
      {Form::TemplateBoarding, "ひな型情報: 搭乗容量"},
      {Form::TemplatePrice, "ひな型情報: 配置価格"},
      {Form::UnitName, "部隊情報: 名前"},
      {Form::UnitBoarding, "部隊情報: 搭乗容量"},
      {Form::UnitPrice, "部隊情報: 配置価格"},
      {Form::Imports, "インポート"},
  };
  for (const auto& [id, name] : names) QTest::addRow("%d", id) << id << name;
}

void TestView::controlsHaveAccessibleNames() {
  QFETCH(int, id);
  QFETCH(QString, name);
  createView();
  // The boxes need contents for this check, because a name that came from the text would look
  // right only while the box is empty.
  open(m_h->user + QStringLiteral("sample.prm"));
  QWidget* widget = control<QWidget>(*m_view, id);
  QVERIFY(widget);
  // What a screen reader reads, also once the box or list holds text. A list
  // is called by the title of the group box around it, and not again itself.
  QAccessibleInterface* named = QAccessible::queryAccessibleInterface(widget);
  // For a list the expected name is looked for one level up, on the accessible parent. The list's
  // own name must be empty, or a reader would say the title twice.
  if (qobject_cast<QListWidget*>(widget)) {
    QCOMPARE(named->text(QAccessible::Name), QString());
    named = named->parent();
  }
  QCOMPARE(named->text(QAccessible::Name), name);
}

// The expected text joins the group's name and the button's own, as the test does. 複製 occurs under
// both ひな型 and 部隊, so the button text alone would not tell them apart.
void TestView::buttonsNameTheirGroup_data() {
  QTest::addColumn<int>("id");
  QTest::addColumn<QString>("description");
  const QList<std::pair<int, QString>> buttons = {
      {Form::TemplateToUnits, "ひな型: 部隊へ追加"},
      {Form::TemplateDuplicate, "ひな型: 複製"},
      {Form::TemplateDelete, "ひな型: 削除"},
      {Form::TemplateDeleteAll, "ひな型: 全て削除"},
      {Form::UnitToTemplates, "部隊: ひな型へ追加"},
      {Form::UnitDuplicate, "部隊: 複製"},
      {Form::UnitDelete, "部隊: 削除"},
      {Form::UnitDeleteAll, "部隊: 全て削除"},
      {Form::TemplateRename, "ひな型情報: 変更"},
      {Form::UnitRename, "部隊情報: 変更"},
      {Form::ImportToTemplates, "インポート: ひな型へ追加"},
      {Form::ImportToUnits, "インポート: 部隊へ追加"},
      {Form::ImportAllToTemplates, "インポート: 全てひな型へ"},
      {Form::ImportAllToUnits, "インポート: 全て部隊へ"},
  };
  for (const auto& [id, description] : buttons) QTest::addRow("%d", id) << id << description;
}

// Two buttons of one text in different groups are told apart by the group
// that holds them, which a reader names as the focus enters it; the button
// itself says its text once, with no description that repeats it.
void TestView::buttonsNameTheirGroup() {
  QFETCH(int, id);
  QFETCH(QString, description);
  createView();
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button(id));
  // Both halves come from the accessibility tree and not from the widgets, so this also shows that
  // the group is the button's accessible parent. The role check makes sure that this parent is
  // announced as a group.
  QCOMPARE(a->parent()->text(QAccessible::Name) + QStringLiteral(": ") + a->text(QAccessible::Name),
           description);
  QCOMPARE(a->parent()->role(), QAccessible::Grouping);
  QCOMPARE(a->text(QAccessible::Name), button(id)->text());
  QCOMPARE(a->text(QAccessible::Description), QString());
}

// The six groups together name 31 controls: the fourteen text boxes, the three lists and the
// fourteen buttons.
void TestView::groupBoxesHoldTheirControls_data() {
  QTest::addColumn<QString>("group");
  QTest::addColumn<QList<int>>("ids");
  QTest::newRow("軍団情報") << "軍団情報"
                            << QList<int>{Form::ForceName,     Form::ProductionType, Form::CountAir,
                                          Form::CountHeli,     Form::CountLand,      Form::CountSea,
                                          Form::CountUndersea, Form::CountTotal};
  QTest::newRow("ひな型") << "ひな型"
                          << QList<int>{Form::Templates, Form::TemplateToUnits,
                                        Form::TemplateDuplicate, Form::TemplateDelete,
                                        Form::TemplateDeleteAll};
  QTest::newRow("部隊") << "部隊"
                        << QList<int>{Form::Units, Form::UnitToTemplates, Form::UnitDuplicate,
                                      Form::UnitDelete, Form::UnitDeleteAll};
  QTest::newRow("ひな型情報") << "ひな型情報"
                              << QList<int>{Form::TemplateName, Form::TemplateRename,
                                            Form::TemplateBoarding, Form::TemplatePrice};
  QTest::newRow("部隊情報") << "部隊情報"
                            << QList<int>{Form::UnitName, Form::UnitRename, Form::UnitBoarding,
                                          Form::UnitPrice};
  QTest::newRow("インポート") << "インポート"
                              << QList<int>{Form::Imports, Form::ImportToTemplates,
                                            Form::ImportToUnits, Form::ImportAllToTemplates,
                                            Form::ImportAllToUnits};
}

void TestView::groupBoxesHoldTheirControls() {
  QFETCH(QString, group);
  QFETCH(QList<int>, ids);
  createView();
  for (const int id : ids) {
    QWidget* widget = control<QWidget>(*m_view, id);
    // The group box must be the direct parent. A control merely drawn inside its frame, but
    // belonging to the form, would fail here.
    auto* box = qobject_cast<QGroupBox*>(widget->parentWidget());
    QVERIFY2(box && box->title() == group, qPrintable(widget->objectName()));
    QVERIFY(widget->isVisible());
    // Still where the form's template puts it, and still clickable there.
    const QPoint inForm = widget->mapTo(m_view.get(), QPoint(0, 0));
    // Asks the form which widget lies just inside the control's top left corner. childAt returns
    // the innermost one, which for a list can be its viewport, so a descendant counts as a hit. A
    // group box or neighbour lying on top would be returned instead and fail the check.
    QWidget* hit = m_view->childAt(inForm + QPoint(3, 3));
    QVERIFY2(hit == widget || widget->isAncestorOf(hit), qPrintable(widget->objectName()));
    // A screen reader finds the control among the group's children.
    QAccessibleInterface* groupAccess = QAccessible::queryAccessibleInterface(box);
    // indexOfChild gives -1 for an interface that is not among the children.
    QVERIFY(groupAccess->indexOfChild(QAccessible::queryAccessibleInterface(widget)) >= 0);
  }
}

// An empty list has no row to show the focus on; it shows it all the same.
void TestView::emptyListShowsFocus() {
  // Uses a bare window with two widgets instead of the whole form, so Tab has only one other place
  // to go and the list is certain to be empty.
  QWidget window;
  auto* before = new QLineEdit(&window);
  auto* list = new RecordListBox(&window);
  list->setGeometry(0, 30, 120, 80);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // Keyboard focus needs an active window, and activation can arrive late. That is why the focus
  // checks below wait and retry instead of comparing once.
  window.activateWindow();
  before->setFocus();
  QTRY_VERIFY(before->hasFocus());
  // The list's appearance without focus is the reference. It must look different while focused and
  // return to exactly this picture afterwards.
  const QImage unfocused = list->grab().toImage();
  QTest::keyClick(before, Qt::Key_Tab);  // as a keyboard user comes to it
  QTRY_VERIFY(list->hasFocus());
  QTRY_VERIFY(list->grab().toImage() != unfocused);
  // With two widgets in the focus chain, the next Tab comes round to the line edit again.
  QTest::keyClick(list, Qt::Key_Tab);
  QTRY_VERIFY(before->hasFocus());
  QTRY_VERIFY(list->grab().toImage() == unfocused);
}

// Supplies main() with the application object that the widgets need and runs the tests. The moc
// output is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestView)
#include "test_view.moc"
