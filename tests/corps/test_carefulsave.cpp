// Saving over files as users have them: changed by another program, reached
// through links, write-protected, owned by someone else, with odd things at
// the backup path, leftovers of killed saves, and names that did not decode.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QTest>
#include <limits>

#include "corps/Messages.h"
#include "settings/Settings.h"
#include "support/EditorHarness.h"
#include "support/FaultyFileSystem.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TREVOK_ADDRESS_SANITIZER
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(TREVOK_ADDRESS_SANITIZER)
// The allocation test asks for more memory than exists: under the sanitizer
// too, malloc must answer with a null, as it does without it.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
#endif

using Fixtures::readFile;
using Fixtures::writeFile;
using Op = FaultyFileSystem::Op;

namespace {

const QByteArray kPrevious =
    Fixtures::force({{0, Fixtures::unitRecord("old", {{1}}, 4)}}, "Old").bytes();

// The editor over a FaultyFileSystem with corps.prm loaded and a new name typed.
struct Saving {
  FaultyFileSystem fs;
  EditorHarness h{true, fs};
  Saving(bool backup = true) {
    h.settings.WriteProfileInt(Settings::kIsBackup, backup ? 1 : 0);
    if (!h.load(ForceFile(kPrevious))) qFatal("load");
    h.display.forceName = "New";
    h.display.clearLog();
    fs.reset();
  }
  QString path(const QString& name) const { return h.path(name); }
  bool savedNew(const QString& name = QStringLiteral("corps.prm")) const {
    return readFile(path(name)).mid(16, 4) == QByteArray("New\0", 4);
  }
  QStringList files() const {
    return QDir(h.dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
  }
};

struct stat statOf(const QString& path) {
  struct stat st {};
  ::lstat(QFile::encodeName(path).constData(), &st);
  return st;
}

// Records the mode the temporary file has when it is given the target's,
// and whether that happens before the rename.
class ModeWatch : public FileSystem {
 public:
  bool setMode(QFile& file, uint mode, QString& reason) override {
    if (file.fileName().contains(".tmp-")) modeBefore = statOf(file.fileName()).st_mode & 07777;
    return FileSystem::setMode(file, mode, reason);
  }
  bool rename(const QString& from, const QString& to, QString& reason) override {
    if (from.contains(".tmp-")) renamedAfterMode = modeBefore != 0;
    return FileSystem::rename(from, to, reason);
  }
  uint modeBefore = 0;
  bool renamedAfterMode = false;
};

// Records the largest read of any file.
class ReadWatch : public FaultyFileSystem {
 public:
  bool read(QFile& file, char* data, qint64 maxSize, qint64& got, QString& reason) override {
    largest = qMax(largest, maxSize);
    return FaultyFileSystem::read(file, data, maxSize, got, reason);
  }
  qint64 largest = 0;
};

}  // namespace

class TestCarefulSave : public QObject {
  Q_OBJECT

