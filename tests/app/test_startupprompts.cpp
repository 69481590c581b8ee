// The start-up questions as the user sees them: message boxes captioned
// "Trevok", and the dialog that picks the game's executable.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "app/StartupPrompts.h"
#include "gamedata/InstallFolderTexts.h"
#include "support/Fixtures.h"
#include "ui/FileListDetails.h"
#include "ui/ModalDriver.h"

namespace {

// The names the file list shows.
QStringList listedNames(QFileDialog* dialog) {
  // "listView" is the object name inside Qt's own widget dialog, so this lookup needs that dialog
  // and not the platform's native one.
  auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
  QStringList names;
  // The model covers the whole file system and not just the folder shown. Rows are therefore
  // counted below the view's root index, which stands for the folder the dialog is in.
  const QModelIndex root = list->rootIndex();
  for (int row = 0; row < list->model()->rowCount(root); ++row)
    names << list->model()->index(row, 0, root).data().toString();
  // The sort is case sensitive and makes the result independent of the view's own order. Expected
  // lists must follow it: dots first, then "Zentrova", then "readme.txt", since capitals sort
  // before small letters.
  names.sort();
  return names;
}

}  // namespace

// The prompts are modal, so a call to StartupPrompts returns only once its box or dialog is
// closed. Each test therefore queues its steps on a ModalDriver first, makes the call, and then
// checks the answer and what the driver recorded. m_dir belongs to the test object and lives
// across all tests: files one test leaves in the home folder are there for the next.
// executableDialog compares the complete listing, so no test declared before it may write to the
// home folder.
class TestStartupPrompts : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void askOkCancel_data();
  void askOkCancel();

  void executableDialog();
  void executableDialogCancel();
  void executableDialogDetails();
  void executableDialogOnWindows();
  void executableDialogKeepsTheSharedSidebar();

  void foundFoldersDialog_data();
  void foundFoldersDialog();
  void nothingShownOnceAskingStopped();

 private:
  QTemporaryDir m_dir;
  QString m_home;
  QString m_previousFolder;
  QByteArray m_previousHome;
};

// Qt Test runs this before every test function and again before every data row, so what it creates
// must be allowed to exist already, as mkpath() allows.
void TestStartupPrompts::init() {
  QVERIFY(m_dir.isValid());
  // A home folder of the test's own, and a working folder beside it that
  // the dialog must not start in.
  m_home = m_dir.filePath(QStringLiteral("home"));
  QVERIFY(QDir().mkpath(m_home));
  m_previousHome = qgetenv("HOME");
  qputenv("HOME", QFile::encodeName(m_home));
  // A prefix set in the developer's own environment would add a place to the side bar that
  // executableDialog compares entry by entry.
  qunsetenv("WINEPREFIX");
  m_previousFolder = QDir::currentPath();
  QVERIFY(QDir::setCurrent(m_dir.path()));
}

void TestStartupPrompts::cleanup() {
  // Qt Test calls this after a failed test too. The temporary folder must not stay the working
  // folder, because Windows refuses to delete a folder that a process is in.
  QDir::setCurrent(m_previousFolder);
  qputenv("HOME", m_previousHome);
}

// The enums travel through the table as ints and are cast back in askOkCancel(). Each row varies
// the icon and the button together: OK must give true, Cancel false.
void TestStartupPrompts::askOkCancel_data() {
  QTest::addColumn<int>("icon");
  QTest::addColumn<int>("expectedIcon");
  QTest::addColumn<int>("press");
  QTest::addColumn<bool>("answer");
  QTest::newRow("information, OK") << int(MessageIcon::Information) << int(QMessageBox::Information)
                                   << int(QMessageBox::Ok) << true;
  QTest::newRow("question, Cancel") << int(MessageIcon::Question) << int(QMessageBox::Question)
                                    << int(QMessageBox::Cancel) << false;
}

void TestStartupPrompts::askOkCancel() {
  QFETCH(int, icon);
  QFETCH(int, expectedIcon);
  QFETCH(int, press);
  QFETCH(bool, answer);
  ModalDriver driver;
  // Queued ahead of the call, because no line of this function runs while the box is open.
  driver.thenAnswer(QMessageBox::StandardButton(press));
  StartupPrompts prompts;

  QCOMPARE(prompts.askOkCancel(Question::SelectInstallFolder,
                               questionText(Question::SelectInstallFolder), MessageIcon(icon)),
           answer);
  QCOMPARE(driver.boxes.size(), 1);
  const ModalDriver::Box box = driver.boxes.first();
  QCOMPARE(box.title, QStringLiteral("Trevok"));
  QCOMPARE(box.text, questionText(Question::SelectInstallFolder));
  QCOMPARE(int(box.icon), expectedIcon);
  QCOMPARE(box.buttons, QMessageBox::Ok | QMessageBox::Cancel);
}

