// The application shell: the application's set-up, the main window's menus,
// tool bar and status bar, where its commands go, start-up before anything
// shows, the window's size and position across runs, and the about box.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <limits>
#include <memory>

#include "SampleData.h"
#include "app/AboutDialog.h"
#include "app/MainFrame.h"
#include "app/TrevokApp.h"
#include "gamedata/GameFileLayout.h"
#include "gamedata/InstallFolderTexts.h"
#include "settings/Settings.h"
#include "support/FarPositions.h"
#include "support/Fixtures.h"
#include "support/ScriptedChooser.h"
#include "support/ScriptedPrompts.h"
#include "ui/Controls.h"
#include "ui/DialogUnits.h"
#include "ui/FormControls.h"
#include "ui/MenuCommands.h"
#include "ui/ModalDriver.h"
#include "ui/TrevokView.h"

namespace {

using Mode = ForceFileChooser::Mode;

// Finds an action by the object name that goes with its id, so tests need neither the menu nor the
// text that holds it. The id is a plain int, which lets table rows and bare numbers be passed. The
// result is null when the window has no such action, so check it where that can happen.
QAction* command(const CMainFrame& frame, int id) {
  return frame.findChild<QAction*>(MenuCommand::objectName(MenuCommand::Id(id)));
}

QScrollArea* formArea(const CMainFrame& frame) {
  // Null when the central widget is something other than a scroll area, since qobject_cast checks
  // the type.
  return qobject_cast<QScrollArea*>(frame.centralWidget());
}

// The title is compared whole, access key included: "編集(&E)" matches and "編集" does not. With no
// match, or for an entry without a menu, the result is null.
QMenu* menuTitled(const CMainFrame& frame, const QString& title) {
  for (QAction* action : frame.menuBar()->actions())
    if (action->text() == title) return action->menu();
  return nullptr;
}

// An action list as texts, "-" for a separator.
QStringList texts(const QList<QAction*>& actions) {
  QStringList result;
  for (QAction* action : actions)
    result << (action->isSeparator() ? QStringLiteral("-") : action->text());
  return result;
}

}  // namespace

// Tests that need a window build it on a fresh MemorySettingsStore, so no stored setting passes
// from one test to the next. What they do share is the folder m_dir, the clipboard, and the two
// scripted objects m_prompts and m_chooser, which start() empties. Declare the store before the
// window: the window still writes to it while being destroyed, and locals are destroyed in reverse
// order.
class TestShell : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();

  void applicationSetUp();

  void menuBar_data();
  void menuBar();
  void commands_data();
  void commands();
  void prompts_data();
  void prompts();
  void everyCommandHasAPrompt();
  void toolBar();
  void toolBarIconsRender();

  void commandsReachTheirHandlers_data();
  void commandsReachTheirHandlers();
  void fileCommandsReachTheForm();
  void editKeysReachTheNameBox();
  void undoAndRedoFollowTheEdits();
  void cutCopyPasteFollowFocusAndSelection();
  void recentFilesOnTheFileMenu();
  void droppedFilesOpenOrImport();
  void focusComesBackAfterTheAboutBox();
  void exitClosesAndStores();
  void closeAsksAboutUnsavedEdits_data();
  void closeAsksAboutUnsavedEdits();
  void unsavedBoxButtons();
  void tabStaysInTheForm();
  void viewToggles_data();
  void viewToggles();

  void statusBarIdleTextAndPrompts();
  void keyIndicators();
  void captionAndFrameStyle();

  void startUpAsksBeforeAnyWindowShows_data();
  void startUpAsksBeforeAnyWindowShows();
  void startUpDeclinedGoesOnWithoutTheGame();
  void startGeometry_data();
  void startGeometry();
  void positionSurvivesRestart();
  void edgesBeyond32BitsAreNotStored_data();
  void edgesBeyond32BitsAreNotStored();
  void minimizedCloseKeepsStoredPosition();

  void aboutBox();
  void aboutBoxNamesTheGameFolder_data();
  void aboutBoxNamesTheGameFolder();
  void choosingTheGameFolderAgain();
  void missingCorpsFolderIsKept_data();
  void missingCorpsFolderIsKept();

 private:
  // A store that finds the sample game at once.
  void fillFolders(MemorySettingsStore& store) const;
  std::unique_ptr<CMainFrame> start(MemorySettingsStore& store);
  // The program with a copy of the sample corps file at `path` opened
  // through Open; nothing when the copy cannot be made.
  std::unique_ptr<CMainFrame> startOnCopyOfSample(const QString& path, MemorySettingsStore& store);

  // Lives as long as the test object, so files made in one test are still there in the next. Tests
  // that reuse a file name here remove the file before copying.
  QTemporaryDir m_dir;
  QString m_game;  // ends with "/"
  // Both scripted objects are handed to the window, which goes on using them after start-up:
  // choosingTheGameFolderAgain changes the script later and the menu command follows it. They must
  // therefore outlive the window, which being members they do.
  ScriptedPrompts m_prompts;
  ScriptedChooser m_chooser;
};

// Qt Test runs this before the other test functions and skips them if it fails, so they can take
// the sample game in m_game as given.
void TestShell::initTestCase() {
  QVERIFY(m_dir.isValid());
  QString error;
  QVERIFY2(SampleData::writeGameFolder(m_dir.filePath(QStringLiteral("game")), error),
           qPrintable(error));
  // The ending slash lets paths be made by plain joining, as in m_game + "User/sample.prm". It is
  // also the form in which the tests expect the install folder to be kept and stored.
  m_game = m_dir.filePath(QStringLiteral("game")) + QLatin1Char('/');
}

// The folders go in with forward slashes, while the program stores them with native separators.
// Checks on stored folders therefore compare with QDir::toNativeSeparators(). These two writes
// also count in store.writes(), so tests on the writes at exit first note how many there were.
void TestShell::fillFolders(MemorySettingsStore& store) const {
  store.WriteProfileString(Settings::kZentrovaInstallDir, m_game);
  store.WriteProfileString(Settings::kForceDataDir, m_game + QStringLiteral("User/"));
}

std::unique_ptr<CMainFrame> TestShell::start(MemorySettingsStore& store) {
  // Drops the answers and the recorded calls of the window before. It also means that answers for
  // a new window have to be set after start() returns; set earlier, they would be wiped here.
  // Tests that script the start-up questions call startMainFrame themselves for this reason.
  m_prompts = {};
  m_chooser = {};
  return startMainFrame(store, m_prompts, m_chooser);
}

std::unique_ptr<CMainFrame> TestShell::startOnCopyOfSample(const QString& path,
                                                           MemorySettingsStore& store) {
  // QFile::copy does not overwrite: it fails when the target exists. Callers remove an older file
  // first or use a folder of their own. On failure no window is made and the caller gets null.
  if (!QFile::copy(m_game + QStringLiteral("User/sample.prm"), path)) return nullptr;
  fillFolders(store);
  auto frame = start(store);
  // Must come after start(), which clears the chooser. The trigger that follows runs the Open
  // command to its end with this answer, so the corps is loaded when the function returns.
  m_chooser.answers = {path};
  command(*frame, MenuCommand::FileOpen)->trigger();
  return frame;
}

// Looks at the application object that main() built before the tests ran. Nothing is set here; a
// change in the set-up of CTrevokApp shows up directly.
void TestShell::applicationSetUp() {
  QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Trevok"));
  QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Ombrine"));
  // Qt's own buttons speak Japanese.
  QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
  // Families and size are compared one by one rather than as whole fonts, so other font attributes
  // may differ without failing the test.
  QCOMPARE(QApplication::font().families(), formFont().families());
  QCOMPARE(QApplication::font().pointSize(), 9);
}

