// The end of a session that does not close the window: SIGTERM to the real
// program, and the session manager's request before a log-out. The
// settings are written as at a normal exit, and the log-out can wait for
// the question about unsaved edits.
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "SampleData.h"
#include "app/MainFrame.h"
#include "app/TrevokApp.h"
#include "settings/Settings.h"
#include "support/Fixtures.h"
#include "support/ProcessSignals.h"
#include "ui/Controls.h"
#include "ui/ModalDriver.h"
#include "ui/TrevokView.h"

namespace {

void writeSettings(const QString& file, const QString& installFolder, const QString& forceFolder) {
  QVERIFY(QDir().mkpath(QFileInfo(file).path()));
  QFile::remove(file);
  QSettings settings(file, QSettings::IniFormat);
  settings.setValue(QStringLiteral("InitData/") + Settings::kZentrovaInstallDir, installFolder);
  settings.setValue(QStringLiteral("InitData/") + Settings::kForceDataDir, forceFolder);
}

// The real program's environment: offscreen, with a home, settings and
// state folder of its own under `run`.
QProcessEnvironment editorEnvironment(const QTemporaryDir& run) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("HOME"), run.path());
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), run.filePath(QStringLiteral("config")));
  env.insert(QStringLiteral("XDG_STATE_HOME"), run.filePath(QStringLiteral("state")));
  env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
  env.remove(QStringLiteral("WINEPREFIX"));
  return env;
}

// Sends SIGTERM once the program takes it in its event loop (or a
// question's), and waits for the end.
void terminateWhenListening(QProcess& editor) {
  QVERIFY(editor.waitForStarted());
  QTRY_VERIFY_WITH_TIMEOUT(catchesSigterm(editor.processId()), 10000);
  QTest::qWait(500);   // into the event loop, or the question's
  editor.terminate();  // SIGTERM
  QVERIFY2(editor.waitForFinished(20000), "the program did not end");
  QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
  QCOMPARE(editor.exitCode(), 128 + SIGTERM);
}

}  // namespace

class TestSessionEnd : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void sigtermStoresTheSettings_data();
  void sigtermStoresTheSettings();
  void sigtermDuringTheRecoveryOfferKeepsTheCopy();
  void sessionManagerRequest_data();
  void sessionManagerRequest();
  void theOfferComesAfterTheFirstFrame();

 private:
  QTemporaryDir m_dir;
  QString m_game;  // ends with "/"
};

void TestSessionEnd::initTestCase() {
  QString error;
  m_game = m_dir.filePath(QStringLiteral("game")) + QLatin1Char('/');
  QVERIFY2(SampleData::writeGameFolder(m_game, error), qPrintable(error));
}

void TestSessionEnd::sigtermStoresTheSettings_data() {
  QTest::addColumn<bool>("gameFound");
  QTest::newRow("the window showing") << true;
  // No game anywhere: the first start-up question is up, and the
  // questions end instead of coming round again for ever.
  QTest::newRow("a start-up question showing") << false;
}

void TestSessionEnd::sigtermStoresTheSettings() {
  QFETCH(bool, gameFound);
  QTemporaryDir run;
  const QString config = run.filePath(QStringLiteral("config"));
  const QString file = config + QStringLiteral("/Ombrine/Trevok.conf");
  const QString install = gameFound ? m_game : run.filePath(QStringLiteral("unplugged/game/"));
  // The corps folder is on a drive that is not there this time.
  const QString corps = run.filePath(QStringLiteral("unplugged/corps/"));
  writeSettings(file, install, corps);

  QProcess editor;
  editor.setProcessEnvironment(editorEnvironment(run));
  editor.start(QStringLiteral(TREVOK_BINARY), {});
  terminateWhenListening(editor);
  if (QTest::currentTestFailed()) return;

  const QSettings stored(file, QSettings::IniFormat);
  QCOMPARE(stored.status(), QSettings::NoError);
  const auto value = [&](const QString& name) {
    return stored.value(QStringLiteral("InitData/") + name);
  };
  // The folders as the user had them, the stored install folder also when
  // no question was answered; the window's edges.
  QCOMPARE(value(Settings::kZentrovaInstallDir).toString(), install);
  QCOMPARE(value(Settings::kForceDataDir).toString(), corps);
  for (const QString& edge : {Settings::kMainWindowLeft, Settings::kMainWindowTop,
                              Settings::kMainWindowRight, Settings::kMainWindowBottom})
    QVERIFY2(value(edge).isValid(), qPrintable(edge));
}

void TestSessionEnd::sigtermDuringTheRecoveryOfferKeepsTheCopy() {
  QTemporaryDir run;
  writeSettings(run.filePath(QStringLiteral("config/Ombrine/Trevok.conf")), m_game,
                m_game + QStringLiteral("User/"));
  const QString state = run.filePath(QStringLiteral("state/Trevok"));
  RecoveryContent left;
  left.path = m_game + QStringLiteral("User/sample.prm");
  left.takenAt = QDateTime::currentDateTime();
  left.forceNameBox = "Unsaved";
  left.image = ForceFile(Fixtures::readFile(left.path));
  {
    RecoveryCopy ended(state);
    ended.keep(left);
  }
  QProcess editor;
  editor.setProcessEnvironment(editorEnvironment(run));
  editor.start(QStringLiteral(TREVOK_BINARY), {left.path});
  terminateWhenListening(editor);
  if (QTest::currentTestFailed()) return;
  // Unanswered, the offer comes again at the next start.
  RecoveryCopy next(state);
  const std::optional<RecoveryContent> kept = next.leftOver();
  QVERIFY(kept);
  QCOMPARE(kept->forceNameBox, QByteArray("Unsaved"));
  QCOMPARE(kept->image.bytes(), left.image.bytes());
}

