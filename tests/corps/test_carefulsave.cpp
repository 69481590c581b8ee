// Saving over files as users have them: changed by another program, reached
// through links and linked folders, special files, write-protected, owned by
// someone else, with extended attributes or further names, in folders that
// take no new file, with odd things at the backup path, long names,
// leftovers of killed saves, and names that did not decode.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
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

// Its length is 67190 bytes, the number the in-place and piecewise copy tests expect. Tests
// compare backups and untouched targets with these exact bytes, while the force name "Old" tells
// it apart from the "New" that a save writes.
const QByteArray kPrevious =
    Fixtures::force({{0, Fixtures::unitRecord("old", {{1}}, 4)}}, "Old").bytes();

// The editor over a FaultyFileSystem with corps.prm loaded and a new name typed.
struct Saving {
  FaultyFileSystem fs;
  EditorHarness h{true, fs};
  explicit Saving(bool backup = true, bool coarseClock = false) {
    fs.coarseClock = coarseClock;
    h.settings.WriteProfileInt(Settings::kIsBackup, backup ? 1 : 0);
    if (!h.load(ForceFile(kPrevious))) qFatal("load");
    h.typeForceName("New");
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
  // The struct starts zeroed because the result of the call is not checked. lstat() describes a
  // link itself rather than what it points to, so a file that was replaced by a link shows here.
  struct stat st {};
  ::lstat(QFile::encodeName(path).constData(), &st);
  return st;
}

// Makes in `folder` what each entry says, in order: "name/" a folder,
// "name>target" a symbolic link ("@" in the target stands for the folder),
// "name=text" a file holding the text.
bool makeEntries(const QString& folder, const QStringList& entries) {
  // The order of the checks settles what an entry means: a trailing slash first, then '>', then
  // '='. So "real/User/link.prm>../Data/a.prm" is a link although it contains slashes. Parents are
  // not created for links, so an entry for a folder has to come before the entries inside it.
  const QDir dir(folder);
  for (const QString& entry : entries) {
    bool ok = true;
    if (entry.endsWith('/')) {
      ok = dir.mkpath(entry);
    } else if (entry.contains('>')) {
      // Everything after the first '>' is the target. A relative one is stored as written, so the
      // system reads it from the folder the link is in and not from the current folder. "@" is
      // there for targets that must be absolute, since the temporary folder's path is not known
      // when the rows are written.
      QString target = entry.section('>', 1);
      target.replace('@', folder);
      ok = QFile::link(target, dir.filePath(entry.section('>', 0, 0)));
    } else {
      writeFile(dir.filePath(entry.section('=', 0, 0)), entry.section('=', 1).toUtf8());
    }
    if (!ok) return false;
  }
  return true;
}

// The folder's files made by makeEntries() with their text, read again.
QMap<QString, QByteArray> filesMade(const QString& folder, const QStringList& entries) {
  // Keyed by the name relative to the folder. Tests call this once before the save and once after
  // it with the same entries, and compare the two maps to show that no bystander was written.
  // Links are left out even if their target has a '=', because reading one would give the content
  // of another file.
  QMap<QString, QByteArray> files;
  for (const QString& entry : entries) {
    if (entry.contains('=') && !entry.contains('>'))
      files[entry.section('=', 0, 0)] = readFile(folder + '/' + entry.section('=', 0, 0));
  }
  return files;
}

// Makes a special file at `path` of the kind named; false (with `why`) where
// the system does not let this process.
bool makeSpecial(const QString& path, const QString& kind, QString& why) {
  const QByteArray name = QFile::encodeName(path);
  if (kind == "pipe") return mkfifo(name.constData(), 0600) == 0;
  if (kind == "device") {
    // Making a device node takes a privilege that an ordinary user lacks, so a failure here is
    // reported through `why` and the caller skips the row rather than failing it.
    if (mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0) return true;
    why = QStringLiteral("no device node can be made here: ") +
          QString::fromLocal8Bit(strerror(errno));
    return false;
  }
  // Any kind other than "pipe" and "device" ends up here and gets a socket, whose file comes into
  // being with bind().
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The address holds the path in a small fixed array that needs room for the terminating null
  // too, hence >=: a name of exactly the array's size is already too long. The unchecked copy
  // below relies on this test.
  if (fd < 0 || name.size() >= qsizetype(sizeof address.sun_path)) return false;
  qstrcpy(address.sun_path, name.constData());
  // The socket file stays when the socket is closed.
  const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return bound;
}

// Runs a tool of the attr or acl package; false where it is missing or the
// file system refuses what it asks.
bool runTool(const QString& tool, const QStringList& arguments, QByteArray* output = nullptr) {
  if (QStandardPaths::findExecutable(tool).isEmpty()) return false;
  QProcess p;
  p.start(tool, arguments);
  // The exit code means something only after a normal exit, so a crash is ruled out first. A tool
  // that does not finish within the default wait counts as a failure as well.
  if (!p.waitForFinished() || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    return false;
  // Written on success alone: after a failure the caller's array still holds what it held before.
  if (output) *output = p.readAllStandardOutput();
  return true;
}

// The extended attributes and the access control list of a file, as the
// tools print them.
QByteArray extendedAttributesOf(const QString& path) {
  // Both start empty and a tool that fails adds nothing, so two results can be equal merely
  // because neither tool worked. A test has to check that the first result contains what it set
  // before it compares. The pattern "-" asks for attributes of every namespace, not just "user.".
  QByteArray attributes, acl;
  runTool("getfattr", {"--absolute-names", "-d", "-m", "-", path}, &attributes);
  runTool("getfacl", {"--absolute-names", path}, &acl);
  return attributes + acl;
}

// Gives the folders of the path as text, ".." cleaned away without asking
// the system: where the folder reached was a link, this is another folder.
class TextualFolders : public FileSystem {
 public:
  // cleanPath() drops a folder together with the ".." after it: "home/User/../Data" becomes
  // "home/Data", although with home/User linked to real/User the system would arrive at real/Data.
  // It succeeds for a folder that does not exist too, so the reason stays unset.
  bool realFolder(const QString& folder, QString& real, QString&) override {
    real = QDir::cleanPath(QDir(folder).absolutePath());
    return true;
  }
};

// Gives a file no owner but the process's own, as the system does for a
// user who is not root; the group can still be given.
class OwnOwnerOnly : public FaultyFileSystem {
 public:
  bool setOwner(QFile& file, uint owner, uint group, QString& reason) override {
    if (owner == ::geteuid()) return FaultyFileSystem::setOwner(file, owner, group, reason);
    reason = QStringLiteral("not permitted");
    return false;
  }
};

// Writes half of what the corps file is to receive, then fails, the first
// `spoiled` times; no new file can be made in the folder.
class PartialWrites : public FaultyFileSystem {
 public:
  bool write(QFile& file, const char* data, qint64 size, QString& reason) override {
    // The name is matched by its end, so temporary files and backups, whose names carry another
    // ending, are written normally. Just the writes to the corps file itself use up `spoiled`.
    if (spoiled == 0 || !file.fileName().endsWith("corps.prm"))
      return FaultyFileSystem::write(file, data, size, reason);
    --spoiled;
    // Goes past the fault layer to the real write, so that half of the bytes truly reach the disk:
    // of a block of 67190 bytes, 33595. The reason is set afterwards, so that nothing the real
    // write leaves there survives.
    FileSystem::write(file, data, size / 2, reason);
    reason = QStringLiteral("disk full halfway");
    return false;
  }
  // Counts failing calls of write(). With 1 the save's own write fails and putting the old bytes
  // back works; with 2 the restoring write fails as well.
  int spoiled = 0;
};

// Records the mode the temporary file has when it is given the target's,
// and whether that happens before the rename.
class ModeWatch : public FileSystem {
 public:
  bool setMode(QFile& file, uint mode, QString& reason) override {
    // Read before the real call changes it, so this is the mode the file had while it was being
    // filled. The mask keeps the permission bits along with set-user, set-group and sticky, and
    // drops the file type.
    if (file.fileName().contains(".tmp-")) modeBefore = statOf(file.fileName()).st_mode & 07777;
    return FileSystem::setMode(file, mode, reason);
  }
  bool rename(const QString& from, const QString& to, QString& reason) override {
    // Judged at the moment of the rename: modeBefore is still 0 if no mode has been set by then,
    // so setting it after the rename leaves this false.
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
    // Takes the size asked for, not the size received, and does so before the call, so a read that
    // fails or comes up short counts with its full buffer.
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
  void goneFolderIsNoQuestion_data();
  void goneFolderIsNoQuestion();
  void refusedBeforeAnythingChanges_data();
  void refusedBeforeAnythingChanges();
  void linkResolvedAsTextIsCaught();
  void ownerAndModeAreKept();
  void extendedAttributesAreKept();
  void copiedBackupKeepsWhatTheFileHad_data();
  void copiedBackupKeepsWhatTheFileHad();
  void temporaryFileIsPrivateUntilTheRename();
  void whatANewFileCannotKeepIsWrittenInPlace_data();
  void whatANewFileCannotKeepIsWrittenInPlace();
  void everyNameOfTheFileSeesTheSave_data();
  void everyNameOfTheFileSeesTheSave();
  void folderThatTakesNoNewFile_data();
  void folderThatTakesNoNewFile();
  void longNamesSave_data();
  void longNamesSave();
  void relativeNameFromAFolderTooDeepToName();
  void backupNameTooLongIsSaid_data();
  void backupNameTooLongIsSaid();
  void linkAtTheBackupPathIsReplaced_data();
  void linkAtTheBackupPathIsReplaced();
  void backupIsASecondNameAndTheFolderIsFlushed();
  void shortFileDoesNotReplaceAGoodBackup();
  void previousFileIsCopiedInPieces();
  void allocationFailureIsARefusal();
  void aReadReusesTheCallersBuffer_data();
  void aReadReusesTheCallersBuffer();
  void leftoversAreRemoved();
  void setAsideBackupIsPutBack();
  void undecodableNamesAreRefused_data();
  void undecodableNamesAreRefused();
};

void TestCarefulSave::changedOnDiskAsks_data() {
  QTest::addColumn<QString>("change");
  QTest::addColumn<bool>("coarseClock");  // times that do not move within the test
  // The answer is queued even in rows that expect no question, and there it is mostly false:
  // "coarse clock, unchanged" answers Cancel and still expects a save, which shows that the save
  // did not hinge on a question.
  QTest::addColumn<bool>("answer");
  QTest::addColumn<bool>("asked");
  QTest::addColumn<bool>("saved");
  QTest::newRow("unchanged") << "none" << false << true << false << true;
  QTest::newRow("rewritten in place, OK") << "rewrite" << false << true << true << true;
  QTest::newRow("rewritten in place, Cancel") << "rewrite" << false << false << true << false;
  QTest::newRow("same size, time put back, Cancel")
      << "same-size" << false << false << true << false;
  QTest::newRow("same size, time put back, OK") << "same-size" << false << true << true << true;
  // Neither the size nor the time gives this change away, so only comparing the content can find
  // it. The row "same bytes written again" is the counterpart: with nothing different in content
  // or time, the user must not be bothered.
  QTest::newRow("same size within the clock step, Cancel")
      << "same-size" << true << false << true << false;
  QTest::newRow("coarse clock, unchanged") << "none" << true << false << false << true;
  QTest::newRow("coarse clock, same bytes written again")
      << "same-bytes" << true << false << false << true;
  QTest::newRow("replaced by another file, OK") << "replace" << false << true << true << true;
  QTest::newRow("replaced by another file, Cancel") << "replace" << false << false << true << false;
  // The bytes are the same, but the modification time moved. That alone is enough for a question.
  QTest::newRow("only touched, Cancel") << "touch" << false << false << true << false;
  QTest::newRow("removed, OK") << "remove" << false << true << true << true;
  QTest::newRow("save as to a new file") << "save-as" << false << false << false << true;
}

void TestCarefulSave::changedOnDiskAsks() {
  QFETCH(QString, change);
  QFETCH(bool, coarseClock);
  QFETCH(bool, answer);
  QFETCH(bool, asked);
  QFETCH(bool, saved);
  Saving s(true, coarseClock);
  const QString file = s.path("corps.prm");
  const QByteArray other = Fixtures::force({}, "Other").bytes();
  QCOMPARE(other.size(), kPrevious.size());
  if (change == "same-size") QVERIFY(Fixtures::rewriteKeepingTime(file, other));
  if (change == "same-bytes") QVERIFY(Fixtures::rewriteKeepingTime(file, kPrevious));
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
    QCOMPARE(s.h.display.questions[0],
             questionText(Question::ConfirmOverwriteChangedFile, Messages::shownPath(file)));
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

// home/User is a link to real/User: ".." in a link of real/User leads into
// real, where the text of the path would lead into home.
const QStringList kLinkedFolder = {"real/User/",
                                   "real/Data/",
                                   "home/Data/",
                                   "home/Data/a.prm=unrelated a",
                                   "home/Data/b.prm=unrelated b",
                                   "home/User>../real/User"};

// Rows with home/Data plant decoys: files that have the same name as the right target but lie
// where the text of the path would lead. They must come through unchanged.
void TestCarefulSave::symbolicLinks_data() {
  QTest::addColumn<QStringList>("entries");  // as makeEntries() takes them
  QTest::addColumn<QString>("opened");       // the path the editor saves to
  QTest::addColumn<QString>("final");        // the file that must receive the data
  QTest::newRow("link to the file") << QStringList{"link.prm>corps.prm"} << "link.prm"
                                    << "corps.prm";
  QTest::newRow("chain of two links") << QStringList{"b.prm>corps.prm", "a.prm>b.prm"} << "a.prm"
                                      << "corps.prm";
  QTest::newRow("relative link into a folder")
      << QStringList{"sub/", "sub/real.prm>../corps.prm", "link.prm>sub/real.prm"} << "link.prm"
      << "corps.prm";
  QTest::newRow("absolute link") << QStringList{"link.prm>@/corps.prm"} << "link.prm"
                                 << "corps.prm";
  QTest::newRow("dangling link creates its target")
      << QStringList{"sub/", "link.prm>sub/made.prm"} << "link.prm"
      << "sub/made.prm";
  // Traced: home/User is really real/User, so "../Data/a.prm" is real/Data/a.prm. That links to
  // b.prm beside it, and "../../corps.prm" from real/Data is the corps.prm at the top. Taken as
  // text, the first step would have ended at the decoy home/Data/a.prm.
  QTest::newRow("through a linked folder with ..")
      << kLinkedFolder + QStringList{"real/User/link.prm>../Data/a.prm", "real/Data/a.prm>b.prm",
                                     "real/Data/b.prm>../../corps.prm"}
      << "home/User/link.prm"
      << "corps.prm";
  QTest::newRow("through a linked folder, absolute folder link")
      << QStringList{"real/User/",
                     "real/Data/",
                     "home/Data/",
                     "home/Data/c.prm=unrelated c",
                     "home/User>@/real/User",
                     "real/User/link.prm>../Data/c.prm",
                     "real/Data/c.prm>../../corps.prm"}
      << "home/User/link.prm"
      << "corps.prm";
  // The real target real/Data/b.prm does not exist and has to be created, while a file of that
  // name does exist in home/Data. Going by the text would overwrite an unrelated file.
  QTest::newRow("dangling, through a linked folder")
      << kLinkedFolder + QStringList{"real/User/link.prm>../Data/b.prm"} << "home/User/link.prm"
      << "real/Data/b.prm";
}

void TestCarefulSave::symbolicLinks() {
  QFETCH(QStringList, entries);
  QFETCH(QString, opened);
  QFETCH(QString, final);
  Saving s;
  QVERIFY(makeEntries(s.h.dir.path(), entries));
  QStringList linkNames;
  for (const QString& entry : entries)
    if (entry.contains('>')) linkNames << entry.section('>', 0, 0);
  const QMap<QString, QByteArray> others = filesMade(s.h.dir.path(), entries);
  // False in the dangling rows, where the save creates the target. It has to be noted before the
  // save, since the file exists afterwards in either case, and it decides whether a backup is
  // expected.
  const bool existed = QFile::exists(s.path(final));
  s.h.editor.setPathMembers(s.path(opened));
  QVERIFY(s.h.editor.SaveForceFile());
  QVERIFY(s.h.display.messages.isEmpty());
  // No other file is written, and no leftover lies where the links seemed to lead.
  QCOMPARE(filesMade(s.h.dir.path(), entries), others);
  // Counts the files so that a stray temporary file or backup is caught too: two are expected with
  // kLinkedFolder, one in the row with the absolute folder link, and none where home/Data does not
  // exist, as listing a missing folder gives an empty list.
  QCOMPARE(QDir(s.path("home/Data")).entryList(QDir::Files).size(),
           others.keys().filter("home/Data/").size());
  // The links stay links and the final file holds the data.
  for (const QString& name : linkNames)
    QVERIFY2(QFileInfo(s.path(name)).isSymLink(), qPrintable(name));
  QVERIFY(s.savedNew(final));
  QVERIFY(!QFileInfo(s.path(final)).isSymLink());
  // The backup sits beside the final file, named after it.
  const QString finalBackup = s.path(final.section('.', 0, 0) + ".bak");
  QCOMPARE(QFile::exists(finalBackup), existed);
  if (existed) QCOMPARE(readFile(finalBackup), kPrevious);
  // A backup named after a link, such as link.bak beside link.prm, would mean that the path was
  // not followed to its end before the backup's name was formed.
  for (const QString& name : linkNames)
    QVERIFY(!QFile::exists(s.path(name.section('.', 0, 0) + ".bak")));
}

void TestCarefulSave::goneFolderIsNoQuestion_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("folder renamed") << "rename";
  QTest::newRow("folder removed") << "remove";
  QTest::newRow("a file where the folder was") << "file";
}

void TestCarefulSave::goneFolderIsNoQuestion() {
  // The folder goes with the file: nothing another program changed to ask
  // about, only the save's own message.
  QFETCH(QString, how);
  FaultyFileSystem fs;
  EditorHarness h(true, fs);
  QVERIFY(QDir(h.dir.path()).mkdir("User"));
  QVERIFY(h.load(ForceFile(kPrevious), "User/corps.prm"));
  h.typeForceName("New");
  QDir dir(h.dir.path());
  if (how == "rename") QVERIFY(dir.rename("User", "Renamed"));
  if (how == "remove") QVERIFY(QDir(h.path("User")).removeRecursively());
  if (how == "file") {
    QVERIFY(QDir(h.path("User")).removeRecursively());
    writeFile(h.path("User"), "a file");
  }
  const QStringList before = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

  QVERIFY(!h.editor.saveFile());  // after the overwrite question, answered OK
  QCOMPARE(h.display.questionIds, QList<Question>{Question::ConfirmOverwrite});
  QCOMPARE(h.display.messages.size(), 1);
  QCOMPARE(h.display.messages[0].text,
           Messages::cannotCreateInFolder(h.path("User"), QStringLiteral("フォルダがありません")));
  QCOMPARE(h.display.messages[0].icon, MessageIcon::Stop);
  QCOMPARE(dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
  if (how == "rename") QCOMPARE(readFile(h.path("Renamed/corps.prm")), kPrevious);
  if (how == "file") QCOMPARE(readFile(h.path("User")), QByteArray("a file"));
  QCOMPARE(fs.count(Op::Create), 0);
  QVERIFY(h.editor.differsFromFile());  // the edit stays, for Save As
}

void TestCarefulSave::refusedBeforeAnythingChanges_data() {
  QTest::addColumn<QString>("kind");
  // An empty name stands for the folder itself. Where `says` has a %1, the test puts the full path
  // of this entry in its place.
  QTest::addColumn<QString>("named");  // the file or folder the message names
  QTest::addColumn<QString>("says");   // a part of the message
  QTest::newRow("link loop") << "loop"
                             << "loop1.prm"
                             << "シンボリックリンクが循環しています";
  QTest::newRow("write-protected") << "protected"
                                   << "corps.prm"
                                   << "書き込みが禁止されています";
  // Refused because the backup is switched on in this test and would need a new file. With the
  // backup off, the same folder is written in place, as folderThatTakesNoNewFile() shows.
  QTest::newRow("no new file in the folder, backup asked for") << "no-create"
                                                               << ""
                                                               << "新しいファイルを作成できません";
  QTest::newRow("folder at the backup path") << "bak-folder"
                                             << "corps.bak"
                                             << "バックアップの場所「%1」にフォルダ";
  QTest::newRow("named pipe at the backup path") << "bak-fifo"
                                                 << "corps.bak"
                                                 << "バックアップの場所「%1」に名前付きパイプ";
  QTest::newRow("named pipe at the target")
      << "pipe"
      << "x.prm"
      << "「%1」は名前付きパイプで、通常のファイルではありません";
  QTest::newRow("device at the target") << "device"
                                        << "x.prm"
                                        << "「%1」はデバイスで、通常のファイルではありません";
  QTest::newRow("socket at the target") << "socket"
                                        << "x.prm"
                                        << "「%1」はソケットで、通常のファイルではありません";
  // The editor is given link.prm, but the message has to name x.prm, the pipe that the link leads
  // to. For the dangling link below it is the other way round: the link is named, since its target
  // cannot be reached.
  QTest::newRow("link to a named pipe") << "link-pipe"
                                        << "x.prm"
                                        << "「%1」は名前付きパイプ";
  QTest::newRow("folder at the target") << "folder"
                                        << "x.prm"
                                        << "「%1」はフォルダで";
  QTest::newRow("dangling link into a missing folder") << "dangling-nowhere"
                                                       << "link.prm"
                                                       << "リンク「%1」をたどれません";
  QTest::newRow("cannot read it to compare") << "unreadable"
                                             << "corps.prm"
                                             << "変更されていないか、読み込んで確かめられません";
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
  if (kind == "no-create") s.fs.refuse(Op::Create);
  // Fails the first read of the save, the one that checks whether the file changed since it was
  // loaded. If that cannot be told, the save must stop instead of assuming that nothing changed.
  if (kind == "unreadable") s.fs.failAt(Op::Read, 0);
  if (kind == "bak-folder") QVERIFY(QDir(s.h.dir.path()).mkdir("corps.bak"));
  if (kind == "bak-fifo")
    QCOMPARE(mkfifo(QFile::encodeName(s.path("corps.bak")).constData(), 0600), 0);
  if (kind == "pipe" || kind == "device" || kind == "socket") {
    QString why;
    if (!makeSpecial(s.path("x.prm"), kind, why)) QSKIP(qPrintable(why));
  }
  if (kind == "folder") QVERIFY(QDir(s.h.dir.path()).mkdir("x.prm"));
  if (kind == "link-pipe") {
    QCOMPARE(mkfifo(QFile::encodeName(s.path("x.prm")).constData(), 0600), 0);
    QVERIFY(QFile::link("x.prm", s.path("link.prm")));
  }
  if (kind == "dangling-nowhere") QVERIFY(QFile::link("missing/x.prm", s.path("link.prm")));
  // contains("pipe") covers "pipe" and "link-pipe". "bak-fifo" has no "pipe" in it, so that row
  // keeps saving to corps.prm, as do the other rows about the backup path and the injected faults.
  if (kind.contains("pipe") || kind == "device" || kind == "socket" || kind == "folder" ||
      kind.startsWith("dangling"))
    s.h.editor.setPathMembers(
        s.path(kind == "link-pipe" || kind.startsWith("dangling") ? "link.prm" : "x.prm"));
  const QString namedPath = named.isEmpty() ? s.h.dir.path() : s.path(named);
  // Asked of the plain platform file system, so the faults injected into the editor's one cannot
  // influence the check. It is taken after the setup, as is the list of files, so both describe
  // the folder just as the save finds it.
  const FileSystem::Kind standing = FileSystem::platform().entryKind(namedPath);
  const QStringList before = s.files();

  QVERIFY(!s.h.editor.SaveForceFile());
  QCOMPARE(readFile(s.path("corps.prm")), kPrevious);
  QCOMPARE(readFile(s.path("other.prm")), QByteArray("other"));
  QCOMPARE(s.files(), before);
  QCOMPARE(FileSystem::platform().entryKind(namedPath), standing);
  QCOMPARE(s.h.display.messages.size(), 1);
  const QString text = s.h.display.messages[0].text;
  QCOMPARE(text.section(u'\n', 0, 0), QStringLiteral("保存に失敗しました"));
  QVERIFY2(text.contains(namedPath), qPrintable(text));
  // arg() is called only where there is a %1 to fill, because Qt prints a warning when the
  // placeholder is missing.
  QVERIFY2(text.contains(says.contains("%1") ? says.arg(namedPath) : says), qPrintable(text));
  // The reason given by the file system has to reach the user along with the editor's own words.
  if (kind == "no-create") QVERIFY2(text.contains("refused create"), qPrintable(text));
  QCOMPARE(s.h.display.messages[0].icon, MessageIcon::Stop);
}

void TestCarefulSave::linkResolvedAsTextIsCaught() {
  // Were ".." taken from the text of the path, the save would go to
  // home/Data/a.prm, another corps file: it must say so and write nothing.
  TextualFolders fs;
  EditorHarness h(true, fs);
  QVERIFY(h.load(ForceFile(kPrevious)));
  const QStringList entries =
      kLinkedFolder + QStringList{"real/User/link.prm>../Data/a.prm", "real/Data/a.prm>b.prm",
                                  "real/Data/b.prm>../../corps.prm"};
  QVERIFY(makeEntries(h.dir.path(), entries));
  const QMap<QString, QByteArray> others = filesMade(h.dir.path(), entries);
  h.editor.setPathMembers(h.path("home/User/link.prm"));
  QVERIFY(!h.editor.SaveForceFile());
  QCOMPARE(filesMade(h.dir.path(), entries), others);
  QCOMPARE(readFile(h.path("corps.prm")), kPrevious);
  // The two decoys, a.prm and b.prm, and nothing else: the refusal has to come before a temporary
  // file is made in the wrong folder.
  QCOMPARE(QDir(h.path("home/Data")).entryList(QDir::Files).size(), 2);
  QCOMPARE(h.display.messages.size(), 1);
  QVERIFY2(h.display.messages[0].text.contains(QStringLiteral("一致しません")),
           qPrintable(h.display.messages[0].text));
}

void TestCarefulSave::ownerAndModeAreKept() {
  Saving s;
  const QString file = s.path("corps.prm");
  const QByteArray name = QFile::encodeName(file);
  // Ids unlike those of the process, since a new file would get the latter by itself and hide a
  // missing step. Giving a file away needs privilege, and without it the test fails here, before
  // the save.
  QCOMPARE(::chown(name.constData(), 1234, 5678), 0);
  QCOMPARE(::chmod(name.constData(), 0640), 0);
  QVERIFY(s.h.editor.SaveForceFile());
  const struct stat st = statOf(file);
  QVERIFY(s.savedNew());
  QCOMPARE(int(st.st_uid), 1234);
  QCOMPARE(int(st.st_gid), 5678);
  QCOMPARE(int(st.st_mode & 07777), 0640);
}

void TestCarefulSave::extendedAttributesAreKept() {
  Saving s;
  const QString file = s.path("corps.prm");
  if (!runTool("setfattr", {"-n", "user.trevok", "-v", "kept", file}))
    QSKIP("setfattr is missing or this file system keeps no user attributes");
  // An entry for a further user brings a mask into the list, and the group bits of the file's mode
  // then show that mask instead of the owning group's rights. This is why the mode is compared at
  // the end in addition to the printed list.
  if (!runTool("setfacl", {"-m", "u:1234:r,g::r", file}))
    QSKIP("setfacl is missing or this file system keeps no access control lists");
  const QByteArray before = extendedAttributesOf(file);
  // Makes sure that both tools really printed something: two empty results would compare equal
  // below and prove nothing.
  QVERIFY2(before.contains("user.trevok=\"kept\"") && before.contains("user:1234:r--"),
           before.constData());
  const struct stat previous = statOf(file);

  QVERIFY(s.h.editor.SaveForceFile());
  QVERIFY(s.savedNew());
  QVERIFY(statOf(file).st_ino != previous.st_ino);  // a new file, given them
  QCOMPARE(extendedAttributesOf(file), before);
  // The owning group does not gain the mask's rights.
  QCOMPARE(int(statOf(file).st_mode & 07777), int(previous.st_mode & 07777));
}

void TestCarefulSave::copiedBackupKeepsWhatTheFileHad_data() {
  QTest::addColumn<QString>("why");  // why the backup is a copy
  QTest::newRow("further names: written in place") << "hard-link";
  QTest::newRow("an owner a new file cannot get: written in place") << "owner";
  QTest::newRow("a folder that takes no links") << "no-links";
}

void TestCarefulSave::copiedBackupKeepsWhatTheFileHad() {
  QFETCH(QString, why);
  OwnOwnerOnly fs;
  EditorHarness h(true, fs);
  QVERIFY(h.load(ForceFile(kPrevious)));
  h.typeForceName("New");
  const QString file = h.path("corps.prm");
  const QByteArray name = QFile::encodeName(file);
  if (!runTool("setfattr", {"-n", "user.trevok", "-v", "kept", file}))
    QSKIP("setfattr is missing or this file system keeps no user attributes");
  if (!runTool("setfacl", {"-m", "u:1234:r,g::r", file}))
    QSKIP("setfacl is missing or this file system keeps no access control lists");
  QCOMPARE(::chmod(name.constData(), 0640), 0);
  // Root gives the file away; the editor's file system gives only the group.
  const uint owner = why == "owner" ? 1234 : ::geteuid();
  QCOMPARE(::chown(name.constData(), owner, 5678), 0);
  if (why == "hard-link")
    QCOMPARE(::link(name.constData(), QFile::encodeName(h.path("twin.prm")).constData()), 0);
  if (why == "no-links") fs.refuse(Op::Link);
  // The attributes with the access control list, without the owner getfacl names.
  const auto attributesOf = [](const QString& path) {
    QByteArray attributes;
    runTool("getfattr", {"-d", "-m", "-", path}, &attributes);
    return attributes.mid(attributes.indexOf('\n'));
  };
  const QByteArray attributes = attributesOf(file);
  QVERIFY2(attributes.contains("user.trevok=\"kept\"") && attributes.contains("posix_acl_access"),
           attributes.constData());
  const struct stat previous = statOf(file);

  QVERIFY(h.editor.SaveForceFile());
  QVERIFY(h.display.messages.isEmpty());
  const QString backup = h.path("corps.bak");
  QCOMPARE(readFile(backup), kPrevious);
  const struct stat kept = statOf(backup);
  QVERIFY(kept.st_ino != previous.st_ino);  // a copy
  QCOMPARE(attributesOf(backup), attributes);
  QCOMPARE(int(kept.st_gid), 5678);
  QCOMPARE(int(kept.st_uid), int(why == "owner" ? ::geteuid() : owner));
  QCOMPARE(int(kept.st_mode & 07777), int(previous.st_mode & 07777));
}

void TestCarefulSave::temporaryFileIsPrivateUntilTheRename() {
  ModeWatch fs;
  EditorHarness h(true, fs);
  QVERIFY(h.load(ForceFile(kPrevious)));
  QCOMPARE(::chmod(QFile::encodeName(h.path("corps.prm")).constData(), 0664), 0);
  QVERIFY(h.editor.SaveForceFile());
  // While it is being filled the temporary file is open to its owner alone, although the target
  // allows 0664. Otherwise other users could read a half-written file, or one whose final rights
  // are narrower than its first ones.
  QCOMPARE(int(fs.modeBefore), 0600);
  QVERIFY(fs.renamedAfterMode);
  QCOMPARE(int(statOf(h.path("corps.prm")).st_mode & 07777), 0664);
}

void TestCarefulSave::whatANewFileCannotKeepIsWrittenInPlace_data() {
  // Writing in place puts the only good copy at risk, so a copy comes first. With the backup on,
  // that copy stays as corps.bak; with it off, it is a temporary file that must be gone once the
  // save has succeeded.
  QTest::addColumn<bool>("backup");
  QTest::addColumn<int>("refused");
  QTest::newRow("owner; the copy is the backup") << true << int(Op::SetOwner);
  QTest::newRow("owner; a temporary copy, removed afterwards") << false << int(Op::SetOwner);
  QTest::newRow("extended attributes; the copy is the backup")
      << true << int(Op::ExtendedAttributes);
  QTest::newRow("extended attributes; a temporary copy") << false << int(Op::ExtendedAttributes);
}

void TestCarefulSave::whatANewFileCannotKeepIsWrittenInPlace() {
  QFETCH(bool, backup);
  QFETCH(int, refused);
  Saving s(backup);
  const QString file = s.path("corps.prm");
  // The inode number identifies the file itself, whatever its name. Equal numbers before and after
  // mean that the file was written over, while a rename of a temporary file would have brought a
  // new one.
  const ino_t inode = statOf(file).st_ino;
  s.fs.refuse(Op(refused));
  QVERIFY(s.h.editor.SaveForceFile());
  QVERIFY(s.h.display.messages.isEmpty());
  // The same file, written over, so its owner stays.
  QCOMPARE(statOf(file).st_ino, inode);
  QVERIFY(s.savedNew());
  // The full length of a corps file: writing over the old one must neither cut it short nor leave
  // a tail behind.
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
  // indexOf() gives -1 for a call that is not in the log. The flush is therefore checked for
  // presence first; a missing open then fails the second check too, as -1 is not greater than an
  // index of 0 or more.
  const int inPlaceOpen = s.fs.log.indexOf("open (write) " + file);
  QVERIFY(copyFlush >= 0);
  QVERIFY(inPlaceOpen > copyFlush);
}

void TestCarefulSave::everyNameOfTheFileSeesTheSave_data() {
  QTest::addColumn<bool>("backup");
  QTest::newRow("with a backup") << true;
  QTest::newRow("without") << false;
}

void TestCarefulSave::everyNameOfTheFileSeesTheSave() {
  // One rule, whoever owns the file: a file with further names is written
  // in place, after a flushed copy, so every name shows the new content.
  QFETCH(bool, backup);
  Saving s(backup);
  const QString file = s.path("corps.prm");
  const QString twin = s.path("twin.prm");
  // A hard link: both names lead to one inode. Renaming a new file over corps.prm would change
  // that name alone and leave twin.prm with the old content.
  QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(twin).constData()), 0);
  const ino_t inode = statOf(file).st_ino;
  QVERIFY(s.h.editor.SaveForceFile());
  QVERIFY(s.h.display.messages.isEmpty());
  QVERIFY(s.savedNew("corps.prm"));
  QVERIFY(s.savedNew("twin.prm"));
  QCOMPARE(readFile(twin), readFile(file));
  QCOMPARE(statOf(file).st_ino, inode);
  QCOMPARE(statOf(twin).st_ino, inode);
  // Still two names. Had the backup been made as a further hard link, as it is for a file with a
  // single name, the count would be 3 and the backup would have been overwritten along with the
  // file.
  QCOMPARE(int(statOf(file).st_nlink), 2);
  QStringList expected{"corps.prm", "twin.prm"};
  if (backup) {
    // Put in front to keep the list in the order of names that files() returns.
    expected.prepend("corps.bak");
    QCOMPARE(readFile(s.path("corps.bak")), kPrevious);
    QVERIFY(statOf(s.path("corps.bak")).st_ino != inode);
  }
  QCOMPARE(s.files(), expected);
  const int copyFlush = s.fs.log.indexOf(QRegularExpression(
      backup ? "^flush .*corps\\.bak\\.new-.*" : "^flush .*corps\\.prm\\.tmp-.*"));
  QVERIFY(copyFlush >= 0);
  QVERIFY(s.fs.log.indexOf("open (write) " + file) > copyFlush);
}

void TestCarefulSave::folderThatTakesNoNewFile_data() {
  QTest::addColumn<int>("spoiled");  // writes of the corps file that stop halfway
  QTest::addColumn<bool>("saved");
  QTest::addColumn<QString>("says");
  QTest::newRow("written in place") << 0 << true << "";
  QTest::newRow("the write fails halfway: the previous bytes are put back")
      << 1 << false << "元の内容に戻しました";
  QTest::newRow("putting them back fails too") << 2 << false << "元の内容にも戻せませんでした";
}

void TestCarefulSave::folderThatTakesNoNewFile() {
  QFETCH(int, spoiled);
  QFETCH(bool, saved);
  QFETCH(QString, says);
  PartialWrites fs;
  EditorHarness h(true, fs);
  h.settings.WriteProfileInt(Settings::kIsBackup, 0);
  QVERIFY(h.load(ForceFile(kPrevious)));
  h.typeForceName("New");
  const QString file = h.path("corps.prm");
  const ino_t inode = statOf(file).st_ino;
  fs.refuse(Op::Create);
  fs.spoiled = spoiled;

  QCOMPARE(h.editor.SaveForceFile(), saved);
  QCOMPARE(statOf(file).st_ino, inode);
  QCOMPARE(QDir(h.dir.path()).entryList(QDir::Files), QStringList{"corps.prm"});
  if (saved) {
    QVERIFY(h.display.messages.isEmpty());
    QCOMPARE(readFile(file).mid(16, 4), QByteArray("New\0", 4));
    QCOMPARE(readFile(file).size(), kPrevious.size());
    return;
  }
  QCOMPARE(h.display.messages.size(), 1);
  const QString text = h.display.messages[0].text;
  QVERIFY2(text.contains(says) && text.contains(file) && text.contains("disk full halfway"),
           qPrintable(text));
  if (spoiled == 1) QCOMPARE(readFile(file), kPrevious);
  // The editor still holds the new content, for Save As elsewhere.
  QCOMPARE(h.display.forceName, QByteArray("New"));
}

void TestCarefulSave::longNamesSave_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("olderBackup");
  // 239 letters and ".prm" make 243 bytes. A temporary suffix such as ".tmp-0123abcd" takes 13
  // more, which gives 256, one over the 255 that a file name may have, so this is the shortest
  // length at which the name has to be cut.
  QTest::newRow("243 bytes") << QString(239, 'a') + ".prm" << true;
  QTest::newRow("250 bytes, first backup") << QString(246, 'b') + ".prm" << false;
  QTest::newRow("255 bytes") << QString(251, 'c') + ".prm" << true;
  // 83 characters of three bytes: a cut must fall between characters.
  QTest::newRow("253 bytes of kana") << QString(83, QChar(0x3042)) + ".prm" << true;
}

void TestCarefulSave::longNamesSave() {
  QFETCH(QString, name);
  QFETCH(bool, olderBackup);
  FaultyFileSystem fs;
  EditorHarness h(true, fs);
  QVERIFY(h.load(ForceFile(kPrevious), name));
  const QString backup = name.chopped(4) + ".bak";
  if (olderBackup) writeFile(h.path(backup), "older");
  h.typeForceName("New");
  QVERIFY2(h.editor.SaveForceFile(),
           qPrintable(h.display.messages.value(0, {QString(), MessageIcon::Stop}).text));
  QCOMPARE(readFile(h.path(name)).mid(16, 4), QByteArray("New\0", 4));
  QCOMPARE(readFile(h.path(backup)), kPrevious);
  QStringList expected{backup, name};
  expected.sort();
  QCOMPARE(QDir(h.dir.path()).entryList(QDir::Files, QDir::Name), expected);
  // The temporary names stayed within the limit, and came from the name.
  for (const QString& call : fs.log) {
    if (!call.startsWith("create ")) continue;
    const QString made = QFileInfo(call.mid(7)).fileName();
    QVERIFY2(QFile::encodeName(made).size() <= 255, qPrintable(made));
    QVERIFY2(made.startsWith(name.left(name.size() / 2)), qPrintable(made));
  }
}

void TestCarefulSave::relativeNameFromAFolderTooDeepToName() {
  // The editor started with a relative name (trevok corps.prm) more than
  // 4,096 bytes below "/": the checks before the save and the save itself
  // work on the file there, not on one below "/".
  QTemporaryDir dir;
  const int back = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  QVERIFY(back >= 0);
  const QByteArray step(200, 'd');
  const auto leave = qScopeGuard([&] {
    QCOMPARE(::fchdir(back), 0);
    ::close(back);
    QProcess::execute("rm", {"-rf", dir.filePath(QString::fromLatin1(step))});
  });
  QCOMPARE(::chdir(QFile::encodeName(dir.path()).constData()), 0);
  for (int i = 0; i < 25; ++i) {
    QCOMPARE(::mkdir(step.constData(), 0700), 0);
    QCOMPARE(::chdir(step.constData()), 0);
  }
  QVERIFY(QDir::currentPath().isEmpty());  // too deep for Qt to name
  FaultyFileSystem fs;
  EditorHarness h(true, fs);
  writeFile("corps.prm", kPrevious);
  h.editor.setPathMembers("corps.prm");
  QVERIFY(h.editor.LoadForceFile());
  h.typeForceName("New");

  QVERIFY2(h.editor.SaveForceFile(),
           qPrintable(h.display.messages.value(0, {QString(), MessageIcon::Stop}).text));
  QVERIFY(h.display.questions.isEmpty());
  QCOMPARE(readFile("corps.prm").mid(16, 4), QByteArray("New\0", 4));
  QCOMPARE(readFile("corps.bak"), kPrevious);
  QVERIFY(!QFile::exists("/corps.prm"));

  // A link there would be followed from the folder's name: refused, by why.
  QVERIFY(QFile::link("corps.prm", "link.prm"));
  h.editor.setPathMembers("link.prm");
  h.display.clearLog();
  QVERIFY(!h.editor.SaveForceFile());
  QCOMPARE(h.display.messages.size(), 1);
  QVERIFY2(h.display.messages[0].text.contains(QStringLiteral("作業フォルダのパスが長すぎる")),
           qPrintable(h.display.messages[0].text));
  QCOMPARE(readFile("corps.prm").mid(16, 4), QByteArray("New\0", 4));
}

void TestCarefulSave::backupNameTooLongIsSaid_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("backup");
  QTest::newRow("252 bytes, no extension") << QString(252, 'a') << QString(252, 'a') + ".bak";
  QTest::newRow("255 bytes, no extension") << QString(255, 'b') << QString(255, 'b') + ".bak";
  QTest::newRow("254 bytes, a one-letter extension")
      << QString(252, 'c') + ".x" << QString(252, 'c') + ".bak";
  QTest::newRow("84 kana") << QString(84, QChar(0x3042)) << QString(84, QChar(0x3042)) + ".bak";
}

