// What start-up and exit tell the user about the settings file: once, with
// its name, when it is not read or cannot be written.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTest>

#include "app/SettingsFile.h"
#include "settings/Settings.h"
#include "settings/SettingsTexts.h"
#include "support/Fixtures.h"

namespace {

// Stands in for message boxes: shown texts are kept in order with their icons, so a test can check
// both the wording and the number. A question is answered Cancel at once and leaves no entry in
// the list.
class RecordedMessages : public UserMessages {
 public:
  void showMessage(const QString& text, MessageIcon icon) override { shown.append({text, icon}); }
  Answer ask(Question, const QString&, MessageIcon) override { return Answer::Cancel; }
  QList<QPair<QString, MessageIcon>> shown;
};

QString configFile() { return qEnvironmentVariable("XDG_CONFIG_HOME") + "/Ombrine/Trevok.conf"; }

}  // namespace

class TestSettingsFile : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void startUpTellsOfAFileNotRead_data();
  void startUpTellsOfAFileNotRead();
  void unreadableLinesAreToldTruly();
  void exitTellsOfAFileNotWritten_data();
  void exitTellsOfAFileNotWritten();
};

// Qt Test runs this before each test function and each data row, so every row starts with an empty
// settings folder, whatever file, FIFO or folder the row before left at the path.
void TestSettingsFile::init() {
  // Has to come first: with the variable unset, configFile() would give "/Ombrine/Trevok.conf",
  // and the next line would remove that folder at the root of the disk.
  QVERIFY(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"));
  QDir(QFileInfo(configFile()).path()).removeRecursively();
  QVERIFY(QDir().mkpath(QFileInfo(configFile()).path()));
}

void TestSettingsFile::startUpTellsOfAFileNotRead_data() {
  QTest::addColumn<QString>("standing");
  QTest::addColumn<bool>("told");
  QTest::newRow("nothing: a first run") << "nothing" << false;
  QTest::newRow("regular file") << "file" << false;
  QTest::newRow("FIFO") << "fifo" << true;
  QTest::newRow("folder") << "folder" << true;
}

void TestSettingsFile::startUpTellsOfAFileNotRead() {
  QFETCH(QString, standing);
  QFETCH(bool, told);
  if (standing == "file") {
    QFile file(configFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
  }
  // Opening a FIFO for reading in the ordinary blocking way waits for a writer, and none comes
  // here, so a store that did so would hang this row.
  if (standing == "fifo") TREVOK_MAKE_FIFO(configFile());
  if (standing == "folder") QVERIFY(QDir().mkdir(configFile()));

  // Created only now, so that the store meets what the row has put at the path.
  QSettingsStore store;
  RecordedMessages messages;
  reportUnreadSettings(store, messages);
  // The same recorder serves both calls, so the count of 1 below also shows that the exit does not
  // repeat the start-up message.
  syncSettingsAtExit(store, messages);  // nothing more to say at exit
  QCOMPARE(messages.shown.size(), told ? 1 : 0);
  if (told) {
    QVERIFY(messages.shown[0].first.contains(configFile()));
    QVERIFY(messages.shown[0].first.contains(QStringLiteral("既定の設定で起動します")));
    QCOMPARE(messages.shown[0].second, MessageIcon::Exclamation);
  }
}

// A line that cannot be read is named at start-up; the rest is read; the
// file is written without it as soon as a setting changes (as the message
// says), and the exit, which writes the file, says nothing.
void TestSettingsFile::unreadableLinesAreToldTruly() {
  QFile file(configFile());
  QVERIFY(file.open(QIODevice::WriteOnly));
  // Two lines without a key and value, the 3000 bytes of 0x93 and the unclosed quote, give the 2
  // expected below; IsBackup after them shows that reading goes on past them.
  file.write("[InitData]\n" + QByteArray(3000, '\x93') + "\n\"open\nIsBackup=0\n");
  file.close();
  QSettingsStore store;
  RecordedMessages messages;
  reportUnreadSettings(store, messages);
  QCOMPARE(messages.shown.size(), 1);
  QCOMPARE(messages.shown[0].first, SettingsTexts::linesSkipped(configFile(), 2));
  QCOMPARE(messages.shown[0].second, MessageIcon::Exclamation);
  QCOMPARE(store.GetProfileInt(Settings::kIsBackup, Settings::kIsBackupDefault), 0);
  QVERIFY(messages.shown[0].first.contains(QStringLiteral("設定が変わるたびと終了時に")));
  store.WriteProfileInt(Settings::kMainWindowLeft, 10);
  // What the event loop does a moment after a change, long before the exit.
  QVERIFY(store.sync());
  QVERIFY(file.open(QIODevice::ReadOnly));
  QVERIFY(!file.readAll().contains('\x93'));
  file.close();
  syncSettingsAtExit(store, messages);
  QCOMPARE(messages.shown.size(), 1);
  // Reads the file afresh through plain QSettings, so the values come from the disk and not from
  // the store's memory.
  QSettings raw(configFile(), QSettings::IniFormat);
  QCOMPARE(raw.status(), QSettings::NoError);
  QCOMPARE(raw.value("InitData/IsBackup").toInt(), 0);
  QCOMPARE(raw.value("InitData/MainWindowLeft").toInt(), 10);
}

void TestSettingsFile::exitTellsOfAFileNotWritten_data() {
  QTest::addColumn<bool>("blocked");
  QTest::newRow("written") << false;
  QTest::newRow("a folder came to stand at the file's path") << true;
}

void TestSettingsFile::exitTellsOfAFileNotWritten() {
  QFETCH(bool, blocked);
  QSettingsStore store;
  RecordedMessages messages;
  reportUnreadSettings(store, messages);
  // The folder appears only after the start-up report, which found no file and had nothing to
  // tell; the one message counted below therefore comes from the exit.
  if (blocked) QVERIFY(QDir().mkdir(configFile()));
  store.WriteProfileInt(Settings::kMainWindowLeft, 10);
  // A second changed value: two unwritten settings still make one message.
  store.WriteProfileString(Settings::kForceDataDir, "/g/User/");
  syncSettingsAtExit(store, messages);
  QCOMPARE(messages.shown.size(), blocked ? 1 : 0);
  if (blocked) {
    QVERIFY(messages.shown[0].first.contains(configFile()));
    QCOMPARE(messages.shown[0].second, MessageIcon::Stop);
  } else {
    QSettings raw(configFile(), QSettings::IniFormat);
    QCOMPARE(raw.value("InitData/MainWindowLeft").toInt(), 10);
  }
}

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "test_settingsfile.moc"
