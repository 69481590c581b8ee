// The recovery copy: what it holds, when the editor writes and removes it,
// bringing a corps back from it, and failures of its writes.
#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <condition_variable>
#include <mutex>

#include "corps/Messages.h"
#include "io/StateFolder.h"
#include "support/EditorHarness.h"
#include "support/FaultyFileSystem.h"

Q_DECLARE_METATYPE(Answer)

using Fixtures::readFile;
using Fixtures::writeFile;

namespace {

// Slots 2 and 3 are left free below the unit in slot 4. The first record added by an edit
// therefore lands in slot 2, and the tests below count on that.
ForceFile startCorps() {
  return Fixtures::force({{0, Fixtures::templateRecord("TplA", {{0}}, 11)},
                          {1, Fixtures::templateRecord("TplB", {{1}}, 12)},
                          {4, Fixtures::unitRecord("UnitA", {{2}}, 13)}},
                         "Start", 2, 7);
}

// An editor with a recovery copy in a folder of its own.
struct RecoveryHarness : EditorHarness {
  // The file system given here serves only the recovery copy, so a faulty one can break the copy's
  // writes without being handed to the harness below it.
  explicit RecoveryHarness(FileSystem& copyFs = FileSystem::platform())
      : copy(dir.filePath(QStringLiteral("state")), copyFs) {
    editor.startRecovery(copy);  // a new folder: nothing to offer
  }
  QString copyPath() const { return copy.path(); }
  bool copyExists() {
    // A write may still be under way after an edit returns, so the disk is looked at only after
    // waiting.
    copy.waitUntilWritten();
    return QFile::exists(copyPath());
  }
  // Empty if the file can't be decoded, for instance because it isn't there.
  std::optional<RecoveryContent> written() {
    copy.waitUntilWritten();
    return RecoveryContent::decode(readFile(copyPath()));
  }
  RecoveryCopy copy;
};

RecoveryContent sampleContent() {
  RecoveryContent c;
  c.path = QStringLiteral("/data/軍団.prm");
  c.diskIdentity = FileSystem::Identity{1, 2, 67190, 123456789, 987654321};
  c.takenAt = QDateTime(QDate(2026, 12, 18), QTime(21, 5));
  c.forceNameBox = "Box";
  // The slots must match startCorps(), or decoding refuses them. The templates stand in reverse,
  // so that a copy which lost the list order would be noticed.
  c.templateSlots = {1, 0};
  c.unitSlots = {4};
  c.image = startCorps();
  return c;
}

}  // namespace

class TestRecovery : public QObject {
  Q_OBJECT

 private slots:
  void contentRoundTrips();
  void brokenContentIsRefused_data();
  void brokenContentIsRefused();
  void stateFolderFollowsTheEnvironment();
  void everyEditKeepsTheCopy();
  void theCopyGoesWhenNothingIsLeftToKeep_data();
  void theCopyGoesWhenNothingIsLeftToKeep();
  void startUpOffersTheCopy_data();
  void startUpOffersTheCopy();
  void restoredCorpsSavesWhatTheEditWouldHave();
  void restoredCorpsAsksWhenItsFileChanged();
  void restoringAfterEditsSettlesThemFirst_data();
  void restoringAfterEditsSettlesThemFirst();
  void onlyOneEditorKeepsTheCopy();
  void theCopyIsReadOnTheWritersThread();
  void theWaitForAWriteIsBounded();
  void aFailedWriteBlocksNothing_data();
  void aFailedWriteBlocksNothing();
};

void TestRecovery::contentRoundTrips() {
  const RecoveryContent c = sampleContent();
  const std::optional<RecoveryContent> back = RecoveryContent::decode(c.encode());
  QVERIFY(back);
  QCOMPARE(back->path, c.path);
  QVERIFY(back->diskIdentity == c.diskIdentity);
  QCOMPARE(back->takenAt, c.takenAt);
  QCOMPARE(back->forceNameBox, c.forceNameBox);
  QCOMPARE(back->templateSlots, c.templateSlots);
  QCOMPARE(back->unitSlots, c.unitSlots);
  QCOMPARE(back->image.bytes(), c.image.bytes());
  // A missing identity must come back as missing and not as one filled with zeros.
  RecoveryContent noIdentity = c;
  noIdentity.diskIdentity.reset();
  QVERIFY(!RecoveryContent::decode(noIdentity.encode())->diskIdentity);
}