void TestCarefulSave::backupNameTooLongIsSaid() {
  // The name opens and saves; only its backup's name cannot be made.
  QFETCH(QString, name);
  QFETCH(QString, backup);
  FaultyFileSystem fs;
  EditorHarness h(true, fs);
  QVERIFY(h.load(ForceFile(kPrevious), name));
  h.typeForceName("New");
  fs.reset();

  QVERIFY(!h.editor.SaveForceFile());
  QCOMPARE(h.display.messages.size(), 1);
  const QString text = h.display.messages[0].text;
  QCOMPARE(text, Messages::backupNameTooLong(h.path(backup),
                                             QStringLiteral("ファイル名は 255 バイトまでです")));
  QVERIFY2(text.contains(QStringLiteral("「バックアップファイルを作成する」をオフ")),
           qPrintable(text));
  QCOMPARE(h.display.messages[0].icon, MessageIcon::Stop);
  QCOMPARE(fs.count(Op::Create), 0);  // refused before anything was made
  QCOMPARE(readFile(h.path(name)), kPrevious);
  QCOMPARE(QDir(h.dir.path()).entryList(QDir::Files), QStringList{name});

  // As the message says: without a backup, the same name saves.
  h.settings.WriteProfileInt(Settings::kIsBackup, 0);
  h.display.clearLog();
  QVERIFY(h.editor.SaveForceFile());
  QVERIFY(h.display.messages.isEmpty());
  QCOMPARE(readFile(h.path(name)).mid(16, 4), QByteArray("New\0", 4));
}

