/*
 * Tests the settings stores, on disk and in memory, and the INI reader and writer that IniText
 * offers. The disk cases all work on one file under XDG_CONFIG_HOME, so init() has to clear it
 * before each run. They put a file or an obstacle in place, write through a QSettingsStore, and
 * look at the result with a second store, a plain QSettings or the file itself. Writes are
 * expected to stay in memory until sync() or the end of the store, so the order of building,
 * writing, syncing and reading matters in these cases.
 */
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTest>
#include <limits>
#include <memory>

#include "settings/IniText.h"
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
  void textReadsAsQtWritesIt_data();
  void textReadsAsQtWritesIt();
  void unreadableLinesArePassedOver_data();
  void unreadableLinesArePassedOver();
  void storeKeepsTheValuesAfterABadBlock();

 private:
  QString configFile() const;
};

// The expected path is put together here without asking the store;
// storesUnderOmbrineTrevokInitData() checks that the store's fileName() agrees.
QString TestSettings::configFile() const {
  return qEnvironmentVariable("XDG_CONFIG_HOME") + "/Ombrine/Trevok.conf";
}

// QTest calls this before each test function and again before each data row, so rows cannot see
// one another's files.
void TestSettings::init() {
  // The test runs with a throwaway XDG_CONFIG_HOME; start every case empty.
  QVERIFY(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"));
  const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME") + "/Ombrine";
  QDir(folder).removeRecursively();
  // Removes the plain file that the "file as folder" row leaves where the folder belongs. The
  // result is not checked, because remove() returns false when nothing is there.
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
  // A default unlike any ordinary one shows that the caller's own fallback comes back, not a zero.
  QCOMPARE(s->GetProfileInt(Settings::kMainWindowLeft, -12345), -12345);
  QCOMPARE(s->GetProfileString(Settings::kForceDataDir, Settings::defaultForceDataDir()),
           Settings::defaultForceDataDir());
}

void TestSettings::keepsValuesAcrossStores_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("value");
  QTest::newRow("zero") << Settings::kIsBackup << 0;
  QTest::newRow("negative position") << Settings::kMainWindowLeft << -3000;
  // The store does no range check: 5 comes back as 5, so code that needs a valid option has to
  // check it after reading.
  QTest::newRow("out of range option") << Settings::kImportType << 5;
}

void TestSettings::keepsValuesAcrossStores() {
  QFETCH(QString, name);
  QFETCH(int, value);
  // The temporary store ends with this statement, so the value has to reach the file without a
  // call to sync(). The default of 99 on the next line equals no row's value, so a lost write
  // cannot pass.
  QSettingsStore().WriteProfileInt(name, value);
  QCOMPARE(QSettingsStore().GetProfileInt(name, 99), value);
}

void TestSettings::storesUnderOmbrineTrevokInitData() {
  QSettingsStore store;
  const QString folder = QStringLiteral("/home/player/.wine/drive_c/ゲーム/Zentrova/User/");
  store.WriteProfileString(Settings::kForceDataDir, folder);
  store.WriteProfileInt(Settings::kIsAllImport, 0);
  QCOMPARE(store.fileName(), configFile());
  // The write has to be on disk before the plain QSettings below opens the file. That reader knows
  // nothing of the store, so it checks the section and key names, which a round trip through two
  // stores would not.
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
  // "yes" is no number, so IsBackup falls back to its default of 1. ImportType must still read as
  // the stored 2, not its default of 0: one bad value does not spoil its neighbour.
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
  // Outside Windows the defaults lie in Wine's usual folder under the user's home and use forward
  // slashes.
  QCOMPARE(install, QDir::homePath() + "/.wine/drive_c/Program Files/Halvorsk Game/Zentrova/");
  QCOMPARE(force, install + "User/");
#endif
}