 private slots:
  void changedOnDiskAsks_data();
  void changedOnDiskAsks();
  void symbolicLinks_data();
  void symbolicLinks();
  void refusedBeforeAnythingChanges_data();
  void refusedBeforeAnythingChanges();
  void ownerAndModeAreKept();
  void temporaryFileIsPrivateUntilTheRename();
  void ownerThatCannotBeKeptWritesInPlace_data();
  void ownerThatCannotBeKeptWritesInPlace();
  void backupIsASecondNameAndTheFolderIsFlushed();
  void shortFileDoesNotReplaceAGoodBackup();
  void previousFileIsCopiedInPieces();
  void allocationFailureIsARefusal();
  void leftoversAreRemoved();
  void setAsideBackupIsPutBack();
  void undecodableNamesAreRefused_data();
  void undecodableNamesAreRefused();
};

void TestCarefulSave::changedOnDiskAsks_data() {
  QTest::addColumn<QString>("change");
  QTest::addColumn<bool>("answer");
  QTest::addColumn<bool>("asked");
  QTest::addColumn<bool>("saved");
  QTest::newRow("unchanged") << "none" << true << false << true;
  QTest::newRow("rewritten in place, OK") << "rewrite" << true << true << true;
  QTest::newRow("rewritten in place, Cancel") << "rewrite" << false << true << false;
  QTest::newRow("replaced by another file, OK") << "replace" << true << true << true;
  QTest::newRow("replaced by another file, Cancel") << "replace" << false << true << false;
  QTest::newRow("only touched, Cancel") << "touch" << false << true << false;
  QTest::newRow("removed, OK") << "remove" << true << true << true;
  QTest::newRow("save as to a new file") << "save-as" << false << false << true;
}

void TestCarefulSave::changedOnDiskAsks() {
  QFETCH(QString, change);
  QFETCH(bool, answer);
  QFETCH(bool, asked);
  QFETCH(bool, saved);
  Saving s;
  const QString file = s.path("corps.prm");
  const QByteArray other = Fixtures::force({}, "Other").bytes();
  if (change == "rewrite") {
    writeFile(file, other);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(
        f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
  } else if (change == "replace") {
    writeFile(s.path("x"), other);
    QVERIFY(QFile::rename(s.path("x"), file) ||
            (QFile::remove(file) && QFile::rename(s.path("x"), file)));
  } else if (change == "touch") {
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-50),
                          QFileDevice::FileModificationTime));
  } else if (change == "remove") {
    QVERIFY(QFile::remove(file));
  } else if (change == "save-as") {
    s.h.editor.setPathMembers(s.path("new.prm"));
  }
  const QByteArray before = readFile(file);
  s.h.display.answers = {answer};

  QCOMPARE(s.h.editor.SaveForceFile(), saved);
  const QString target = change == "save-as" ? s.path("new.prm") : file;
  QCOMPARE(s.h.display.questions.size(), asked ? 1 : 0);
  if (asked) {
    QCOMPARE(s.h.display.questions[0], Messages::changedOnDisk(file));
    QVERIFY(s.h.display.questions[0].contains(file));
    QCOMPARE(s.h.display.questionIcons[0], MessageIcon::Exclamation);
    QCOMPARE(s.h.display.questionIds[0], Question::ConfirmOverwriteChangedFile);
  }
  QCOMPARE(s.savedNew(change == "save-as" ? "new.prm" : "corps.prm"), saved);
  if (!saved) QCOMPARE(readFile(file), before);
  // After a save the file written is the one compared with: no question.
  if (saved) {
    s.h.display.clearLog();
    QVERIFY(s.h.editor.SaveForceFile());
    QVERIFY(s.h.display.questions.isEmpty());
    QVERIFY(s.savedNew(QFileInfo(target).fileName()));
  }
}

void TestCarefulSave::symbolicLinks_data() {
  QTest::addColumn<QStringList>("links");  // "name>target", made in order
  QTest::addColumn<QString>("opened");     // the path the editor saves to
  QTest::addColumn<QString>("final");      // the file that must receive the data
  QTest::newRow("link to the file") << QStringList{"link.prm>corps.prm"} << "link.prm"
                                    << "corps.prm";
  QTest::newRow("chain of two links") << QStringList{"b.prm>corps.prm", "a.prm>b.prm"} << "a.prm"
                                      << "corps.prm";
  QTest::newRow("relative link into a folder")
      << QStringList{"sub/real.prm>../corps.prm", "link.prm>sub/real.prm"} << "link.prm"
      << "corps.prm";
  QTest::newRow("absolute link") << QStringList{"link.prm>@/corps.prm"} << "link.prm"
                                 << "corps.prm";
  QTest::newRow("dangling link creates its target")
      << QStringList{"link.prm>sub/made.prm"} << "link.prm"
      << "sub/made.prm";
}

