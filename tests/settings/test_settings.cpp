#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTest>
#include <limits>
#include <memory>

#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "support/Fixtures.h"

class TestSettings : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void readsDefaultsFromAnEmptyStore_data();
  void readsDefaultsFromAnEmptyStore();
  void keepsValuesAcrossStores_data();
  void keepsValuesAcrossStores();
  void storesUnderOmbrineTrevokInitData();
  void toleratesAValueThatIsNotANumber();
  void folderDefaultsEndWithTheSeparator();
  void memoryStoreRecordsWritesInOrder();
  void onlyARegularFileIsRead_data();
  void onlyARegularFileIsRead();
  void syncReportsAFileThatCannotBeWritten_data();
  void syncReportsAFileThatCannotBeWritten();
  void closingDownWritesTheFileOnce();
  void writeEdgeStoresOnlyWhatFits_data();
  void writeEdgeStoresOnlyWhatFits();

 private:
  QString configFile() const;
};

QString TestSettings::configFile() const {
  return qEnvironmentVariable("XDG_CONFIG_HOME") + "/Ombrine/Trevok.conf";
}

void TestSettings::init() {
  // The test runs with a throwaway XDG_CONFIG_HOME; start every case empty.
  QVERIFY(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"));
  const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME") + "/Ombrine";
  QDir(folder).removeRecursively();
  QFile::remove(folder);
}

void TestSettings::readsDefaultsFromAnEmptyStore_data() {
  QTest::addColumn<QString>("store");
  QTest::newRow("on disk") << "disk";
  QTest::newRow("in memory") << "memory";
}

void TestSettings::readsDefaultsFromAnEmptyStore() {
  QFETCH(QString, store);
  std::unique_ptr<SettingsStore> s;
  if (store == "disk")
    s = std::make_unique<QSettingsStore>();
  else
    s = std::make_unique<MemorySettingsStore>();
  QCOMPARE(s->GetProfileInt(Settings::kImportType, Settings::kImportTypeDefault), 0);
  QCOMPARE(s->GetProfileInt(Settings::kIsAllImport, Settings::kIsAllImportDefault), 1);
  QCOMPARE(s->GetProfileInt(Settings::kIsBackup, Settings::kIsBackupDefault), 1);
  QCOMPARE(s->GetProfileInt(Settings::kMainWindowLeft, -12345), -12345);
  QCOMPARE(s->GetProfileString(Settings::kForceDataDir, Settings::defaultForceDataDir()),
           Settings::defaultForceDataDir());
}

void TestSettings::keepsValuesAcrossStores_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("value");
  QTest::newRow("zero") << Settings::kIsBackup << 0;
  QTest::newRow("negative position") << Settings::kMainWindowLeft << -3000;
  QTest::newRow("out of range option") << Settings::kImportType << 5;
}

void TestSettings::keepsValuesAcrossStores() {
  QFETCH(QString, name);
  QFETCH(int, value);
  QSettingsStore().WriteProfileInt(name, value);
  QCOMPARE(QSettingsStore().GetProfileInt(name, 99), value);
}

void TestSettings::storesUnderOmbrineTrevokInitData() {
  QSettingsStore store;
  const QString folder = QStringLiteral("/home/player/.wine/drive_c/ゲーム/Zentrova/User/");
  store.WriteProfileString(Settings::kForceDataDir, folder);
  store.WriteProfileInt(Settings::kIsAllImport, 0);
  QCOMPARE(store.fileName(), configFile());
  QVERIFY(store.sync());
  QVERIFY(QFile::exists(configFile()));
  QSettings raw(configFile(), QSettings::IniFormat);
  QCOMPARE(raw.value("InitData/ForceDataDir").toString(), folder);
  QCOMPARE(raw.value("InitData/IsAllImport").toInt(), 0);
  QCOMPARE(QSettingsStore().GetProfileString(Settings::kForceDataDir, "x"), folder);
}

void TestSettings::toleratesAValueThatIsNotANumber() {
  QFile file(configFile());
  QVERIFY(QDir().mkpath(QFileInfo(file).path()));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("[InitData]\nIsBackup=yes\nImportType=2\n");
  file.close();
  QSettingsStore store;
  QCOMPARE(store.GetProfileInt(Settings::kIsBackup, Settings::kIsBackupDefault), 1);
  QCOMPARE(store.GetProfileInt(Settings::kImportType, Settings::kImportTypeDefault), 2);
}

void TestSettings::folderDefaultsEndWithTheSeparator() {
  const QString install = Settings::defaultInstallDir();
  const QString force = Settings::defaultForceDataDir();
#ifdef Q_OS_WIN
  QCOMPARE(install, QStringLiteral("c:\\Program Files\\Halvorsk Game\\Zentrova\\"));
  QCOMPARE(force, QStringLiteral("c:\\Program Files\\Halvorsk Game\\Zentrova\\User\\"));
#else
  QCOMPARE(install, QDir::homePath() + "/.wine/drive_c/Program Files/Halvorsk Game/Zentrova/");
  QCOMPARE(force, install + "User/");
#endif
}

void TestSettings::memoryStoreRecordsWritesInOrder() {
  MemorySettingsStore store;
  store.WriteProfileInt(Settings::kMainWindowLeft, 10);
  store.WriteProfileString(Settings::kZentrovaInstallDir, "/g/");
  store.WriteProfileInt(Settings::kMainWindowLeft, 20);
  QCOMPARE(store.writes(),
           QStringList({"MainWindowLeft=10", "ZentrovaInstallDir=/g/", "MainWindowLeft=20"}));
  QCOMPARE(store.GetProfileInt(Settings::kMainWindowLeft, 0), 20);
}

