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

const QString kInfo = QStringLiteral("info: ") + InstallFolderTexts::selectInstallFolder();
const QString kWarning =
    QStringLiteral("question: ") + InstallFolderTexts::confirmNoInstallFolder();
const QString kChoose = QStringLiteral("choose");

// A game folder with the two reference files and the executable.
QString makeGameFolder(const QTemporaryDir& dir, const QString& name) {
  const QString folder = dir.filePath(name) + QLatin1Char('/');
  QDir().mkpath(folder);
  Fixtures::writeFile(folder + QStringLiteral("UNITINFO.DAT"), SampleData::unitCatalog());
  Fixtures::writeFile(folder + QStringLiteral("prokind.dat"), SampleData::productionKinds());
  Fixtures::writeFile(folder + QStringLiteral("Zentrova.exe"), {});
  return folder;
}

// Runs in another working folder and comes back.
class WorkingFolder {
 public:
  explicit WorkingFolder(const QString& path) : m_old(QDir::currentPath()) {
    QDir::setCurrent(path);
  }
  ~WorkingFolder() { QDir::setCurrent(m_old); }

 private:
  QString m_old;
};

}  // namespace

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
  void loadGameDataDeclined();
  void catalogueOpensOnlyForTheSearch();
};

void TestLocate::messageTexts() {
  QCOMPARE(InstallFolderTexts::selectInstallFolder(),
           QString::fromUtf8("Zentrovaをインストールしたフォルダを選択し、\n"
                             "「Zentrova.exe」を指定してください"));
  QCOMPARE(InstallFolderTexts::confirmNoInstallFolder(),
           QString::fromUtf8("インストールフォルダを指定しない場合、\n"
                             "全ての機能が使用できませんが、よろしいですか？"));
  QCOMPARE(InstallFolderTexts::installFolderDialogTitle(),
           QString::fromUtf8("Zentrovaインストールフォルダの選択"));
}

void TestLocate::foundAtOnceAsksNothing() {
  QTemporaryDir dir;
  QString folder = makeGameFolder(dir, QStringLiteral("game"));
  const QString before = folder;
  ScriptedPrompts prompts;
  QVERIFY(LocateInstallFolder(folder, prompts, FileSystem::platform()));
  QCOMPARE(folder, before);
  QVERIFY(prompts.asked.isEmpty());
}

void TestLocate::chosenExecutableSetsTheFolder() {
  QTemporaryDir dir;
  const QString game = makeGameFolder(dir, QStringLiteral("Halvorsk Game/Zentrova"));
  QString folder = dir.filePath(QStringLiteral("nowhere/"));
  ScriptedPrompts prompts;
  prompts.script = {ScriptedPrompts::answer(true),
                    ScriptedPrompts::choose(game + QStringLiteral("Zentrova.exe"))};
  QVERIFY(LocateInstallFolder(folder, prompts, FileSystem::platform()));
  QCOMPARE(folder, game);  // the folder with its final separator
  QVERIFY(folder.endsWith(QLatin1Char('/')));
  QCOMPARE(prompts.asked, (QStringList{kInfo, kChoose}));
  QVERIFY(!prompts.overrun);
}

void TestLocate::pathsWithoutTheExactName_data() {
  QTest::addColumn<QString>("exe");
  QTest::newRow("letter case differs") << QStringLiteral("zentrova.exe");
  QTest::newRow("upper case") << QStringLiteral("ZENTROVA.EXE");
  QTest::newRow("other program") << QStringLiteral("setup.exe");
}