void TestRecovery::brokenContentIsRefused_data() {
  QTest::addColumn<QByteArray>("bytes");
  const RecoveryContent good = sampleContent();
  const QByteArray encoded = good.encode();
  QTest::newRow("empty") << QByteArray();
  QTest::newRow("cut short") << encoded.left(encoded.size() - 1);
  QTest::newRow("longer") << encoded + "x";
  QTest::newRow("another file") << QByteArray("TRVX") + encoded.mid(4);
  QTest::newRow("a corps file") << startCorps().bytes();
  // Changes one thing in a copy of the good content and encodes it, so each row below has a single
  // reason to be refused.
  const auto with = [&](auto change) {
    RecoveryContent c = good;
    change(c);
    return c.encode();
  };
  QTest::newRow("slot out of range") << with([](RecoveryContent& c) { c.unitSlots = {160}; });
  QTest::newRow("negative slot") << with([](RecoveryContent& c) { c.templateSlots = {-1}; });
  // Slot 1 is already listed as a template.
  QTest::newRow("slot in both lists") << with([](RecoveryContent& c) { c.unitSlots = {4, 1}; });
  QTest::newRow("slot twice") << with([](RecoveryContent& c) { c.templateSlots = {0, 0}; });
  // The corps has no record in slot 5.
  QTest::newRow("empty slot listed") << with([](RecoveryContent& c) { c.unitSlots = {5}; });
  QTest::newRow("no path") << with([](RecoveryContent& c) { c.path.clear(); });
}

void TestRecovery::brokenContentIsRefused() {
  QFETCH(QByteArray, bytes);
  QVERIFY(!RecoveryContent::decode(bytes));
}

void TestRecovery::stateFolderFollowsTheEnvironment() {
#ifdef Q_OS_WIN
  QSKIP("Linux only: $XDG_STATE_HOME (Windows keeps the copy below %LOCALAPPDATA%)");
#endif
  // Kept so that the variable can be put back at the end; the rest of the process would otherwise
  // see the changed environment.
  const QByteArray saved = qgetenv("XDG_STATE_HOME");
  qputenv("XDG_STATE_HOME", "/somewhere/state");
  QCOMPARE(userStateFolder(), QStringLiteral("/somewhere/state/Trevok"));
  // A relative folder would move with the working folder: passed over.
  qputenv("XDG_STATE_HOME", "relative/state");
  QCOMPARE(userStateFolder(), QDir::homePath() + QStringLiteral("/.local/state/Trevok"));
  qunsetenv("XDG_STATE_HOME");
  QCOMPARE(userStateFolder(), QDir::homePath() + QStringLiteral("/.local/state/Trevok"));
  if (!saved.isEmpty()) qputenv("XDG_STATE_HOME", saved);
}

void TestRecovery::everyEditKeepsTheCopy() {
  RecoveryHarness h;
  QVERIFY(h.load(startCorps()));
  QVERIFY(!h.copyExists());  // nothing to keep yet
  h.clickTemplate(0);
  QVERIFY(h.editor.AddTemplateToUnits());
  std::optional<RecoveryContent> c = h.written();
  QVERIFY(c);
  QCOMPARE(c->path, h.path(QStringLiteral("corps.prm")));
  QCOMPARE(c->image.bytes(), h.editor.force().bytes());
  QCOMPARE(c->templateSlots, (QList<int>{0, 1}));
  QCOMPARE(c->unitSlots, (QList<int>{4, 2}));
  QCOMPARE(c->forceNameBox, QByteArray("Start"));
  // The file as it was loaded, to be checked at the next save.
  QVERIFY(c->diskIdentity);
  QVERIFY(c->diskIdentity == FileSystem::platform().identity(c->path));

  h.typeForceName("Named");
  h.editor.commitForceName();
  QCOMPARE(h.written()->forceNameBox, QByteArray("Named"));
  QVERIFY(h.editor.undo());  // still differs from the file: kept, as it now stands
  c = h.written();
  QCOMPARE(c->forceNameBox, QByteArray("Start"));
  QCOMPARE(c->unitSlots, (QList<int>{4, 2}));
}