void TestSettings::memoryStoreRecordsWritesInOrder() {
  MemorySettingsStore store;
  store.WriteProfileInt(Settings::kMainWindowLeft, 10);
  store.WriteProfileString(Settings::kZentrovaInstallDir, "/g/");
  store.WriteProfileInt(Settings::kMainWindowLeft, 20);
  // writes() is a log and not the current state: MainWindowLeft stands in it twice, with 10 and
  // 20, while reading the value gives the latest, 20.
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
    // The link's own path names no FIFO, so the store has to judge what the link leads to.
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
    // With readsFile() false there is no file to keep up to date, so sync() reports success
    // although nothing reaches the disk.
    QVERIFY(store.sync());
  }
  // Nothing was written over what stands at the path.
  const QFileInfo after(file);
  // The store is gone by now, so a write made at its end would show as well. exists(), isFile()
  // and isDir() follow a link while isSymLink() looks at the link itself; the link row thus proves
  // that the link still stands and still leads to something other than a regular file.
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
  // The blocker has to stand before the store is built. Opening it for writing creates an empty
  // file, and no folder can then be made at that path.
  if (standing == "file as folder") {
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
  }
  QSettingsStore store;
  QVERIFY(store.readsFile());  // nothing there yet: a first run
  // The folder may only appear after the store is built. Had it been there before, readsFile()
  // would be false and sync() would succeed, as in onlyARegularFileIsRead().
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
  // Inode number and size, as "inode:size". A file replaced by a new one shows by its inode, and
  // one rewritten in place with more text shows by its size.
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
  // The value is read back from memory, since the file does not hold it yet.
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
  // IsBackup was only in the old file and never written by this store, so the sync must carry over
  // the values it had read.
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
  // The limit is widened to qint64 before the 1 is added; in int the sum would overflow.
  QTest::newRow("one past the largest") << qint64(std::numeric_limits<int>::max()) + 1 << false;
  QTest::newRow("one below the smallest") << qint64(std::numeric_limits<int>::min()) - 1 << false;
}

void TestSettings::writeEdgeStoresOnlyWhatFits() {
  QFETCH(qint64, edge);
  QFETCH(bool, stored);
  MemorySettingsStore store;
  // The 7 shows what a refused edge does. An edge of 2147483648 must leave the 7 in place: the
  // write is dropped, neither clamped to 2147483647 nor wrapped to a negative number.
  store.WriteProfileInt(Settings::kMainWindowRight, 7);
  writeEdge(store, Settings::kMainWindowRight, edge);
  QCOMPARE(qint64(store.GetProfileInt(Settings::kMainWindowRight, 0)), stored ? edge : 7);
}

void TestSettings::textReadsAsQtWritesIt_data() {
  QTest::addColumn<QVariant>("value");
  QTest::newRow("number") << QVariant(-3000);
  QTest::newRow("empty") << QVariant(QString());
  QTest::newRow("Linux folder with spaces")
      << QVariant(QStringLiteral("/home/p/.wine/drive_c/Program Files/Halvorsk Game/Zentrova/"));
  QTest::newRow("Windows folder") << QVariant(QStringLiteral("c:\\Program Files\\Zentrova\\"));
  QTest::newRow("Japanese") << QVariant(QStringLiteral("/ゲーム/軍団/"));
  QTest::newRow("comma, semicolon, equals") << QVariant(QStringLiteral("a, b; c = d"));
  QTest::newRow("quotes") << QVariant(QStringLiteral("say \"hi\""));
  // Spaces around a bare INI value are trimmed on reading, so these survive only if the value is
  // quoted.
  QTest::newRow("spaces at the ends") << QVariant(QStringLiteral("  padded  "));
  // Qt uses a leading @ to mark typed values and doubles it in plain text, so the reader has to
  // undo the doubling.
  QTest::newRow("starts with @") << QVariant(QStringLiteral("@home"));
  // The literal is split because a C++ hex escape takes in every hex digit that follows: "\x012"
  // would be the single character 0x12. Escapes in the INI text raise the same question, so the 2
  // after the control character tests that too.
  QTest::newRow("control characters")
      << QVariant(QStringLiteral("a\tb\nc\x01"
                                 "2"));
  // The comma inside the second item must not split it, or the list would come back with three
  // items.
  QTest::newRow("list") << QVariant(QStringList{"one", "two, three"});
}

