// Every file operation of load, save, import and the name preview, made to
// fail in turn through the file seam. After each failure every file on disk
// is byte for byte as before and the editor's state is unchanged. The test
// prints the whole matrix.
#include <QDir>
#include <QDirIterator>
#include <QTest>
#include <functional>
#include <optional>

#include "corps/ForcePreview.h"
#include "settings/Settings.h"
#include "support/EditorHarness.h"
#include "support/FaultyFileSystem.h"

using Op = FaultyFileSystem::Op;

namespace {

// The corps file and the file to load or import instead, with random
// bytes in every field the editor does not interpret.
const QByteArray kCorps = Fixtures::force({{0, Fixtures::templateRecord("t0", {{1}, {8}}, 1)},
                                           {3, Fixtures::unitRecord("u3", {{14}}, 2)},
                                           {7, Fixtures::record("k1", 0x01, {{18}}, 3)}},
                                          "Corps", 3, 4)
                              .bytes();
const QByteArray kOther = Fixtures::force({{1, Fixtures::templateRecord("o1", {{4}}, 5)},
                                           {2, Fixtures::unitRecord("o2", {{10}}, 6)}},
                                          "Other", 7, 8)
                              .bytes();

// One operation of the matrix, with the state it starts from.
struct Scenario {
  QString name;
  bool backup = true;       // IsBackup
  bool olderBackup = true;  // a .bak file exists before the save
  // What the caller sets before the operation (the path members of Open
  // and Save As, a change made by another program, what the system
  // refuses); not part of what a failure must leave alone.
  std::function<void(EditorHarness&, FaultyFileSystem&)> request;
  // Runs the operation; gives whether it succeeded.
  std::function<bool(EditorHarness&, FileSystem&)> act;
  // The operation is refused before it changes anything, faults or not.
  bool refused = false;
};

// Everything of the editor that a failed operation must leave alone.
struct EditorState {
  QByteArray force, import, forceName, nameBox;
  QList<RecordEntry> templates, units, imports;
  int templateSelection, unitSelection, importSelection;
  int templateCount, unitCount, templateTotal, unitTotal;
  bool loaded;
  QStringList paths;

  explicit EditorState(const EditorHarness& h) {
    const StepwiseEditor& e = h.editor;
    force = e.force().bytes();
    import = e.importImage().bytes();
    forceName = e.forceNameText();
    nameBox = h.display.forceName;
    templates = e.templateList().entries();
    units = e.unitList().entries();
    imports = e.importList().entries();
    templateSelection = e.templateList().selection();
    unitSelection = e.unitList().selection();
    importSelection = e.importList().selection();
    templateCount = e.templateCount();
    unitCount = e.unitCount();
    templateTotal = e.counts().templateTotal;
    unitTotal = e.counts().unitTotal;
    loaded = e.forceLoaded();
    paths = {e.forcePath(), e.forceFileName(), e.forceFileTitle(), e.forceFolder()};
  }
  bool operator==(const EditorState&) const = default;
};

// Every file of the folder and of its subfolders with its bytes, by its
// path in the folder (a linked folder is not entered).
QMap<QString, QByteArray> filesIn(const QString& folder) {
  QMap<QString, QByteArray> files;
  const QDir dir(folder);
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    files[dir.relativeFilePath(path)] = Fixtures::readFile(path);
  }
  return files;
}