void TestSettings::onlyARegularFileIsRead_data() {
  QTest::addColumn<QString>("standing");
  QTest::newRow("FIFO") << "fifo";
  QTest::newRow("folder") << "folder";
  QTest::newRow("link to a FIFO") << "link";
}

void TestSettings::onlyARegularFileIsRead() {
  QFETCH(QString, standing);
  const QString file = configFile();
  QVERIFY(QDir().mkpath(QFileInfo(file).path()));
  if (standing == "folder") {
    QVERIFY(QDir().mkdir(file));
  } else {
    const QString fifo = standing == "fifo" ? file : file + ".fifo";
    TREVOK_MAKE_FIFO(fifo);
    if (standing == "link") QVERIFY(QFile::link(fifo, file));
  }
  {
    QSettingsStore store;  // would wait for ever on a FIFO if it read it
    QVERIFY(!store.readsFile());
    QCOMPARE(store.fileName(), file);
    QCOMPARE(store.GetProfileInt(Settings::kIsBackup, Settings::kIsBackupDefault), 1);
    // Values live on in memory for the run.
    store.WriteProfileInt(Settings::kImportType, 2);
    QCOMPARE(store.GetProfileInt(Settings::kImportType, 0), 2);
    QVERIFY(store.sync());
  }
  // Nothing was written over what stands at the path.
  const QFileInfo after(file);
  QVERIFY(after.exists());
  QVERIFY(!after.isFile());
  QCOMPARE(after.isDir(), standing == "folder");
  QCOMPARE(after.isSymLink(), standing == "link");
}

void TestSettings::syncReportsAFileThatCannotBeWritten_data() {
  QTest::addColumn<QString>("standing");
  QTest::newRow("a folder comes to stand at the file's path") << "folder";
  QTest::newRow("a file stands where its folder should be") << "file as folder";
}

void TestSettings::syncReportsAFileThatCannotBeWritten() {
  QFETCH(QString, standing);
  const QString folder = QFileInfo(configFile()).path();
  if (standing == "file as folder") {
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
  }
  QSettingsStore store;
  QVERIFY(store.readsFile());  // nothing there yet: a first run
  if (standing == "folder") QVERIFY(QDir().mkpath(configFile()));
  store.WriteProfileString(Settings::kForceDataDir, "/g/User/");
  QVERIFY(!store.sync());
}

void TestSettings::closingDownWritesTheFileOnce() {
  QVERIFY(QDir().mkpath(QFileInfo(configFile()).path()));
  const QByteArray before = "[InitData]\nIsBackup=0\n";
  QFile file(configFile());
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(before);
  file.close();
  const auto identity = [this] {
    struct stat st {};
    if (::stat(QFile::encodeName(configFile()).constData(), &st) != 0) return QByteArray();
    return QByteArray::number(quint64(st.st_ino)) + ':' + QByteArray::number(qint64(st.st_size));
  };
  const QByteArray identityBefore = identity();

  QSettingsStore store;
  // What the main window and the form write when they close.
  store.WriteProfileInt(Settings::kMainWindowLeft, 10);
  store.WriteProfileInt(Settings::kMainWindowTop, 20);
  store.WriteProfileInt(Settings::kMainWindowRight, 759);
  store.WriteProfileInt(Settings::kMainWindowBottom, 555);
  store.WriteProfileString(Settings::kZentrovaInstallDir, "/g/");
  store.WriteProfileString(Settings::kForceDataDir, "/g/User/");
  QCOMPARE(store.GetProfileInt(Settings::kMainWindowTop, 0), 20);
  // Not one of them has reached the disk yet.
  QCOMPARE(identity(), identityBefore);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QCOMPARE(file.readAll(), before);
  file.close();

  QVERIFY(store.sync());
  const QByteArray identityAfter = identity();
  QVERIFY(identityAfter != identityBefore);
  QSettings raw(configFile(), QSettings::IniFormat);
  QCOMPARE(raw.value("InitData/IsBackup").toInt(), 0);
  QCOMPARE(raw.value("InitData/MainWindowBottom").toInt(), 555);
  QCOMPARE(raw.value("InitData/ForceDataDir").toString(), QStringLiteral("/g/User/"));
  // With nothing new, a second sync leaves the file alone.
  QVERIFY(store.sync());
  QCOMPARE(identity(), identityAfter);
}

void TestSettings::writeEdgeStoresOnlyWhatFits_data() {
  QTest::addColumn<qint64>("edge");
  QTest::addColumn<bool>("stored");
  QTest::newRow("ordinary") << qint64(759) << true;
  QTest::newRow("largest int") << qint64(std::numeric_limits<int>::max()) << true;
  QTest::newRow("smallest int") << qint64(std::numeric_limits<int>::min()) << true;
  QTest::newRow("one past the largest") << qint64(std::numeric_limits<int>::max()) + 1 << false;
  QTest::newRow("one below the smallest") << qint64(std::numeric_limits<int>::min()) - 1 << false;
}

void TestSettings::writeEdgeStoresOnlyWhatFits() {
  QFETCH(qint64, edge);
  QFETCH(bool, stored);
  MemorySettingsStore store;
  store.WriteProfileInt(Settings::kMainWindowRight, 7);
  writeEdge(store, Settings::kMainWindowRight, edge);
  QCOMPARE(qint64(store.GetProfileInt(Settings::kMainWindowRight, 0)), stored ? edge : 7);
}

QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