void TestShell::menuBar_data() {
  QTest::addColumn<QString>("title");
  QTest::addColumn<QStringList>("items");
  // The recent files entry stands here as its placeholder, because a fresh store lists no files.
  // Once files have been opened, numbered entries take its place, as recentFilesOnTheFileMenu
  // checks.
  QTest::newRow("file") << QStringLiteral("ﾌｧｲﾙ(&F)")
                        << QStringList{"新規作成(&N)",
                                       "開く(&O)...",
                                       "上書き保存(&S)",
                                       "名前を付けて保存(&A)...",
                                       "-",
                                       "最近使ったﾌｧｲﾙ",
                                       "-",
                                       "インポート(&I)...",
                                       "-",
                                       "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"};
  QTest::newRow("edit") << QStringLiteral("編集(&E)")
                        << QStringList{"元に戻す(&U)", "やり直し(&R)", "-",
                                       "切り取り(&T)", "ｺﾋﾟｰ(&C)",     "貼り付け(&P)"};
  QTest::newRow("view") << QStringLiteral("表示(&V)")
                        << QStringList{"ﾂｰﾙ ﾊﾞｰ(&T)", "ｽﾃｰﾀｽ ﾊﾞｰ(&S)"};
  QTest::newRow("options") << QStringLiteral("オプション")
                           << QStringList{"詳細設定...", "ゲームフォルダの選択..."};
  QTest::newRow("help") << QStringLiteral("ﾍﾙﾌﾟ(&H)") << QStringList{"Trevok のﾊﾞｰｼﾞｮﾝ情報(&A)..."};
}

void TestShell::menuBar() {
  QFETCH(QString, title);
  QFETCH(QStringList, items);
  MemorySettingsStore store;
  fillFolders(store);
  const auto frame = start(store);

  // The row of titles is checked again for each menu, so a missing, added or reordered menu fails
  // all five rows and not just its own.
  const QStringList titles = texts(frame->menuBar()->actions());
  QCOMPARE(titles, (QStringList{"ﾌｧｲﾙ(&F)", "編集(&E)", "表示(&V)", "オプション", "ﾍﾙﾌﾟ(&H)"}));
  QMenu* menu = menuTitled(*frame, title);
  QVERIFY(menu);
  QCOMPARE(texts(menu->actions()), items);
}