// Files written by Qt's own INI format before read the same, and Qt reads
// what this format writes.
void TestSettings::textReadsAsQtWritesIt() {
  QFETCH(QVariant, value);
  const QString key = QStringLiteral("InitData/Value");
  const QString file = configFile() + ".qt";
  QVERIFY(QDir().mkpath(QFileInfo(file).path()));
  QFile::remove(file);
  {
    // QSettings writes its file at the latest when it is destroyed, so this block has to end
    // before the file is read.
    QSettings qt(file, QSettings::IniFormat);
    qt.setValue(key, value);
  }
  QFile written(file);
  QVERIFY(written.open(QIODevice::ReadOnly));
  // Starting from -1 makes the check fail if parse() leaves the count unset.
  int skipped = -1;
  const QSettings::SettingsMap read = IniText::parse(written.readAll(), skipped);
  QCOMPARE(skipped, 0);
  // A QVariant holding two strings gives an empty toString(), so for the list row only the
  // toStringList() comparisons prove anything.
  const bool list = value.typeId() == QMetaType::QStringList;
  QCOMPARE(read.value(key).toString(), value.toString());
  if (list) QCOMPARE(read.value(key).toStringList(), value.toStringList());

  QFile ours(file);
  // Truncate drops the text Qt wrote, so the reader below sees our output alone. The file must be
  // closed first, because QFile buffers its writes.
  QVERIFY(ours.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ours.write(IniText::write({{key, value}}));
  ours.close();
  const QSettings qt(file, QSettings::IniFormat);
  QCOMPARE(qt.status(), QSettings::NoError);
  QCOMPARE(qt.value(key).toString(), value.toString());
  if (list) QCOMPARE(qt.value(key).toStringList(), value.toStringList());
}

void TestSettings::unreadableLinesArePassedOver_data() {
  QTest::addColumn<QByteArray>("bad");
  QTest::addColumn<int>("skipped");
  // Stray bytes: no "=", a quote that never closes, a section left open,
  // bytes that are not UTF-8, nothing but a NUL.
  QByteArray block;
  // The bytes run from 0x80 to 0xFF, for example 0x80, 0xA5, 0xCA. None of them is a line break,
  // so the whole block is one line and counts as one skipped line.
  for (int i = 0; i < 3000; ++i) block += char(0x80 + (i * 37) % 128);
  block.insert(1000, "\"[");
  QTest::newRow("a block of 3,000 stray bytes") << block << 1;
  QTest::newRow("a quote left open") << QByteArray("Note=\"never closed") << 1;
  QTest::newRow("a key with an open quote") << QByteArray("\"Key = 1") << 1;
  // The open bracket must not start a new section: the IsBackup line that follows is still
  // expected under InitData.
  QTest::newRow("a section left open") << QByteArray("[Other") << 1;
  QTest::newRow("not UTF-8") << QByteArray("Name=\xff\xfe") << 1;
  QTest::newRow("a broken escape in a key") << QByteArray("Bad%zz=1") << 1;
  QTest::newRow("no equals") << QByteArray("just words") << 1;
  // Skipping goes line by line. Neither the open quote nor the open bracket may swallow the next
  // line, so the three lines count as 3.
  QTest::newRow("several") << QByteArray("x\n\"y\n[z") << 3;
}

void TestSettings::unreadableLinesArePassedOver() {
  QFETCH(QByteArray, bad);
  QFETCH(int, skipped);
  // Good values stand on both sides of the bad text, so a reader that gives up halfway loses
  // IsBackup and ImportType. Lines end in both CR LF and LF, and the comment and the blank line
  // must not add to the count.
  const QByteArray text = "[InitData]\r\nForceDataDir=/g/User/\r\n" + bad +
                          "\nIsBackup=0\n; a comment\n\nImportType=2\n[Other]\nKey=v\n";
  int count = -1;
  const QSettings::SettingsMap read = IniText::parse(text, count);
  QCOMPARE(count, skipped);
  QCOMPARE(read.value("InitData/ForceDataDir").toString(), QStringLiteral("/g/User/"));
  QCOMPARE(read.value("InitData/IsBackup").toString(), QStringLiteral("0"));
  QCOMPARE(read.value("InitData/ImportType").toString(), QStringLiteral("2"));
  QCOMPARE(read.value("Other/Key").toString(), QStringLiteral("v"));
  // Exactly the four good keys: no piece of the bad text may turn up as a key of its own.
  QCOMPARE(read.size(), 4);
}

// The store reads past a bad block, keeps every value when it writes the
// file, and the write succeeds.
void TestSettings::storeKeepsTheValuesAfterABadBlock() {
  QVERIFY(QDir().mkpath(QFileInfo(configFile()).path()));
  QByteArray block(3000, 'x');
  // The quote never closes and the block holds no equals sign or line break, so it is a single
  // unreadable line.
  block[10] = '"';
  QFile file(configFile());
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("[InitData]\nForceDataDir=/g/User/\n" + block + "\nIsBackup=0\n");
  file.close();
  {
    QSettingsStore store;
    QCOMPARE(store.skippedLines(), 1);
    QCOMPARE(store.GetProfileInt(Settings::kIsBackup, Settings::kIsBackupDefault), 0);
    store.WriteProfileInt(Settings::kMainWindowLeft, 10);
    QVERIFY(store.sync());
  }
  QSettingsStore again;
  // The rewritten file is made from the values that were read, so the bad line is gone and a new
  // store has nothing to skip.
  QCOMPARE(again.skippedLines(), 0);
  QCOMPARE(again.GetProfileInt(Settings::kIsBackup, Settings::kIsBackupDefault), 0);
  QCOMPARE(again.GetProfileInt(Settings::kMainWindowLeft, 0), 10);
  QCOMPARE(again.GetProfileString(Settings::kForceDataDir, "x"), QStringLiteral("/g/User/"));
}

QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
