// The editor's command line, run as the real program: --help and
// --version answer without a window, also without a display; with no
// display the editor says so in one line and ends with status 1; a corps
// file named there is opened.
#include <signal.h>

#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "SampleData.h"
#include "support/ProcessSignals.h"

namespace {

// The display a child editor is started with. Test rows carry it as an int, since that is the
// column's declared type, and answers() casts it back before handing it to environmentFor().
enum class DisplayKind { Offscreen, None, Unreachable };

// Copies the test's own environment and strips the three display variables first, so the desktop
// the test runs on cannot leak into the child. For None nothing is put back.
QProcessEnvironment environmentFor(DisplayKind display) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  if (display == DisplayKind::Offscreen)
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  // Unlike None, this names a platform and a display, so the child gets as far as trying to
  // connect and the connection fails.
  if (display == DisplayKind::Unreachable) {
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":4711"));
  }
  return env;
}

// Compared whole with the last line of standard error. answers() also uses it to recognise the
// rows that cannot run on Windows.
const QString kNoDisplay = QStringLiteral(
    "trevok: 画面に接続できないため起動できません（デスクトップの中で起動してください）。");

}  // namespace

class TestCommandLine : public QObject {
  Q_OBJECT

 private slots:
  void answers_data();
  void answers();
  void opensTheFileNamed_data();
  void opensTheFileNamed();
};

void TestCommandLine::answers_data() {
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<int>("display");
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("out");      // the whole standard output; "*…": contains
  QTest::addColumn<QString>("errLast");  // the last line of standard error
  // Ends in a newline because standard output is compared whole; the errLast texts have none,
  // since standard error is split into lines first.
  const QString version = QStringLiteral("trevok ") + QStringLiteral(TREVOK_VERSION) + '\n';
  const int offscreen = int(DisplayKind::Offscreen);
  const int none = int(DisplayKind::None);
  const int unreachable = int(DisplayKind::Unreachable);

  QTest::newRow("--version") << QStringList{"--version"} << offscreen << 0 << version << "";
  QTest::newRow("-v") << QStringList{"-v"} << offscreen << 0 << version << "";
  QTest::newRow("--version, no display") << QStringList{"--version"} << none << 0 << version << "";
  QTest::newRow("--help") << QStringList{"--help"} << offscreen << 0 << "*--version"
                          << "";
  QTest::newRow("-h, no display") << QStringList{"-h"} << none << 0 << "*--help"
                                  << "";
  QTest::newRow("--help after a file name")
      << QStringList{"a.prm", "--help"} << none << 0 << "*軍団ファイル"
      << "";
  QTest::newRow("no display") << QStringList{} << none << 1 << "" << kNoDisplay;
  QTest::newRow("no display, a file named")
      << QStringList{"a.prm"} << none << 1 << "" << kNoDisplay;
  // Only the last error line is checked here, because Qt's xcb plugin may write lines of its own
  // before the refusal.
  QTest::newRow("display not reachable") << QStringList{} << unreachable << 1 << "" << kNoDisplay;
  QTest::newRow("unknown option") << QStringList{"--bogus"} << offscreen << 1 << ""
                                  << "trevok: 'bogus' は未知のオプションです。";
  QTest::newRow("two files") << QStringList{"a.prm", "b.prm"} << offscreen << 1 << ""
                             << "trevok: 開くファイルは一つだけ指定してください。";
  QTest::newRow("--help, Qt's headings in Japanese")
      << QStringList{"--help"} << offscreen << 0 << "*オプション:"
      << "";
  QTest::newRow("--help names the file") << QStringList{"--help"} << offscreen << 0 << "*[ファイル]"
                                         << "";
  // Named before the display is looked for: over SSH the mistake shows.
  QTest::newRow("unknown option, no display") << QStringList{"--bogus"} << none << 1 << ""
                                              << "trevok: 'bogus' は未知のオプションです。";
  QTest::newRow("unknown option with a value, no display")
      << QStringList{"--bogus=1", "a.prm"} << none << 1 << ""
      << "trevok: 'bogus' は未知のオプションです。";
  // The expected complaint is about the display, not an unknown option: Qt's own options must get
  // through the editor's check.
  QTest::newRow("Qt's own option, no display")
      << QStringList{"-style", "fusion"} << none << 1 << "" << kNoDisplay;
}

