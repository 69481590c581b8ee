#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTest>
#include <memory>

#include "settings/Settings.h"
#include "settings/SettingsStore.h"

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

 private:
  QString configFile() const;
};

QString TestSettings::configFile() const {
  return qEnvironmentVariable("XDG_CONFIG_HOME") + "/Ombrine/Trevok.conf";
}

void TestSettings::init() {
  // The test runs with a throwaway XDG_CONFIG_HOME; start every case empty.
  QVERIFY(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"));
  QFile::remove(configFile());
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

QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
