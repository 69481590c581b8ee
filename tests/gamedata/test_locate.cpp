// Locating the install folder, the two folder settings and the start-up
// loading of the reference files.
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include "SampleData.h"
#include "gamedata/GameFileLayout.h"
#include "gamedata/GameFolder.h"
#include "gamedata/InstallFolderTexts.h"
#include "settings/Settings.h"
#include "support/FaultyFileSystem.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"

namespace {

// These strings are the entries expected in prompts.asked. The tests compare the whole list, so
// the wording, the number and the order of the questions all count. They are built before main()
// runs, so questionText must not depend on a running application.
const QString kInfo = QStringLiteral("info: ") + questionText(Question::SelectInstallFolder);
const QString kWarning =
    QStringLiteral("question: ") + questionText(Question::ConfirmNoInstallFolder);
const QString kChoose = QStringLiteral("choose");
// No places to search: only the stored folder and the questions count.
const GameSearchPlaces kNoSearch;

// The message after a chosen folder without the game's data.
QString noGameData(const QString& folder) {
  // absolutePath() drops the final separator, so "empty/" and "empty" give the same expected
  // message.
  return QStringLiteral("message: ") +
         InstallFolderTexts::noCatalogueIn(QDir::toNativeSeparators(QDir(folder).absolutePath()));
}

// The first question when the folder's catalogue is cut to `size` bytes.
QString shortQuestion(const QString& catalogue, qint64 size) {
  // The note on the cut catalogue is part of the question, after a blank line, and not a message
  // of its own.
  return kInfo + QStringLiteral("\n\n") +
         InstallFolderTexts::catalogueTooShort(QDir::toNativeSeparators(catalogue), size);
}

// A game folder with the two reference files and the executable.
QString makeGameFolder(const QTemporaryDir& dir, const QString& name) {
  // The folder ends in a separator because file names are appended to it directly, here and in the
  // code under test.
  const QString folder = dir.filePath(name) + QLatin1Char('/');
  QDir().mkpath(folder);
  Fixtures::writeFile(folder + QStringLiteral("UNITINFO.DAT"), SampleData::unitCatalog());
  Fixtures::writeFile(folder + QStringLiteral("prokind.dat"), SampleData::productionKinds());
  // An empty executable will do: the tests use its path and never its content.
  Fixtures::writeFile(folder + QStringLiteral("Zentrova.exe"), {});
  return folder;
}

// Runs in another working folder and comes back.
class WorkingFolder {
 public:
  // The old folder has to be read before the change; afterwards it could no longer be found out.
  explicit WorkingFolder(const QString& path) : m_old(QDir::currentPath()) {
    QDir::setCurrent(path);
  }
  // The working folder belongs to the whole process, so it must be put back even when a failed
  // QVERIFY leaves the test early. Declared after the temporary folder, this object is destroyed
  // first, so the process has left that folder before it is deleted.
  ~WorkingFolder() { QDir::setCurrent(m_old); }

 private:
  QString m_old;
};

}  // namespace

// These tests follow a start-up: read the stored folders, locate the install folder, load the two
// reference files and write the folders back. LocateInstallFolder tries the stored folder first,
// then the search places, then the questions, and changes the folder passed to it. ScriptedPrompts
// supplies the answers in order and records what was asked. In a script, answer(true) to the first
// question opens the file dialog, while answer(false) leads to the warning, where answer(true)
// gives up. Each test builds its files in its own temporary folder.
class TestLocate : public QObject {
  Q_OBJECT

 private slots:
  void messageTexts();
  void foundAtOnceAsksNothing();
  void chosenExecutableSetsTheFolder();
  void pathsWithoutTheExactName_data();
  void pathsWithoutTheExactName();
  void cutAtTheFirstOccurrence();
  void cancelInTheFileDialogAsksAgain();
  void cancelOnTheWarningAsksAgain();
  void declining();
  void wrongFolderAsksAgain();
  void bareFileNameIsTriedInTheWorkingFolder();
  void storedEmptyFolderTriesTheBareName();
  void aFolderNamedLikeTheCatalogueDoesNotCount();
  void aPipeNamedLikeTheCatalogueDoesNotCount();
  void aCatalogueThatDoesNotOpenDoesNotCount();
  void readFolderSettingsDefaults();
  void readFolderSettingsStored();
  void writeFolderSettingsOrder();
  void loadGameData_data();
  void loadGameData();
  void cutIgnoresLetterCase_data();
  void cutIgnoresLetterCase();
  void searchComesBeforeTheQuestions();
  void severalFoundAreOffered_data();
  void severalFoundAreOffered();
  void noPersonToAnswer_data();
  void noPersonToAnswer();
  void cutCatalogueIsNamed();
  void chooseAgain_data();
  void chooseAgain();
  void forceFolderAtExit_data();
  void forceFolderAtExit();
  void startingForceFolder_data();
  void startingForceFolder();
  void loadGameDataDeclined();
  void catalogueOpensOnlyForTheSearch();
};

// The other tests build their expected entries from these same functions and would not notice a
// changed wording. Here the texts are compared with literals.
void TestLocate::messageTexts() {
  QCOMPARE(questionText(Question::SelectInstallFolder),
           QString::fromUtf8("Zentrovaをインストールしたフォルダを選択し、\n"
                             "「Zentrova.exe」を指定してください"));
  QCOMPARE(questionText(Question::ConfirmNoInstallFolder),
           QString::fromUtf8("インストールフォルダを指定しない場合、\n"
                             "全ての機能が使用できませんが、よろしいですか？"));
  QCOMPARE(InstallFolderTexts::installFolderDialogTitle(),
           QString::fromUtf8("Zentrovaインストールフォルダの選択"));
  QVERIFY(InstallFolderTexts::noCatalogueIn(QStringLiteral("/x/ゲーム"))
              .contains(QStringLiteral("「/x/ゲーム」")));
}