void TestRecovery::theCopyGoesWhenNothingIsLeftToKeep_data() {
  QTest::addColumn<int>("how");
  QTest::newRow("saved") << 0;
  QTest::newRow("undone back to the file") << 1;
  QTest::newRow("another file opened, edits discarded") << 2;
  QTest::newRow("window closed, edits discarded") << 3;
}

void TestRecovery::theCopyGoesWhenNothingIsLeftToKeep() {
  QFETCH(int, how);
  RecoveryHarness h;
  QVERIFY(h.load(startCorps()));
  h.clickTemplate(0);
  QVERIFY(h.editor.DeleteTemplate());
  QVERIFY(h.copyExists());
  h.display.unsavedAnswers = {Answer::Discard};
  switch (how) {
    case 0:
      QVERIFY(h.editor.SaveForceFile());
      break;
    case 1:
      QVERIFY(h.editor.undo());
      break;
    case 2:
      QVERIFY(h.editor.openFile([&h] {
        writeFile(h.path(QStringLiteral("other.prm")), startCorps().bytes());
        return std::optional<QString>(h.path(QStringLiteral("other.prm")));
      }));
      break;
    case 3:
      QVERIFY(h.editor.settleUnsavedEdits());
      h.editor.dropRecoveryCopy();
      break;
  }
  QVERIFY(!h.copyExists());
  QVERIFY(!QFile::exists(h.copyPath() + QStringLiteral(".tmp")));
}

void TestRecovery::startUpOffersTheCopy_data() {
  QTest::addColumn<Answer>("answer");
  QTest::newRow("復元") << Answer::Restore;
  QTest::newRow("破棄") << Answer::Discard;
  QTest::newRow("後で (no answer)") << Answer::Later;
}

void TestRecovery::startUpOffersTheCopy() {
  QFETCH(Answer, answer);
  const bool restore = answer == Answer::Restore;
  QTemporaryDir dir;
  const QString folder = dir.filePath(QStringLiteral("state"));
  const RecoveryContent left = sampleContent();
  {
    RecoveryCopy ended(folder);
    ended.keep(left);
  }  // the run ends: its writes are done and its lock is free
  RecoveryCopy copy(folder);
  EditorHarness h;
  h.display.recoveryAnswers = {answer};
  h.editor.startRecovery(copy);
  QCOMPARE(h.display.questions,
           QStringList{questionText(Question::RestoreRecoveryCopy, Messages::shownPath(left.path),
                                    QStringLiteral("2026/12/18 21:05"))});
  QCOMPARE(h.display.questionIds, QList<Question>{Question::RestoreRecoveryCopy});
  QCOMPARE(h.display.questionIcons, QList<MessageIcon>{MessageIcon::Question});
  QCOMPARE(h.editor.forceLoaded(), restore);
  QCOMPARE(h.editor.differsFromFile(), restore);
  copy.waitUntilWritten();
  // Restored, the copy is kept (the corps is still unsaved); discarded, it
  // goes; left for later, it stays as it was.
  QCOMPARE(QFile::exists(copy.path()), answer != Answer::Discard);
  if (restore) {
    QCOMPARE(h.editor.forcePath(), left.path);
    QCOMPARE(h.editor.force().bytes(), left.image.bytes());
    QCOMPARE(h.editor.templateList().slotAt(0), 1);
  }
  if (answer != Answer::Later) return;
  // This run's own edits and its close leave the copy alone: the next start
  // offers it as it was.
  QVERIFY(h.load(startCorps()));
  h.clickTemplate(0);
  QVERIFY(h.editor.DeleteTemplate());
  h.display.unsavedAnswers = {Answer::Discard};
  QVERIFY(h.editor.settleUnsavedEdits());
  h.editor.dropRecoveryCopy();
  copy.waitUntilWritten();
  const std::optional<RecoveryContent> kept = copy.leftOver();
  QVERIFY(kept);
  QCOMPARE(kept->path, left.path);
  QCOMPARE(kept->image.bytes(), left.image.bytes());
}

