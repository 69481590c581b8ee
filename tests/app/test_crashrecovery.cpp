// No edit is lost to a kill: the editor, in a process of its own, is killed
// with SIGKILL after two edits; the next start offers the recovery copy,
// restores it, and the save writes what the edits would have saved. An
// offer left without an answer keeps the copy for the start after.
#include <QAbstractButton>
#include <QDir>
#include <QProcess>
#include <QTest>

#include "app/MainFrame.h"
#include "corps/RecoveryCopy.h"
#include "settings/Settings.h"
#include "support/EditorHarness.h"
#include "ui/ModalDriver.h"
#include "ui/TrevokView.h"
#include "ui/ViewHarness.h"

class TestCrashRecovery : public QObject {
  Q_OBJECT

 private slots:
  void editsSurviveAKill();
  void noAnswerKeepsTheCopy_data();
  void noAnswerKeepsTheCopy();
};

void TestCrashRecovery::editsSurviveAKill() {
  ViewHarness h;
  QVERIFY2(h.ready, qPrintable(h.error));
  const QString corps = h.dir.filePath(QStringLiteral("corps.prm"));
  QVERIFY(QFile::copy(h.user + QStringLiteral("sample.prm"), corps));
  const QByteArray original = Fixtures::readFile(corps);
  const QString state = h.dir.filePath(QStringLiteral("state"));

  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QStringLiteral(TREVOK_RECOVERY_CHILD), {state, h.game, corps});
  QVERIFY(child.waitForStarted());
  while (!child.canReadLine()) QVERIFY(child.waitForReadyRead(30000));
  QCOMPARE(child.readLine().trimmed(), QByteArray("edited"));
  child.kill();  // SIGKILL: nothing of the program runs any more
  QVERIFY(child.waitForFinished());
  QCOMPARE(child.exitStatus(), QProcess::CrashExit);
  QCOMPARE(Fixtures::readFile(corps), original);

  // The next start.
  RecoveryCopy copy(state);
  QVERIFY(copy.owned());  // the killed editor's lock is stale
  const auto frame = startMainFrame(h.settings, h.prompts, h.chooser);
  ModalDriver driver;
  driver.thenAnswer(QMessageBox::Yes);  // 復元
  frame->view().startRecovery(copy);
  QCOMPARE(driver.boxes.size(), 1);
  QVERIFY(driver.boxes.first().text.contains(QDir::toNativeSeparators(corps)));
  QCOMPARE(driver.boxes.first().buttons,
           QMessageBox::Yes | QMessageBox::Discard | QMessageBox::Cancel);
  ForceEditor& editor = frame->view().editor();
  QVERIFY(editor.differsFromFile());
  QCOMPARE(h.chooser.calls.size(), 0);  // no file was opened
  driver.thenAnswer(QMessageBox::Ok);   // the overwrite question
  frame->view().OnFileSave();
  QVERIFY(!editor.differsFromFile());
  // The file is as the killed editor loaded it: only the overwrite question.
  QCOMPARE(driver.boxes.size(), 2);
  QCOMPARE(driver.boxes.last().text, QStringLiteral("軍団ファイルを上書き保存します"));

  // The same edits, saved by an editor that was not killed.
  EditorHarness twin;
  twin.gameData.catalog.setImage(SampleData::unitCatalog());
  QVERIFY(twin.load(ForceFile(original)));
  twin.clickTemplate(0);
  QVERIFY(twin.editor.DeleteTemplate());
  twin.clickUnit(0);
  QVERIFY(twin.editor.DuplicateUnit());
  twin.settings.WriteProfileInt(Settings::kIsBackup, 0);
  QVERIFY(twin.editor.SaveForceFile());
  QCOMPARE(Fixtures::readFile(corps), Fixtures::readFile(twin.path(QStringLiteral("corps.prm"))));
  // Saved: nothing is left to offer at the next start.
  copy.waitUntilWritten();
  QVERIFY(!copy.leftOver());
}

void TestCrashRecovery::noAnswerKeepsTheCopy_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("後で") << "later";
  QTest::newRow("Escape") << "escape";
  QTest::newRow("the close box") << "close";
}

void TestCrashRecovery::noAnswerKeepsTheCopy() {
  QFETCH(QString, how);
  QTemporaryDir dir;
  const QString game = dir.filePath(QStringLiteral("game")) + QLatin1Char('/');
  QString error;
  QVERIFY2(SampleData::writeGameFolder(game, error), qPrintable(error));
  const QString state = dir.filePath(QStringLiteral("state"));
  RecoveryContent left;
  left.path = game + QStringLiteral("User/sample.prm");
  left.takenAt = QDateTime::currentDateTime();
  left.image = ForceFile(Fixtures::readFile(left.path));
  {
    RecoveryCopy ended(state);
    ended.keep(left);
  }
  MemorySettingsStore store;
  store.WriteProfileString(Settings::kZentrovaInstallDir, game);
  ScriptedPrompts prompts;
  ScriptedChooser chooser;
  const auto frame = startMainFrame(store, prompts, chooser);
  for (int start = 0; start < 2; ++start) {
    RecoveryCopy copy(state);
    ModalDriver driver;
    driver.then([how](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      QVERIFY(box);
      if (how == "later") box->button(QMessageBox::Cancel)->click();
      if (how == "escape") QTest::keyClick(box, Qt::Key_Escape);
      if (how == "close") box->close();
    });
    frame->view().startRecovery(copy);
    QCOMPARE(driver.boxes.size(), 1);
    QCOMPARE(driver.pending(), 0);
    QVERIFY(!frame->view().editor().forceLoaded());
    QVERIFY(frame->view().queryClose());
    copy.waitUntilWritten();
    const std::optional<RecoveryContent> kept = copy.leftOver();
    QVERIFY(kept);  // offered again at the next start
    QCOMPARE(kept->path, left.path);
  }
}

QTEST_MAIN(TestCrashRecovery)
#include "test_crashrecovery.moc"