void TestLocate::foundAtOnceAsksNothing() {
  QTemporaryDir dir;
  QString folder = makeGameFolder(dir, QStringLiteral("game"));
  const QString before = folder;
  ScriptedPrompts prompts;
  // The script is empty: a stored folder that holds the catalogue must be accepted without a
  // question.
  QVERIFY(LocateInstallFolder(folder, prompts, FileSystem::platform(), kNoSearch));
  QCOMPARE(folder, before);
  QVERIFY(prompts.asked.isEmpty());
}

void TestLocate::chosenExecutableSetsTheFolder() {
  QTemporaryDir dir;
  // The path has a space and a folder called "Zentrova", so the cut must look for the full
  // executable name and not for the word alone.
  const QString game = makeGameFolder(dir, QStringLiteral("Halvorsk Game/Zentrova"));
  // This folder is never created, so the first try fails and the questions begin.
  QString folder = dir.filePath(QStringLiteral("nowhere/"));
  ScriptedPrompts prompts;
  prompts.script = {ScriptedPrompts::answer(true),
                    ScriptedPrompts::choose(game + QStringLiteral("Zentrova.exe"))};
  QVERIFY(LocateInstallFolder(folder, prompts, FileSystem::platform(), kNoSearch));
  QCOMPARE(folder, game);  // the folder with its final separator
  QVERIFY(folder.endsWith(QLatin1Char('/')));
  QCOMPARE(prompts.asked, (QStringList{kInfo, kChoose}));
  QVERIFY(!prompts.overrun);
}

void TestLocate::pathsWithoutTheExactName_data() {
  QTest::addColumn<QString>("exe");
  QTest::newRow("other program") << QStringLiteral("setup.exe");
  // The path ends in "game/Zentrova" and nowhere contains "Zentrova.exe", so there is no place to
  // cut it.
  QTest::newRow("no extension") << QStringLiteral("Zentrova");
}

void TestLocate::pathsWithoutTheExactName() {
  QFETCH(QString, exe);
  // The chosen folder holds the catalogue, but the path lacks the exact
  // text: the folder becomes empty and the bare name is tried, which fails
  // in a working folder without it.
  QTemporaryDir dir;
  const QString game = makeGameFolder(dir, QStringLiteral("game"));
  QTemporaryDir elsewhere;
  // With an empty working folder the bare catalogue name cannot be found, wherever the tests are
  // started from.
  WorkingFolder cwd(elsewhere.path());
  QString folder = dir.filePath(QStringLiteral("nowhere/"));
  ScriptedPrompts prompts;
  prompts.script = {ScriptedPrompts::answer(true), ScriptedPrompts::choose(game + exe),
                    ScriptedPrompts::answer(false), ScriptedPrompts::answer(true)};
  QVERIFY(!LocateInstallFolder(folder, prompts, FileSystem::platform(), kNoSearch));
  // The message names the folder that was looked in: the working folder.
  QCOMPARE(prompts.asked,
           (QStringList{kInfo, kChoose, noGameData(QDir::currentPath()), kInfo, kWarning}));
  // The folder is now empty rather than "nowhere/": the failed choice had cleared it and declining
  // leaves it so.
  QCOMPARE(folder, QString());
  QVERIFY(!prompts.overrun);

  // With the catalogue in the working folder, the bare name finds it.
  Fixtures::writeFile(QStringLiteral("UNITINFO.DAT"), SampleData::unitCatalog());
  // The first run left the folder empty. Without this reset the bare name would be found at once
  // and no question would be asked.
  folder = dir.filePath(QStringLiteral("nowhere/"));
  prompts.asked.clear();
  prompts.script = {ScriptedPrompts::answer(true), ScriptedPrompts::choose(game + exe)};
  QVERIFY(LocateInstallFolder(folder, prompts, FileSystem::platform(), kNoSearch));
  // An empty folder can be a success, so callers must go by the return value and not by whether
  // the folder has text.
  QCOMPARE(folder, QString());
  QCOMPARE(prompts.asked, (QStringList{kInfo, kChoose}));
}

void TestLocate::cutAtTheFirstOccurrence() {
  QTemporaryDir dir;
  const QString game = makeGameFolder(dir, QStringLiteral("a"));
  // "a/Zentrova.exe.d/Zentrova.exe": cut before the first occurrence.
  QVERIFY(QDir().mkpath(game + QStringLiteral("Zentrova.exe.d")));
  QString folder = dir.filePath(QStringLiteral("nowhere/"));
  ScriptedPrompts prompts;
  // The first occurrence comes right after "a/", which leaves the folder with the catalogue. A cut
  // at the last one would leave "a/Zentrova.exe.d/", which has none, and the questions would go
  // on. The chosen file itself is not created, because only its path is used.
  prompts.script = {ScriptedPrompts::answer(true),
                    ScriptedPrompts::choose(game + QStringLiteral("Zentrova.exe.d/Zentrova.exe"))};
  QVERIFY(LocateInstallFolder(folder, prompts, FileSystem::platform(), kNoSearch));
  QCOMPARE(folder, game);
}