void TestShell::commands_data() {
  QTest::addColumn<int>("id");
  QTest::addColumn<QString>("text");
  // Compared in order, not as a set. The first sequence is the action's primary shortcut, the one
  // Qt shows in the menu; the second is an alternative, such as Alt+Backspace for undo.
  QTest::addColumn<QList<QKeySequence>>("shortcuts");
  // The state right after start, with no corps open. Save, Save As and Import are enabled even
  // then; commandsReachTheirHandlers checks that they do nothing in that state.
  QTest::addColumn<bool>("enabled");
  using K = QList<QKeySequence>;
  // Makes one key sequence of one stroke. Two of them in a K are two alternatives, whereas two
  // strokes in one QKeySequence would mean keys pressed one after the other.
  const auto key = [](QKeyCombination c) { return QKeySequence(c); };

  QTest::newRow("new") << int(MenuCommand::FileNew) << "新規作成(&N)"
                       << K{key(Qt::CTRL | Qt::Key_N)} << false;
  QTest::newRow("open") << int(MenuCommand::FileOpen) << "開く(&O)..."
                        << K{key(Qt::CTRL | Qt::Key_O)} << true;
  QTest::newRow("save") << int(MenuCommand::FileSave) << "上書き保存(&S)"
                        << K{key(Qt::CTRL | Qt::Key_S)} << true;
  QTest::newRow("save as") << int(MenuCommand::FileSaveAs) << "名前を付けて保存(&A)..." << K{}
                           << true;
  QTest::newRow("recent files") << int(MenuCommand::RecentFiles) << "最近使ったﾌｧｲﾙ" << K{}
                                << false;
  QTest::newRow("import") << int(MenuCommand::FileImport) << "インポート(&I)..." << K{} << true;
  QTest::newRow("exit") << int(MenuCommand::AppExit) << "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)" << K{} << true;
  QTest::newRow("undo") << int(MenuCommand::EditUndo) << "元に戻す(&U)"
                        << K{key(Qt::CTRL | Qt::Key_Z), key(Qt::ALT | Qt::Key_Backspace)} << false;
  QTest::newRow("redo") << int(MenuCommand::EditRedo) << "やり直し(&R)"
                        << K{key(Qt::CTRL | Qt::Key_Y), key(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}
                        << false;
  QTest::newRow("cut") << int(MenuCommand::EditCut) << "切り取り(&T)"
                       << K{key(Qt::CTRL | Qt::Key_X), key(Qt::SHIFT | Qt::Key_Delete)} << false;
  QTest::newRow("copy") << int(MenuCommand::EditCopy) << "ｺﾋﾟｰ(&C)"
                        << K{key(Qt::CTRL | Qt::Key_C), key(Qt::CTRL | Qt::Key_Insert)} << false;
  QTest::newRow("paste") << int(MenuCommand::EditPaste) << "貼り付け(&P)"
                         << K{key(Qt::CTRL | Qt::Key_V), key(Qt::SHIFT | Qt::Key_Insert)} << false;
  QTest::newRow("tool bar") << int(MenuCommand::ViewToolBar) << "ﾂｰﾙ ﾊﾞｰ(&T)" << K{} << true;
  QTest::newRow("status bar") << int(MenuCommand::ViewStatusBar) << "ｽﾃｰﾀｽ ﾊﾞｰ(&S)" << K{} << true;
  QTest::newRow("settings") << int(MenuCommand::DetailedSettings) << "詳細設定..." << K{} << true;
  QTest::newRow("game folder") << int(MenuCommand::GameFolder) << "ゲームフォルダの選択..." << K{}
                               << true;
  QTest::newRow("about") << int(MenuCommand::AppAbout) << "Trevok のﾊﾞｰｼﾞｮﾝ情報(&A)..." << K{}
                         << true;
}

void TestShell::commands() {
  QFETCH(int, id);
  QFETCH(QString, text);
  QFETCH(QList<QKeySequence>, shortcuts);
  QFETCH(bool, enabled);
  MemorySettingsStore store;
  fillFolders(store);
  const auto frame = start(store);

  QAction* action = command(*frame, id);
  QVERIFY(action);
  QCOMPARE(action->text(), text);
  QCOMPARE(action->shortcuts(), shortcuts);
  QCOMPARE(action->isEnabled(), enabled);
}

// Holds the exact wording for seven commands. For the others everyCommandHasAPrompt asks no more
// than that the status text is not empty.
void TestShell::prompts_data() {
  QTest::addColumn<int>("id");
  QTest::addColumn<QString>("statusTip");
  QTest::addColumn<QString>("toolTip");
  QTest::newRow("new") << int(MenuCommand::FileNew) << "新規に軍団を作成"
                       << "新規軍団";
  QTest::newRow("open") << int(MenuCommand::FileOpen) << "軍団ﾌｧｲﾙを開く"
                        << "開く";
  QTest::newRow("save") << int(MenuCommand::FileSave) << "軍団ﾌｧｲﾙを上書きして保存"
                        << "保存";
  QTest::newRow("save as") << int(MenuCommand::FileSaveAs) << "軍団ﾌｧｲﾙを新しい名前で保存"
                           << "名前をつけて保存";
  QTest::newRow("import") << int(MenuCommand::FileImport) << "軍団ﾌｧｲﾙのｲﾝﾎﾟｰﾄ"
                          << "ｲﾝﾎﾟｰﾄ";
  QTest::newRow("settings") << int(MenuCommand::DetailedSettings) << "詳細設定"
                            << "詳細設定";
  QTest::newRow("game folder") << int(MenuCommand::GameFolder)
                               << "Zentrovaのインストールフォルダを選び直す"
                               << "ゲームフォルダの選択";
}

void TestShell::prompts() {
  QFETCH(int, id);
  QFETCH(QString, statusTip);
  QFETCH(QString, toolTip);
  MemorySettingsStore store;
  fillFolders(store);
  const auto frame = start(store);

  QAction* action = command(*frame, id);
  QVERIFY(action);
  QCOMPARE(action->statusTip(), statusTip);
  QCOMPARE(action->toolTip(), toolTip);
}

void TestShell::everyCommandHasAPrompt() {
  MemorySettingsStore store;
  fillFolders(store);
  const auto frame = start(store);

  const QList<QAction*> actions = frame->findChildren<QAction*>();
  int commandCount = 0;
  for (QAction* action : actions) {
    // The search goes through the whole window and also returns actions that belong to Qt's own
    // widgets. The name prefix keeps those out of the count and the check.
    if (!action->objectName().startsWith(QStringLiteral("cmd"))) continue;
    ++commandCount;
    QVERIFY2(!action->statusTip().isEmpty(), qPrintable(action->objectName()));
  }
  // The seventeen commands of commands_data and Print, which is on the tool bar but in none of the
  // menus. A new command changes this number; the exact count also guards against a filter that
  // matches nothing and so passes every check in the loop.
  QCOMPARE(commandCount, 18);
}

void TestShell::toolBar() {
  MemorySettingsStore store;
  fillFolders(store);
  const auto frame = start(store);

  auto* bar = frame->findChild<QToolBar*>();
  QVERIFY(bar);
  // Object names stand for the buttons, with "-" for a separator, so one comparison covers the
  // buttons, their order and their grouping, whatever their texts say.
  QStringList order;
  for (QAction* action : bar->actions())
    order << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
  QCOMPARE(order, (QStringList{MenuCommand::objectName(MenuCommand::FileNew),
                               MenuCommand::objectName(MenuCommand::FileOpen),
                               MenuCommand::objectName(MenuCommand::FileSave), "-",
                               MenuCommand::objectName(MenuCommand::FileImport), "-",
                               MenuCommand::objectName(MenuCommand::EditCut),
                               MenuCommand::objectName(MenuCommand::EditCopy),
                               MenuCommand::objectName(MenuCommand::EditPaste), "-",
                               MenuCommand::objectName(MenuCommand::FilePrint), "-",
                               MenuCommand::objectName(MenuCommand::AppAbout)}));
  QCOMPARE(frame->toolBarArea(bar), Qt::TopToolBarArea);
  QVERIFY(bar->isMovable());
  QCOMPARE(bar->allowedAreas(), Qt::AllToolBarAreas);
  // Print has no handler.
  QVERIFY(!command(*frame, MenuCommand::FilePrint)->isEnabled());
}

void TestShell::toolBarIconsRender() {
  MemorySettingsStore store;
  fillFolders(store);
  const auto frame = start(store);

  for (QAction* action : frame->findChild<QToolBar*>()->actions()) {
    if (action->isSeparator()) continue;
    // The size asked for is in logical pixels. On a scaled screen the image can be larger, which
    // is why the loops below go by its own width and height.
    const QImage image = action->icon().pixmap(16, 16).toImage();
    QVERIFY2(!image.isNull(), qPrintable(action->objectName()));
    // Something is drawn: not every pixel is the same.
    bool varied = false;
    // Compares with the top left pixel and stops at the first difference. The value includes
    // alpha, so a one-colour drawing on a transparent ground passes, while a blank or wholly
    // filled picture fails.
    for (int y = 0; y < image.height() && !varied; ++y)
      for (int x = 0; x < image.width() && !varied; ++x)
        varied = image.pixel(x, y) != image.pixel(0, 0);
    QVERIFY2(varied, qPrintable(action->objectName()));
  }
}

void TestShell::commandsReachTheirHandlers_data() {
  QTest::addColumn<int>("id");
  QTest::addColumn<QList<Mode>>("chooserCalls");
  // The class name of the dialog the command should open; empty when no dialog is expected.
  QTest::addColumn<QString>("modalClass");
  using M = QList<Mode>;
  QTest::newRow("open") << int(MenuCommand::FileOpen) << M{Mode::Open} << QString();
  QTest::newRow("settings") << int(MenuCommand::DetailedSettings) << M{} << "CSettingsDialog";
  QTest::newRow("about") << int(MenuCommand::AppAbout) << M{} << "CAboutDialog";
  // Nothing is loaded yet, so Save, Save As and Import do nothing at all.
  QTest::newRow("save, nothing loaded") << int(MenuCommand::FileSave) << M{} << QString();
  QTest::newRow("save as, nothing loaded") << int(MenuCommand::FileSaveAs) << M{} << QString();
  QTest::newRow("import, nothing loaded") << int(MenuCommand::FileImport) << M{} << QString();
}

void TestShell::commandsReachTheirHandlers() {
  QFETCH(int, id);
  QFETCH(QList<Mode>, chooserCalls);
  QFETCH(QString, modalClass);
  MemorySettingsStore store;
  fillFolders(store);
  const auto frame = start(store);

  ModalDriver driver;
  QString seen;
  // Has to be set up before the trigger: a modal dialog holds trigger() until it is closed, so
  // closing it must be arranged beforehand. In rows without a dialog nothing is set up, and seen
  // stays empty, equal to modalClass.
  if (!modalClass.isEmpty())
    driver.then([&](QWidget* w) {
      seen = QString::fromLatin1(w->metaObject()->className());
      w->close();
    });
  command(*frame, id)->trigger();
  // Compares the whole list of calls, so a chooser opened twice fails as well as one not opened.
  // The open row gives no answer; what counts is that the chooser was asked in Open mode.
  QCOMPARE(m_chooser.modes(), chooserCalls);
  QCOMPARE(seen, modalClass);
  QVERIFY(driver.boxes.isEmpty());
  QVERIFY2(driver.unexpected.isEmpty(), qPrintable(driver.unexpected.join(", ")));
}

void TestShell::fileCommandsReachTheForm() {
  MemorySettingsStore store;
  fillFolders(store);
  const auto frame = start(store);
  frame->activateWindow();
  // Qt gives key shortcuts to the active window, so the key presses below would reach no command
  // if they were sent before activation.
  QVERIFY(QTest::qWaitForWindowActive(frame.get()));

  // Ctrl+O opens through the chooser.
  m_chooser.answers = {m_game + QStringLiteral("User/sample.prm")};
  QTest::keyClick(frame.get(), Qt::Key_O, Qt::ControlModifier);
  QCOMPARE(m_chooser.modes(), QList<Mode>{Mode::Open});

  // Ctrl+S asks before writing; Cancel keeps the file.
  ModalDriver driver;
  // sample.prm is the file other tests copy from, so this run must not write to it. Cancel lets
  // the test see the question and leaves the shared file as it was.
  driver.thenAnswer(QMessageBox::Cancel);
  QTest::keyClick(frame.get(), Qt::Key_S, Qt::ControlModifier);
  QCOMPARE(driver.boxes.size(), 1);
  QCOMPARE(driver.boxes.first().text, QStringLiteral("軍団ファイルを上書き保存します"));

  // No chooser answer is left from here on. The two commands are seen to arrive by their modes
  // being recorded after the Open made with Ctrl+O.
  command(*frame, MenuCommand::FileSaveAs)->trigger();
  command(*frame, MenuCommand::FileImport)->trigger();
  QCOMPARE(m_chooser.modes(), (QList<Mode>{Mode::Open, Mode::SaveAs, Mode::Import}));

  // Ctrl+N has no handler: nothing is asked, nothing is chosen.
  QTest::keyClick(frame.get(), Qt::Key_N, Qt::ControlModifier);
  // The same counts as before the key press, three chooser calls and one box, show that Ctrl+N
  // added neither.
  QCOMPARE(m_chooser.calls.size(), 3);
  QCOMPARE(driver.boxes.size(), 1);
  QVERIFY(driver.unexpected.isEmpty());
}

void TestShell::editKeysReachTheNameBox() {
  MemorySettingsStore store;
  fillFolders(store);
  const auto frame = start(store);
  frame->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(frame.get()));
  auto* name = control<QLineEdit>(*frame, Form::ForceName);
  // A focused QLineEdit claims its own editing keys before the window's shortcuts are tried. That
  // is why Ctrl+V and Ctrl+Z work here with the menu's commands disabled; a list leaves these keys
  // to the window, as undoAndRedoFollowTheEdits uses.
  name->setFocus();

  // The edit menu's commands have no handler; their keys still edit the box.
  QApplication::clipboard()->setText(QStringLiteral("第一軍"));
  QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(name->text(), QStringLiteral("第一軍"));
  // The paste is one step for the box, so a single Ctrl+Z takes out the whole text and leaves the
  // box empty, as it was with no corps open.
  QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(name->text(), QString());
}