void TestRecovery::restoredCorpsSavesWhatTheEditWouldHave() {
  QByteArray edited;
  std::optional<RecoveryContent> left;
  {
    RecoveryHarness h;
    QVERIFY(h.load(startCorps()));
    h.clickUnit(0);
    QVERIFY(h.editor.DuplicateUnit());
    h.clickTemplate(1);
    h.display.templateName = "Renamed";
    QVERIFY(h.editor.RenameTemplate(h.display.templateName));
    h.typeForceName("Typed, not committed");
    h.clickTemplate(0);
    QVERIFY(h.editor.DeleteTemplate());  // takes the typed name too
    left = h.written();
    QVERIFY(left);
    // What a save would have written, made beside the corps file.
    h.editor.setPathMembers(h.path(QStringLiteral("edited.prm")));
    QVERIFY(h.editor.SaveForceFile());
    edited = readFile(h.path(QStringLiteral("edited.prm")));
  }
  EditorHarness fresh;
  writeFile(fresh.path(QStringLiteral("corps.prm")), startCorps().bytes());
  left->path = fresh.path(QStringLiteral("corps.prm"));
  left->diskIdentity = FileSystem::platform().identity(left->path);
  fresh.editor.restoreRecovery(*left);
  QVERIFY(fresh.editor.forceLoaded());
  QVERIFY(fresh.editor.differsFromFile());  // unsaved until saved
  QVERIFY(!fresh.editor.canUndo());
  QCOMPARE(fresh.editor.forcePath(), left->path);
  QCOMPARE(fresh.editor.forceFileName(), QStringLiteral("corps.prm"));
  QCOMPARE(fresh.display.forceName, QByteArray("Typed, not committed"));
  QCOMPARE(fresh.display.lists[RecordSource::Templates].count(), 1);
  QCOMPARE(fresh.display.counts.total, QStringLiteral("1/2"));
  fresh.display.answers = {true};
  QVERIFY(fresh.editor.saveFile());
  QVERIFY(fresh.display.questions == QStringList{questionText(Question::ConfirmOverwrite)});
  QCOMPARE(readFile(left->path), edited);
  QVERIFY(!fresh.editor.differsFromFile());
}

void TestRecovery::restoredCorpsAsksWhenItsFileChanged() {
  RecoveryHarness h;
  QVERIFY(h.load(startCorps()));
  h.clickTemplate(0);
  QVERIFY(h.editor.DeleteTemplate());
  const std::optional<RecoveryContent> left = h.written();
  QVERIFY(left);
  // Another program rewrites the file after the run ended.
  QTest::qWait(20);
  writeFile(left->path, Fixtures::force({{0, Fixtures::unitRecord("Other")}}, "Other").bytes());
  EditorHarness fresh;
  fresh.editor.restoreRecovery(*left);
  fresh.display.answers = {false};  // keep the other program's file
  QVERIFY(!fresh.editor.SaveForceFile());
  QCOMPARE(fresh.display.questions, QStringList{questionText(Question::ConfirmOverwriteChangedFile,
                                                             Messages::shownPath(left->path))});
  QVERIFY(fresh.editor.differsFromFile());
}

void TestRecovery::restoringAfterEditsSettlesThemFirst_data() {
  QTest::addColumn<Answer>("answer");
  QTest::newRow("保存しない: restored") << Answer::Discard;
  QTest::newRow("キャンセル: the edits stay, the copy waits") << Answer::Cancel;
}