void TestStartupPrompts::executableDialog() {
#ifdef Q_OS_WIN
  QSKIP("Linux only: the dialog starts in the home folder (Windows: executableDialogOnWindows)");
#endif
  const QDir home(m_home);
  // Four names that tell the filters apart: an .exe, another extension, no extension at all and a
  // hidden .exe. Read as a plain wildcard, "*.*" would want a dot and miss "Zentrova".
  Fixtures::writeFile(home.filePath(QStringLiteral("Zentrova.exe")), {});
  Fixtures::writeFile(home.filePath(QStringLiteral("readme.txt")), "x");
  Fixtures::writeFile(home.filePath(QStringLiteral("Zentrova")), "x");
  Fixtures::writeFile(home.filePath(QStringLiteral(".hidden.exe")), {});
  // A Wine prefix and a native Steam root; the other two Steam roots and
  // no $WINEPREFIX are absent, so the side bar leaves them out.
  QVERIFY(home.mkpath(QStringLiteral(".wine/drive_c")));
  // The side bar must show the parents of the folders made here, .wine and .local/share/Steam, not
  // drive_c or steamapps themselves.
  QVERIFY(home.mkpath(QStringLiteral(".local/share/Steam/steamapps")));
  // The folder "elsewhere" is never created, so an answer with this path shows that the dialog
  // does not insist on an existing file.
  const QString typed = m_dir.filePath(QStringLiteral("elsewhere/Zentrova.exe"));

  ModalDriver driver;
  // A failing check inside the lambda leaves only the lambda. The flag is set after the checks, so
  // it stays false when one fails and also when the dialog never appears.
  bool inspected = false;
  driver.thenCheck<QFileDialog>([&](QFileDialog* dialog) {
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Zentrovaインストールフォルダの選択"));
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
    // Canonical paths on both sides, since the temporary folder may be reached through a symbolic
    // link.
    QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(m_home).canonicalPath());
    QCOMPARE(
        dialog->sidebarUrls(),
        (QList<QUrl>{QUrl::fromLocalFile(m_home),
                     QUrl::fromLocalFile(home.filePath(QStringLiteral(".wine"))),
                     QUrl::fromLocalFile(home.filePath(QStringLiteral(".local/share/Steam")))}));
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QStringList shown;
    for (int i = 0; i < types->count(); ++i) shown << types->itemText(i);
    QCOMPARE(shown, (QStringList{"実行ﾌｧｲﾙ (*.exe)", "全てのﾌｧｲﾙ (*.*)"}));
    QCOMPARE(types->currentIndex(), 0);
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QCOMPARE(name->text(), QStringLiteral("Zentrova.exe"));

    // Hidden files and folders are listed. The first filter lists
    // executables only; the second every file, names without a dot included.
    QTRY_COMPARE(listedNames(dialog),
                 (QStringList{".hidden.exe", ".local", ".wine", "Zentrova.exe"}));
    // A key press makes the combo box emit activated(), as a user's choice does; setCurrentIndex()
    // alone would not.
    QTest::keyClick(types, Qt::Key_Down);
    // The file system model reads folders in the background, so the list is polled until it
    // matches. Name filters do not apply to folders, which is why .local and .wine are in both
    // lists.
    QTRY_COMPARE(listedNames(dialog), (QStringList{".hidden.exe", ".local", ".wine", "Zentrova",
                                                   "Zentrova.exe", "readme.txt"}));

    // A name typed in full is taken as typed, also where it does not exist.
    name->setText(typed);
    // Set before Return is sent, because that key closes the dialog.
    inspected = true;
    QTest::keyClick(name, Qt::Key_Return);
  });
  StartupPrompts prompts;
  const std::optional<QString> chosen = prompts.chooseExecutable();
  QVERIFY(inspected);
  QCOMPARE(chosen, std::optional<QString>(QDir::toNativeSeparators(typed)));
  QVERIFY(driver.unexpected.isEmpty());
}