void TestShell::undoAndRedoFollowTheEdits() {
  MemorySettingsStore store;
  const QString path = m_dir.filePath(QStringLiteral("undo.prm"));
  QFile::remove(path);
  auto frame = startOnCopyOfSample(path, store);
  QVERIFY(frame);
  frame->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(frame.get()));
  QAction* undo = command(*frame, 57643);
  QAction* redo = command(*frame, 57644);
  // Opening a file is not itself a step that can be undone, so both commands start out disabled.
  QVERIFY(!undo->isEnabled() && !redo->isEnabled());
  auto* templates = control<QListWidget>(*frame, 1008);
  // The count that the rest is measured by. Through the steps below it goes rows - 1 (delete),
  // rows (Ctrl+Z), rows - 1 (Ctrl+Y), rows - 1 (Ctrl+Shift+Z, without effect) and rows (undo from
  // the menu).
  const int rows = templates->count();
  templates->setCurrentRow(0);
  control<QPushButton>(*frame, 1011)->click();  // 削除
  QCOMPARE(templates->count(), rows - 1);
  QVERIFY(undo->isEnabled() && !redo->isEnabled());

  // Ctrl+Z and Ctrl+Y from the list, where the keys are the window's.
  templates->setFocus();
  QTest::keyClick(templates, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(templates->count(), rows);
  // Undo brings back the selection too, not just the row: the deleted template was row 0 and is
  // the current one again.
  QCOMPARE(templates->currentRow(), 0);
  QVERIFY(!undo->isEnabled() && redo->isEnabled());
  QTest::keyClick(templates, Qt::Key_Y, Qt::ControlModifier);
  QCOMPARE(templates->count(), rows - 1);
  // The second key for redo. Had it been taken for Ctrl+Z, the deletion would be undone and the
  // count would return to rows, so the unchanged count tells the two apart.
  QTest::keyClick(templates, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(templates->count(), rows - 1);  // nothing left to redo
  undo->trigger();
  QCOMPARE(templates->count(), rows);

  // A corps name committed with Return is a step of its own.
  auto* name = control<QLineEdit>(*frame, 1000);
  const QString loadedName = name->text();
  name->setFocus();
  name->selectAll();
  QTest::keyClicks(name, QStringLiteral("Second"));
  // The six letters typed before it form one step with this commit: a single undo goes back to the
  // loaded name, not to "Secon".
  QTest::keyClick(name, Qt::Key_Return);
  QVERIFY(undo->isEnabled());
  undo->trigger();
  QCOMPARE(name->text(), loadedName);
  // With the deletion and the new name both undone, the corps equals its file again. The editor
  // must see that rather than remember that edits were once made.
  QVERIFY(!frame->view().editor().differsFromFile());
}

void TestShell::cutCopyPasteFollowFocusAndSelection() {
  // The clipboard outlives a single test, and what is on it decides whether Paste is enabled.
  // Content left by an earlier test would upset the first comparison of states.
  QGuiApplication::clipboard()->clear();
  MemorySettingsStore store;
  const QString path = m_dir.filePath(QStringLiteral("clipboard.prm"));
  QFile::remove(path);
  auto frame = startOnCopyOfSample(path, store);
  QVERIFY(frame);
  frame->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(frame.get()));
  QAction* cut = command(*frame, MenuCommand::EditCut);
  QAction* copy = command(*frame, MenuCommand::EditCopy);
  QAction* paste = command(*frame, MenuCommand::EditPaste);
  // Reads the three commands afresh at each call, in the order cut, copy, paste, so a line of
  // booleans below gives the state at that moment.
  const auto states = [&] {
    return QList<bool>{cut->isEnabled(), copy->isEnabled(), paste->isEnabled()};
  };
  QCOMPARE(states(), (QList<bool>{false, false, false}));
  auto* templates = control<QListWidget>(*frame, Form::Templates);
  auto* units = control<QListWidget>(*frame, Form::Units);
  const int templateRows = templates->count();
  const int unitRows = units->count();

  templates->setFocus();
  templates->setCurrentRow(0);
  // A focused list with a selected row enables Cut and Copy. Paste stays off until the clipboard
  // holds records, which happens with the copy just below.
  QCOMPARE(states(), (QList<bool>{true, true, false}));
  // The window's keys, from the list.
  QTest::keyClick(templates, Qt::Key_Insert, Qt::ControlModifier);
  QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(
      QStringLiteral("application/x-trevok-records")));
  QCOMPARE(states(), (QList<bool>{true, true, true}));

  units->setFocus();  // nothing selected there
  // Cut and Copy follow the list that now has the focus, where no row is selected. Paste depends
  // on the clipboard instead and stays enabled.
  QCOMPARE(states(), (QList<bool>{false, false, true}));
  QTest::keyClick(units, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(units->count(), unitRows + 1);
  // A template can be pasted into the unit list. It goes to the end, at index unitRows, and is
  // selected there, which is why Cut and Copy come back on in the next check.
  QCOMPARE(units->item(unitRows)->text(), templates->item(0)->text());
  QCOMPARE(states(), (QList<bool>{true, true, true}));

  // The tool bar's button acts on the list that had the focus last.
  auto* bar = frame->findChild<QToolBar*>();
  // A real mouse click on the button instead of a trigger, so that any change of focus the click
  // causes is part of the test. The paste must still land in the unit list.
  QTest::mouseClick(bar->widgetForAction(paste), Qt::LeftButton);
  QCOMPARE(units->count(), unitRows + 2);

  templates->setFocus();
  QTest::keyClick(templates, Qt::Key_X, Qt::ControlModifier);
  QCOMPARE(templates->count(), templateRows - 1);
  QTest::keyClick(templates, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(templates->count(), templateRows);
  // Undo took back just the cut, the last step. The two units pasted earlier stay.
  QCOMPARE(units->count(), unitRows + 2);
}

void TestShell::recentFilesOnTheFileMenu() {
  MemorySettingsStore store;
  const QString first = m_dir.filePath(QStringLiteral("recent-1.prm"));
  const QString second = m_dir.filePath(QStringLiteral("recent & 2.prm"));
  for (const QString& path : {first, second}) {
    QFile::remove(path);
    QVERIFY(QFile::copy(m_game + QStringLiteral("User/sample.prm"), path));
  }
  // Opens recent-0 first; first and second follow. The latest file leads the list, so second
  // becomes entry 1, first entry 2 and recent-0 entry 3.
  auto frame = startOnCopyOfSample(m_dir.filePath(QStringLiteral("recent-0.prm")), store);
  QFile::remove(m_dir.filePath(QStringLiteral("recent-0.prm")));  // gone by the time it is chosen
  m_chooser.answers = {first};
  command(*frame, 32772)->trigger();
  m_chooser.answers = {second};
  command(*frame, 32772)->trigger();
  QMenu* file = menuTitled(*frame, QStringLiteral("ﾌｧｲﾙ(&F)"));
  // The numbered entries sit among the menu's other commands and are told apart by their
  // recentFile property. The menu is read at each call because opening a file changes the entries.
  const auto recentTexts = [file] {
    QStringList shown;
    for (QAction* a : file->actions())
      if (a->property("recentFile").isValid()) shown << a->text();
    return shown;
  };
  // Finds an entry by its shown number, "&2 " for 2. Numbers move when a file is opened, so an
  // entry has to be looked up again before each use instead of being kept.
  const auto entry = [file](int n) {
    for (QAction* a : file->actions())
      if (a->text().startsWith(QStringLiteral("&%1 ").arg(n))) return a;
    return static_cast<QAction*>(nullptr);
  };
  const QString native0 = QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("recent-0.prm")));
  // In a menu text a single & marks the access key. The one in the file name is therefore doubled:
  // "recent & 2.prm" is shown as "recent && 2.prm", while the stored path below keeps its single
  // &.
  QCOMPARE(recentTexts(), (QStringList{"&1 " + QDir::toNativeSeparators(second).replace("&", "&&"),
                                       "&2 " + QDir::toNativeSeparators(first), "&3 " + native0}));
  QVERIFY(!command(*frame, 57616)->isVisible());  // the placeholder gives way
  // The window is still running here, so the list is stored when a file is opened and not just at
  // exit.
  QCOMPARE(store.value(QStringLiteral("Recent File List/File1")).toString(),
           QDir::toNativeSeparators(second));

  // With an unsaved edit, choosing a file asks first; Cancel keeps the corps.
  auto* templates = control<QListWidget>(*frame, 1008);
  templates->setCurrentRow(0);
  control<QPushButton>(*frame, 1011)->click();
  ModalDriver driver;
  driver.thenAnswer(QMessageBox::Cancel);
  entry(2)->trigger();
  QCOMPARE(driver.boxes.size(), 1);
  QCOMPARE(frame->view().editor().forcePath(), second);
  // Discarded, the file opens and comes first.
  driver.thenAnswer(QMessageBox::Discard);
  // The cancelled attempt left the order alone, so entry 2 is still first. Opening it moves it to
  // the top and second down to 2; recent-0 stays at 3.
  entry(2)->trigger();
  QCOMPARE(frame->view().editor().forcePath(), first);
  QVERIFY(recentTexts().first().endsWith(QDir::toNativeSeparators(first)));

  // A file no longer there leaves the list, with a message.
  entry(3)->trigger();
  // The question cancelled, the question discarded and the message about the missing file.
  QCOMPARE(driver.boxes.size(), 3);
  QVERIFY(driver.boxes.last().text.contains(native0) ||
          driver.boxes.last().text.contains(m_dir.filePath(QStringLiteral("recent-0.prm"))));
  QCOMPARE(recentTexts().size(), 2);
  QCOMPARE(frame->view().editor().forcePath(), first);
  // The three calls are the Open commands for recent-0, first and second at the start of the test.
  QVERIFY(m_chooser.calls.size() == 3);  // the recent files open without the dialog
}