void TestLocate::cancelInTheFileDialogAsksAgain() {
  QTemporaryDir dir;
  const QString game = makeGameFolder(dir, QStringLiteral("game"));
  QString folder = dir.filePath(QStringLiteral("nowhere/"));
  const QString before = folder;
  ScriptedPrompts prompts;
  // Cancel in the dialog leaves the folder as it was and leads back to the
  // first message, not to the warning.
  prompts.script = {ScriptedPrompts::answer(true),
                    ScriptedPrompts::choose(std::nullopt),
                    ScriptedPrompts::answer(true),
                    ScriptedPrompts::choose(std::nullopt),
                    ScriptedPrompts::answer(true),
                    ScriptedPrompts::choose(game + QStringLiteral("Zentrova.exe"))};
  QVERIFY(LocateInstallFolder(folder, prompts, FileSystem::platform(), kNoSearch));
  // There are three rounds of question and dialog. A cancelled dialog adds no message, since no
  // folder was looked in.
  QCOMPARE(prompts.asked, (QStringList{kInfo, kChoose, kInfo, kChoose, kInfo, kChoose}));
  QCOMPARE(folder, game);
  QVERIFY(!prompts.overrun);
}

void TestLocate::cancelOnTheWarningAsksAgain() {
  QTemporaryDir dir;
  const QString game = makeGameFolder(dir, QStringLiteral("game"));
  QString folder = dir.filePath(QStringLiteral("nowhere/"));
  ScriptedPrompts prompts;
  // The two refusals mean different things: the first declines to choose a folder, the second
  // declines to go on without one and so returns to the first question.
  prompts.script = {ScriptedPrompts::answer(false), ScriptedPrompts::answer(false),
                    ScriptedPrompts::answer(true),
                    ScriptedPrompts::choose(game + QStringLiteral("Zentrova.exe"))};
  QVERIFY(LocateInstallFolder(folder, prompts, FileSystem::platform(), kNoSearch));
  QCOMPARE(prompts.asked, (QStringList{kInfo, kWarning, kInfo, kChoose}));
  QCOMPARE(folder, game);
  QVERIFY(!prompts.overrun);
}

void TestLocate::declining() {
  QTemporaryDir dir;
  QString folder = dir.filePath(QStringLiteral("nowhere/"));
  ScriptedPrompts prompts;
  prompts.script = {ScriptedPrompts::answer(false), ScriptedPrompts::answer(true)};
  QVERIFY(!LocateInstallFolder(folder, prompts, FileSystem::platform(), kNoSearch));
  QCOMPARE(prompts.asked, (QStringList{kInfo, kWarning}));
  // Giving up replaces the stored path with an empty one. Compare noPersonToAnswer(), where the
  // path stays.
  QCOMPARE(folder, QString());
  QVERIFY(!prompts.overrun);
}

void TestLocate::wrongFolderAsksAgain() {
  QTemporaryDir dir;
  const QString game = makeGameFolder(dir, QStringLiteral("game"));
  const QString empty = dir.filePath(QStringLiteral("empty/"));
  // The folder exists but is empty, so the choice fails for lack of the catalogue and not for lack
  // of the folder.
  QVERIFY(QDir().mkpath(empty));
  QString folder = dir.filePath(QStringLiteral("nowhere/"));
  ScriptedPrompts prompts;
  // A folder without the catalogue sets the folder, fails and asks again;
  // declining then clears the folder.
  prompts.script = {ScriptedPrompts::answer(true),
                    ScriptedPrompts::choose(empty + QStringLiteral("Zentrova.exe")),
                    ScriptedPrompts::answer(false),
                    ScriptedPrompts::answer(false),
                    ScriptedPrompts::answer(true),
                    ScriptedPrompts::choose(empty + QStringLiteral("Zentrova.exe")),
                    ScriptedPrompts::answer(false),
                    ScriptedPrompts::answer(true)};
  QVERIFY(!LocateInstallFolder(folder, prompts, FileSystem::platform(), kNoSearch));
  // Each wrong choice gives a message naming the folder, then the first question again. The
  // refusal on the first warning leads into a second round, and only the agreement at the end
  // stops the loop.
  QCOMPARE(prompts.asked, (QStringList{kInfo, kChoose, noGameData(empty), kInfo, kWarning, kInfo,
                                       kChoose, noGameData(empty), kInfo, kWarning}));
  QCOMPARE(folder, QString());
  QVERIFY(!prompts.overrun);
  Q_UNUSED(game);
}

void TestLocate::bareFileNameIsTriedInTheWorkingFolder() {
  QTemporaryDir dir;
  const QString game = makeGameFolder(dir, QStringLiteral("game"));
  // An empty folder plus the file name is a relative path, so the catalogue is looked up here.
  WorkingFolder cwd(game);
  QString folder;
  ScriptedPrompts prompts;
  QVERIFY(LocateInstallFolder(folder, prompts, FileSystem::platform(), kNoSearch));
  QVERIFY(prompts.asked.isEmpty());
  // The folder stays empty; it is not replaced by the working folder's path.
  QCOMPARE(folder, QString());
}

void TestLocate::storedEmptyFolderTriesTheBareName() {
  // A user who declined left an empty folder in the store; at the next start
  // it is used as it is, not the default.
  MemorySettingsStore settings;
  // A stored empty string differs from a key that was never stored: only the latter gives the
  // default folder, as readFolderSettingsDefaults() checks.
  settings.WriteProfileString(Settings::kZentrovaInstallDir, QString());
  QString install = readInstallFolder(settings);
  QCOMPARE(install, QString());
  QTemporaryDir elsewhere;
  // The bare name must not be found by chance, or the questions expected below would not come.
  WorkingFolder cwd(elsewhere.path());
  ScriptedPrompts prompts;
  prompts.script = {ScriptedPrompts::answer(false), ScriptedPrompts::answer(true)};
  QVERIFY(!LocateInstallFolder(install, prompts, FileSystem::platform(), kNoSearch));
  QCOMPARE(prompts.asked, (QStringList{kInfo, kWarning}));
}