void TestStartupPrompts::executableDialogOnWindows() {
#ifndef Q_OS_WIN
  QSKIP("Windows only: the dialog starts in Program Files (Linux: executableDialog)");
#endif
  const QString programFiles = m_dir.filePath(QStringLiteral("Program Files"));
  const QString programFiles86 = m_dir.filePath(QStringLiteral("Program Files (x86)"));
  QVERIFY(QDir().mkpath(programFiles) && QDir().mkpath(programFiles86));
  const QByteArray before = qgetenv("ProgramFiles"), before86 = qgetenv("ProgramFiles(x86)");
  // Written with backslashes, as Windows has them, while the expected URLs below are made from
  // Qt's forward-slash paths.
  qputenv("ProgramFiles", QDir::toNativeSeparators(programFiles).toLocal8Bit());
  qputenv("ProgramFiles(x86)", QDir::toNativeSeparators(programFiles86).toLocal8Bit());

  ModalDriver driver;
  bool inspected = false;
  driver.thenCheck<QFileDialog>([&](QFileDialog* dialog) {
    QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(programFiles).canonicalPath());
    const QList<QUrl> sidebar = dialog->sidebarUrls();
    QVERIFY(sidebar.contains(QUrl::fromLocalFile(programFiles)));
    QVERIFY(sidebar.contains(QUrl::fromLocalFile(programFiles86)));
    // The drives differ from machine to machine, so each one present is looked up instead of
    // comparing the whole side bar.
    for (const QFileInfo& drive : QDir::drives())
      QVERIFY2(sidebar.contains(QUrl::fromLocalFile(drive.absoluteFilePath())),
               qPrintable(drive.absoluteFilePath()));
    inspected = true;
    dialog->reject();
  });
  StartupPrompts prompts;
  QCOMPARE(prompts.chooseExecutable(), std::nullopt);
  // Put back ahead of the two checks below, which leave the function when they fail.
  qputenv("ProgramFiles", before);
  qputenv("ProgramFiles(x86)", before86);
  QVERIFY(inspected);
  QVERIFY(driver.unexpected.isEmpty());
}

// Qt's file dialogs share one stored side bar: the executable dialog's own
// does not end up there, so that a later file dialog keeps the drives.
void TestStartupPrompts::executableDialogKeepsTheSharedSidebar() {
  const QString shared = QUrl::fromLocalFile(m_dir.path()).toString();
  {
    // The block ends before the dialog opens, because QSettings writes its pending changes out
    // when it is destroyed.
    QSettings qt(QSettings::UserScope, QStringLiteral("QtProject"));
    qt.setValue(QStringLiteral("FileDialog/shortcuts"), QStringList{shared});
  }
  ModalDriver driver;
  driver.thenCheck<QFileDialog>([&](QFileDialog* dialog) {
    QVERIFY(!dialog->sidebarUrls().contains(QUrl(shared)));  // its own side bar shows
    dialog->reject();
  });
  StartupPrompts prompts;
  QCOMPARE(prompts.chooseExecutable(), std::nullopt);
  QVERIFY(driver.unexpected.isEmpty());
  // QFileDialog stores its side bar when it is destroyed, so the shared entry can be judged only
  // after chooseExecutable() has returned.
  QSettings qt(QSettings::UserScope, QStringLiteral("QtProject"));
  QCOMPARE(qt.value(QStringLiteral("FileDialog/shortcuts")).toStringList(), QStringList{shared});
  qt.remove(QStringLiteral("FileDialog/shortcuts"));
}