void TestShell::droppedFilesOpenOrImport() {
  MemorySettingsStore store;
  fillFolders(store);
  const auto frame = start(store);
  const QString sample = m_game + QStringLiteral("User/sample.prm");
  auto* imports = control<QListWidget>(*frame, 1026);
  auto* templates = control<QListWidget>(*frame, 1008);
  // Plays what the window system does: a drag enter, then the drop if the enter was accepted. It
  // returns false as soon as one of them is refused, so false covers a refusal at either stage.
  const auto drop = [&](const QList<QUrl>& urls, QWidget* over) {
    QMimeData data;
    data.setUrls(urls);
    // The events go to the window itself, so the position must be in its coordinates. It is the
    // centre of the target list, mapped by way of the screen; from it the window can tell the
    // import list from the rest of the form.
    const QPoint at = frame->mapFromGlobal(over->mapToGlobal(over->rect().center()));
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame.get(), &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame.get(), &dropped);
    return dropped.isAccepted();
  };
  // Two files, or what is not a local file, are refused.
  QVERIFY(!drop({QUrl::fromLocalFile(sample), QUrl::fromLocalFile(sample)}, templates));
  QVERIFY(!drop({QUrl(QStringLiteral("https://example.org/a.prm"))}, templates));
  // Nothing is open yet: a file dropped on the import list has nothing to go
  // into, one dropped on the form opens.
  QVERIFY(drop({QUrl::fromLocalFile(sample)}, imports));
  QVERIFY(!frame->view().editor().forceLoaded());
  QVERIFY(drop({QUrl::fromLocalFile(sample)}, templates));
  QCOMPARE(frame->view().editor().forcePath(), sample);
  QVERIFY(templates->count() > 0);
  QCOMPARE(imports->count(), 0);
  // The same file and the same place as the first accepted drop. With a corps open it now fills
  // the import list.
  QVERIFY(drop({QUrl::fromLocalFile(sample)}, imports));
  QCOMPARE(imports->count(), frame->view().editor().importList().count());
  QVERIFY(imports->count() > 0);
  QCOMPARE(frame->view().recentFiles().value(0), QDir::toNativeSeparators(sample));
  QVERIFY(m_chooser.calls.isEmpty());  // no dialog

  // The template list takes dragged records, so the window system gives a
  // file dragged over it to the list's viewport: it still opens.
  const QString other = m_game + QStringLiteral("User/小隊.prm");
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(other)});
  QWidget* viewport = templates->viewport();
  // Sent straight to the viewport, so the position is in the viewport's own coordinates and is not
  // mapped to the window as in the drop helper.
  const QPoint at = viewport->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &enter);
  QVERIFY(enter.isAccepted());
  QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &dropped);
  QVERIFY(dropped.isAccepted());
  // A different file from the one already open, so the path can match only if this drop really
  // opened it.
  QCOMPARE(frame->view().editor().forcePath(), other);
}

void TestShell::focusComesBackAfterTheAboutBox() {
  MemorySettingsStore store;
  fillFolders(store);
  const auto frame = start(store);
  frame->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(frame.get()));
  auto* imports = control<QListWidget>(*frame, 1026);
  imports->setFocus();
  // Focus changes may need the event loop to run, so this check and the one after the box wait for
  // the state instead of testing it once.
  QTRY_COMPARE(QApplication::focusWidget(), imports);
  ModalDriver driver;
  driver.then([](QWidget* about) { about->close(); });
  command(*frame, 57664)->trigger();
  // Nothing left to handle means the box did appear and was closed. Without this check, a command
  // that opened nothing would leave the focus alone and pass.
  QCOMPARE(driver.pending(), 0);
  QTRY_COMPARE(QApplication::focusWidget(), imports);
  QVERIFY(frame->isActiveWindow());
}

void TestShell::exitClosesAndStores() {
  MemorySettingsStore store;
  fillFolders(store);
  auto frame = start(store);
  // Leaves out the writes by fillFolders and start-up, so that the list compared below holds just
  // what the exit adds.
  const int writesBefore = int(store.writes().size());

  command(*frame, MenuCommand::AppExit)->trigger();
  QVERIFY(!frame->isVisible());
  // Read after the command has hidden the window but before the object is destroyed, since the
  // expected edges are worked out from it.
  const QRect window = frame->frameGeometry();
  frame.reset();

  // The window's edges, then the form's two folders, in this order.
  const QStringList writes = store.writes().mid(writesBefore);
  // Right and bottom are stored as left + width and top + height. QRect::right() would give one
  // less: for left 40 and width 500 the stored edge is 540, while right() is 539. The list is
  // compared in order, so the order of the writes counts too.
  QCOMPARE(writes, (QStringList{
                       QStringLiteral("MainWindowLeft=%1").arg(window.left()),
                       QStringLiteral("MainWindowTop=%1").arg(window.top()),
                       QStringLiteral("MainWindowRight=%1").arg(window.left() + window.width()),
                       QStringLiteral("MainWindowBottom=%1").arg(window.top() + window.height()),
                       QStringLiteral("ZentrovaInstallDir=") + QDir::toNativeSeparators(m_game),
                       QStringLiteral("ForceDataDir=") +
                           QDir::toNativeSeparators(m_game + QStringLiteral("User/")),
                   }));
}

void TestShell::closeAsksAboutUnsavedEdits_data() {
  QTest::addColumn<bool>("byExitCommand");  // else the close box (or the system menu)
  QTest::addColumn<bool>("edited");
  // The button to press in the question. It is 0 in the rows without an edit, where no question
  // comes and the value is not used.
  QTest::addColumn<int>("answer");
  QTest::addColumn<bool>("closes");
  // Whether the file on disk holds the edited name afterwards. Without an edit this is false too,
  // as the file still has its old name.
  QTest::addColumn<bool>("saved");

  for (const bool exit : {true, false}) {
    const char* route = exit ? "exit command" : "close box";
    QTest::addRow("%s, no edit", route) << exit << false << 0 << true << false;
    QTest::addRow("%s, save", route) << exit << true << int(QMessageBox::Save) << true << true;
    QTest::addRow("%s, discard", route)
        << exit << true << int(QMessageBox::Discard) << true << false;
    QTest::addRow("%s, cancel", route)
        << exit << true << int(QMessageBox::Cancel) << false << false;
  }
}

void TestShell::closeAsksAboutUnsavedEdits() {
  QFETCH(bool, byExitCommand);
  QFETCH(bool, edited);
  QFETCH(int, answer);
  QFETCH(bool, closes);
  QFETCH(bool, saved);

  // A folder of its own for each row, since all eight use the name mine.prm and the copy fails on
  // an existing file.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("mine.prm"));
  MemorySettingsStore store;
  auto frame = startOnCopyOfSample(path, store);
  QVERIFY(frame);
  auto* name = frame->findChild<QLineEdit*>(controlName(Form::ForceName));
  QVERIFY(name);
  if (edited) {
    name->setFocus();
    name->selectAll();
    // No Return follows, so the name is still being typed when the window is asked to close. The
    // question, and the file written by Save, must take in this uncommitted text.
    QTest::keyClicks(name, QStringLiteral("Edited"));
  }

  ModalDriver driver;
  if (edited) driver.thenAnswer(QMessageBox::StandardButton(answer));
  if (byExitCommand)
    command(*frame, MenuCommand::AppExit)->trigger();
  else
    QVERIFY(frame->close() == closes);  // what the close box and the system menu send

  // Goes by the visible state because a triggered command returns nothing. On the other route
  // close() has already reported its result, and both must agree with the row.
  QCOMPARE(frame->isVisible(), !closes);
  QVERIFY(driver.unexpected.isEmpty());
  QCOMPARE(driver.boxes.size(), edited ? 1 : 0);
  if (edited) {
    const ModalDriver::Box& box = driver.boxes.first();
    QCOMPARE(box.title, QStringLiteral("Trevok"));
    QVERIFY(box.text.contains(QStringLiteral("mine.prm")));
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
  }
  // The saved name is in the corps header, bytes 16 on.
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  // "Edited" is six ASCII letters, hence six bytes from offset 16. Reading the file back from disk
  // shows whether Save really wrote, and that Discard and Cancel left it alone.
  QCOMPARE(file.read(32).mid(16, 6) == QByteArrayLiteral("Edited"), saved);
  if (!closes) {
    // Still open with the edit: the next close asks again.
    QCOMPARE(name->text(), QStringLiteral("Edited"));
    // Cancel kept both the window and the edit, so a second question is expected. Its answer has
    // to be set up before close(), which waits for the box.
    driver.thenAnswer(QMessageBox::Discard);
    QVERIFY(frame->close());
    QCOMPARE(driver.boxes.size(), 2);
  }
}