void TestCarefulSave::linkAtTheBackupPathIsReplaced_data() {
  QTest::addColumn<QString>("entry");
  QTest::newRow("link to another file") << "corps.bak>other.prm";
  QTest::newRow("dangling link") << "corps.bak>nowhere";
  QTest::newRow("link to a folder") << "corps.bak>sub";
}

void TestCarefulSave::linkAtTheBackupPathIsReplaced() {
  // Removing a link never touches what it points to.
  QFETCH(QString, entry);
  Saving s;
  // other.prm and sub/inside are what the links point to. They are read again after the save,
  // since writing through the link or deleting what it leads to would show there.
  QVERIFY(makeEntries(s.h.dir.path(), {"other.prm=other", "sub/", "sub/inside=kept", entry}));
  QVERIFY(s.h.editor.SaveForceFile());
  QVERIFY(s.h.display.messages.isEmpty());
  QVERIFY(s.savedNew());
  QVERIFY(!QFileInfo(s.path("corps.bak")).isSymLink());
  QCOMPARE(readFile(s.path("corps.bak")), kPrevious);
  QCOMPARE(readFile(s.path("other.prm")), QByteArray("other"));
  QCOMPARE(readFile(s.path("sub/inside")), QByteArray("kept"));
  QCOMPARE(s.files(), QStringList({"corps.bak", "corps.prm", "other.prm"}));
}

