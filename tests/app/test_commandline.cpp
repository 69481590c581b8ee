// The editor's command line, run as the real program: --help and
// --version answer without a window, also without a display; with no
// display the editor says so in one line and ends with status 1.
#include <QProcess>
#include <QTest>

namespace {

enum class DisplayKind { Offscreen, None, Unreachable };

QProcessEnvironment environmentFor(DisplayKind display) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  if (display == DisplayKind::Offscreen)
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  if (display == DisplayKind::Unreachable) {
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":4711"));
  }
  return env;
}

const QString kNoDisplay = QStringLiteral(
    "trevok: 画面に接続できないため起動できません（デスクトップの中で起動してください）。");

}  // namespace

class TestCommandLine : public QObject {
  Q_OBJECT

 private slots:
  void answers_data();
  void answers();
};

void TestCommandLine::answers_data() {
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<int>("display");
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("out");      // the whole standard output; "*…": contains
  QTest::addColumn<QString>("errLast");  // the last line of standard error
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
  QTest::newRow("display not reachable") << QStringList{} << unreachable << 1 << "" << kNoDisplay;
  QTest::newRow("unknown option") << QStringList{"--bogus"} << offscreen << 1 << ""
                                  << "trevok: 'bogus' は未知のオプションです。";
  // Named before the display is looked for: over SSH the mistake shows.
  QTest::newRow("unknown option, no display") << QStringList{"--bogus"} << none << 1 << ""
                                              << "trevok: 'bogus' は未知のオプションです。";
  QTest::newRow("unknown option with a value, no display")
      << QStringList{"--bogus=1", "a.prm"} << none << 1 << ""
      << "trevok: 'bogus' は未知のオプションです。";
  QTest::newRow("Qt's own option, no display")
      << QStringList{"-style", "fusion"} << none << 1 << "" << kNoDisplay;
}

void TestCommandLine::answers() {
  QFETCH(QStringList, args);
  QFETCH(int, display);
  QFETCH(int, status);
  QFETCH(QString, out);
  QFETCH(QString, errLast);
  QProcess editor;
  editor.setProcessEnvironment(environmentFor(DisplayKind(display)));
  editor.start(QStringLiteral(TREVOK_BINARY), args);
  QVERIFY(editor.waitForFinished(30000));
  QCOMPARE(editor.exitStatus(), QProcess::NormalExit);  // no abort
  QCOMPARE(editor.exitCode(), status);
  const QString gotOut = QString::fromUtf8(editor.readAllStandardOutput());
  const QStringList errLines =
      QString::fromUtf8(editor.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
  if (out.startsWith('*'))
    QVERIFY2(gotOut.contains(out.mid(1)), qPrintable(gotOut));
  else
    QCOMPARE(gotOut, out);
  if (errLast.isEmpty()) {
    QCOMPARE(errLines, QStringList());
  } else {
    QVERIFY(!errLines.isEmpty());
    QCOMPARE(errLines.last(), errLast);
  }
  // Without any display the refusal is the one line written.
  if (DisplayKind(display) == DisplayKind::None && status != 0) QCOMPARE(errLines.size(), 1);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