// The step of the operation that a logged call belongs to. Before the safe
// save starts, a save reads the corps file to tell whether it changed
// on disk (`checking`); after that it opens and reads the file only to copy
// it into the backup or, where the folder takes no new file, to keep it in
// memory, and opens it for writing only to write it in place.
QString faultPoint(const QString& call, bool saving, bool checking, bool inMemory) {
  if (saving && checking) return QStringLiteral("checking it is unchanged");
  if (inMemory && (call.startsWith("open /") || call.startsWith("read ")))
    return QStringLiteral("keeping it in memory");
  if (call.contains(".bak.new-") &&
      (call.startsWith("setOwner ") || call.startsWith("attributes ") ||
       call.startsWith("extendedAttributes ")))
    return QStringLiteral("giving the backup copy the file's attributes");
  if (call.startsWith("realFolder ")) return QStringLiteral("following the path");
  if (call.startsWith("extendedAttributes ")) return QStringLiteral("keeping extended attributes");
  if (call.startsWith("create ")) {
    if (call.contains(".bak.new-")) return QStringLiteral("making the backup: copying it");
    if (call.contains(".tmp-") && !saving) return QStringLiteral("unknown");
    return QStringLiteral("creating the temporary file");
  }
  if (call.startsWith("rename ")) {
    if (call.contains(".tmp-")) return QStringLiteral("replacing the target");
    if (call.contains(".bak.old-")) return QStringLiteral("making the backup: older one aside");
    return QStringLiteral("making the backup: putting it in place");
  }
  if (call.startsWith("remove ")) return QStringLiteral("removing the older backup");
  if (call.startsWith("link ")) return QStringLiteral("making the backup: linking");
  if (call.startsWith("flushFolder ")) return QStringLiteral("flushing the folder");
  if (call.startsWith("writable ")) return QStringLiteral("checking write permission");
  if (call.startsWith("attributes ")) return QStringLiteral("reading owner and mode");
  if (call.startsWith("readLink ")) return QStringLiteral("following the link");
  if (call.startsWith("setOwner ")) return QStringLiteral("keeping the owner");
  if (call.contains(".tmp-")) {
    if (call.startsWith("open ")) return QStringLiteral("creating the temporary file");
    if (call.startsWith("write ")) return QStringLiteral("writing");
    if (call.startsWith("setMode ")) return QStringLiteral("giving the target's mode");
    return QStringLiteral("flushing");
  }
  if (call.contains(".bak.new-")) return QStringLiteral("making the backup: copying it");
  if (saving) {
    if (call.startsWith("open (write) ")) return QStringLiteral("opening it to write in place");
    if (call.startsWith("write ") || call.startsWith("resize ") || call.startsWith("flush "))
      return QStringLiteral("writing in place");
    return QStringLiteral("making the backup: copying it");
  }
  if (call.startsWith("open ")) return QStringLiteral("opening");
  if (call.startsWith("read ")) return QStringLiteral("reading");
  return QStringLiteral("unknown");
}

// Where in the log the n-th call of one operation stands, -1 if nowhere.
qsizetype nthCall(const QStringList& log, Op op, int n) {
  const QString prefix = FaultyFileSystem::name(op) + QLatin1Char(' ');
  for (qsizetype i = 0; i < log.size(); ++i) {
    if (log[i].startsWith(prefix) && n-- == 0) return i;
  }
  return -1;
}

// The matrix of the fault points met and what each left, one row a fault.
class MatrixTable {
 public:
  MatrixTable() { add("operation", "fault point", "call", "message shown", "files"); }
  void add(const QString& op, const QString& point, const QString& call, const QString& message,
           const QString& files) {
    m_lines << QStringLiteral("%1 | %2 | %3 | %4 | %5")
                   .arg(op, -22)
                   .arg(point, -38)
                   .arg(call, -14)
                   .arg(message.section(u'\n', 0, 0), -36)
                   .arg(files);
  }
  void print() const {
    for (const QString& line : m_lines) qInfo().noquote() << line;
  }

 private:
  QStringList m_lines;
};

