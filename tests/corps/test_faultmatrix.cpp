// Every file operation of load, save, import and the name preview, made to
// fail in turn through the file seam. After each failure every file on disk
// is byte for byte as before and the editor's state is unchanged. The test
// prints the whole matrix.
#include <QDir>
#include <QTest>
#include <functional>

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
  // and Save As); not part of what a failure must leave alone.
  std::function<void(EditorHarness&)> request;
  // Runs the operation; gives whether it succeeded.
  std::function<bool(EditorHarness&, FileSystem&)> act;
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
    const ForceEditor& e = h.editor;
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

// Every file of the folder with its bytes.
QMap<QString, QByteArray> filesIn(const QString& folder) {
  QMap<QString, QByteArray> files;
  const QDir dir(folder);
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
    files[name] = Fixtures::readFile(dir.filePath(name));
  return files;
}

// The step of the operation that a logged call belongs to. A save opens
// and reads the corps file only to copy it into the backup.
QString faultPoint(const QString& call, bool saving) {
  if (call.startsWith("rename ")) {
    if (call.contains(".tmp-")) return QStringLiteral("replacing the target");
    if (call.contains(".bak.old-")) return QStringLiteral("making the backup: older one aside");
    return QStringLiteral("making the backup: putting it in place");
  }
  if (call.startsWith("remove ")) return QStringLiteral("removing the older backup");
  if (call.contains(".tmp-")) {
    if (call.startsWith("open ")) return QStringLiteral("creating the temporary file");
    if (call.startsWith("write ")) return QStringLiteral("writing");
    return QStringLiteral("flushing");
  }
  if (call.contains(".bak.new-")) return QStringLiteral("making the backup: writing it");
  if (saving) return QStringLiteral("making the backup: reading the file");
  if (call.startsWith("open ")) return QStringLiteral("opening");
  if (call.startsWith("read ")) return QStringLiteral("reading");
  return QStringLiteral("unknown");
}

// The n-th logged call of one operation.
QString nthCall(const QStringList& log, Op op, int n) {
  const QString prefix = FaultyFileSystem::name(op) + QLatin1Char(' ');
  for (const QString& call : log) {
    if (call.startsWith(prefix) && n-- == 0) return call;
  }
  return {};
}

}  // namespace

class TestFaultMatrix : public QObject {
  Q_OBJECT

 private slots:
  void everyFaultLeavesFilesAndStateAlone();

 private:
  // Sets up the folder and the editor: corps.prm loaded and edited, an
  // import read, other.prm and (as the scenario says) corps.bak beside it.
  void prepare(EditorHarness& h, const Scenario& s);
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
  h.display.forceName = "Typed name";
}

