// What the bottom layers do on Windows itself: settings in the registry,
// the read-only attribute, the backup as a second name, a file another
// program reads, a hard-linked file, long paths, where the game is looked
// for, paths with the system's separators, and the VirtualStore.
#include <windows.h>
// The store's functions share these names with old Windows calls.
#undef GetProfileInt
#undef GetProfileString
#undef WriteProfileInt
#undef WriteProfileString

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "SampleData.h"
#include "cli/CliRunner.h"
#include "corps/Messages.h"
#include "gamedata/GameFolder.h"
#include "gamedata/GameSearch.h"
#include "settings/RecentFileList.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "support/EditorHarness.h"
#include "support/Fixtures.h"

namespace {

// Relative to HKEY_CURRENT_USER. The tests delete this whole tree, so it must name the same key
// that `QSettingsStore` writes to.
const wchar_t* const kTrevokKey = L"Software\\Ombrine\\Trevok";
const QString kSteamKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\Valve\\Steam");

// The result is a temporary that lives until the end of the calling statement, so
// `wide(p).c_str()` may be passed straight to a Windows call but must not be kept.
std::wstring wide(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

// The registry type of a value in the InitData section; REG_NONE if absent.
DWORD registryType(const wchar_t* name) {
  DWORD type = REG_NONE;
  const std::wstring key = std::wstring(kTrevokKey) + L"\\InitData";
  // With no buffer and no size, the call reports only the value's type. `RRF_RT_ANY` accepts
  // whatever type is found, so the test can tell which one was written.
  if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_ANY, &type, nullptr, nullptr) !=
      ERROR_SUCCESS)
    return REG_NONE;
  return type;
}