// The operations of the matrix, each with the state it starts from.
QList<Scenario> scenarios() {
  const auto none = [](EditorHarness&, FaultyFileSystem&) {};
  const auto save = [](EditorHarness& h, FileSystem&) { return h.editor.SaveForceFile(); };
  return {
      {"load", true, true,
       [](EditorHarness& h, FaultyFileSystem&) { h.editor.setPathMembers(h.path("other.prm")); },
       [](EditorHarness& h, FileSystem&) { return h.editor.LoadForceFile(); }},
      {"save, older backup", true, true, none, save},
      {"save, first backup", true, false, none, save},
      {"save, no backup", false, true, none, save},
      {"save as a new file", true, true,
       [](EditorHarness& h, FaultyFileSystem&) { h.editor.setPathMembers(h.path("new.prm")); },
       save},
      {"save through a link", true, true,
       [](EditorHarness& h, FaultyFileSystem&) {
         QFile::link(QStringLiteral("corps.prm"), h.path("link.prm"));
         h.editor.setPathMembers(h.path("link.prm"));
       },
       save},
      {"save through a linked folder", true, true,
       [](EditorHarness& h, FaultyFileSystem&) {
         // home/User is a link to real/User; ".." of its links leads into
         // real, never into home, where an unrelated corps file stands.
         const QDir dir(h.dir.path());
         dir.mkpath("real/User");
         dir.mkpath("real/Data");
         dir.mkpath("home/Data");
         Fixtures::writeFile(h.path("home/Data/a.prm"), kOther);
         QFile::link(QStringLiteral("../real/User"), h.path("home/User"));
         QFile::link(QStringLiteral("../Data/a.prm"), h.path("real/User/link.prm"));
         QFile::link(QStringLiteral("b.prm"), h.path("real/Data/a.prm"));
         QFile::link(QStringLiteral("../../corps.prm"), h.path("real/Data/b.prm"));
         h.editor.setPathMembers(h.path("home/User/link.prm"));
       },
       save},
      {"save, same-size rewrite", true, true,
       [](EditorHarness& h, FaultyFileSystem&) {
         // Another program rewrote the file, size and time as they were;
         // the question is answered OK.
         if (!Fixtures::rewriteKeepingTime(h.path("corps.prm"), kOther)) qFatal("rewrite");
       },
       save},
      {"save, changed on disk", true, true,
       [](EditorHarness& h, FaultyFileSystem&) {
         // Another program replaced the file; the question is answered OK.
         Fixtures::writeFile(h.path("elsewhere"), kOther);
         QFile::rename(h.path("elsewhere"), h.path("corps.prm"));
       },
       save},
      {"save in place (owner)", true, true,
       [](EditorHarness&, FaultyFileSystem& fs) { fs.refuse(Op::SetOwner); }, save},
      {"save in place, no bak", false, true,
       [](EditorHarness&, FaultyFileSystem& fs) { fs.refuse(Op::SetOwner); }, save},
      {"save in place, no new file", false, true,
       [](EditorHarness&, FaultyFileSystem& fs) { fs.refuse(Op::Create); }, save},
      {"save in place, hard link", true, true,
       [](EditorHarness& h, FaultyFileSystem&) {
         QString reason;
         if (!FileSystem::platform().link(h.path("corps.prm"), h.path("twin.prm"), reason))
           qFatal("link: %s", qPrintable(reason));
       },
       save},
      {"save, write-protected", true, true,
       [](EditorHarness&, FaultyFileSystem& fs) { fs.refuse(Op::Writable); }, save, true},
      {"save, folder at .bak", true, false,
       [](EditorHarness& h, FaultyFileSystem&) { QDir(h.dir.path()).mkdir("corps.bak"); }, save,
       true},
      {"save, link at .bak", true, false,
       [](EditorHarness& h, FaultyFileSystem&) {
         QFile::link(QStringLiteral("other.prm"), h.path("corps.bak"));
       },
       save},
      {"save, link loop", true, true,
       [](EditorHarness& h, FaultyFileSystem&) {
         QFile::link(QStringLiteral("loop2.prm"), h.path("loop1.prm"));
         QFile::link(QStringLiteral("loop1.prm"), h.path("loop2.prm"));
         h.editor.setPathMembers(h.path("loop1.prm"));
       },
       save, true},
      {"import", true, true, none,
       [](EditorHarness& h, FileSystem&) { return h.editor.readImportFile(h.path("other.prm")); }},
      {"preview", true, true, none,
       [](EditorHarness& h, FileSystem& fs) {
         return readForceNamePreview(fs, h.path("other.prm")) == "Other";
       }},
  };
}

// On Windows QFile::link makes a shell shortcut, a file of its own that no
// file call follows: the scenarios that need symbolic links run elsewhere.
#ifdef Q_OS_WIN
constexpr bool kSymbolicLinks = false;
#else
constexpr bool kSymbolicLinks = true;
#endif

bool needsSymbolicLinks(const Scenario& s) {
  static const QStringList names{"save through a link", "save through a linked folder",
                                 "save, link at .bak", "save, link loop"};
  return names.contains(s.name);
}