void TestFaultMatrix::everyFaultLeavesFilesAndStateAlone() {
  const auto none = [](EditorHarness&) {};
  const auto save = [](EditorHarness& h, FileSystem&) { return h.editor.SaveForceFile(); };
  const QList<Scenario> scenarios = {
      {"load", true, true, [](EditorHarness& h) { h.editor.setPathMembers(h.path("other.prm")); },
       [](EditorHarness& h, FileSystem&) { return h.editor.LoadForceFile(); }},
      {"save, older backup", true, true, none, save},
      {"save, first backup", true, false, none, save},
      {"save, no backup", false, true, none, save},
      {"save as a new file", true, true,
       [](EditorHarness& h) { h.editor.setPathMembers(h.path("new.prm")); }, save},
      {"import", true, true, none,
       [](EditorHarness& h, FileSystem&) { return h.editor.readImportFile(h.path("other.prm")); }},
      {"preview", true, true, none,
       [](EditorHarness& h, FileSystem& fs) {
         return readForceNamePreview(fs, h.path("other.prm")) == "Other";
       }},
  };

  QStringList table = {QStringLiteral("%1 | %2 | %3 | %4 | %5")
                           .arg("operation", -20)
                           .arg("fault point", -38)
                           .arg("call", -9)
                           .arg("message shown", -36)
                           .arg("files intact")};
  QSet<QString> pointsSeen;
  for (const Scenario& s : scenarios) {
    // A clean run gives the calls that can fail.
    QMap<Op, int> calls;
    {
      FaultyFileSystem fs;
      EditorHarness h(true, fs);
      prepare(h, s);
      if (QTest::currentTestFailed()) return;
      s.request(h);
      fs.reset();
      QVERIFY2(s.act(h, fs), qPrintable(s.name));
      for (Op op : {Op::Open, Op::Read, Op::Write, Op::Flush, Op::Rename, Op::Remove})
        calls[op] = fs.count(op);
    }
    for (auto it = calls.cbegin(); it != calls.cend(); ++it) {
      for (int n = 0; n < it.value(); ++n) {
        FaultyFileSystem fs;
        EditorHarness h(true, fs);
        prepare(h, s);
        if (QTest::currentTestFailed()) return;
        s.request(h);
        const QMap<QString, QByteArray> filesBefore = filesIn(h.dir.path());
        const EditorState stateBefore(h);
        h.display.clearLog();
        fs.failAt(it.key(), n);

        const bool ok = s.act(h, fs);
        QVERIFY(fs.failed());
        const QString call = nthCall(fs.log, it.key(), n);
        const QString point = faultPoint(call, s.name.startsWith("save"));
        const QString what = s.name + ": " + point + " (" + call + ")";
        QVERIFY2(!point.startsWith("unknown"), qPrintable(what));
        pointsSeen << point;
        const QMap<QString, QByteArray> filesAfter = filesIn(h.dir.path());
        const EditorState stateAfter(h);
        QString message = h.display.messages.isEmpty()
                              ? QStringLiteral("(none)")
                              : h.display.messages.first().text.section(u'\n', 0, 0);
        QString intact = filesAfter == filesBefore ? QStringLiteral("yes") : QStringLiteral("NO");

        if (point == "removing the older backup") {
          // The save itself is done: the fault only leaves the older
          // backup behind under a name of its own.
          QVERIFY2(ok, qPrintable(what));
          QCOMPARE(Fixtures::readFile(h.path("corps.prm")).mid(16, 10), QByteArray("Typed name"));
          QCOMPARE(Fixtures::readFile(h.path("corps.bak")), kCorps);
          QStringList stray = filesAfter.keys();
          stray.removeIf([&](const QString& f) { return filesBefore.contains(f); });
          QCOMPARE(stray.size(), 1);
          QCOMPARE(filesAfter.value(stray.first()), QByteArray("an older backup"));
          QCOMPARE(stateAfter.force, stateBefore.force);
          QCOMPARE(stateAfter.templates, stateBefore.templates);
          QCOMPARE(stateAfter.units, stateBefore.units);
          message = QStringLiteral("(none: saved)");
          intact = QStringLiteral("saved; stray ") + stray.first();
        } else {
          QVERIFY2(!ok, qPrintable(what));
          QVERIFY2(filesAfter == filesBefore, qPrintable(what));
          QVERIFY2(stateAfter == stateBefore, qPrintable(what));
          if (s.name == "preview") {
            QVERIFY2(h.display.messages.isEmpty(), qPrintable(what));
          } else {
            QCOMPARE(h.display.messages.size(), 1);
            QCOMPARE(h.display.messages.first().icon, MessageIcon::Stop);
            // Past the open, the message gives the system's reason.
            if (point != "opening" && point != "creating the temporary file")
              QVERIFY2(h.display.messages.first().text.contains("injected"), qPrintable(what));
          }
        }
        table << QStringLiteral("%1 | %2 | %3 | %4 | %5")
                     .arg(s.name, -20)
                     .arg(point, -38)
                     .arg(FaultyFileSystem::name(it.key()) + " #" + QString::number(n), -9)
                     .arg(message, -36)
                     .arg(intact);
      }
    }
  }
  for (const QString& line : table) qInfo().noquote() << line;
  // The matrix reaches every step that can fail.
  for (const char* point : {"opening", "reading", "creating the temporary file", "writing",
                            "flushing", "making the backup: writing it",
                            "making the backup: putting it in place", "replacing the target"})
    QVERIFY2(pointsSeen.contains(point), point);
}

QTEST_GUILESS_MAIN(TestFaultMatrix)
#include "test_faultmatrix.moc"