void TestCarefulSave::backupIsASecondNameAndTheFolderIsFlushed() {
  Saving s;
  const QString file = s.path("corps.prm");
  const ino_t previousInode = statOf(file).st_ino;
  QVERIFY(s.h.editor.SaveForceFile());
  // No copy: the backup is the previous file itself.
  QCOMPARE(statOf(s.path("corps.bak")).st_ino, previousInode);
  QCOMPARE(readFile(s.path("corps.bak")), kPrevious);
  // More than one would mean that the backup was copied. Here it is made as a hard link to the
  // previous file, which keeps its inode when the new file is renamed over its old name.
  QCOMPARE(s.fs.count(Op::Create), 1);  // the temporary file alone
  QVERIFY(s.savedNew());
  // The folder is flushed after the rename that put the new file in place.
  const int rename = s.fs.log.indexOf(
      QRegularExpression("^rename .*\\.tmp-.* -> " + QRegularExpression::escape(file) + "$"));
  const int folderFlush = s.fs.log.indexOf("flushFolder " + s.h.dir.path());
  // Without this check a rename missing from the log, at -1, would let the next comparison pass.
  // The flush found is the first in the log, so the next line also rules out one made before the
  // rename.
  QVERIFY(rename >= 0);
  QVERIFY(folderFlush > rename);
}