// The volume and index that tell one file from another, whatever its name.
QPair<DWORD, quint64> fileIdentity(const QString& path) {
  BY_HANDLE_FILE_INFORMATION info{};
  // Access 0 asks for the file's information only, not its contents, and the full sharing flags
  // keep this handle from getting in the way of other openers.
  const HANDLE h =
      CreateFileW(wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  // A file that can't be opened gives the pair 0, 0, so two missing files would compare as equal.
  if (h == INVALID_HANDLE_VALUE) return {};
  GetFileInformationByHandle(h, &info);
  CloseHandle(h);
  // The high half is widened before the shift, because shifting a 32-bit value by 32 is undefined.
  // High 1 and low 5 give 4294967301.
  return {info.dwVolumeSerialNumber, (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

void writeGame(const QString& folder) {
  QVERIFY(QDir().mkpath(folder));
  // An empty program file is enough for the search, while the two data files get sample contents.
  Fixtures::writeFile(folder + QStringLiteral("/Zentrova.exe"), QByteArray());
  Fixtures::writeFile(folder + QStringLiteral("/UNITINFO.DAT"), SampleData::unitCatalog());
  Fixtures::writeFile(folder + QStringLiteral("/prokind.dat"), SampleData::productionKinds());
}

// An editor with a loaded corps file; saving gives it the name "New".
struct Loaded {
  EditorHarness h;
  QString file;
  explicit Loaded(bool backup, const QString& folder = {}) {
    // The backup choice is stored before anything is loaded or saved, so each save in a test
    // already follows it.
    h.settings.WriteProfileInt(Settings::kIsBackup, backup ? 1 : 0);
    const QString dir = folder.isEmpty() ? h.dir.path() : folder;
    QDir().mkpath(dir);
    file = dir + QStringLiteral("/corps.prm");
    Fixtures::writeFile(file,
                        Fixtures::force({{4, Fixtures::templateRecord("keep")}}, "Old").bytes());
    // `LoadForceFile` takes no path, so the path has to be set first.
    h.editor.setPathMembers(file);
    // A failed `QVERIFY` would return only from this constructor and let the test go on with
    // nothing loaded; `qFatal` stops the run instead.
    if (!h.editor.LoadForceFile()) qFatal("load");
    h.typeForceName("New");
    // Clearing the log last lets the tests count messages from the save alone.
    h.display.clearLog();
  }
  // The force name starts at byte 16. The length 4 is given because the text contains a zero byte,
  // and including that byte shows that the name ends after "New".
  bool savedNew() const { return Fixtures::readFile(file).mid(16, 4) == QByteArray("New\0", 4); }
};

// A Program Files and a VirtualStore of the test's own, named by the
// environment as Windows names them.
struct VirtualStorePrefix {
  VirtualStorePrefix() {
    // The old values must be read before the loop below overwrites them. They are kept in the
    // order of `kNames`, which the destructor relies on when it puts them back.
    for (const char* name : kNames) m_before << qgetenv(name);
    // The order must match `kNames`: Program Files, its x86 counterpart, then the local
    // application data folder.
    const QStringList folders{programFiles(), dir.filePath(QStringLiteral("Program Files (x86)")),
                              dir.filePath(QStringLiteral("Local"))};
    for (int i = 0; i < 3; ++i) qputenv(kNames[i], QDir::toNativeSeparators(folders[i]).toUtf8());
  }
  ~VirtualStorePrefix() {
    for (int i = 0; i < 3; ++i) qputenv(kNames[i], m_before[i]);
  }
  QString programFiles() const { return dir.filePath(QStringLiteral("Program Files")); }
  // Where Windows keeps the game's copy of `path`: the path without "C:/".
  QString twin(const QString& path) const {
    // `mid(3)` drops the drive letter, colon and slash: "C:/Users/x" becomes "Users/x". The path
    // must therefore be absolute and start with a drive letter.
    return dir.filePath(QStringLiteral("Local/VirtualStore/")) + path.mid(3);
  }

  static constexpr const char* kNames[3] = {"ProgramFiles", "ProgramFiles(x86)", "LOCALAPPDATA"};
  QTemporaryDir dir;
  QList<QByteArray> m_before;
};

}  // namespace

class TestWindowsPlatform : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test, so no test sees settings left by an earlier one or by a run that was
  // stopped halfway.
  void init() { RegDeleteTreeW(HKEY_CURRENT_USER, kTrevokKey); }
  void cleanup() {
    RegDeleteTreeW(HKEY_CURRENT_USER, kTrevokKey);
    QSettings(kSteamKey, QSettings::NativeFormat).remove(QString());
  }
  void settingsLiveInTheRegistry();
  void readOnlyAttributeRefusesASave();
  void backupIsASecondNameOfThePreviousFile();
  void refusedWhileAnotherProgramReads();
  void hardLinkedFileIsWrittenInPlace();
  void pathsLongerThan260Characters();
  void findsTheGame_data();
  void findsTheGame();
  void pathsWithTheSystemsSeparators();
  void theCommandLineUsesTheVirtualStore();
};

void TestWindowsPlatform::settingsLiveInTheRegistry() {
  {
    // This store goes out of scope before the second one is made, so the values read later must
    // have come through the registry and not from the first object.
    QSettingsStore store;
    QCOMPARE(store.fileName(), QStringLiteral("\\HKEY_CURRENT_USER\\Software\\Ombrine\\Trevok"));
    store.WriteProfileInt(Settings::kImportType, 2);
    store.WriteProfileString(Settings::kZentrovaInstallDir,
                             QStringLiteral("d:\\Games\\Zentrova\\"));
    QVERIFY(store.sync());
  }
  // Numbers must be stored as DWORD and text as a plain string. `registryType` asks Windows
  // directly, because reading through the store could hide a different type by converting it.
  QCOMPARE(registryType(L"ImportType"), DWORD(REG_DWORD));
  QCOMPARE(registryType(L"ZentrovaInstallDir"), DWORD(REG_SZ));
  QSettingsStore again;
  // The fallback 0 differs from the stored 2, so a value that was lost can't pass for one that was
  // read.
  QCOMPARE(again.GetProfileInt(Settings::kImportType, 0), 2);
  QCOMPARE(again.GetProfileString(Settings::kZentrovaInstallDir, {}),
           QStringLiteral("d:\\Games\\Zentrova\\"));
}

void TestWindowsPlatform::readOnlyAttributeRefusesASave() {
  Loaded l(true);
  QVERIFY(SetFileAttributesW(wide(l.file).c_str(), FILE_ATTRIBUTE_READONLY));
  const QByteArray before = Fixtures::readFile(l.file);
  QVERIFY(!l.h.editor.SaveForceFile());
  // The attribute is cleared before any check that could end the test early; a read-only file left
  // behind could keep the temporary folder from being deleted.
  SetFileAttributesW(wide(l.file).c_str(), FILE_ATTRIBUTE_NORMAL);
  QCOMPARE(Fixtures::readFile(l.file), before);
  QCOMPARE(l.h.display.messages.size(), 1);
  QVERIFY2(l.h.display.messages[0].text.contains(QStringLiteral("書き込みが禁止されています")),
           qPrintable(l.h.display.messages[0].text));
  // Backups are on in this test, so this shows that a refused save does not leave a backup either.
  QVERIFY(!QFile::exists(l.h.path(QStringLiteral("corps.bak"))));
}

void TestWindowsPlatform::backupIsASecondNameOfThePreviousFile() {
  Loaded l(true);
  const auto previous = fileIdentity(l.file);
  QVERIFY(l.h.editor.SaveForceFile());
  QVERIFY(l.savedNew());
  // The backup has the volume and index that the corps file had before the save, so it is the old
  // file under a new name and not a copy of its bytes.
  QCOMPARE(fileIdentity(l.h.path(QStringLiteral("corps.bak"))), previous);
  // The saved file is a new one put in the old one's place. Compare the hard-linked case, where
  // the identity has to stay.
  QVERIFY(fileIdentity(l.file) != previous);
}

void TestWindowsPlatform::refusedWhileAnotherProgramReads() {
  // Windows refuses to replace a file another program has open, even one
  // that lets others delete it: the save fails with the system's reason,
  // and the file and the folder stay as they were.
  Loaded l(false);
  const QStringList before = QDir(l.h.dir.path()).entryList(QDir::Files);
  const HANDLE reader = CreateFileW(wide(l.file).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  QVERIFY(reader != INVALID_HANDLE_VALUE);
  // The result is kept and the handle closed before the first check. A failed check returns at
  // once and would otherwise leave the file open.
  const bool saved = l.h.editor.SaveForceFile();
  CloseHandle(reader);
  QVERIFY(!saved);
  QCOMPARE(l.h.display.messages.size(), 1);
  const QString text = l.h.display.messages[0].text;
  QVERIFY2(text.contains(QDir::toNativeSeparators(l.file)) &&
               text.contains(QStringLiteral("置き換えられません")),
           qPrintable(text));
  QCOMPARE(Fixtures::readFile(l.file).mid(16, 3), QByteArray("Old"));
  // The same list of names means that the failed save left no temporary file beside the corps
  // file.
  QCOMPARE(QDir(l.h.dir.path()).entryList(QDir::Files), before);
  // Once the reader is gone the save goes through.
  QVERIFY(l.h.editor.SaveForceFile());
  QVERIFY(l.savedNew());
}

// A file with a second name stays one file: both names show the save.
void TestWindowsPlatform::hardLinkedFileIsWrittenInPlace() {
  Loaded l(true);
  const QString twin = l.h.path(QStringLiteral("twin.prm"));
  // The new name comes first and the existing file second. From here on the file has two names,
  // which is what the save has to notice.
  QVERIFY(CreateHardLinkW(wide(twin).c_str(), wide(l.file).c_str(), nullptr));
  const QByteArray before = Fixtures::readFile(l.file);
  const auto identity = fileIdentity(l.file);
  QVERIFY(l.h.editor.SaveForceFile());
  QVERIFY(l.savedNew());
  // Replacing the file would split the pair, leaving the old contents under the second name. The
  // identity must stay the same, unlike after an ordinary save.
  QCOMPARE(fileIdentity(l.file), identity);
  QCOMPARE(Fixtures::readFile(twin), Fixtures::readFile(l.file));
  // The file itself keeps its identity here, so the backup can't be the old file renamed. It has
  // to hold a copy of the bytes from before the save.
  QCOMPARE(Fixtures::readFile(l.h.path(QStringLiteral("corps.bak"))), before);
}

void TestWindowsPlatform::pathsLongerThan260Characters() {
  QTemporaryDir dir;
  QString folder = dir.path();
  while (folder.size() < 300) folder += QStringLiteral("/") + QString(40, QLatin1Char('d'));
  // Each step adds a slash and 40 letters until the length reaches 300: from 60 characters, six
  // steps give 306. Single folder names stay short, so only the whole path is long.
  Loaded l(true, folder);
  QVERIFY(l.file.size() > MAX_PATH);
  QVERIFY(l.h.editor.SaveForceFile());
  QVERIFY(l.savedNew());
  // The backup's path is over the limit as well, so the step that makes it must also cope with
  // long paths.
  QVERIFY(QFile::exists(folder + QStringLiteral("/corps.bak")));
}

void TestWindowsPlatform::findsTheGame_data() {
  QTest::addColumn<QStringList>("games");  // below the scratch folder
  QTest::addColumn<QString>("expected");
  const QString pf = QStringLiteral("pf/Halvorsk Game/Zentrova/");
  // The case differs from the other rows on purpose: Windows ignores case in file names, and the
  // search must still find the folder.
  const QString pf86 = QStringLiteral("pf86/halvorsk game/ZENTROVA/");
  const QString steam = QStringLiteral("steam/steamapps/common/Zentrova/");
  const QString library = QStringLiteral("library/steamapps/common/Zentrova/");
  QTest::newRow("Program Files") << QStringList{pf} << pf;
  QTest::newRow("Program Files (x86), any case") << QStringList{pf86} << pf86;
  QTest::newRow("Steam's own library") << QStringList{steam} << steam;
  QTest::newRow("library from libraryfolders.vdf") << QStringList{library} << library;
  // The library is created first but Program Files must win, so the result depends on the search
  // order and not on the order of creation.
  QTest::newRow("Program Files before Steam") << QStringList{library, pf86} << pf86;
  QTest::newRow("nowhere") << QStringList{} << QString();
}

void TestWindowsPlatform::findsTheGame() {
  QFETCH(QStringList, games);
  QFETCH(QString, expected);
  QTemporaryDir dir;
  const QString root = dir.path() + QLatin1Char('/');
  for (const QString& game : games) writeGame(root + game);
  // Made in every row, because the library list below is written there even when no game is in
  // Steam's own folder.
  QVERIFY(QDir().mkpath(root + QStringLiteral("steam/steamapps")));
  // Steam's own list, with its escaped backslashes.
  Fixtures::writeFile(
      root + QStringLiteral("steam/steamapps/libraryfolders.vdf"),
      QStringLiteral("\"libraryfolders\"\n{\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"%1\"\n\t}\n}\n")
          .arg(QDir::toNativeSeparators(root + QStringLiteral("library"))
                   .replace(QLatin1Char('\\'), QStringLiteral("\\\\")))
          .toUtf8());
  // Both variables, like the Steam value after them, must be set before `fromEnvironment` is
  // called, since it gathers the places at that moment.
  qputenv("ProgramFiles", QDir::toNativeSeparators(root + QStringLiteral("pf")).toUtf8());
  qputenv("ProgramFiles(x86)", QDir::toNativeSeparators(root + QStringLiteral("pf86")).toUtf8());
  // The settings object lasts only for this statement, and its destruction writes the value out
  // before the search reads it. The path is given with forward slashes.
  QSettings(kSteamKey, QSettings::NativeFormat)
      .setValue(QStringLiteral("SteamPath"), root + QStringLiteral("steam"));

  const GameSearchPlaces places = GameSearchPlaces::fromEnvironment();
  QCOMPARE(places.steamFolder, root + QStringLiteral("steam"));
  const QList<GameCandidate> candidates = findGameFolders(places, FileSystem::platform());
  // The first candidate is the preferred one. An empty list becomes an empty string, which is what
  // the "nowhere" row expects.
  const QString found = candidates.isEmpty() ? QString() : candidates.first().folder;
  // Cleaning removes the trailing slash and lower case evens out the spelling, so only the place
  // itself is compared.
  QCOMPARE(QDir::cleanPath(found).toLower(),
           expected.isEmpty() ? QString() : QDir::cleanPath(root + expected).toLower());
}

// The folders and the recent files are stored with backslashes, whichever
// were given, and messages name files so.
void TestWindowsPlatform::pathsWithTheSystemsSeparators() {
  // A store in memory is enough here, since the conversion happens before the values reach the
  // store.
  MemorySettingsStore store;
  writeFolderSettings(store, QStringLiteral("C:/Games/Zentrova/"),
                      QStringLiteral("C:/Games/Zentrova/User/"));
  QCOMPARE(store.value(Settings::kZentrovaInstallDir).toString(),
           QStringLiteral("C:\\Games\\Zentrova\\"));
  QCOMPARE(store.value(Settings::kForceDataDir).toString(),
           QStringLiteral("C:\\Games\\Zentrova\\User\\"));

  const QString section = QStringLiteral("Recent File List");
  // Written straight into the store, this stands for an entry saved with forward slashes. The list
  // must convert it when it reads, not only when it adds.
  store.writeSectionString(section, QStringLiteral("File1"), QStringLiteral("C:/old/a.prm"));
  RecentFileList recent(store);
  QCOMPARE(recent.paths(), QStringList{QStringLiteral("C:\\old\\a.prm")});
  recent.add(QStringLiteral("C:/new/b.prm"));
  recent.add(QStringLiteral("C:\\old\\a.prm"));  // the same file, written the other way
  // Adding a known path moves it to the front without making a second entry: b then a leaves a
  // first and b second, with no third.
  QCOMPARE(store.sectionString(section, QStringLiteral("File1")), QStringLiteral("C:\\old\\a.prm"));
  QCOMPARE(store.sectionString(section, QStringLiteral("File2")), QStringLiteral("C:\\new\\b.prm"));
  QVERIFY(!store.contains(section + QStringLiteral("/File3")));

  EditorHarness h;
  const QString missing = h.path(QStringLiteral("no such folder/a.prm"));
  // The callback supplies the path that a user would choose. Its folder does not exist, so opening
  // must fail with one message.
  QVERIFY(!h.editor.openFile([&] { return std::optional<QString>(missing); }));
  QCOMPARE(h.display.messages.size(), 1);
  QVERIFY2(h.display.messages.first().text.contains(QDir::toNativeSeparators(missing)),
           qPrintable(h.display.messages.first().text));
}

// A corps file below Program Files that the game rewrote: the command line
// reads the game's copy, and a save goes there, with its backup beside it.
void TestWindowsPlatform::theCommandLineUsesTheVirtualStore() {
  // Declared before the runner, so the changed environment is in place for all the commands and is
  // put back only when the test ends.
  const VirtualStorePrefix prefix;
  const QString original =
      prefix.programFiles() + QStringLiteral("/Halvorsk Game/Zentrova/User/corps.prm");
  const QString twin = prefix.twin(original);
  QVERIFY(QDir().mkpath(QFileInfo(original).path()) && QDir().mkpath(QFileInfo(twin).path()));
  // The two files differ in force name, so the output of `info` tells which one was read.
  const QByteArray originalBytes = Fixtures::force({}, "Installed").bytes();
  const QByteArray twinBytes = Fixtures::force({}, "Played").bytes();
  Fixtures::writeFile(original, originalBytes);
  Fixtures::writeFile(twin, twinBytes);

  CliRunner runner;
  const CliRunner::Result info = runner.run({"info", original});
  QCOMPARE(info.status, 0);
  QVERIFY2(info.out.startsWith(QStringLiteral("軍団名\tPlayed\n")), qPrintable(info.out));
  // The note about the other file goes to the error stream and names its full path, so the normal
  // output stays the same for programs that read it.
  QVERIFY2(info.err.contains(QStringLiteral("VirtualStore")) &&
               info.err.contains(QDir::toNativeSeparators(twin)),
           qPrintable(info.err));

  const QString src = runner.path(QStringLiteral("src.prm"));
  Fixtures::writeFile(src, Fixtures::force({{0, Fixtures::unitRecord("U")}}).bytes());
  const CliRunner::Result copy = runner.run({"copy", src, original, "--all-units", "--as", "unit"});
  QCOMPARE(copy.status, 0);
  // The command was given the installed path, yet that file must keep every byte; only the game's
  // copy may change.
  QCOMPARE(Fixtures::readFile(original), originalBytes);
  QVERIFY(Fixtures::readFile(twin) != twinBytes);
  // The backup holds the copy's bytes from before the save, not those of the installed file.
  QCOMPARE(Fixtures::readFile(QFileInfo(twin).path() + QStringLiteral("/corps.bak")), twinBytes);
  QVERIFY(!QFile::exists(QFileInfo(original).path() + QStringLiteral("/corps.bak")));

  // build writes the game's copy too.
  const QString json = runner.path(QStringLiteral("corps.json"));
  QCOMPARE(runner.run({"export", src, "-o", json}).status, 0);
  // Kept because the next command overwrites the copy; its backup must then hold exactly these
  // bytes.
  const QByteArray copied = Fixtures::readFile(twin);
  const CliRunner::Result built = runner.run({"build", json, "-o", original});
  QCOMPARE(built.status, 0);
  QVERIFY2(built.err.contains(QDir::toNativeSeparators(twin)), qPrintable(built.err));
  // The same JSON built to a path with no second copy gives the bytes to compare with. Equal files
  // show that the redirection changes where `build` writes, not what.
  const QString elsewhere = runner.path(QStringLiteral("elsewhere.prm"));
  QCOMPARE(runner.run({"build", json, "-o", elsewhere}).status, 0);
  QCOMPARE(Fixtures::readFile(twin), Fixtures::readFile(elsewhere));
  QCOMPARE(Fixtures::readFile(QFileInfo(twin).path() + QStringLiteral("/corps.bak")), copied);
  QCOMPARE(Fixtures::readFile(original), originalBytes);

  // Without the game's copy, the installed file is the one.
  QVERIFY(QFile::remove(twin));
  const CliRunner::Result plain = runner.run({"info", original});
  QVERIFY2(plain.out.startsWith(QStringLiteral("軍団名\tInstalled\n")), qPrintable(plain.out));
  // No note may appear when the installed file is used, so the message stays a reliable sign of
  // redirection.
  QVERIFY(!plain.err.contains(QStringLiteral("VirtualStore")));
}

QTEST_GUILESS_MAIN(TestWindowsPlatform)
#include "test_windows_platform.moc"