// The offer comes once the window is up, so the user may have edited a
// corps meanwhile: restoring asks about those edits first, as an open does.
void TestRecovery::restoringAfterEditsSettlesThemFirst() {
  QFETCH(Answer, answer);
  const bool restored = answer == Answer::Discard;
  QTemporaryDir dir;
  const QString folder = dir.filePath(QStringLiteral("state"));
  const RecoveryContent left = sampleContent();
  {
    RecoveryCopy ended(folder);
    ended.keep(left);
  }
  RecoveryCopy copy(folder);
  EditorHarness h;
  QVERIFY(h.load(startCorps()));
  h.clickTemplate(0);
  QVERIFY(h.editor.DeleteTemplate());
  h.display.recoveryAnswers = {Answer::Restore};
  h.display.unsavedAnswers = {answer};
  h.editor.startRecovery(copy);
  QCOMPARE(h.display.questionIds,
           (QList<Question>{Question::RestoreRecoveryCopy, Question::SaveUnsavedEdits}));
  QCOMPARE(h.editor.force().bytes() == left.image.bytes(), restored);
  QCOMPARE(h.editor.templateList().count(), restored ? 2 : 1);
  copy.waitUntilWritten();
  const std::optional<RecoveryContent> kept = copy.leftOver();
  QVERIFY(kept);  // restored and unsaved, or left for the next start
  QCOMPARE(kept->image.bytes(), left.image.bytes());
}

void TestRecovery::onlyOneEditorKeepsTheCopy() {
  QTemporaryDir dir;
  RecoveryCopy first(dir.filePath(QStringLiteral("state")));
  QVERIFY(first.owned());  // the editor started first
  RecoveryCopy second(dir.filePath(QStringLiteral("state")));
  QVERIFY(!second.owned());
  first.keep(sampleContent());
  first.waitUntilWritten();
  QVERIFY(!second.leftOver());  // not the second editor's to offer
  second.discard();
  first.waitUntilWritten();
  QVERIFY(QFile::exists(first.path()));
}

namespace {

// A disk whose answers to `held` wait until the test lets them go; it notes
// the threads that asked.
class HeldFileSystem : public FileSystem {
 public:
  enum class Held { Kind, Flush };
  explicit HeldFileSystem(Held held) : m_held(held) {}

  Kind kind(const QString& path) override {
    if (m_held == Held::Kind) hold();
    return FileSystem::kind(path);
  }
  bool flush(QFile& file, QString& reason) override {
    if (m_held == Held::Flush) hold();
    return FileSystem::flush(file, reason);
  }
  void release() {
    {
      const std::lock_guard lock(m_mutex);
      m_released = true;
    }
    m_free.notify_all();
  }
  QList<QThread*> askedFrom() {
    const std::lock_guard lock(m_mutex);
    return m_askedFrom;
  }

 private:
  void hold() {
    std::unique_lock lock(m_mutex);
    m_askedFrom.append(QThread::currentThread());
    m_free.wait(lock, [this] { return m_released; });
  }

  const Held m_held;
  std::mutex m_mutex;
  std::condition_variable m_free;
  bool m_released = false;
  QList<QThread*> m_askedFrom;
};

}  // namespace

// Taking the lock and reading what an earlier run left wait for the disk:
// the writer's thread does both, and the caller goes on meanwhile.
void TestRecovery::theCopyIsReadOnTheWritersThread() {
  QTemporaryDir dir;
  const QString folder = dir.filePath(QStringLiteral("state"));
  {
    RecoveryCopy ended(folder);
    ended.keep(sampleContent());
  }
  HeldFileSystem held(HeldFileSystem::Held::Kind);
  RecoveryCopy copy(folder, held);                          // returns with the disk still held
  const auto letGo = qScopeGuard([&] { held.release(); });  // before the copy goes
  QObject context;
  bool ready = false;
  copy.whenReady(&context, [&] { ready = true; });
  QTRY_COMPARE(held.askedFrom().size(), 1);
  QVERIFY(held.askedFrom().first() != QThread::currentThread());
  QTest::qWait(20);
  QVERIFY(!ready);
  held.release();
  QTRY_VERIFY(ready);  // told on this thread, through its event loop
  QVERIFY(copy.owned());
  const std::optional<RecoveryContent> left = copy.leftAtStart();
  QVERIFY(left);
  QCOMPARE(left->path, sampleContent().path);
}