void TestCarefulSave::symbolicLinks() {
  QFETCH(QStringList, links);
  QFETCH(QString, opened);
  QFETCH(QString, final);
  Saving s;
  QVERIFY(QDir(s.h.dir.path()).mkdir("sub"));
  QStringList linkNames;
  for (const QString& l : links) {
    QString target = l.section('>', 1);
    target.replace('@', s.h.dir.path());
    QVERIFY(QFile::link(target, s.path(l.section('>', 0, 0))));
    linkNames << l.section('>', 0, 0);
  }
  const bool existed = QFile::exists(s.path(final));
  s.h.editor.setPathMembers(s.path(opened));
  QVERIFY(s.h.editor.SaveForceFile());
  QVERIFY(s.h.display.messages.isEmpty());
  // The links stay links and the final file holds the data.
  for (const QString& name : linkNames)
    QVERIFY2(QFileInfo(s.path(name)).isSymLink(), qPrintable(name));
  QVERIFY(s.savedNew(final));
  QVERIFY(!QFileInfo(s.path(final)).isSymLink());
  // The backup sits beside the final file, named after it.
  const QString finalBackup = s.path(final.section('.', 0, 0) + ".bak");
  QCOMPARE(QFile::exists(finalBackup), existed);
  if (existed) QCOMPARE(readFile(finalBackup), kPrevious);
  for (const QString& name : linkNames)
    QVERIFY(!QFile::exists(s.path(name.section('.', 0, 0) + ".bak")));
}

void TestCarefulSave::refusedBeforeAnythingChanges_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("named");  // the file or folder the message names
  QTest::addColumn<QString>("says");   // a part of the message
  QTest::newRow("link loop") << "loop"
                             << "loop1.prm"
                             << "シンボリックリンクが循環しています";
  QTest::newRow("write-protected") << "protected"
                                   << "corps.prm"
                                   << "書き込みが禁止されています";
  QTest::newRow("no new file in the folder") << "no-create"
                                             << ""
                                             << "新しいファイルを作成できません";
  QTest::newRow("folder at the backup path") << "bak-folder"
                                             << "corps.bak"
                                             << "バックアップの場所";
  QTest::newRow("link at the backup path") << "bak-link"
                                           << "corps.bak"
                                           << "バックアップの場所";
  QTest::newRow("dangling link at the backup path") << "bak-dangling"
                                                    << "corps.bak"
                                                    << "バックアップの場所";
  QTest::newRow("named pipe at the backup path") << "bak-fifo"
                                                 << "corps.bak"
                                                 << "バックアップの場所";
}

void TestCarefulSave::refusedBeforeAnythingChanges() {
  QFETCH(QString, kind);
  QFETCH(QString, named);
  QFETCH(QString, says);
  Saving s;
  writeFile(s.path("other.prm"), "other");
  if (kind == "loop") {
    QVERIFY(QFile::link("loop2.prm", s.path("loop1.prm")));
    QVERIFY(QFile::link("loop1.prm", s.path("loop2.prm")));
    s.h.editor.setPathMembers(s.path("loop1.prm"));
  }
  if (kind == "protected") s.fs.refuse(Op::Writable);
  if (kind == "no-create") s.fs.failAt(Op::Open, 0);
  if (kind == "bak-folder") QVERIFY(QDir(s.h.dir.path()).mkdir("corps.bak"));
  if (kind == "bak-link") QVERIFY(QFile::link("other.prm", s.path("corps.bak")));
  if (kind == "bak-dangling") QVERIFY(QFile::link("nowhere", s.path("corps.bak")));
  if (kind == "bak-fifo")
    QCOMPARE(mkfifo(QFile::encodeName(s.path("corps.bak")).constData(), 0600), 0);
  const QStringList before = s.files();

  QVERIFY(!s.h.editor.SaveForceFile());
  QCOMPARE(readFile(s.path("corps.prm")), kPrevious);
  QCOMPARE(readFile(s.path("other.prm")), QByteArray("other"));
  QCOMPARE(s.files(), before);
  QCOMPARE(s.h.display.messages.size(), 1);
  const QString text = s.h.display.messages[0].text;
  QCOMPARE(text.section(u'\n', 0, 0), QStringLiteral("保存に失敗しました"));
  QVERIFY2(text.contains(named.isEmpty() ? s.h.dir.path() : s.path(named)), qPrintable(text));
  QVERIFY2(text.contains(says), qPrintable(text));
  if (kind == "no-create") QVERIFY2(text.contains("injected open failure"), qPrintable(text));
  QCOMPARE(s.h.display.messages[0].icon, MessageIcon::Stop);
}