// The file the save writes, links followed.
QString targetOf(const Scenario& s) {
  return s.name == "save as a new file" ? QStringLiteral("new.prm") : QStringLiteral("corps.prm");
}

// One run of a scenario: an editor over a file system of its own, and the
// files and the editor as they were when the operation began.
struct Run {
  FaultyFileSystem fs;
  EditorHarness h{true, fs};
  QMap<QString, QByteArray> filesBefore;
  std::optional<EditorState> stateBefore;
};

// What a run with one fault left, beside what was there before it.
struct FaultOutcome {
  QString what;  // the scenario, the fault point and the call, for failures
  bool ok;
  QMap<QString, QByteArray> filesBefore, filesAfter;
  EditorState stateBefore, stateAfter;
  QStringList errors;  // the stop messages shown
};

}  // namespace

class TestFaultMatrix : public QObject {
  Q_OBJECT

 private slots:
  void everyFaultLeavesFilesAndStateAlone();

 private:
  // Sets up the folder and the editor: corps.prm loaded and edited, an
  // import read, other.prm and (as the scenario says) corps.bak beside it.
  void prepare(EditorHarness& h, const Scenario& s);
  // Prepares the run, makes the scenario's request and notes the state the
  // operation starts from; false after a failed check.
  bool start(Run& run, const Scenario& s);

  // The steps of the matrix.
  void checkRefused(const Scenario& s, MatrixTable& table);
  void callsOfACleanRun(const Scenario& s, QMap<Op, int>& calls);
  void checkFault(const Scenario& s, Op op, int n, MatrixTable& table, QSet<QString>& pointsSeen);
  // What a fault may leave, by its point.
  void checkSavedAnyway(const Scenario& s, const FaultOutcome& o, Run& run, QString& message);
  void checkOldContentKept(const Scenario& s, const FaultOutcome& o, Run& run, QString& files);
  void checkNothingChanged(const Scenario& s, const FaultOutcome& o, const QString& point, Run& run,
                           QString& message);
};

void TestFaultMatrix::prepare(EditorHarness& h, const Scenario& s) {
  h.settings.WriteProfileInt(Settings::kIsBackup, s.backup ? 1 : 0);
  QVERIFY(h.load(ForceFile(kCorps)));
  // An import image other than the file that the import scenario reads.
  QVERIFY(h.readImport(ForceFile(kCorps), QStringLiteral("import.prm")));
  Fixtures::writeFile(h.path("other.prm"), kOther);
  if (s.olderBackup) Fixtures::writeFile(h.path("corps.bak"), "an older backup");
  // An edit, so that the image in memory is not the file on disk.
  h.clickTemplate(0);
  QVERIFY(h.editor.DuplicateTemplate());
  h.clickImport(1);
  h.typeForceName("Typed name");
}

bool TestFaultMatrix::start(Run& run, const Scenario& s) {
  prepare(run.h, s);
  if (QTest::currentTestFailed()) return false;
  s.request(run.h, run.fs);
  run.filesBefore = filesIn(run.h.dir.path());
  run.stateBefore.emplace(run.h);
  run.h.display.clearLog();
  return true;
}

void TestFaultMatrix::everyFaultLeavesFilesAndStateAlone() {
  MatrixTable table;
  QSet<QString> pointsSeen;
  for (const Scenario& s : scenarios()) {
    if (!kSymbolicLinks && needsSymbolicLinks(s)) continue;
    if (s.refused) {
      checkRefused(s, table);
      if (QTest::currentTestFailed()) return;
      continue;
    }
    // A clean run gives the calls that can fail; each fails in a run of its own.
    QMap<Op, int> calls;
    callsOfACleanRun(s, calls);
    if (QTest::currentTestFailed()) return;
    for (auto it = calls.cbegin(); it != calls.cend(); ++it) {
      for (int n = 0; n < it.value(); ++n) {
        checkFault(s, it.key(), n, table, pointsSeen);
        if (QTest::currentTestFailed()) return;
      }
    }
  }
  table.print();
  // The matrix reaches every step that can fail. Links are followed, and
  // their real folders looked up, only where the matrix makes them.
  if (kSymbolicLinks) {
    QVERIFY(pointsSeen.contains("following the link"));
    QVERIFY(pointsSeen.contains("following the path"));
  }
  for (const char* point : {"opening",
                            "reading",
                            "creating the temporary file",
                            "writing",
                            "flushing",
                            "making the backup: linking",
                            "making the backup: copying it",
                            "making the backup: putting it in place",
                            "replacing the target",
                            "flushing the folder",
                            "checking write permission",
                            "reading owner and mode",
                            "keeping the owner",
                            "giving the target's mode",
                            "opening it to write in place",
                            "writing in place",
                            "checking it is unchanged",
                            "keeping extended attributes",
                            "keeping it in memory",
                            "giving the backup copy the file's attributes"})
    QVERIFY2(pointsSeen.contains(point), point);
}