// The end of a session waits for the copy only so long: a write that is
// still at the disk then is left to finish or not, and the copy before it
// stays whole until a new one is.
void TestRecovery::theWaitForAWriteIsBounded() {
  QTemporaryDir dir;
  const QString folder = dir.filePath(QStringLiteral("state"));
  RecoveryContent earlier = sampleContent();
  earlier.forceNameBox = "Earlier";
  {
    RecoveryCopy ended(folder);
    ended.keep(earlier);
  }
  HeldFileSystem held(HeldFileSystem::Held::Flush);
  RecoveryCopy copy(folder, held);
  const auto letGo = qScopeGuard([&] { held.release(); });  // before the copy goes
  QVERIFY(copy.owned());
  copy.keep(sampleContent());
  QElapsedTimer timer;
  timer.start();
  QVERIFY(!copy.waitUntilWritten(std::chrono::milliseconds(100)));
  QVERIFY(timer.elapsed() >= 100);
  QCOMPARE(copy.leftOver()->forceNameBox, QByteArray("Earlier"));
  held.release();
  QVERIFY(copy.waitUntilWritten(std::chrono::milliseconds(10000)));
  QCOMPARE(copy.leftOver()->forceNameBox, sampleContent().forceNameBox);
}

void TestRecovery::aFailedWriteBlocksNothing_data() {
  QTest::addColumn<FaultyFileSystem::Op>("op");
  QTest::addColumn<int>("occurrence");
  // The first edit's write: create, write, flush, rename; then the removal.
  QTest::newRow("creating the temporary file") << FaultyFileSystem::Op::Create << 0;
  QTest::newRow("writing") << FaultyFileSystem::Op::Write << 0;
  QTest::newRow("flushing") << FaultyFileSystem::Op::Flush << 0;
  QTest::newRow("putting it in place") << FaultyFileSystem::Op::Rename << 0;
  QTest::newRow("removing it after the save") << FaultyFileSystem::Op::Remove << 0;
}

void TestRecovery::aFailedWriteBlocksNothing() {
  QFETCH(FaultyFileSystem::Op, op);
  QFETCH(int, occurrence);
  FaultyFileSystem faulty;
  RecoveryHarness h(faulty);
  QVERIFY(h.load(startCorps()));
  const QByteArray file = readFile(h.path(QStringLiteral("corps.prm")));
  // The wait and the reset come before the fault is set, so that occurrence 0 is the first
  // matching operation of the edit below and not one from the start.
  h.copy.waitUntilWritten();
  faulty.reset();
  faulty.failAt(op, occurrence);

  h.clickTemplate(0);
  QVERIFY(h.editor.DeleteTemplate());  // the edit is done whatever the copy does
  QCOMPARE(h.editor.templateList().count(), 1);
  QVERIFY(h.display.messages.isEmpty());  // and nothing interrupts the user
  h.copy.waitUntilWritten();
  // The fault on removal isn't reached by an edit. In that row the copy is written normally here,
  // and the failure comes with the save.
  const bool writeFailed = op != FaultyFileSystem::Op::Remove;
  QCOMPARE(faulty.failed(), writeFailed);
  QCOMPARE(QFile::exists(h.copyPath()), !writeFailed);
  QVERIFY(!QFile::exists(h.copyPath() + QStringLiteral(".tmp")));
  QCOMPARE(readFile(h.path(QStringLiteral("corps.prm"))), file);

  // The next edit writes it again.
  h.clickTemplate(0);
  // The fault strikes once, so this write gets through. It deletes the second and last template,
  // which leaves the list of template slots empty.
  QVERIFY(h.editor.DeleteTemplate());
  std::optional<RecoveryContent> c = h.written();
  QVERIFY(c);
  QVERIFY(c->templateSlots.isEmpty());

  // The save succeeds whether or not the copy can be removed.
  QVERIFY(h.editor.SaveForceFile());
  h.copy.waitUntilWritten();
  // By now the fault has struck in each row, either in the first write or in the removal just
  // tried.
  QCOMPARE(faulty.failed(), true);
  // The copy is still there only in the row where its removal failed.
  QCOMPARE(QFile::exists(h.copyPath()), !writeFailed);
  QVERIFY(!h.editor.differsFromFile());
}

QTEST_GUILESS_MAIN(TestRecovery)
#include "test_recovery.moc"
