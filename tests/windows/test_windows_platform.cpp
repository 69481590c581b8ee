// What the bottom layers do on Windows itself: settings in the registry,
// the read-only attribute, the backup as a second name, a file another
// program reads, a hard-linked file, long paths, and where the game is
// looked for.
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
#include "gamedata/GameSearch.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "support/EditorHarness.h"
#include "support/Fixtures.h"

namespace {

const wchar_t* const kTrevokKey = L"Software\\Ombrine\\Trevok";
const QString kSteamKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\Valve\\Steam");

std::wstring wide(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

// The registry type of a value in the InitData section; REG_NONE if absent.
DWORD registryType(const wchar_t* name) {
  DWORD type = REG_NONE;
  const std::wstring key = std::wstring(kTrevokKey) + L"\\InitData";
  if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_ANY, &type, nullptr, nullptr) !=
      ERROR_SUCCESS)
    return REG_NONE;
  return type;
}

// The volume and index that tell one file from another, whatever its name.
QPair<DWORD, quint64> fileIdentity(const QString& path) {
  BY_HANDLE_FILE_INFORMATION info{};
  const HANDLE h =
      CreateFileW(wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return {};
  GetFileInformationByHandle(h, &info);
  CloseHandle(h);
  return {info.dwVolumeSerialNumber, (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

void writeGame(const QString& folder) {
  QVERIFY(QDir().mkpath(folder));
  Fixtures::writeFile(folder + QStringLiteral("/Zentrova.exe"), QByteArray());
  Fixtures::writeFile(folder + QStringLiteral("/UNITINFO.DAT"), SampleData::unitCatalog());
  Fixtures::writeFile(folder + QStringLiteral("/prokind.dat"), SampleData::productionKinds());
}

// An editor with a loaded corps file; saving gives it the name "New".
struct Loaded {
  EditorHarness h;
  QString file;
  explicit Loaded(bool backup, const QString& folder = {}) {
    h.settings.WriteProfileInt(Settings::kIsBackup, backup ? 1 : 0);
    const QString dir = folder.isEmpty() ? h.dir.path() : folder;
    QDir().mkpath(dir);
    file = dir + QStringLiteral("/corps.prm");
    Fixtures::writeFile(file,
                        Fixtures::force({{4, Fixtures::templateRecord("keep")}}, "Old").bytes());
    h.editor.setPathMembers(file);
    if (!h.editor.LoadForceFile()) qFatal("load");
    h.typeForceName("New");
    h.display.clearLog();
  }
  bool savedNew() const { return Fixtures::readFile(file).mid(16, 4) == QByteArray("New\0", 4); }
};

}  // namespace

class TestWindowsPlatform : public QObject {
  Q_OBJECT

 private slots:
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
};

void TestWindowsPlatform::settingsLiveInTheRegistry() {
  {
    QSettingsStore store;
    QCOMPARE(store.fileName(), QStringLiteral("\\HKEY_CURRENT_USER\\Software\\Ombrine\\Trevok"));
    store.WriteProfileInt(Settings::kImportType, 2);
    store.WriteProfileString(Settings::kZentrovaInstallDir,
                             QStringLiteral("d:\\Games\\Zentrova\\"));
    QVERIFY(store.sync());
  }
  QCOMPARE(registryType(L"ImportType"), DWORD(REG_DWORD));
  QCOMPARE(registryType(L"ZentrovaInstallDir"), DWORD(REG_SZ));
  QSettingsStore again;
  QCOMPARE(again.GetProfileInt(Settings::kImportType, 0), 2);
  QCOMPARE(again.GetProfileString(Settings::kZentrovaInstallDir, {}),
           QStringLiteral("d:\\Games\\Zentrova\\"));
}

void TestWindowsPlatform::readOnlyAttributeRefusesASave() {
  Loaded l(true);
  QVERIFY(SetFileAttributesW(wide(l.file).c_str(), FILE_ATTRIBUTE_READONLY));
  const QByteArray before = Fixtures::readFile(l.file);
  QVERIFY(!l.h.editor.SaveForceFile());
  SetFileAttributesW(wide(l.file).c_str(), FILE_ATTRIBUTE_NORMAL);
  QCOMPARE(Fixtures::readFile(l.file), before);
  QCOMPARE(l.h.display.messages.size(), 1);
  QVERIFY2(l.h.display.messages[0].text.contains(QStringLiteral("書き込みが禁止されています")),
           qPrintable(l.h.display.messages[0].text));
  QVERIFY(!QFile::exists(l.h.path(QStringLiteral("corps.bak"))));
}

void TestWindowsPlatform::backupIsASecondNameOfThePreviousFile() {
  Loaded l(true);
  const auto previous = fileIdentity(l.file);
  QVERIFY(l.h.editor.SaveForceFile());
  QVERIFY(l.savedNew());
  QCOMPARE(fileIdentity(l.h.path(QStringLiteral("corps.bak"))), previous);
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
  const bool saved = l.h.editor.SaveForceFile();
  CloseHandle(reader);
  QVERIFY(!saved);
  QCOMPARE(l.h.display.messages.size(), 1);
  const QString text = l.h.display.messages[0].text;
  QVERIFY2(text.contains(l.file) && text.contains(QStringLiteral("置き換えられません")),
           qPrintable(text));
  QCOMPARE(Fixtures::readFile(l.file).mid(16, 3), QByteArray("Old"));
  QCOMPARE(QDir(l.h.dir.path()).entryList(QDir::Files), before);
  // Once the reader is gone the save goes through.
  QVERIFY(l.h.editor.SaveForceFile());
  QVERIFY(l.savedNew());
}

// A file with a second name stays one file: both names show the save.
void TestWindowsPlatform::hardLinkedFileIsWrittenInPlace() {
  Loaded l(true);
  const QString twin = l.h.path(QStringLiteral("twin.prm"));
  QVERIFY(CreateHardLinkW(wide(twin).c_str(), wide(l.file).c_str(), nullptr));
  const QByteArray before = Fixtures::readFile(l.file);
  const auto identity = fileIdentity(l.file);
  QVERIFY(l.h.editor.SaveForceFile());
  QVERIFY(l.savedNew());
  QCOMPARE(fileIdentity(l.file), identity);
  QCOMPARE(Fixtures::readFile(twin), Fixtures::readFile(l.file));
  QCOMPARE(Fixtures::readFile(l.h.path(QStringLiteral("corps.bak"))), before);
}

void TestWindowsPlatform::pathsLongerThan260Characters() {
  QTemporaryDir dir;
  QString folder = dir.path();
  while (folder.size() < 300) folder += QStringLiteral("/") + QString(40, QLatin1Char('d'));
  Loaded l(true, folder);
  QVERIFY(l.file.size() > MAX_PATH);
  QVERIFY(l.h.editor.SaveForceFile());
  QVERIFY(l.savedNew());
  QVERIFY(QFile::exists(folder + QStringLiteral("/corps.bak")));
}

void TestWindowsPlatform::findsTheGame_data() {
  QTest::addColumn<QStringList>("games");  // below the scratch folder
  QTest::addColumn<QString>("expected");
  const QString pf = QStringLiteral("pf/Halvorsk Game/Zentrova/");
  const QString pf86 = QStringLiteral("pf86/halvorsk game/ZENTROVA/");
  const QString steam = QStringLiteral("steam/steamapps/common/Zentrova/");
  const QString library = QStringLiteral("library/steamapps/common/Zentrova/");
  QTest::newRow("Program Files") << QStringList{pf} << pf;
  QTest::newRow("Program Files (x86), any case") << QStringList{pf86} << pf86;
  QTest::newRow("Steam's own library") << QStringList{steam} << steam;
  QTest::newRow("library from libraryfolders.vdf") << QStringList{library} << library;
  QTest::newRow("Program Files before Steam") << QStringList{library, pf86} << pf86;
  QTest::newRow("nowhere") << QStringList{} << QString();
}

void TestWindowsPlatform::findsTheGame() {
  QFETCH(QStringList, games);
  QFETCH(QString, expected);
  QTemporaryDir dir;
  const QString root = dir.path() + QLatin1Char('/');
  for (const QString& game : games) writeGame(root + game);
  QVERIFY(QDir().mkpath(root + QStringLiteral("steam/steamapps")));
  // Steam's own list, with its escaped backslashes.
  Fixtures::writeFile(
      root + QStringLiteral("steam/steamapps/libraryfolders.vdf"),
      QStringLiteral("\"libraryfolders\"\n{\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"%1\"\n\t}\n}\n")
          .arg(QDir::toNativeSeparators(root + QStringLiteral("library"))
                   .replace(QLatin1Char('\\'), QStringLiteral("\\\\")))
          .toUtf8());
  qputenv("ProgramFiles", QDir::toNativeSeparators(root + QStringLiteral("pf")).toUtf8());
  qputenv("ProgramFiles(x86)", QDir::toNativeSeparators(root + QStringLiteral("pf86")).toUtf8());
  QSettings(kSteamKey, QSettings::NativeFormat)
      .setValue(QStringLiteral("SteamPath"), root + QStringLiteral("steam"));

  const GameSearchPlaces places = GameSearchPlaces::fromEnvironment();
  QCOMPARE(places.steamFolder, root + QStringLiteral("steam"));
  const QList<GameCandidate> candidates = findGameFolders(places, FileSystem::platform());
  const QString found = candidates.isEmpty() ? QString() : candidates.first().folder;
  QCOMPARE(QDir::cleanPath(found).toLower(),
           expected.isEmpty() ? QString() : QDir::cleanPath(root + expected).toLower());
}

QTEST_GUILESS_MAIN(TestWindowsPlatform)
#include "test_windows_platform.moc"