// An operation refused before it writes: nothing changes, with one stop
// message that the save failed.
void TestFaultMatrix::checkRefused(const Scenario& s, MatrixTable& table) {
  Run run;
  if (!start(run, s)) return;
  EditorHarness& h = run.h;
  QVERIFY2(!s.act(h, run.fs), qPrintable(s.name));
  QVERIFY2(filesIn(h.dir.path()) == run.filesBefore, qPrintable(s.name));
  QVERIFY2(EditorState(h) == *run.stateBefore, qPrintable(s.name));
  QCOMPARE(h.display.messages.size(), 1);
  QCOMPARE(h.display.messages.first().icon, MessageIcon::Stop);
  QCOMPARE(h.display.messages.first().text.section(u'\n', 0, 0),
           QStringLiteral("保存に失敗しました"));
  table.add(s.name, "refused before writing", "-",
            h.display.messages.first().text.section(u'\n', 1), "intact");
}

void TestFaultMatrix::callsOfACleanRun(const Scenario& s, QMap<Op, int>& calls) {
  Run run;
  if (!start(run, s)) return;
  run.fs.reset();
  QVERIFY2(s.act(run.h, run.fs), qPrintable(s.name));
  for (Op op : FaultyFileSystem::kAllOps) calls[op] = run.fs.refused(op) ? 0 : run.fs.count(op);
  // A save leaves nothing of its own behind.
  for (const QString& file : filesIn(run.h.dir.path()).keys())
    QVERIFY2(!file.contains(".tmp-") && !file.contains(".bak."), qPrintable(file));
}

// The n-th call of `op` fails: the run ends as its fault point allows.
void TestFaultMatrix::checkFault(const Scenario& s, Op op, int n, MatrixTable& table,
                                 QSet<QString>& pointsSeen) {
  Run run;
  if (!start(run, s)) return;
  EditorHarness& h = run.h;
  run.fs.failAt(op, n);

  const bool ok = s.act(h, run.fs);
  QVERIFY2(run.fs.failed(),
           qPrintable(s.name + " " + FaultyFileSystem::name(op) + QString::number(n)));
  const qsizetype at = nthCall(run.fs.log, op, n);
  const QString call = run.fs.log.value(at);
  // The safe save starts where it follows the path or asks about the file.
  const qsizetype started =
      run.fs.log.indexOf(QRegularExpression("(realFolder|readLink|writable|create) .*"));
  const QString point = faultPoint(call, s.name.startsWith("save"), started < 0 || at < started,
                                   s.name.contains("no new file"));
  const FaultOutcome outcome{s.name + ": " + point + " (" + call + ")",
                             ok,
                             run.filesBefore,
                             filesIn(h.dir.path()),
                             *run.stateBefore,
                             EditorState(h),
                             [&h] {
                               QStringList texts;
                               for (const auto& m : h.display.messages)
                                 if (m.icon == MessageIcon::Stop) texts << m.text;
                               return texts;
                             }()};
  QVERIFY2(!point.startsWith("unknown"), qPrintable(outcome.what));
  pointsSeen << point;
  QString message =
      h.display.messages.isEmpty() ? QStringLiteral("(none)") : h.display.messages.first().text;
  QString files = QStringLiteral("intact");

  const bool savedAnyway =
      point == "removing the older backup" || point == "making the backup: linking" ||
      point == "flushing the folder" || point == "giving the backup copy the file's attributes" ||
      (point == "creating the temporary file" && !s.backup && n == 0) ||
      ((point == "keeping the owner" || point == "keeping extended attributes") &&
       !s.name.contains("in place"));
  if (savedAnyway) {
    checkSavedAnyway(s, outcome, run, message);
    files = QStringLiteral("saved");
  } else if (point == "writing in place" && !s.name.contains("no new file")) {
    // (Kept in memory instead, where the folder takes no new file, the old
    // content is written back: the files are intact.)
    checkOldContentKept(s, outcome, run, files);
  } else {
    checkNothingChanged(s, outcome, point, run, message);
  }
  if (QTest::currentTestFailed()) return;
  table.add(s.name, point, FaultyFileSystem::name(op) + " #" + QString::number(n), message, files);
}