void TestShell::unsavedBoxButtons() {
  // The three buttons read as the player expects, with their access keys.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("mine.prm"));
  MemorySettingsStore store;
  auto frame = startOnCopyOfSample(path, store);
  QVERIFY(frame);
  // Sets the text directly without typing; this also has to count as an unsaved edit, or no box
  // would come.
  frame->findChild<QLineEdit*>(controlName(Form::ForceName))->setText(QStringLiteral("Edited"));

  QStringList buttonTexts;
  ModalDriver driver;
  driver.then([&buttonTexts](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    for (const QMessageBox::StandardButton b :
         {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel}) {
      buttonTexts << box->button(b)->text();
      QVERIFY(box->button(b)->icon().isNull());
    }
    // Ends the box with the answer that keeps the window open, so close() returns false and the
    // texts can be compared outside the callback.
    box->button(QMessageBox::Cancel)->click();
  });
  QVERIFY(!frame->close());
  QCOMPARE(buttonTexts, (QStringList{QStringLiteral("保存(&S)"), QStringLiteral("保存しない(&N)"),
                                     QStringLiteral("キャンセル")}));
  driver.thenAnswer(QMessageBox::Discard);
  QVERIFY(frame->close());
}

void TestShell::tabStaysInTheForm() {
  MemorySettingsStore store;
  fillFolders(store);
  const auto frame = start(store);
  // The scroll area around the form could take a Tab stop of its own, where the focus would seem
  // to vanish between two controls.
  QVERIFY(!(formArea(*frame)->focusPolicy() & Qt::TabFocus));
  // From the form's last control Tab goes round to its first.
  QWidget* last = frame->findChild<QWidget*>(controlName(Form::ImportAllToUnits));
  QWidget* next = last->nextInFocusChain();
  // The focus chain is a ring of all widgets in the window, including labels and bars that Tab
  // passes over. The walk skips those that take no Tab focus or are hidden, as Tab itself does.
  // isVisibleTo() tests visibility relative to the window.
  while (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisibleTo(frame.get()))
    next = next->nextInFocusChain();
  QCOMPARE(next->objectName(), controlName(Form::ForceName));
}

void TestShell::viewToggles_data() {
  QTest::addColumn<int>("id");
  QTest::newRow("tool bar") << int(MenuCommand::ViewToolBar);
  QTest::newRow("status bar") << int(MenuCommand::ViewStatusBar);
}

void TestShell::viewToggles() {
  QFETCH(int, id);
  MemorySettingsStore store;
  fillFolders(store);
  const auto frame = start(store);
  // The two bars are of different classes, so one branch is cast to QWidget* to give the
  // conditional a common type.
  QWidget* bar = id == MenuCommand::ViewToolBar
                     ? static_cast<QWidget*>(frame->findChild<QToolBar*>())
                     : frame->statusBar();
  QAction* action = command(*frame, id);
  QVERIFY(action->isCheckable());
  QVERIFY(action->isChecked());
  QVERIFY(bar->isVisible());

  // Triggered twice, once to hide and once to show. The check mark and the bar are tested together
  // after each, so they cannot drift apart unseen.
  action->trigger();
  QVERIFY(!action->isChecked());
  QVERIFY(!bar->isVisible());
  action->trigger();
  QVERIFY(action->isChecked());
  QVERIFY(bar->isVisible());
}

void TestShell::statusBarIdleTextAndPrompts() {
  MemorySettingsStore store;
  fillFolders(store);
  const auto frame = start(store);
  QStatusBar* status = frame->statusBar();
  QCOMPARE(status->currentMessage(), QStringLiteral("ﾚﾃﾞｨ"));

  // Pointing at a command shows its prompt in place of the idle text...
  QVERIFY(command(*frame, MenuCommand::FileImport)->showStatusText(frame.get()));
  QCOMPARE(status->currentMessage(), QStringLiteral("軍団ﾌｧｲﾙのｲﾝﾎﾟｰﾄ"));

  // ...and moving away brings the idle text back.
  QStatusTipEvent leave{QString()};
  QApplication::sendEvent(frame.get(), &leave);
  QCOMPARE(status->currentMessage(), QStringLiteral("ﾚﾃﾞｨ"));
  // Clearing the message directly is another route to an empty bar, used by code that knows
  // nothing of the idle text. It must come back here as well.
  status->clearMessage();
  QCOMPARE(status->currentMessage(), QStringLiteral("ﾚﾃﾞｨ"));
}

void TestShell::keyIndicators() {
  MemorySettingsStore store;
  fillFolders(store);
  const auto frame = start(store);

  QStringList shown;
  for (QLabel* label : frame->statusBar()->findChildren<QLabel*>()) {
    shown << label->text();
    QVERIFY(label->isVisible());
    // The offscreen platform cannot tell the lock state: shown inactive.
    QVERIFY(!label->isEnabled());
  }
  QCOMPARE(shown, (QStringList{"ｶﾅ", "CAP", "NUM", "SCRL"}));
  // They sit in that order at the right, leaving most of the bar to the
  // message pane.
  int previousRight = frame->statusBar()->width() / 2;
  for (const QString& name : shown) {
    // The labels are named after their text, so the one showing CAP is indicatorCAP.
    auto* label = frame->statusBar()->findChild<QLabel*>(QStringLiteral("indicator") + name);
    QVERIFY(label);
    QVERIFY(label->x() > previousRight);
    previousRight = label->x();
  }
}

void TestShell::captionAndFrameStyle() {
  MemorySettingsStore store;
  fillFolders(store);
  const auto frame = start(store);
  QCOMPARE(frame->windowTitle(), QStringLiteral("Zentrova 軍団エディタ"));
  const Qt::WindowFlags flags = frame->windowFlags();
  QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
  // The window is fitted exactly to the form, as startGeometry checks, and has no maximize button.
  QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
}

void TestShell::startUpAsksBeforeAnyWindowShows_data() {
  QTest::addColumn<bool>("installed");
  // The prompts expected, in order: "info: " with the text of the question, then "choose" for
  // picking the file.
  QTest::addColumn<QStringList>("asked");
  QTest::newRow("found in the stored folder") << true << QStringList{};
  QTest::newRow("pointed at the executable")
      << false
      << QStringList{QStringLiteral("info: ") + questionText(Question::SelectInstallFolder),
                     QStringLiteral("choose")};
}

void TestShell::startUpAsksBeforeAnyWindowShows() {
  QFETCH(bool, installed);
  QFETCH(QStringList, asked);
  QTemporaryDir nowhere;
  MemorySettingsStore store;
  fillFolders(store);
  // Replaces the folder just stored by fillFolders with an empty one, so the game is not found
  // there and the program has to ask.
  if (!installed) store.WriteProfileString(Settings::kZentrovaInstallDir, nowhere.path() + "/");

  // Own prompts and a direct call of startMainFrame: start() would clear the script before the
  // window is built. When the game is found at once, the script stays unused and asked remains
  // empty.
  ScriptedPrompts prompts;
  prompts.script = {ScriptedPrompts::answer(true),
                    ScriptedPrompts::choose(m_game + QStringLiteral("Zentrova.exe"))};
  // Gathered with |= over the prompts, so one prompt shown while a window was visible is enough to
  // fail, even if later ones were not.
  bool askedWhileVisible = false;
  prompts.onPrompt = [&] { askedWhileVisible |= anyWindowVisible(); };
  // A window left over from an earlier test would make the callback report true for the wrong
  // reason.
  QVERIFY(!anyWindowVisible());
  auto frame = startMainFrame(store, prompts, m_chooser);

  QCOMPARE(prompts.asked, asked);
  QVERIFY(!askedWhileVisible);
  QVERIFY(frame->isVisible());
  // The form found the game: the chosen folder is what it keeps.
  frame.reset();
  // The answer was the path of Zentrova.exe; what is kept is its folder, with the ending
  // separator. In the row that asks nothing, the stored folder comes back unchanged.
  QCOMPARE(store.value(Settings::kZentrovaInstallDir).toString(), QDir::toNativeSeparators(m_game));
}