void TestLocate::aFolderNamedLikeTheCatalogueDoesNotCount() {
  QTemporaryDir dir;
  const QString folder0 = dir.filePath(QStringLiteral("game/"));
  // The path exists but is a folder, so a mere check for existence would accept it.
  QVERIFY(QDir().mkpath(folder0 + QStringLiteral("UNITINFO.DAT")));
  QString folder = folder0;
  ScriptedPrompts prompts;
  prompts.script = {ScriptedPrompts::answer(false), ScriptedPrompts::answer(true)};
  QVERIFY(!LocateInstallFolder(folder, prompts, FileSystem::platform(), kNoSearch));
  QCOMPARE(prompts.asked, (QStringList{kInfo, kWarning}));
}

void TestLocate::aPipeNamedLikeTheCatalogueDoesNotCount() {
#ifdef Q_OS_UNIX
  // Opening a named pipe for reading would wait for a writer forever.
  QTemporaryDir dir;
  const QString folder0 = dir.filePath(QStringLiteral("game/"));
  QVERIFY(QDir().mkpath(folder0));
  // The pipe has the catalogue's name and can be opened by its owner, so only a check of the file
  // type before opening can rule it out. If that check were lost, the test would hang instead of
  // failing. mkfifo returns 0 on success.
  QCOMPARE(::mkfifo(QFile::encodeName(folder0 + QStringLiteral("UNITINFO.DAT")).constData(), 0600),
           0);
  QString folder = folder0;
  ScriptedPrompts prompts;
  prompts.script = {ScriptedPrompts::answer(false), ScriptedPrompts::answer(true)};
  QVERIFY(!LocateInstallFolder(folder, prompts, FileSystem::platform(), kNoSearch));
  QCOMPARE(prompts.asked, (QStringList{kInfo, kWarning}));
#else
  // The test is reported as skipped on other systems, not as passed.
  QSKIP("named pipes are a Unix matter");
#endif
}

void TestLocate::aCatalogueThatDoesNotOpenDoesNotCount() {
  QTemporaryDir dir;
  const QString game = makeGameFolder(dir, QStringLiteral("game"));
  FaultyFileSystem fs;
  // Operations are counted from 0, so this makes the very first open fail and lets the later ones
  // through.
  fs.failAt(FaultyFileSystem::Op::Open, 0);
  QString folder = game;
  ScriptedPrompts prompts;
  // The first open fails: asked; the second (after Cancel in the dialog)
  // opens the same file.
  prompts.script = {ScriptedPrompts::answer(true), ScriptedPrompts::choose(std::nullopt)};
  QVERIFY(LocateInstallFolder(folder, prompts, fs, kNoSearch));
  QCOMPARE(prompts.asked, (QStringList{kInfo, kChoose}));
  // Cancel does not touch the folder, so the next round tries the same path again. A failure that
  // was only momentary is thus overcome without choosing anything.
  QCOMPARE(folder, game);
  // The failed open, the question's look for a cut catalogue, then the
  // catalogue again; prokind.dat plays no part.
  QCOMPARE(fs.count(FaultyFileSystem::Op::Open), 3);
}

void TestLocate::readFolderSettingsDefaults() {
  MemorySettingsStore settings;
  const QString install = readInstallFolder(settings);
  const QString force = readForceFolder(settings);
  QCOMPARE(install, Settings::defaultInstallDir());
  QCOMPARE(force, Settings::defaultForceDataDir());
  // Reading a default must not store it: a look at the settings leaves the store as it was.
  QVERIFY(settings.writes().isEmpty());
}

void TestLocate::readFolderSettingsStored() {
  MemorySettingsStore settings;
  settings.WriteProfileString(Settings::kZentrovaInstallDir, QStringLiteral("/games/z/"));
  settings.WriteProfileString(Settings::kForceDataDir, QStringLiteral("/corps/"));
  const QString install = readInstallFolder(settings);
  const QString force = readForceFolder(settings);
  // The stored text comes back unchanged, with its final separator, which later code needs when it
  // appends file names.
  QCOMPARE(install, QStringLiteral("/games/z/"));
  QCOMPARE(force, QStringLiteral("/corps/"));
}

void TestLocate::writeFolderSettingsOrder() {
  MemorySettingsStore settings;
  // An empty install folder is written too, so that a declined choice is still known at the next
  // start.
  writeFolderSettings(settings, QString(), QStringLiteral("/corps/"));
  QCOMPARE(settings.writes(),
           (QStringList{QStringLiteral("ZentrovaInstallDir="),
                        QStringLiteral("ForceDataDir=") + QDir::toNativeSeparators("/corps/")}));
  // Written always, also when nothing changed.
  writeFolderSettings(settings, QStringLiteral("/g/"), QStringLiteral("/corps/"));
  // Two writes from each call make four, although the second call repeats the same corps folder.
  QCOMPARE(settings.writes().size(), 4);
  const QString install = readInstallFolder(settings);
  const QString force = readForceFolder(settings);
  // Separators are converted on writing, so on Windows "/g/" comes back with backslashes; on Unix
  // it is unchanged.
  QCOMPARE(install, QDir::toNativeSeparators(QStringLiteral("/g/")));
  QCOMPARE(force, QDir::toNativeSeparators(QStringLiteral("/corps/")));
}