void TestLocate::pathsWithoutTheExactName() {
  QFETCH(QString, exe);
  // The chosen folder holds the catalogue, but the path lacks the exact
  // text: the folder becomes empty and the bare name is tried, which fails
  // in a working folder without it.
  QTemporaryDir dir;
  const QString game = makeGameFolder(dir, QStringLiteral("game"));
  QTemporaryDir elsewhere;
  WorkingFolder cwd(elsewhere.path());
  QString folder = dir.filePath(QStringLiteral("nowhere/"));
  ScriptedPrompts prompts;
  prompts.script = {ScriptedPrompts::answer(true), ScriptedPrompts::choose(game + exe),
                    ScriptedPrompts::answer(false), ScriptedPrompts::answer(true)};
  QVERIFY(!LocateInstallFolder(folder, prompts, FileSystem::platform()));
  QCOMPARE(prompts.asked, (QStringList{kInfo, kChoose, kInfo, kWarning}));
  QCOMPARE(folder, QString());
  QVERIFY(!prompts.overrun);

  // With the catalogue in the working folder, the bare name finds it.
  Fixtures::writeFile(QStringLiteral("UNITINFO.DAT"), SampleData::unitCatalog());
  folder = dir.filePath(QStringLiteral("nowhere/"));
  prompts.asked.clear();
  prompts.script = {ScriptedPrompts::answer(true), ScriptedPrompts::choose(game + exe)};
  QVERIFY(LocateInstallFolder(folder, prompts, FileSystem::platform()));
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
  prompts.script = {ScriptedPrompts::answer(true),
                    ScriptedPrompts::choose(game + QStringLiteral("Zentrova.exe.d/Zentrova.exe"))};
  QVERIFY(LocateInstallFolder(folder, prompts, FileSystem::platform()));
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
  QVERIFY(LocateInstallFolder(folder, prompts, FileSystem::platform()));
  QCOMPARE(prompts.asked, (QStringList{kInfo, kChoose, kInfo, kChoose, kInfo, kChoose}));
  QCOMPARE(folder, game);
  QVERIFY(!prompts.overrun);
}

void TestLocate::cancelOnTheWarningAsksAgain() {
  QTemporaryDir dir;
  const QString game = makeGameFolder(dir, QStringLiteral("game"));
  QString folder = dir.filePath(QStringLiteral("nowhere/"));
  ScriptedPrompts prompts;
  prompts.script = {ScriptedPrompts::answer(false), ScriptedPrompts::answer(false),
                    ScriptedPrompts::answer(true),
                    ScriptedPrompts::choose(game + QStringLiteral("Zentrova.exe"))};
  QVERIFY(LocateInstallFolder(folder, prompts, FileSystem::platform()));
  QCOMPARE(prompts.asked, (QStringList{kInfo, kWarning, kInfo, kChoose}));
  QCOMPARE(folder, game);
  QVERIFY(!prompts.overrun);
}

void TestLocate::declining() {
  QTemporaryDir dir;
  QString folder = dir.filePath(QStringLiteral("nowhere/"));
  ScriptedPrompts prompts;
  prompts.script = {ScriptedPrompts::answer(false), ScriptedPrompts::answer(true)};
  QVERIFY(!LocateInstallFolder(folder, prompts, FileSystem::platform()));
  QCOMPARE(prompts.asked, (QStringList{kInfo, kWarning}));
  QCOMPARE(folder, QString());
  QVERIFY(!prompts.overrun);
}

void TestLocate::wrongFolderAsksAgain() {
  QTemporaryDir dir;
  const QString game = makeGameFolder(dir, QStringLiteral("game"));
  const QString empty = dir.filePath(QStringLiteral("empty/"));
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
  QVERIFY(!LocateInstallFolder(folder, prompts, FileSystem::platform()));
  QCOMPARE(prompts.asked,
           (QStringList{kInfo, kChoose, kInfo, kWarning, kInfo, kChoose, kInfo, kWarning}));
  QCOMPARE(folder, QString());
  QVERIFY(!prompts.overrun);
  Q_UNUSED(game);
}

void TestLocate::bareFileNameIsTriedInTheWorkingFolder() {
  QTemporaryDir dir;
  const QString game = makeGameFolder(dir, QStringLiteral("game"));
  WorkingFolder cwd(game);
  QString folder;
  ScriptedPrompts prompts;
  QVERIFY(LocateInstallFolder(folder, prompts, FileSystem::platform()));
  QVERIFY(prompts.asked.isEmpty());
  QCOMPARE(folder, QString());
}