void TestCarefulSave::ownerAndModeAreKept() {
  Saving s;
  const QString file = s.path("corps.prm");
  const QByteArray name = QFile::encodeName(file);
  QCOMPARE(::chown(name.constData(), 1234, 5678), 0);
  QCOMPARE(::chmod(name.constData(), 0640), 0);
  QVERIFY(s.h.editor.SaveForceFile());
  const struct stat st = statOf(file);
  QVERIFY(s.savedNew());
  QCOMPARE(int(st.st_uid), 1234);
  QCOMPARE(int(st.st_gid), 5678);
  QCOMPARE(int(st.st_mode & 07777), 0640);
}

void TestCarefulSave::temporaryFileIsPrivateUntilTheRename() {
  ModeWatch fs;
  EditorHarness h(true, fs);
  QVERIFY(h.load(ForceFile(kPrevious)));
  QCOMPARE(::chmod(QFile::encodeName(h.path("corps.prm")).constData(), 0664), 0);
  QVERIFY(h.editor.SaveForceFile());
  QCOMPARE(int(fs.modeBefore), 0600);
  QVERIFY(fs.renamedAfterMode);
  QCOMPARE(int(statOf(h.path("corps.prm")).st_mode & 07777), 0664);
}

void TestCarefulSave::ownerThatCannotBeKeptWritesInPlace_data() {
  QTest::addColumn<bool>("backup");
  QTest::newRow("the copy is the backup") << true;
  QTest::newRow("a temporary copy, removed afterwards") << false;
}

void TestCarefulSave::ownerThatCannotBeKeptWritesInPlace() {
  QFETCH(bool, backup);
  Saving s(backup);
  const QString file = s.path("corps.prm");
  const ino_t inode = statOf(file).st_ino;
  s.fs.refuse(Op::SetOwner);
  QVERIFY(s.h.editor.SaveForceFile());
  QVERIFY(s.h.display.messages.isEmpty());
  // The same file, written over, so its owner stays.
  QCOMPARE(statOf(file).st_ino, inode);
  QVERIFY(s.savedNew());
  QCOMPARE(readFile(file).size(), 67190);
  QCOMPARE(s.files(),
           backup ? QStringList({"corps.bak", "corps.prm"}) : QStringList({"corps.prm"}));
  if (backup) {
    QCOMPARE(readFile(s.path("corps.bak")), kPrevious);
    QVERIFY(statOf(s.path("corps.bak")).st_ino != inode);  // a copy, not a second name
  }
  // The copy was flushed before the file itself was opened for writing.
  const int copyFlush = s.fs.log.indexOf(QRegularExpression(
      backup ? "^flush .*corps\\.bak\\.new-.*" : "^flush .*corps\\.prm\\.tmp-.*"));
  const int inPlaceOpen = s.fs.log.indexOf("open (write) " + file);
  QVERIFY(copyFlush >= 0);
  QVERIFY(inPlaceOpen > copyFlush);
}

void TestCarefulSave::backupIsASecondNameAndTheFolderIsFlushed() {
  Saving s;
  const QString file = s.path("corps.prm");
  const ino_t previousInode = statOf(file).st_ino;
  QVERIFY(s.h.editor.SaveForceFile());
  // No copy: the backup is the previous file itself.
  QCOMPARE(statOf(s.path("corps.bak")).st_ino, previousInode);
  QCOMPARE(readFile(s.path("corps.bak")), kPrevious);
  QCOMPARE(s.fs.count(Op::Read), 0);
  QVERIFY(s.savedNew());
  // The folder is flushed after the rename that put the new file in place.
  const int rename = s.fs.log.indexOf(
      QRegularExpression("^rename .*\\.tmp-.* -> " + QRegularExpression::escape(file) + "$"));
  const int folderFlush = s.fs.log.indexOf("flushFolder " + s.h.dir.path());
  QVERIFY(rename >= 0);
  QVERIFY(folderFlush > rename);
}

void TestCarefulSave::shortFileDoesNotReplaceAGoodBackup() {
  Saving s;
  writeFile(s.path("corps.bak"), kPrevious);
  writeFile(s.path("corps.prm"), QByteArray(100, 'x'));  // truncated by another program
  s.h.display.answers = {true};                          // it changed on disk: save anyway
  QVERIFY(s.h.editor.SaveForceFile());
  QCOMPARE(readFile(s.path("corps.bak")), kPrevious);
  QVERIFY(s.savedNew());
}