void TestLocate::loadGameData_data() {
  QTest::addColumn<QString>("catalogName");
  QTest::addColumn<int>("catalogSize");
  QTest::addColumn<QString>("kindsName");
  QTest::addColumn<int>("kindsSize");  // -1: no file
  QTest::addColumn<bool>("found");
  QTest::addColumn<bool>("kindsLoaded");
  const int c = UnitCatalogLayout::kFileSize;
  const int k = ProductionKindLayout::kFileSize;
  const QString cat = QStringLiteral("UNITINFO.DAT");
  const QString kin = QStringLiteral("prokind.dat");
  QTest::newRow("both") << cat << c << kin << k << true << true;
  QTest::newRow("no prokind.dat") << cat << c << kin << -1 << true << false;
  // Bytes after the expected size are ignored. Only a file that is too short is turned down.
  QTest::newRow("longer files") << cat << c + 10 << kin << k + 10 << true << true;
  // A cut prokind.dat counts as missing; a cut catalogue is no game: the
  // user is asked.
  QTest::newRow("short prokind.dat") << cat << c << kin << k - 1 << true << false;
  // Size 0 creates an empty file, while -1 in the row above creates none. Both leave the kinds
  // unloaded, and the folder still counts as found.
  QTest::newRow("empty prokind.dat") << cat << c << kin << 0 << true << false;
  // One missing byte is enough to refuse the catalogue. The good prokind.dat beside it is then not
  // loaded either, because no folder is known.
  QTest::newRow("short UNITINFO.DAT") << cat << c - 1 << kin << k << false << false;
  QTest::newRow("empty UNITINFO.DAT") << cat << 0 << kin << k << false << false;
  // Copies from the game's own file systems may come in any letter case.
  QTest::newRow("lower case") << QStringLiteral("unitinfo.dat") << c
                              << QStringLiteral("prokind.dat") << k << true << true;
  QTest::newRow("upper case") << QStringLiteral("UNITINFO.DAT") << c
                              << QStringLiteral("PROKIND.DAT") << k << true << true;
  QTest::newRow("mixed case") << QStringLiteral("UnitInfo.Dat") << c
                              << QStringLiteral("ProKind.DAT") << k << true << true;
  QTest::newRow("short, other case") << QStringLiteral("unitinfo.dat") << c - 1
                                     << QStringLiteral("PROKIND.DAT") << k << false << false;
}

void TestLocate::loadGameData() {
  QFETCH(QString, catalogName);
  QFETCH(int, catalogSize);
  QFETCH(QString, kindsName);
  QFETCH(int, kindsSize);
  QFETCH(bool, found);
  QFETCH(bool, kindsLoaded);
  QTemporaryDir dir;
  const QString folder = dir.filePath(QStringLiteral("game/"));
  QVERIFY(QDir().mkpath(folder));
  QByteArray catalog = SampleData::unitCatalog();
  // With true as its last argument, leftJustified cuts as well as pads: a size of c - 1 drops the
  // last byte, and c + 10 adds ten zero bytes.
  catalog = catalog.leftJustified(catalogSize, '\0', true);
  Fixtures::writeFile(folder + catalogName, catalog);
  if (kindsSize >= 0) {
    QByteArray kinds = SampleData::productionKinds();
    kinds = kinds.leftJustified(kindsSize, '\0', true);
    Fixtures::writeFile(folder + kindsName, kinds);
  }
  GameData data;
  // The stored folder goes in through the same field that carries the result out.
  data.installFolder = folder;
  ScriptedPrompts prompts;
  // The rows without a usable catalogue decline and then accept the warning, which ends the
  // questions.
  if (!found) prompts.script = {ScriptedPrompts::answer(false), ScriptedPrompts::answer(true)};
  ::loadGameData(data, prompts, FileSystem::platform(), kNoSearch);
  // A cut catalogue is named in the first question.
  const QString first = catalogSize < UnitCatalogLayout::kFileSize
                            ? shortQuestion(folder + catalogName, catalogSize)
                            : kInfo;
  QCOMPARE(prompts.asked, found ? QStringList() : (QStringList{first, kWarning}));
  QVERIFY(!prompts.overrun);
  QCOMPARE(data.folderKnown, found);
  // When nothing is found the user has declined, so the folder comes back empty.
  QCOMPARE(data.installFolder, found ? folder : QString());
  QCOMPARE(data.catalog.isLoaded(), found);
  QCOMPARE(data.productionKinds.isLoaded(), kindsLoaded);
  // isLoaded() alone would not show that the right bytes arrived, so one price from the sample
  // catalogue is read too.
  if (found) QCOMPARE(data.catalog.CatalogPrice(SampleData::Unit::kFrigate), 2500);
  if (kindsLoaded)
    QCOMPARE(data.productionKinds.ProductionKindName(0),
             Fixtures::sjis(QStringLiteral("アルデン")));
}

void TestLocate::cutIgnoresLetterCase_data() {
  QTest::addColumn<QString>("exe");
  QTest::newRow("exact") << QStringLiteral("Zentrova.exe");
  QTest::newRow("lower case") << QStringLiteral("zentrova.exe");
  QTest::newRow("upper case") << QStringLiteral("ZENTROVA.EXE");
  QTest::newRow("mixed case") << QStringLiteral("ZenTrova.Exe");
}

void TestLocate::cutIgnoresLetterCase() {
  QFETCH(QString, exe);
  QTemporaryDir dir;
  // The last folder is named like the program apart from ".exe". A search that ignores case but
  // forgets the extension would cut there and lose the folder.
  const QString game = makeGameFolder(dir, QStringLiteral("Games/zentrova"));
  QTemporaryDir elsewhere;
  // If the cut failed, the folder would be empty and the bare name tried. Here that finds nothing,
  // so the mistake cannot pass unnoticed.
  WorkingFolder cwd(elsewhere.path());
  QString folder = dir.filePath(QStringLiteral("nowhere/"));
  ScriptedPrompts prompts;
  // On a file system that respects case the chosen spelling may not exist. That does not matter,
  // as only the text of the path is cut.
  prompts.script = {ScriptedPrompts::answer(true), ScriptedPrompts::choose(game + exe)};
  QVERIFY(LocateInstallFolder(folder, prompts, FileSystem::platform(), kNoSearch));
  // Cut before the file name only: "Games/zentrova/" keeps its folder.
  QCOMPARE(folder, game);
  QCOMPARE(prompts.asked, (QStringList{kInfo, kChoose}));
}