void TestShell::startUpDeclinedGoesOnWithoutTheGame() {
  QTemporaryDir nowhere;
  MemorySettingsStore store;
  fillFolders(store);
  store.WriteProfileString(Settings::kZentrovaInstallDir, nowhere.path() + "/");
  ScriptedPrompts prompts;
  // Do not choose the folder; confirm that.
  prompts.script = {ScriptedPrompts::answer(false), ScriptedPrompts::answer(true)};
  bool windowShownWhenAsked = false;
  prompts.onPrompt = [&] { windowShownWhenAsked |= anyWindowVisible(); };
  const auto frame = startMainFrame(store, prompts, m_chooser);
  // From here on the window is visible, so a prompt during the rest of the test or the shutdown
  // would set the flag that is about to be checked.
  prompts.onPrompt = {};
  QCOMPARE(prompts.asked.size(), 2);
  QVERIFY(!windowShownWhenAsked);
  QVERIFY(!frame->view().editor().gameData().catalog.isLoaded());
  // Doing without the game does not lose the corps folder: it still comes from the store.
  QCOMPARE(frame->view().editor().forceFolder(), m_game + QStringLiteral("User/"));
}

void TestShell::startGeometry_data() {
  QTest::addColumn<bool>("stored");
  QTest::addColumn<QPoint>("topLeft");
  QTest::addColumn<bool>("onScreen");  // whether the stored corner puts it on the screen
  QTest::newRow("stored") << true << QPoint(40, 30) << true;
  QTest::newRow("stored partly off the screen") << true << QPoint(-100, -50) << true;
  QTest::newRow("stored off the screen") << true << QPoint(-3000, 5000) << false;
  // A corner close to the largest int, where adding the window's width no longer fits in 32 bits:
  // 2147483547 + 500 is past 2147483647. The check for being on a screen has to cope with that.
  QTest::newRow("stored far off") << true << QPoint(std::numeric_limits<int>::max() - 100, 10)
                                  << false;
  QTest::newRow("not stored") << false << QPoint() << true;
}

void TestShell::startGeometry() {
  QFETCH(bool, stored);
  QFETCH(QPoint, topLeft);
  QFETCH(bool, onScreen);
  MemorySettingsStore store;
  fillFolders(store);
  if (stored) {
    store.WriteProfileInt(Settings::kMainWindowLeft, topLeft.x());
    store.WriteProfileInt(Settings::kMainWindowTop, topLeft.y());
  }
  // Stored right and bottom edges are never read back.
  store.WriteProfileInt(Settings::kMainWindowRight, 2000);
  // Were these edges used, the window stored at (40, 30) would come out 1960 by 1970, and the size
  // checks below would fail.
  store.WriteProfileInt(Settings::kMainWindowBottom, 2000);
  const auto frame = start(store);
  QVERIFY(QTest::qWaitForWindowExposed(frame.get()));

  const QRect screen = frame->screen()->availableGeometry();
  // A corner partly off the screen, such as (-100, -50), is kept as stored and not pulled in.
  // Without a stored corner, the position is left unchecked.
  if (stored && onScreen) QCOMPARE(frame->frameGeometry().topLeft(), topLeft);
  // Off every screen, it starts whole on the nearest one instead.
  if (!onScreen) QVERIFY(screen.contains(frame->frameGeometry()));
  // Shrunk to the form: it shows whole, with no scroll bars and no room to spare.
  QScrollArea* area = formArea(*frame);
  const QSize form = frame->view().formSize();
  // Equality in both directions: a smaller viewport would cut the form off, a larger one would
  // leave empty space round it.
  QCOMPARE(area->viewport()->size(), form);
  QVERIFY(!area->horizontalScrollBar()->isVisible());
  QVERIFY(!area->verticalScrollBar()->isVisible());
}

void TestShell::positionSurvivesRestart() {
  MemorySettingsStore store;
  fillFolders(store);
  auto frame = start(store);
  frame->move(123, 77);
  const QSize size = frame->size();
  frame->close();
  // The first window must be gone before the second starts: its settings are then written, and
  // start() resets the scripted objects it was using.
  frame.reset();

  frame = start(store);
  QCOMPARE(frame->frameGeometry().topLeft(), QPoint(123, 77));
  QCOMPARE(frame->size(), size);
}

void TestShell::edgesBeyond32BitsAreNotStored_data() { addFarPositionRows(); }

void TestShell::edgesBeyond32BitsAreNotStored() {
  QFETCH(QPoint, topLeft);
  QFETCH(bool, rightFits);
  QFETCH(bool, bottomFits);
  MemorySettingsStore store;
  fillFolders(store);
  // The values 1 and 2 are markers. An edge that does not fit must not be written, so its marker
  // is still there at the end; an edge that fits replaces it.
  store.WriteProfileInt(Settings::kMainWindowRight, 1);
  store.WriteProfileInt(Settings::kMainWindowBottom, 2);
  auto frame = start(store);
  // Moved there during the run: a stored position off the screen does not start there.
  frame->move(topLeft);
  QCOMPARE(frame->pos(), topLeft);
  // Clears the corner after the move, so that the far position found later can have come only from
  // the shutdown.
  store.WriteProfileInt(Settings::kMainWindowLeft, 0);
  store.WriteProfileInt(Settings::kMainWindowTop, 0);
  const QSize size = frame->frameSize();
  // Destroyed without close() first; the position is stored on this route too.
  frame.reset();

  QCOMPARE(store.value(Settings::kMainWindowLeft).toInt(), topLeft.x());
  QCOMPARE(store.value(Settings::kMainWindowTop).toInt(), topLeft.y());
  // Added up in 64 bits so that the test itself does not overflow. With left 2147483000 and width
  // 800 the edge would be 2147483800, above 2147483647, so rightFits is false and the marker 1 is
  // expected.
  QCOMPARE(store.value(Settings::kMainWindowRight).toLongLong(),
           rightFits ? qint64(topLeft.x()) + size.width() : 1);
  QCOMPARE(store.value(Settings::kMainWindowBottom).toLongLong(),
           bottomFits ? qint64(topLeft.y()) + size.height() : 2);
}

void TestShell::minimizedCloseKeepsStoredPosition() {
  MemorySettingsStore store;
  fillFolders(store);
  store.WriteProfileInt(Settings::kMainWindowLeft, 11);
  store.WriteProfileInt(Settings::kMainWindowTop, 22);
  store.WriteProfileInt(Settings::kMainWindowRight, 33);
  store.WriteProfileInt(Settings::kMainWindowBottom, 44);
  auto frame = start(store);
  // Moves away from the stored corner, so that a write at close would change the values 11 to 44
  // and be noticed.
  frame->move(300, 200);
  frame->showMinimized();
  // Minimizing can take effect later through the event loop. Closing before it has done so would
  // store the position like an ordinary close.
  QTRY_VERIFY(frame->isMinimized());
  const int writesBefore = int(store.writes().size());
  frame->close();
  frame.reset();

  // Only the form's folders are written.
  const QStringList writes = store.writes().mid(writesBefore);
  QCOMPARE(writes.size(), 2);
  QVERIFY(writes.at(0).startsWith(QStringLiteral("ZentrovaInstallDir=")));
  QVERIFY(writes.at(1).startsWith(QStringLiteral("ForceDataDir=")));
  QCOMPARE(store.value(Settings::kMainWindowLeft).toInt(), 11);
  QCOMPARE(store.value(Settings::kMainWindowTop).toInt(), 22);
  QCOMPARE(store.value(Settings::kMainWindowRight).toInt(), 33);
  QCOMPARE(store.value(Settings::kMainWindowBottom).toInt(), 44);
}