void TestCarefulSave::previousFileIsCopiedInPieces() {
  ReadWatch fs;
  EditorHarness h(true, fs);
  QVERIFY(h.load(ForceFile(kPrevious)));
  // A far larger file than a corps file, given as one.
  writeFile(h.path("corps.prm"), kPrevious + QByteArray(3 << 20, 'z'));
  h.display.answers = {true};
  fs.largest = 0;
  fs.refuse(Op::Link);  // the copy, as on a drive without links
  QVERIFY(h.editor.SaveForceFile());
  QCOMPARE(readFile(h.path("corps.bak")).size(), 67190 + (3 << 20));
  QVERIFY(fs.largest <= 64 * 1024);
  QVERIFY(fs.count(Op::Read) > 48);
}

void TestCarefulSave::allocationFailureIsARefusal() {
  QTemporaryDir dir;
  const QString file = dir.filePath("f");
  writeFile(file, "abc");
  QByteArray out;
  QString reason;
  QCOMPARE(readFileHead(FileSystem::platform(), file, std::numeric_limits<qsizetype>::max() - 64,
                        out, reason, true),
           ReadResult::ReadError);
  QCOMPARE(reason, QStringLiteral("メモリが足りません"));
}

void TestCarefulSave::leftoversAreRemoved() {
  Saving s;
  const QStringList ours = {"corps.prm.tmp-0123abcd", "corps.bak.new-89abcdef",
                            "corps.bak.old-00000000"};
  const QStringList others = {"corps.prm.tmp-mine", "other.prm.tmp-0123abcd",
                              "corps.bak.old-123456789", "corps.bak.older-01234567"};
  for (const QString& name : ours + others) writeFile(s.path(name), "left");
  writeFile(s.path("corps.bak"), "older backup");
  QVERIFY(s.h.editor.SaveForceFile());
  QStringList expected = others + QStringList{"corps.bak", "corps.prm"};
  expected.sort();
  QCOMPARE(s.files(), expected);
}

void TestCarefulSave::setAsideBackupIsPutBack() {
  Saving s(false);
  writeFile(s.path("corps.bak.old-11111111"), "older");
  QThread::msleep(20);
  writeFile(s.path("corps.bak.old-22222222"), "newest");
  QVERIFY(s.h.editor.SaveForceFile());
  QCOMPARE(readFile(s.path("corps.bak")), QByteArray("newest"));
  QCOMPARE(s.files(), QStringList({"corps.bak", "corps.prm"}));
}

void TestCarefulSave::undecodableNamesAreRefused_data() {
  QTest::addColumn<QString>("command");
  QTest::newRow("open") << "open";
  QTest::newRow("save as") << "save-as";
  QTest::newRow("import") << "import";
}

void TestCarefulSave::undecodableNamesAreRefused() {
  QFETCH(QString, command);
  Saving s;
  // A file whose name holds U+FFFD itself, where a name that did not decode
  // would lead.
  const QString decoded = s.path(QStringLiteral("\uFFFD\uFFFD.prm"));
  const QByteArray other = Fixtures::force({{1, Fixtures::templateRecord("x")}}, "Other").bytes();
  writeFile(decoded, other);
  const auto choose = [&] { return std::optional<QString>(decoded); };
  // The corps name in the box is an edit: Open first asks whether to keep it.
  s.h.display.unsavedAnswers = {UnsavedChoice::Discard};
  bool done = false;
  if (command == "open") done = s.h.editor.openFile(choose);
  if (command == "save-as") done = s.h.editor.saveFileAs(choose);
  if (command == "import") done = s.h.editor.importFile(choose);
  QVERIFY(!done);
  QCOMPARE(s.h.display.messages.size(), 1);
  QCOMPARE(s.h.display.messages[0].text, Messages::unreadableFileName(decoded));
  QVERIFY(s.h.display.messages[0].text.contains(QStringLiteral("文字コードを読み取れない")));
  QCOMPARE(readFile(decoded), other);
  QCOMPARE(s.h.editor.forcePath(), s.path("corps.prm"));
  QCOMPARE(s.h.editor.forceNameText(), QByteArray("Old"));
  QVERIFY(s.h.editor.importList().isEmpty());
}

QTEST_GUILESS_MAIN(TestCarefulSave)
#include "test_carefulsave.moc"