void TestStartupPrompts::executableDialogCancel() {
  ModalDriver driver;
  driver.then([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
  StartupPrompts prompts;
  QCOMPARE(prompts.chooseExecutable(), std::nullopt);
  QVERIFY(driver.unexpected.isEmpty());
}

// Sizes and dates in Japanese although the test runs with the C locale,
// and the columns whole.
void TestStartupPrompts::executableDialogDetails() {
#ifdef Q_OS_WIN
  QSKIP("Linux only: the dialog starts in the home folder (Windows: executableDialogOnWindows)");
#endif
  QFile game(QDir(m_home).filePath(QStringLiteral("Zentrova.exe")));  // where the dialog starts
  // Opening for writing truncates, so the empty Zentrova.exe that executableDialog leaves in the
  // shared home folder does not matter. The 2048 bytes written next are 2 × 1024, shown as "2.00
  // KB".
  QVERIFY(game.open(QIODevice::WriteOnly));
  QVERIFY(game.write(QByteArray(2048, 'x')) == 2048);
  QVERIFY(game.flush());  // a later write would change the time again
  // Single digits throughout, to show the padding: month 3, day 9 and minute 5 become 03, 09 and
  // 05, while hour 7 stays "7".
  QVERIFY(game.setFileTime(QDateTime(QDate(2024, 3, 9), QTime(7, 5)),
                           QFileDevice::FileModificationTime));
  game.close();

  ModalDriver driver;
  bool inspected = false;
  driver.thenCheck<QFileDialog>([&](QFileDialog* dialog) {
    using namespace FileListDetails;
    const QString name = QStringLiteral("Zentrova.exe");
    QTRY_VERIFY(indexOf(dialog, name, kSize).isValid());
    QCOMPARE(shown(dialog, indexOf(dialog, name, kSize)), QStringLiteral("2.00 KB"));
    QCOMPARE(shown(dialog, indexOf(dialog, name, kDate)), QStringLiteral("2024/03/09 7:05"));
    QTRY_VERIFY2(cutCells(dialog).isEmpty(), qPrintable(cutCells(dialog).join(", ")));
    inspected = true;
  });
  StartupPrompts prompts;
  QCOMPARE(prompts.chooseExecutable(), std::nullopt);
  QVERIFY(inspected);
  QVERIFY(driver.unexpected.isEmpty());
}

void TestStartupPrompts::foundFoldersDialog_data() {
  QTest::addColumn<int>("row");  // the row taken; -1: Cancel
  QTest::newRow("OK on the first, selected at the start") << 0;
  QTest::newRow("the third") << 2;
  QTest::newRow("Cancel") << -1;
}

// Each folder found with its place, the first selected; OK gives the row
// chosen, Cancel nothing.
void TestStartupPrompts::foundFoldersDialog() {
  QFETCH(int, row);
  // This test does not create these folders: the dialog has to list the candidates as handed over.
  const QList<GameCandidate> found{
      {m_dir.filePath(QStringLiteral("home/.wine/drive_c/Program Files/Halvorsk Game/Zentrova/")),
       GamePlace::WinePrefix},
      {m_dir.filePath(QStringLiteral("home/.local/share/Steam/steamapps/common/Zentrova/")),
       GamePlace::SteamLibrary},
      {m_dir.filePath(QStringLiteral("home/Games/z/drive_c/Program Files/Halvorsk Game/Zentrova/")),
       GamePlace::Lutris}};
  ModalDriver driver;
  bool inspected = false;
  driver.thenCheck<QDialog>([&](QDialog* dialog) {
    QCOMPARE(dialog->windowTitle(), InstallFolderTexts::installFolderDialogTitle());
    auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("foundFolders"));
    // Leaves the lambda here when the list is not found, before the pointer is used.
    QVERIFY(list);
    QCOMPARE(list->topLevelItemCount(), 3);
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      rows << list->topLevelItem(i)->text(0) + " | " + list->topLevelItem(i)->text(1);
    QCOMPARE(rows,
             (QStringList{"Wine プレフィックス | " + QDir::toNativeSeparators(found[0].folder),
                          "Steam ライブラリ | " + QDir::toNativeSeparators(found[1].folder),
                          "Lutris | " + QDir::toNativeSeparators(found[2].folder)}));
    QCOMPARE(list->currentItem(), list->topLevelItem(0));
    // A screen reader names the list by the text above it.
    auto* label = dialog->findChild<QLabel*>();
    // findChild() without a name returns the first label it finds, so the text above the list has
    // to come before any other label.
    QCOMPARE(label->buddy(), list);
    QCOMPARE(label->text(), InstallFolderTexts::foundFoldersText());
    inspected = true;
    if (row < 0) {
      dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
      return;
    }
    // For row 0 this changes nothing, since that row is already current.
    list->setCurrentItem(list->topLevelItem(row));
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  StartupPrompts prompts;
  // The row pressed is also the expected result. Row 0 is a real answer and must stay distinct
  // from nullopt, which stands for Cancel.
  QCOMPARE(prompts.chooseFoundFolder(found), row < 0 ? std::nullopt : std::optional<int>(row));
  QVERIFY(inspected);
  QVERIFY(driver.unexpected.isEmpty());
}

// Once the session ends, nothing shows and every question is declined.
void TestStartupPrompts::nothingShownOnceAskingStopped() {
  // Nothing is queued. showMessage() returns no value, so the driver's empty lists are the only
  // evidence that it stayed silent.
  ModalDriver driver;
  StartupPrompts prompts;
  QVERIFY(prompts.canAsk());
  prompts.stopAsking();
  QVERIFY(!prompts.canAsk());
  prompts.showMessage(QStringLiteral("m"), MessageIcon::Stop);
  QVERIFY(!prompts.askOkCancel(Question::SelectInstallFolder,
                               questionText(Question::SelectInstallFolder),
                               MessageIcon::Information));
  QCOMPARE(prompts.chooseExecutable(), std::nullopt);
  // A single candidate is not taken by default either: the answer is nullopt and not row 0.
  QCOMPARE(prompts.chooseFoundFolder({{m_home, GamePlace::Bottles}}), std::nullopt);
  QVERIFY(driver.boxes.isEmpty());
  QVERIFY(driver.unexpected.isEmpty());
}

QTEST_MAIN(TestStartupPrompts)
#include "test_startupprompts.moc"