void TestLocate::searchComesBeforeTheQuestions() {
  QTemporaryDir dir;
  const QString home = dir.filePath(QStringLiteral("home"));
  // The game lies inside a Wine prefix below the made-up home folder, where the search is expected
  // to find it.
  const QString game = makeGameFolder(
      dir, QStringLiteral("home/.wine/drive_c/Program Files/Halvorsk Game/Zentrova"));
  const GameSearchPlaces places{home, QString()};

  // The stored folder holds the game: nothing else is looked at.
  const QString other = makeGameFolder(dir, QStringLiteral("other"));
  // Both the stored folder and the searched one hold the game, so the result shows which of them
  // has priority.
  QString folder = other;
  ScriptedPrompts prompts;
  QVERIFY(LocateInstallFolder(folder, prompts, FileSystem::platform(), places));
  QCOMPARE(folder, other);

  // The stored folder does not: the one folder found is taken without a question.
  folder = dir.filePath(QStringLiteral("nowhere/"));
  QVERIFY(LocateInstallFolder(folder, prompts, FileSystem::platform(), places));
  QCOMPARE(folder, game);
  // The same prompts served both calls, so this covers both: neither the stored folder nor the
  // single find led to a question.
  QVERIFY(prompts.asked.isEmpty());

  // Nothing found: the questions come as before.
  QVERIFY(QDir(game).removeRecursively());
  // The folder is set back because the last call replaced it with the path just deleted.
  folder = dir.filePath(QStringLiteral("nowhere/"));
  prompts.script = {ScriptedPrompts::answer(false), ScriptedPrompts::answer(true)};
  QVERIFY(!LocateInstallFolder(folder, prompts, FileSystem::platform(), places));
  QCOMPARE(prompts.asked, (QStringList{kInfo, kWarning}));
}

void TestLocate::severalFoundAreOffered_data() {
  QTest::addColumn<QList<ScriptedPrompts::Step>>("script");
  QTest::addColumn<QStringList>("asked");  // after the choice
  QTest::addColumn<int>("taken");          // index among the folders found; -1: none
  QTest::newRow("the first") << QList<ScriptedPrompts::Step>{ScriptedPrompts::pick(0)}
                             << QStringList() << 0;
  QTest::newRow("the second") << QList<ScriptedPrompts::Step>{ScriptedPrompts::pick(1)}
                              << QStringList() << 1;
  // Cancel leads to the questions, which may still decline.
  QTest::newRow("cancel, then decline")
      << QList<ScriptedPrompts::Step>{ScriptedPrompts::pick(std::nullopt),
                                      ScriptedPrompts::answer(false), ScriptedPrompts::answer(true)}
      << QStringList{kInfo, kWarning} << -1;
  // Only two folders are offered, so 7 must be checked against the list before it is used as an
  // index.
  QTest::newRow("an index outside the list counts as Cancel")
      << QList<ScriptedPrompts::Step>{ScriptedPrompts::pick(7), ScriptedPrompts::answer(false),
                                      ScriptedPrompts::answer(true)}
      << QStringList{kInfo, kWarning} << -1;
}

void TestLocate::severalFoundAreOffered() {
  QFETCH(QList<ScriptedPrompts::Step>, script);
  QFETCH(QStringList, asked);
  QFETCH(int, taken);
  QTemporaryDir dir;
  // One copy in a Wine prefix and one in a Steam library make two finds, which is what brings up
  // the choice.
  const QString wine = makeGameFolder(
      dir, QStringLiteral("home/.wine/drive_c/Program Files/Halvorsk Game/Zentrova"));
  const QString steam =
      makeGameFolder(dir, QStringLiteral("home/.local/share/Steam/steamapps/common/Zentrova"));
  const GameSearchPlaces places{dir.filePath(QStringLiteral("home")), QString()};
  const QString stored = dir.filePath(QStringLiteral("nowhere/"));
  QString folder = stored;
  ScriptedPrompts prompts;
  prompts.script = script;
  // Only a folder picked from the list counts as found; the rows with -1 end in a refusal and
  // return false.
  QCOMPARE(LocateInstallFolder(folder, prompts, FileSystem::platform(), places), taken >= 0);
  // Asked once, with each folder and its place.
  QCOMPARE(prompts.offered,
           (QList<GameCandidate>{{wine, GamePlace::WinePrefix}, {steam, GamePlace::SteamLibrary}}));
  // The choice is a single entry with both paths in the order offered, Wine first. The row's own
  // entries follow it.
  QCOMPARE(prompts.asked, QStringList{"found: " + wine + ", " + steam} + asked);
  // After Cancel the user declines, so the stored path is emptied here as in declining().
  QCOMPARE(folder, taken == 0 ? wine : taken == 1 ? steam : QString());
  QVERIFY(!prompts.overrun);
}

void TestLocate::noPersonToAnswer_data() {
  QTest::addColumn<bool>("severalFound");
  QTest::newRow("nothing found") << false;
  QTest::newRow("several found") << true;
}