void TestLocate::storedEmptyFolderTriesTheBareName() {
  // A user who declined left an empty folder in the store; at the next start
  // it is used as it is, not the default.
  MemorySettingsStore settings;
  settings.WriteProfileString(Settings::kZentrovaInstallDir, QString());
  QString install, force;
  readFolderSettings(settings, install, force);
  QCOMPARE(install, QString());
  QTemporaryDir elsewhere;
  WorkingFolder cwd(elsewhere.path());
  ScriptedPrompts prompts;
  prompts.script = {ScriptedPrompts::answer(false), ScriptedPrompts::answer(true)};
  QVERIFY(!LocateInstallFolder(install, prompts, FileSystem::platform()));
  QCOMPARE(prompts.asked, (QStringList{kInfo, kWarning}));
}

void TestLocate::aFolderNamedLikeTheCatalogueDoesNotCount() {
  QTemporaryDir dir;
  const QString folder0 = dir.filePath(QStringLiteral("game/"));
  QVERIFY(QDir().mkpath(folder0 + QStringLiteral("UNITINFO.DAT")));
  QString folder = folder0;
  ScriptedPrompts prompts;
  prompts.script = {ScriptedPrompts::answer(false), ScriptedPrompts::answer(true)};
  QVERIFY(!LocateInstallFolder(folder, prompts, FileSystem::platform()));
  QCOMPARE(prompts.asked, (QStringList{kInfo, kWarning}));
}

void TestLocate::aPipeNamedLikeTheCatalogueDoesNotCount() {
#ifdef Q_OS_UNIX
  // Opening a named pipe for reading would wait for a writer forever.
  QTemporaryDir dir;
  const QString folder0 = dir.filePath(QStringLiteral("game/"));
  QVERIFY(QDir().mkpath(folder0));
  QCOMPARE(::mkfifo(QFile::encodeName(folder0 + QStringLiteral("UNITINFO.DAT")).constData(), 0600),
           0);
  QString folder = folder0;
  ScriptedPrompts prompts;
  prompts.script = {ScriptedPrompts::answer(false), ScriptedPrompts::answer(true)};
  QVERIFY(!LocateInstallFolder(folder, prompts, FileSystem::platform()));
  QCOMPARE(prompts.asked, (QStringList{kInfo, kWarning}));
#else
  QSKIP("named pipes are a Unix matter");
#endif
}

void TestLocate::aCatalogueThatDoesNotOpenDoesNotCount() {
  QTemporaryDir dir;
  const QString game = makeGameFolder(dir, QStringLiteral("game"));
  FaultyFileSystem fs;
  fs.failAt(FaultyFileSystem::Op::Open, 0);
  QString folder = game;
  ScriptedPrompts prompts;
  // The first open fails: asked; the second (after Cancel in the dialog)
  // opens the same file.
  prompts.script = {ScriptedPrompts::answer(true), ScriptedPrompts::choose(std::nullopt)};
  QVERIFY(LocateInstallFolder(folder, prompts, fs));
  QCOMPARE(prompts.asked, (QStringList{kInfo, kChoose}));
  QCOMPARE(folder, game);
  QCOMPARE(fs.count(FaultyFileSystem::Op::Open), 2);
}

void TestLocate::readFolderSettingsDefaults() {
  MemorySettingsStore settings;
  QString install = QStringLiteral("x"), force = QStringLiteral("y");
  readFolderSettings(settings, install, force);
  QCOMPARE(install, Settings::defaultInstallDir());
  QCOMPARE(force, Settings::defaultForceDataDir());
  QVERIFY(settings.writes().isEmpty());
}

void TestLocate::readFolderSettingsStored() {
  MemorySettingsStore settings;
  settings.WriteProfileString(Settings::kZentrovaInstallDir, QStringLiteral("/games/z/"));
  settings.WriteProfileString(Settings::kForceDataDir, QStringLiteral("/corps/"));
  QString install, force;
  readFolderSettings(settings, install, force);
  QCOMPARE(install, QStringLiteral("/games/z/"));
  QCOMPARE(force, QStringLiteral("/corps/"));
}