void TestCarefulSave::shortFileDoesNotReplaceAGoodBackup() {
  // The file on disk now has 100 bytes where a corps file has 67190. Backing it up would replace a
  // whole file by a fragment, so the older backup stays although the save itself goes ahead.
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
  // The load has already read through this file system, so the record starts anew and covers the
  // save alone.
  fs.largest = 0;
  fs.refuse(Op::Link);  // the copy, as on a drive without links
  QVERIFY(h.editor.SaveForceFile());
  QCOMPARE(readFile(h.path("corps.bak")).size(), 67190 + (3 << 20));
  // A buffer sized after the file would show as a read of over 3 MiB. The backup holds 67190 +
  // 3145728 = 3212918 bytes, which takes at least 50 reads of 64 KiB, so the count below must
  // exceed 48, the number needed for the added 3 MiB alone.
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
                        out, reason, HeadSize::AtMost),
           ReadResult::ReadError);
  QCOMPARE(reason, QStringLiteral("メモリが足りません"));
}

void TestCarefulSave::aReadReusesTheCallersBuffer_data() {
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<int>("room");     // what the buffer holds before
  QTest::addColumn<bool>("shared");  // a copy of the buffer is kept
  QTest::addColumn<bool>("allowShort");
  QTest::addColumn<int>("result");  // ReadResult
  QTest::addColumn<bool>("sameStorage");
  const QByteArray six("abcdef");
  QTest::newRow("room enough") << six << 10 << false << false << int(ReadResult::Ok) << true;
  QTest::newRow("just enough") << six << 6 << false << false << int(ReadResult::Ok) << true;
  QTest::newRow("a shorter file") << QByteArray("ab") << 10 << false << true << int(ReadResult::Ok)
                                  << true;
  QTest::newRow("too little room") << six << 5 << false << false << int(ReadResult::Ok) << false;
  QTest::newRow("shared") << six << 10 << true << false << int(ReadResult::Ok) << false;
  QTest::newRow("short, refused") << QByteArray("ab") << 10 << false << false
                                  << int(ReadResult::Short) << true;
}