// A front end without a person declines every question: the search ends
// at once, with the stored folder as it was, to be written back unchanged.
void TestLocate::noPersonToAnswer() {
  QFETCH(bool, severalFound);
  QTemporaryDir dir;
  if (severalFound) {
    makeGameFolder(dir, QStringLiteral("home/.wine/drive_c/Program Files/Halvorsk Game/Zentrova"));
    // This is a second Wine prefix below the same home folder, so two copies are found and there
    // is something to choose from.
    makeGameFolder(dir,
                   QStringLiteral("home/Games/z/drive_c/Program Files/Halvorsk Game/Zentrova"));
  }
  const GameSearchPlaces places{dir.filePath(QStringLiteral("home")), QString()};
  const QString stored = dir.filePath(QStringLiteral("unplugged/Zentrova/"));
  QString folder = stored;
  ScriptedPrompts prompts;
  // No answers are scripted. This flag tells the code that there is nobody to ask.
  prompts.asking = false;
  GameData data;
  data.installFolder = stored;
  ::loadGameData(data, prompts, FileSystem::platform(), places);
  QVERIFY(!data.folderKnown);
  // The stored folder may be on a drive that is unplugged for now. If it were emptied here, as
  // after a real refusal, writing the settings back would lose it.
  QCOMPARE(data.installFolder, stored);
  QVERIFY(!data.catalog.isLoaded());
  // The choice is offered, for a front end that says what it found; no
  // question follows.
  QCOMPARE(prompts.asked.size(), severalFound ? 1 : 0);
  Q_UNUSED(folder);
}

void TestLocate::cutCatalogueIsNamed() {
  QTemporaryDir dir;
  const QString game = makeGameFolder(dir, QStringLiteral("game"));
  const QString cut = dir.filePath(QStringLiteral("cut/"));
  QVERIFY(QDir().mkpath(cut));
  // The name is in lower case so that the message can be checked to show the file as it is on disk
  // and not the usual spelling.
  Fixtures::writeFile(cut + QStringLiteral("unitinfo.dat"), QByteArray(1000, 'x'));
  QString folder = cut;
  ScriptedPrompts prompts;
  // The stored folder's catalogue is cut: the first question says so. The
  // user picks the same folder again: the message says so too.
  prompts.script = {ScriptedPrompts::answer(true),
                    ScriptedPrompts::choose(cut + QStringLiteral("Zentrova.exe")),
                    ScriptedPrompts::answer(true),
                    ScriptedPrompts::choose(game + QStringLiteral("Zentrova.exe"))};
  QVERIFY(LocateInstallFolder(folder, prompts, FileSystem::platform(), kNoSearch));
  const QString shortLine =
      InstallFolderTexts::catalogueTooShort(QDir::toNativeSeparators(cut + "unitinfo.dat"), 1000);
  QVERIFY(shortLine.contains(QStringLiteral("unitinfo.dat")));
  QVERIFY(shortLine.contains(QStringLiteral("1000")));
  QVERIFY(shortLine.contains(QStringLiteral("276016")));
  // The chosen folder becomes the current one even though its catalogue is cut. The note therefore
  // appears three times: in the first question, in the message after the choice and in the
  // question that follows. The second choice then succeeds and nothing more is asked.
  QCOMPARE(prompts.asked,
           (QStringList{shortQuestion(cut + QStringLiteral("unitinfo.dat"), 1000), kChoose,
                        QStringLiteral("message: ") + shortLine,
                        shortQuestion(cut + QStringLiteral("unitinfo.dat"), 1000), kChoose}));
  QCOMPARE(folder, game);
  QVERIFY(!prompts.overrun);
}

void TestLocate::chooseAgain_data() {
  QTest::addColumn<QString>("chosen");   // below the scratch folder; "-": Cancel
  QTest::addColumn<QString>("message");  // "none", "missing", "short"
  QTest::addColumn<bool>("changed");
  QTest::newRow("cancel") << "-"
                          << "none" << false;
  QTest::newRow("another copy") << "second/Zentrova.exe"
                                << "none" << true;
  QTest::newRow("a folder without the catalogue") << "empty/Zentrova.exe"
                                                  << "missing" << false;
  QTest::newRow("a cut catalogue") << "cut/Zentrova.exe"
                                   << "short" << false;
}

// The menu command: the executable dialog once; a good folder replaces
// the one in use and both tables reload from it, anything else changes
// nothing.
void TestLocate::chooseAgain() {
  QFETCH(QString, chosen);
  QFETCH(QString, message);
  QFETCH(bool, changed);
  QTemporaryDir dir;
  const QString first = makeGameFolder(dir, QStringLiteral("first"));
  const QString second = makeGameFolder(dir, QStringLiteral("second"));
  // Without prokind.dat the second copy can be told from the first after loading, which shows
  // whether the tables were really read again.
  QVERIFY(QFile::remove(second + QStringLiteral("prokind.dat")));
  QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("empty"))));
  QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("cut"))));
  Fixtures::writeFile(dir.filePath(QStringLiteral("cut/UNITINFO.DAT")), QByteArray(10, 'x'));

  GameData data;
  data.installFolder = first;
  ScriptedPrompts prompts;
  ::loadGameData(data, prompts, FileSystem::platform(), kNoSearch);
  QVERIFY(data.productionKinds.isLoaded());
  // There is one step and no answer before it: the command opens the dialog directly, without the
  // first question.
  prompts.script = {ScriptedPrompts::choose(
      chosen == "-" ? std::nullopt : std::optional<QString>(dir.filePath(chosen)))};
  QCOMPARE(chooseInstallFolderAgain(data, prompts, FileSystem::platform()), changed);
  QVERIFY(!prompts.overrun);
  // After Cancel or a bad choice the folder in use must still be the first one, unlike in
  // LocateInstallFolder, where a wrong choice replaces it.
  QCOMPARE(data.installFolder, changed ? second : first);
  QVERIFY(data.folderKnown);
  // The old catalogue is not given up until the new folder has proved good, so a failed choice
  // leaves the program usable.
  QVERIFY(data.catalog.isLoaded());
  // The second copy has no prokind.dat.
  QCOMPARE(data.productionKinds.isLoaded(), !changed);
  QStringList expected{kChoose};
  // A bad folder gives one message and then ends the command; the dialog does not open a second
  // time.
  if (message == "missing") expected << noGameData(dir.filePath(QStringLiteral("empty")));
  if (message == "short")
    expected << QStringLiteral("message: ") +
                    InstallFolderTexts::catalogueTooShort(
                        QDir::toNativeSeparators(dir.filePath(QStringLiteral("cut/UNITINFO.DAT"))),
                        10);
  // The list also covers the first load, which found its folder at once and added nothing.
  QCOMPARE(prompts.asked, expected);
}