void TestSessionEnd::sessionManagerRequest_data() {
  QTest::addColumn<bool>("mayAsk");
  QTest::addColumn<int>("answer");  // the button pressed; 0: no question
  QTest::addColumn<bool>("mayEnd");
  QTest::addColumn<bool>("stored");
  QTest::newRow("asked, キャンセル: the log-out is cancelled")
      << true << int(QMessageBox::Cancel) << false << false;
  QTest::newRow("asked, 保存しない") << true << int(QMessageBox::Discard) << true << true;
  QTest::newRow("asked, 保存") << true << int(QMessageBox::Save) << true << true;
  QTest::newRow("no asking allowed") << false << 0 << true << true;
}

void TestSessionEnd::sessionManagerRequest() {
  QFETCH(bool, mayAsk);
  QFETCH(int, answer);
  QFETCH(bool, mayEnd);
  QFETCH(bool, stored);
  auto* app = qobject_cast<CTrevokApp*>(qApp);
  QVERIFY(app);
  const QString file = qEnvironmentVariable("XDG_CONFIG_HOME") + "/Ombrine/Trevok.conf";
  writeSettings(file, m_game, m_game + QStringLiteral("User/"));
  const QString corps = m_dir.filePath(QStringLiteral("session.prm"));
  QFile::remove(corps);
  QVERIFY(QFile::copy(m_game + QStringLiteral("User/sample.prm"), corps));
  const QByteArray before = [&] {
    QFile f(corps);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();

  // What an earlier case left for the next start to offer is not this case's.
  app->recoveryCopy().discard();
  app->recoveryCopy().waitUntilWritten();
  app->InitInstance();
  CMainFrame* frame = app->mainFrame();
  QVERIFY(frame);
  QTRY_VERIFY(app->recoveryStarted());  // after the first frame
  ForceEditor& editor = frame->view().editor();
  QVERIFY(editor.openFile([&] { return std::optional<QString>(corps); }));
  editor.SelectTemplate(0);
  QVERIFY(editor.DeleteTemplate());
  control<QLineEdit>(*frame, 1000)->setText(QStringLiteral("Typed"));  // not committed

  ModalDriver driver;
  if (answer) driver.thenAnswer(QMessageBox::StandardButton(answer));
  QCOMPARE(app->commitSession(mayAsk), mayEnd);
  QCOMPARE(driver.boxes.size(), answer ? 1 : 0);
  QCOMPARE(driver.pending(), 0);

  const QSettings written(file, QSettings::IniFormat);
  QCOMPARE(written.value(QStringLiteral("InitData/") + Settings::kMainWindowLeft).isValid(),
           stored);
  QFile after(corps);
  QVERIFY(after.open(QIODevice::ReadOnly));
  QCOMPARE(after.readAll() != before, answer == int(QMessageBox::Save));
  // The edit is kept for the next start unless it was saved or discarded.
  app->recoveryCopy().waitUntilWritten();
  const std::optional<RecoveryContent> left = app->recoveryCopy().leftOver();
  QCOMPARE(bool(left), !mayAsk || answer == int(QMessageBox::Cancel));
  if (left) {
    QCOMPARE(left->templateSlots.size(), editor.templateList().count());
    QCOMPARE(left->forceNameBox, QByteArray("Typed"));
  }
  app->closeDown();
}

namespace {

// Notes whether the main window painted before the recovery copy was taken
// up (its offer made, when there is one).
class PaintBeforeOffer : public QObject {
 public:
  explicit PaintBeforeOffer(CTrevokApp& app) : m_app(app) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() && m_app.mainFrame() &&
        static_cast<QWidget*>(watched)->window() == m_app.mainFrame() && !m_app.recoveryStarted())
      paintedFirst = true;
    return false;
  }
  bool paintedFirst = false;

 private:
  CTrevokApp& m_app;
};

}  // namespace

void TestSessionEnd::theOfferComesAfterTheFirstFrame() {
  auto* app = qobject_cast<CTrevokApp*>(qApp);
  QVERIFY(app);
  writeSettings(qEnvironmentVariable("XDG_CONFIG_HOME") + "/Ombrine/Trevok.conf", m_game,
                m_game + QStringLiteral("User/"));
  PaintBeforeOffer watch(*app);
  app->installEventFilter(&watch);
  app->InitInstance();
  QVERIFY(!app->recoveryStarted());  // nothing waits before the window is up
  QTRY_VERIFY(app->recoveryStarted());
  app->removeEventFilter(&watch);
  QVERIFY(watch.paintedFirst);
  app->closeDown();
}

// Inside the program's own application object, whose session handling is
// under test.
int main(int argc, char** argv) {
  CTrevokApp app(argc, argv);
  TestSessionEnd test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_sessionend.moc"