void TestCommandLine::answers() {
  QFETCH(QStringList, args);
  QFETCH(int, display);
  QFETCH(int, status);
  QFETCH(QString, out);
  QFETCH(QString, errLast);
#ifdef Q_OS_WIN
  // Chosen by the expected message, not by the display kind, so the help, version and unknown
  // option rows without a display still run on Windows.
  if (errLast == kNoDisplay)
    QSKIP("Linux only: Windows always has its window system, so the editor starts");
#endif
  QProcess editor;
  editor.setProcessEnvironment(environmentFor(DisplayKind(display)));
  editor.start(QStringLiteral(TREVOK_BINARY), args);
  // Also false when the program could not be started at all, so a missing binary fails here.
  QVERIFY(editor.waitForFinished(30000));
  QCOMPARE(editor.exitStatus(), QProcess::NormalExit);  // no abort
  QCOMPARE(editor.exitCode(), status);
  const QString gotOut = QString::fromUtf8(editor.readAllStandardOutput());
  const QStringList errLines =
      QString::fromUtf8(editor.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
  // For "*--version" the star is cut off and "--version" may stand anywhere in the output. An
  // empty `out` has no star and so demands empty output.
  if (out.startsWith('*'))
    QVERIFY2(gotOut.contains(out.mid(1)), qPrintable(gotOut));
  else
    QCOMPARE(gotOut, out);
  if (errLast.isEmpty()) {
    QCOMPARE(errLines, QStringList());
  } else {
    // last() must not be called on an empty list, so silence on standard error has to fail first.
    QVERIFY(!errLines.isEmpty());
    QCOMPARE(errLines.last(), errLast);
  }
  // Without any display the refusal is the one line written.
  if (DisplayKind(display) == DisplayKind::None && status != 0) QCOMPARE(errLines.size(), 1);
}

void TestCommandLine::opensTheFileNamed_data() {
  QTest::addColumn<bool>("exists");
  QTest::newRow("a corps file") << true;
  QTest::newRow("a file that is not there") << false;
}

// The program runs until SIGTERM, which stores the settings: a file it opened
// heads the recent files.
void TestCommandLine::opensTheFileNamed() {
#ifdef Q_OS_WIN
  QSKIP("Linux only: the editor is ended by SIGTERM, which Windows has no way to send");
#endif
  QFETCH(bool, exists);
  QTemporaryDir run;
  // The closing slash matters: the sample's path is made by plain appending, giving
  // game/User/sample.prm.
  const QString game = run.filePath(QStringLiteral("game/"));
  QString error;
  QVERIFY2(SampleData::writeGameFolder(game, error), qPrintable(error));
  const QString corps = run.filePath(QStringLiteral("第一軍.prm"));
  if (exists) QVERIFY(QFile::copy(game + QStringLiteral("User/sample.prm"), corps));
  const QString config = run.filePath(QStringLiteral("config"));
  const QString file = config + QStringLiteral("/Ombrine/Trevok.conf");
  QVERIFY(QDir().mkpath(QFileInfo(file).path()));
  // The temporary QSettings writes its file when it is destroyed at the end of this statement, so
  // the folder is on disk before the editor starts.
  QSettings(file, QSettings::IniFormat)
      .setValue(QStringLiteral("InitData/ZentrovaInstallDir"), game);

  QProcessEnvironment env = environmentFor(DisplayKind::Offscreen);
  // Home and configuration folders point into the temporary folder, which keeps the user's real
  // settings out of the test and makes the editor use the file prepared above.
  env.insert(QStringLiteral("HOME"), run.path());
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
  env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
  QProcess editor;
  editor.setProcessEnvironment(env);
  // The relative name given below resolves against this folder, yet the recent files entry is
  // expected to hold the absolute path.
  editor.setWorkingDirectory(run.path());
  editor.start(QStringLiteral(TREVOK_BINARY), {QStringLiteral("第一軍.prm")});  // relative
  QVERIFY(editor.waitForStarted());
  // A SIGTERM sent before the editor has its handler in place would end it by the default action,
  // with no settings stored.
  QTRY_VERIFY_WITH_TIMEOUT(catchesSigterm(editor.processId()), 10000);
  editor.terminate();
  QVERIFY(editor.waitForFinished(20000));
  // SIGTERM is 15 on Linux, so this is 143, a status the editor returns itself after handling the
  // signal.
  QCOMPARE(editor.exitCode(), 128 + SIGTERM);
  const QSettings stored(file, QSettings::IniFormat);
  // For the file that is not there the expected text is empty, which a missing key gives as well.
  QCOMPARE(stored.value(QStringLiteral("Recent File List/File1")).toString(),
           exists ? corps : QString());
}

// The test process needs no display of its own; only the editors it starts are given one or denied
// it.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