// A caller reading file after file gives back the buffer of the last: it
// is read into when it is its own and large enough, never when another
// holds it too.
void TestCarefulSave::aReadReusesTheCallersBuffer() {
  QFETCH(QByteArray, content);
  QFETCH(int, room);
  QFETCH(bool, shared);
  QFETCH(bool, allowShort);
  QFETCH(int, result);
  QFETCH(bool, sameStorage);
  QTemporaryDir dir;
  const QString file = dir.filePath("f");
  writeFile(file, content);
  QByteArray out(room, 'x');
  QByteArray copy;
  if (shared) copy = out;
  const char* storage = out.constData();
  QString reason;
  const qsizetype asked = 6;
  QCOMPARE(int(readFileHead(FileSystem::platform(), file, asked, out, reason,
                            allowShort ? HeadSize::AtMost : HeadSize::Exact)),
           result);
  QCOMPARE(out.constData() == storage, sameStorage);
  if (result == int(ReadResult::Ok)) QCOMPARE(out, content.first(std::min(content.size(), asked)));
  if (shared) QCOMPARE(copy, QByteArray(room, 'x'));
}

void TestCarefulSave::leftoversAreRemoved() {
  Saving s;
  // Names that the save's own steps leave behind when it is killed: the name of the corps file or
  // its backup, a known suffix, and exactly eight hexadecimal digits.
  const QStringList ours = {"corps.prm.tmp-0123abcd", "corps.bak.new-89abcdef",
                            "corps.bak.old-00000000"};
  // Each of these misses the pattern in one respect: "mine" is not eight hexadecimal digits,
  // other.prm is another file, 123456789 has nine digits, and ".older-" is not a suffix in use.
  // They may belong to the user and must stay.
  const QStringList others = {"corps.prm.tmp-mine", "other.prm.tmp-0123abcd",
                              "corps.bak.old-123456789", "corps.bak.older-01234567"};
  for (const QString& name : ours + others) writeFile(s.path(name), "left");
  // With a backup in place, the one set aside as ".old-" is no longer needed and can go.
  // setAsideBackupIsPutBack() covers the case where it is missing.
  writeFile(s.path("corps.bak"), "older backup");
  QVERIFY(s.h.editor.SaveForceFile());
  QStringList expected = others + QStringList{"corps.bak", "corps.prm"};
  expected.sort();
  QCOMPARE(s.files(), expected);
}

void TestCarefulSave::setAsideBackupIsPutBack() {
  // The backup is off so that the save makes no corps.bak of its own. The one found afterwards can
  // then only be a file that was set aside, with its content showing which of the two.
  Saving s(false);
  writeFile(s.path("corps.bak.old-11111111"), "older");
  // Lets the clock move on, so that the second file has a later modification time than the first.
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
  s.h.display.unsavedAnswers = {Answer::Discard};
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

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included after
// it because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCarefulSave)
#include "test_carefulsave.moc"