void TestShell::aboutBox() {
  MemorySettingsStore store;
  fillFolders(store);
  const auto frame = start(store);

  ModalDriver driver;
  // A failed QVERIFY or QCOMPARE in the callback returns from the callback alone. The flag is set
  // after the checks, so the test function can tell that they were all reached and passed.
  bool inspected = false;
  driver.then([&](QWidget* w) {
    auto* about = qobject_cast<CAboutDialog*>(w);
    QVERIFY(about);
    QCOMPARE(about->parentWidget(), frame.get());
    QCOMPARE(about->windowTitle(), QStringLiteral("Trevok のﾊﾞｰｼﾞｮﾝ情報"));
    QCOMPARE(about->findChild<QLabel*>(QStringLiteral("aboutName"))->text(),
             QStringLiteral("Trevok ﾊﾞｰｼﾞｮﾝ ") + QStringLiteral(TREVOK_VERSION));
    QVERIFY(!about->findChild<QLabel*>(QStringLiteral("aboutIcon"))->pixmap().isNull());
    auto* buttons = about->findChild<QDialogButtonBox*>();
    QCOMPARE(buttons->buttons().size(), 1);
    inspected = true;
    // Closes the box the way a user would; this lets the trigger() below return.
    buttons->button(QDialogButtonBox::Ok)->click();
  });
  command(*frame, MenuCommand::AppAbout)->trigger();  // returns once the box is closed
  QVERIFY(inspected);
  QVERIFY(!QApplication::activeModalWidget());
  QVERIFY(driver.unexpected.isEmpty());
}

void TestShell::aboutBoxNamesTheGameFolder_data() {
  QTest::addColumn<bool>("known");
  QTest::newRow("in use") << true;
  QTest::newRow("declined") << false;
}

void TestShell::aboutBoxNamesTheGameFolder() {
  QFETCH(bool, known);
  GameData data;
  data.installFolder = m_game;
  // installFolder is filled in both rows. The declined row thus shows that the flag decides, and
  // that a folder not known to be the game's is not named.
  data.folderKnown = known;
  // Built straight from the data without a main window, so the text depends on these two fields
  // and not on start-up.
  const CAboutDialog about(data);
  QCOMPARE(about.findChild<QLabel*>(QStringLiteral("aboutGameFolder"))->text(),
           known ? InstallFolderTexts::installFolderInUse(
                       QDir::toNativeSeparators(QDir(m_game).absolutePath()))
                 : InstallFolderTexts::noInstallFolder());
}

// The menu command takes another copy of the game: what the window shows
// then is what a start on that copy shows, and the about box names it.
void TestShell::choosingTheGameFolderAgain() {
  const QString other = m_dir.filePath(QStringLiteral("other game"));
  QString error;
  QVERIFY2(SampleData::writeGameFolder(other, error), qPrintable(error));
  // Another catalogue: every price 1 and no category; no prokind.dat.
  QByteArray catalog = SampleData::unitCatalog();
  for (int i = 0; i < UnitCatalogLayout::kEntryCount; ++i) {
    const int entry = UnitCatalogLayout::entryOffset(i);
    catalog[entry + UnitCatalogEntry::kCategory] = char(9);
    // The price is four bytes, lowest first, so 1 is 01 00 00 00. The length is given because the
    // zero bytes would otherwise end the string, and replacing four bytes by four keeps the later
    // entries at their offsets.
    catalog.replace(entry + UnitCatalogEntry::kPrice, 4, QByteArray("\x01\0\0\0", 4));
  }
  Fixtures::writeFile(other + QStringLiteral("/UNITINFO.DAT"), catalog);
  QVERIFY(QFile::remove(other + QStringLiteral("/prokind.dat")));
  const QString corps = m_dir.filePath(QStringLiteral("choose-again.prm"));
  QFile::remove(corps);
  QVERIFY(QFile::copy(m_game + QStringLiteral("User/sample.prm"), corps));

  // What the boxes show with a template and a unit selected.
  const QList<int> boxes{Form::ProductionType, Form::CountAir,         Form::CountHeli,
                         Form::CountLand,      Form::CountSea,         Form::CountUndersea,
                         Form::CountTotal,     Form::TemplateBoarding, Form::TemplatePrice,
                         Form::UnitBoarding,   Form::UnitPrice};
  // Gathers the texts of these boxes in a fixed order, so two windows, or one window at two
  // moments, can be compared as lists.
  const auto shown = [&](const CMainFrame& frame) {
    QStringList texts;
    for (int id : boxes) texts << control<QLineEdit>(frame, id)->text();
    return texts;
  };
  // Selects the first template and unit, since the boarding and price boxes describe the selected
  // rows.
  const auto openAndSelect = [&](CMainFrame& frame) {
    m_chooser.answers = {corps};
    command(frame, MenuCommand::FileOpen)->trigger();
    control<QListWidget>(frame, Form::Templates)->setCurrentRow(0);
    control<QListWidget>(frame, Form::Units)->setCurrentRow(0);
  };

  MemorySettingsStore otherStore;
  otherStore.WriteProfileString(Settings::kZentrovaInstallDir, other + QLatin1Char('/'));
  auto reference = start(otherStore);
  openAndSelect(*reference);
  const QStringList onTheOtherCopy = shown(*reference);
  // Gone before the next start(), which resets the prompts and the chooser that this window uses.
  reference.reset();

  MemorySettingsStore store;
  fillFolders(store);
  auto frame = start(store);
  openAndSelect(*frame);
  const QStringList before = shown(*frame);
  // Makes sure the two copies really show different values; otherwise the comparison after the
  // change would pass even if the command did nothing.
  QVERIFY(before != onTheOtherCopy);

  // Cancel changes nothing.
  m_prompts.script = {ScriptedPrompts::choose(std::nullopt)};
  command(*frame, MenuCommand::GameFolder)->trigger();
  QCOMPARE(shown(*frame), before);

  m_prompts.script = {ScriptedPrompts::choose(other + QStringLiteral("/Zentrova.exe"))};
  command(*frame, MenuCommand::GameFolder)->trigger();
  // The list grows over both uses of the command: one entry for the cancelled choice and one for
  // the folder taken.
  QCOMPARE(m_prompts.asked, (QStringList{"choose", "choose"}));
  QVERIFY(!m_prompts.overrun);
  // The corps is not opened again and no row is selected again, so a match also means that the
  // command kept the corps and both selections while it worked out the values anew.
  QCOMPARE(shown(*frame), onTheOtherCopy);
  QCOMPARE(frame->view().editor().gameData().installFolder, other + QLatin1Char('/'));

  ModalDriver driver;
  QString named;
  driver.then([&](QWidget* w) {
    named = w->findChild<QLabel*>(QStringLiteral("aboutGameFolder"))->text();
    w->close();
  });
  command(*frame, MenuCommand::AppAbout)->trigger();
  // The box names the folder without the ending slash that installFolder carries.
  QCOMPARE(named, InstallFolderTexts::installFolderInUse(QDir::toNativeSeparators(other)));

  // The new folder is what the exit stores.
  frame.reset();
  QCOMPARE(store.value(Settings::kZentrovaInstallDir).toString(),
           QDir::toNativeSeparators(other + QLatin1Char('/')));
}

void TestShell::missingCorpsFolderIsKept_data() {
  QTest::addColumn<bool>("openFile");
  QTest::newRow("nothing opened: the stored folder stays") << false;
  QTest::newRow("a file opened: its folder") << true;
}

// An unplugged drive for one run: Open starts in the game's User folder,
// and the user's own folder is written back unless a file was chosen.
void TestShell::missingCorpsFolderIsKept() {
  QFETCH(bool, openFile);
  // A folder that is not created, standing for the drive that is away. It ends with a slash like
  // the other stored folders.
  const QString unplugged = m_dir.filePath(QStringLiteral("unplugged/corps/"));
  MemorySettingsStore store;
  fillFolders(store);
  store.WriteProfileString(Settings::kForceDataDir, unplugged);
  auto frame = start(store);
  // The fallback is what the running program uses. That must stay apart from what it writes back
  // at exit, which is tested below.
  QCOMPARE(frame->view().editor().forceFolder(), m_game + QStringLiteral("User/"));
  if (openFile) {
    m_chooser.answers = {m_game + QStringLiteral("User/sample.prm")};
    command(*frame, MenuCommand::FileOpen)->trigger();
  }
  frame.reset();
  // With no file opened, the missing folder is written back as the user had it. After an Open, the
  // folder of the chosen file replaces it, here the game's User folder.
  QCOMPARE(store.value(Settings::kForceDataDir).toString(),
           QDir::toNativeSeparators(openFile ? m_game + QStringLiteral("User/") : unplugged));
}

// The tests run inside the program's own application object, so that its
// set-up is what they see.
int main(int argc, char** argv) {
  // Must exist before the first widget is made. The test object comes after it and so is destroyed
  // before it. The result of qExec is the exit code, 0 when no test failed.
  CTrevokApp app(argc, argv);
  TestShell test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_shell.moc"