void TestLocate::forceFolderAtExit_data() {
  QTest::addColumn<bool>("chosen");
  QTest::addColumn<QString>("expected");
  QTest::newRow("nothing chosen: the stored folder, also when it was missing")
      << false << "/media/usb/corps/";
  QTest::newRow("a file chosen: its folder") << true << "/game/User/";
}

void TestLocate::forceFolderAtExit() {
  QFETCH(bool, chosen);
  QFETCH(QString, expected);
  // The leading colons reach the function under test; without them the name would mean this test
  // method. The second path is the folder in use, and it is returned only when a file was chosen.
  // Otherwise the stored path survives, so a fallback used for one session does not overwrite it.
  QCOMPARE(::forceFolderAtExit(QStringLiteral("/media/usb/corps/"), QStringLiteral("/game/User/"),
                               chosen),
           expected);
}

void TestLocate::startingForceFolder_data() {
  QTest::addColumn<QString>("stored");      // below the temporary folder
  QTest::addColumn<QString>("userFolder");  // created in the game folder; empty: none
  QTest::addColumn<bool>("known");
  QTest::addColumn<QString>("expected");  // "stored", or the game folder's entry
  // Both folders exist here, and the stored one has priority.
  QTest::newRow("stored folder exists") << "corps/"
                                        << "User" << true << "stored";
  QTest::newRow("stored folder missing") << "gone/"
                                         << "User" << true << "User/";
  QTest::newRow("stored folder empty") << ""
                                       << "User" << true << "User/";
  // The expected path has the name as found on disk, so it also works where case matters.
  QTest::newRow("User in other case") << "gone/"
                                      << "USER" << true << "USER/";
  // With nothing to fall back on, the stored path is returned although it does not exist.
  QTest::newRow("no User folder") << "gone/"
                                  << "" << true << "stored";
  QTest::newRow("User is a file") << "gone/"
                                  << "User=file" << true << "stored";
  // The User folder is there, but while the install folder is not confirmed it is not used.
  QTest::newRow("install folder unknown") << "gone/"
                                          << "User" << false << "stored";
}

void TestLocate::startingForceFolder() {
  QFETCH(QString, stored);
  QFETCH(QString, userFolder);
  QFETCH(bool, known);
  QFETCH(QString, expected);
  QTemporaryDir dir;
  // Of the stored paths in the rows only "corps/" is created; "gone/" stays missing.
  QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("corps"))));
  GameData data;
  data.installFolder = makeGameFolder(dir, QStringLiteral("game"));
  // The flag is set by hand, without a load, so that the unknown case can be tried with a real
  // folder.
  data.folderKnown = known;
  // The ending "=file" is a mark for this test: its five characters are chopped off, and "User" is
  // created as a plain file.
  if (userFolder.endsWith(QStringLiteral("=file")))
    Fixtures::writeFile(data.installFolder + userFolder.chopped(5), "x");
  else if (!userFolder.isEmpty())
    QVERIFY(QDir().mkpath(data.installFolder + userFolder));
  // filePath("") would give the temporary folder itself, which exists, and the row for an empty
  // setting would then test something else.
  const QString storedPath = stored.isEmpty() ? QString() : dir.filePath(stored);
  QCOMPARE(::startingForceFolder(storedPath, data),
           expected == QStringLiteral("stored") ? storedPath : data.installFolder + expected);
}

void TestLocate::loadGameDataDeclined() {
  QTemporaryDir dir;
  const QString game = makeGameFolder(dir, QStringLiteral("game"));
  GameData data;
  data.installFolder = dir.filePath(QStringLiteral("nowhere/"));
  // prokind.dat in the working folder is not read either: the folder is
  // not known.
  WorkingFolder cwd(game);
  // The catalogue goes but prokind.dat stays in the working folder. Loading by bare name from the
  // now empty install folder would therefore find it, and the check on productionKinds would fail.
  QFile::remove(game + QStringLiteral("UNITINFO.DAT"));
  ScriptedPrompts prompts;
  prompts.script = {ScriptedPrompts::answer(false), ScriptedPrompts::answer(true)};
  ::loadGameData(data, prompts, FileSystem::platform(), kNoSearch);
  QVERIFY(!data.folderKnown);
  QCOMPARE(data.installFolder, QString());
  QVERIFY(!data.catalog.isLoaded());
  QVERIFY(!data.productionKinds.isLoaded());
  QCOMPARE(prompts.asked, (QStringList{kInfo, kWarning}));
}

void TestLocate::catalogueOpensOnlyForTheSearch() {
  QTemporaryDir dir;
  const QString game = makeGameFolder(dir, QStringLiteral("game"));
  FaultyFileSystem fs;
  // The locating opens the catalogue; the second open is that of the
  // catalogue load.
  fs.failAt(FaultyFileSystem::Op::Open, 1);
  GameData data;
  data.installFolder = game;
  ScriptedPrompts prompts;
  ::loadGameData(data, prompts, fs, kNoSearch);
  // Locating and loading are separate steps: the folder stays known although the catalogue could
  // not be read the second time. The kinds are still loaded, and the user is not asked again.
  QVERIFY(data.folderKnown);
  QVERIFY(!data.catalog.isLoaded());
  QVERIFY(data.productionKinds.isLoaded());
  QVERIFY(prompts.asked.isEmpty());
}

// All answers come from scripts, so the tests need no window system and run with a core
// application only.
QTEST_GUILESS_MAIN(TestLocate)
#include "test_locate.moc"