// The save is done: a failed clean-up is made good by the clean-up pass, a
// refused link by a copy, a refused owner or extended attribute by writing
// in place, and so is a folder that takes no new file where no backup is to
// be made; a backup copy keeps its bytes without what it could not be
// given; an unflushed folder is only reported.
void TestFaultMatrix::checkSavedAnyway(const Scenario& s, const FaultOutcome& o, Run& run,
                                       QString& message) {
  const QString target = targetOf(s);
  QVERIFY2(o.ok, qPrintable(o.what));
  QVERIFY2(o.errors.isEmpty(), qPrintable(o.what));
  QVERIFY2(Fixtures::readFile(run.h.path(target)).mid(16, 10) == "Typed name", qPrintable(o.what));
  if (s.backup && o.filesBefore.contains(target))
    QCOMPARE(Fixtures::readFile(run.h.path("corps.bak")), o.filesBefore.value(target));
  QStringList names = o.filesAfter.keys();
  names.removeIf([](const QString& f) { return f.contains(".tmp-") || f.contains(".bak."); });
  QCOMPARE(names, o.filesAfter.keys());
  QCOMPARE(o.stateAfter.force, o.stateBefore.force);
  QCOMPARE(o.stateAfter.templates, o.stateBefore.templates);
  if (message == "(none)") message = QStringLiteral("(none: saved)");
}

// Past the open of the file itself: its previous content is in the flushed
// copy that the message names.
void TestFaultMatrix::checkOldContentKept(const Scenario& s, const FaultOutcome& o, Run& run,
                                          QString& files) {
  QVERIFY2(!o.ok, qPrintable(o.what));
  QCOMPARE(o.errors.size(), 1);
  const QString copy =
      s.backup ? QStringLiteral("corps.bak") : o.filesAfter.keys().filter(".tmp-").value(0);
  QVERIFY2(!copy.isEmpty(), qPrintable(o.what));
  QVERIFY2(o.filesAfter.value(copy) == o.filesBefore.value(targetOf(s)), qPrintable(o.what));
  QVERIFY2(o.errors.first().contains(QDir::toNativeSeparators(run.h.path(copy))),
           qPrintable(o.what));
  QVERIFY2(o.errors.first().contains("injected"), qPrintable(o.what));
  QVERIFY2(o.stateAfter == o.stateBefore, qPrintable(o.what));
  files = QStringLiteral("old content in ") + copy;
}

// Anything else: the files and the editor as before, with one stop message
// that names the system's reason.
void TestFaultMatrix::checkNothingChanged(const Scenario& s, const FaultOutcome& o,
                                          const QString& point, Run& run, QString& message) {
  QVERIFY2(!o.ok, qPrintable(o.what));
  QVERIFY2(o.filesAfter == o.filesBefore, qPrintable(o.what));
  QVERIFY2(o.stateAfter == o.stateBefore, qPrintable(o.what));
  if (s.name == "preview") {
    QVERIFY2(run.h.display.messages.isEmpty(), qPrintable(o.what));
    return;
  }
  QCOMPARE(o.errors.size(), 1);
  // Every message names the system's reason; a write-protected file is
  // refused by this program, with no system call failing.
  if (point != "checking write permission")
    QVERIFY2(o.errors.first().contains("injected"), qPrintable(o.what));
  message = o.errors.first();
}

QTEST_GUILESS_MAIN(TestFaultMatrix)
#include "test_faultmatrix.moc"