void TestLocate::writeFolderSettingsOrder() {
  MemorySettingsStore settings;
  writeFolderSettings(settings, QString(), QStringLiteral("/corps/"));
  QCOMPARE(settings.writes(), (QStringList{QStringLiteral("ZentrovaInstallDir="),
                                           QStringLiteral("ForceDataDir=/corps/")}));
  // Written always, also when nothing changed.
  writeFolderSettings(settings, QStringLiteral("/g/"), QStringLiteral("/corps/"));
  QCOMPARE(settings.writes().size(), 4);
  QString install, force;
  readFolderSettings(settings, install, force);
  QCOMPARE(install, QStringLiteral("/g/"));
  QCOMPARE(force, QStringLiteral("/corps/"));
}

void TestLocate::loadGameData_data() {
  QTest::addColumn<int>("catalogSize");  // -1: no file
  QTest::addColumn<int>("kindsSize");
  QTest::addColumn<bool>("catalogLoaded");
  QTest::addColumn<bool>("kindsLoaded");
  const int c = UnitCatalogLayout::kFileSize;
  const int k = ProductionKindLayout::kFileSize;
  QTest::newRow("both") << c << k << true << true;
  QTest::newRow("no prokind.dat") << c << -1 << true << false;
  QTest::newRow("short prokind.dat") << c << k - 1 << true << false;
  QTest::newRow("short UNITINFO.DAT") << c - 1 << k << false << true;
  QTest::newRow("empty UNITINFO.DAT") << 0 << k << false << true;
}

void TestLocate::loadGameData() {
  QFETCH(int, catalogSize);
  QFETCH(int, kindsSize);
  QFETCH(bool, catalogLoaded);
  QFETCH(bool, kindsLoaded);
  QTemporaryDir dir;
  const QString folder = dir.filePath(QStringLiteral("game/"));
  QVERIFY(QDir().mkpath(folder));
  QByteArray catalog = SampleData::unitCatalog();
  catalog.truncate(catalogSize);
  Fixtures::writeFile(folder + QStringLiteral("UNITINFO.DAT"), catalog);
  if (kindsSize >= 0) {
    QByteArray kinds = SampleData::productionKinds();
    kinds.truncate(kindsSize);
    Fixtures::writeFile(folder + QStringLiteral("prokind.dat"), kinds);
  }
  GameData data;
  data.installFolder = folder;
  ScriptedPrompts prompts;
  ::loadGameData(data, prompts, FileSystem::platform());
  QVERIFY(prompts.asked.isEmpty());  // the catalogue opens, whatever its size
  QVERIFY(data.folderKnown);
  QCOMPARE(data.installFolder, folder);
  QCOMPARE(data.catalog.isLoaded(), catalogLoaded);
  QCOMPARE(data.productionKinds.isLoaded(), kindsLoaded);
  if (catalogLoaded) QCOMPARE(data.catalog.CatalogPrice(SampleData::Unit::kFrigate), 2500);
  if (kindsLoaded)
    QCOMPARE(data.productionKinds.ProductionKindName(0),
             Fixtures::sjis(QStringLiteral("アルデン")));
}

void TestLocate::loadGameDataDeclined() {
  QTemporaryDir dir;
  const QString game = makeGameFolder(dir, QStringLiteral("game"));
  GameData data;
  data.installFolder = dir.filePath(QStringLiteral("nowhere/"));
  // prokind.dat in the working folder is not read either: the folder is
  // not known.
  WorkingFolder cwd(game);
  QFile::remove(game + QStringLiteral("UNITINFO.DAT"));
  ScriptedPrompts prompts;
  prompts.script = {ScriptedPrompts::answer(false), ScriptedPrompts::answer(true)};
  ::loadGameData(data, prompts, FileSystem::platform());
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
  fs.failAt(FaultyFileSystem::Op::Open, 1);  // the open of the catalogue load
  GameData data;
  data.installFolder = game;
  ScriptedPrompts prompts;
  ::loadGameData(data, prompts, fs);
  QVERIFY(data.folderKnown);
  QVERIFY(!data.catalog.isLoaded());
  QVERIFY(data.productionKinds.isLoaded());
  QVERIFY(prompts.asked.isEmpty());
}

QTEST_GUILESS_MAIN(TestLocate)
#include "test_locate.moc"
