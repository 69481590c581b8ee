// The editor core's costs against floors measured in the same run: load
// against a raw read of a corps file's 67,190 bytes, save against a raw
// write of them (with and without the flush to disk) and against the
// least a careful replacement takes in the system's calls, each edit operation
// and the unit information against 50 µs, and the start-up search for the
// game over a crowded home folder against 5 ms.
//
// The files live in a folder under TREVOK_BENCH_DIR (default: the system's
// temporary folder), which must be on a real disk for the flushes to mean
// anything.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "RatioReporter.h"
#include "SampleData.h"
#include "corps/RecoveryCopy.h"
#include "corps/StepwiseEditor.h"
#include "gamedata/GameSearch.h"
#include "io/BackgroundWriter.h"
#include "settings/Settings.h"
#include "support/NullDisplay.h"
#include "unitinfo/BuildUnitInfo.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// The file system without the trip to the disk at a flush, to show what a
// save costs apart from the flush that makes it durable.
class NoSyncFileSystem : public FileSystem {
 public:
  bool flush(QFile& file, QString& reason) override {
    if (file.flush()) return true;
    reason = file.errorString();
    return false;
  }
  bool flushFolder(const QString&, QString&) override { return true; }
};

// The file system without the flush of the folder after the rename, to
// show what making the rename durable costs.
class NoFolderFlushFileSystem : public FileSystem {
 public:
  bool flushFolder(const QString&, QString&) override { return true; }
};

struct Folder {
  QTemporaryDir dir{qEnvironmentVariable("TREVOK_BENCH_DIR", QDir::tempPath()) +
                    QStringLiteral("/trevok-bench-XXXXXX")};
  QString game = dir.filePath(QStringLiteral("game"));
  QString sample = game + QStringLiteral("/User/sample.prm");
  QString small = game + QStringLiteral("/User/小隊.prm");
  QByteArray sampleBytes;
  GameData gameData;

  Folder() {
    QString error;
    if (!dir.isValid() || !SampleData::writeGameFolder(game, error))
      qFatal("%s", qPrintable(error));
    QFile f(sample);
    if (!f.open(QIODevice::ReadOnly)) qFatal("%s", qPrintable(sample));
    sampleBytes = f.readAll();
    gameData.folderKnown = true;
    gameData.catalog.setImage(SampleData::unitCatalog());
    gameData.productionKinds.setImage(SampleData::productionKinds());
  }
};

Folder& folder() {
  static Folder f;
  return f;
}

// The sample corps loaded, a template, a unit and an import entry selected.
struct Session {
  NullDisplay display;  // the core's own cost, without the widgets'
  MemorySettingsStore settings;
  StepwiseEditor editor;

  explicit Session(FileSystem& fs = FileSystem::platform())
      : editor(display, settings, folder().gameData, fs) {
    editor.setPathMembers(folder().sample);
    reset();
  }

  void reset() {
    if (!editor.LoadForceFile() || !editor.readImportFile(folder().small)) qFatal("sample");
    editor.SelectTemplate(1);
    editor.SelectUnit(1);
    editor.noteImportSelection(0);
  }
};

void rawRead(benchmark::State& state) {
  const QString path = folder().sample;
  QByteArray buffer(67190, '\0');
  for (auto _ : state) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.read(buffer.data(), buffer.size()) != buffer.size())
      state.SkipWithError("read");
    benchmark::DoNotOptimize(buffer.data());
  }
}

void rawWrite(benchmark::State& state, bool flush) {
  const QString path = folder().dir.filePath(QStringLiteral("raw.prm"));
  const QByteArray& bytes = folder().sampleBytes;
  for (auto _ : state) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() ||
        !f.flush())
      state.SkipWithError("write");
#ifdef Q_OS_UNIX
    if (flush && ::fsync(f.handle()) != 0) state.SkipWithError("fsync");
#endif
  }
}

// The least a save that never leaves the target incomplete can do: a new
// file beside the target, flushed, then renamed over it.
void rawReplace(benchmark::State& state) {
  const QString path = folder().dir.filePath(QStringLiteral("replaced.prm"));
  const QString temp = path + QStringLiteral(".tmp");
  const QByteArray& bytes = folder().sampleBytes;
  for (auto _ : state) {
    QFile f(temp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || f.write(bytes) != bytes.size() ||
        !f.flush())
      state.SkipWithError("write");
#ifdef Q_OS_UNIX
    if (::fsync(f.handle()) != 0) state.SkipWithError("fsync");
#endif
    f.close();
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) != 0)
      state.SkipWithError("rename");
  }
}

#ifdef Q_OS_UNIX
// The same floor in the system's own calls, as a C program makes it: open
// a new file, write, fsync, close, rename (five calls), and with
// `flushFolder` the folder's open, fsync and close after it (eight).
void cReplace(benchmark::State& state, bool flushFolder) {
  const QByteArray dirName = QFile::encodeName(folder().dir.path());
  const QByteArray path = dirName + "/c-replaced.prm";
  const QByteArray temp = path + ".tmp";
  const QByteArray& bytes = folder().sampleBytes;
  for (auto _ : state) {
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size() ||
        ::fsync(fd) != 0 || ::close(fd) != 0)
      state.SkipWithError("write");
    if (::rename(temp.constData(), path.constData()) != 0) state.SkipWithError("rename");
    if (!flushFolder) continue;
    const int dir = ::open(dirName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || ::fsync(dir) != 0 || ::close(dir) != 0) state.SkipWithError("folder");
  }
}
#endif

void load(benchmark::State& state) {
  Session s;
  for (auto _ : state) {
    if (!s.editor.LoadForceFile()) state.SkipWithError("load");
  }
}

enum class Sync { None, FileOnly, Full };

void save(benchmark::State& state, Sync sync, bool backup) {
  NoSyncFileSystem noSync;
  NoFolderFlushFileSystem fileOnly;
  Session s(sync == Sync::None       ? static_cast<FileSystem&>(noSync)
            : sync == Sync::FileOnly ? static_cast<FileSystem&>(fileOnly)
                                     : FileSystem::platform());
  s.settings.WriteProfileInt(Settings::kIsBackup, backup ? 1 : 0);
  s.editor.setPathMembers(folder().dir.filePath(QStringLiteral("saved.prm")));
  for (auto _ : state) {
    if (!s.editor.SaveForceFile()) state.SkipWithError("save");
  }
}

// One operation on the freshly loaded sample each time; the reload that
// undoes it is not timed.
void edit(benchmark::State& state, const std::function<void(StepwiseEditor&)>& op) {
  Session s;
  for (auto _ : state) {
    op(s.editor);
    state.PauseTiming();
    s.reset();
    state.ResumeTiming();
  }
}

// An operation and its undo, over and over: the state comes back each time,
// so nothing needs reloading.
void editAndUndo(benchmark::State& state, const std::function<void(StepwiseEditor&)>& op) {
  Session s;
  for (auto _ : state) {
    op(s.editor);
    if (!s.editor.undo()) state.SkipWithError("undo");
  }
}

// The edit with a recovery copy kept: on the editor's thread the copy is
// only encoded and handed over; the writer thread does the rest.
void editWithRecovery(benchmark::State& state, const std::function<void(StepwiseEditor&)>& op) {
  Session s;
  RecoveryCopy copy(folder().dir.filePath(QStringLiteral("state")));
  s.editor.startRecovery(copy);
  for (auto _ : state) {
    op(s.editor);
    state.PauseTiming();
    copy.waitUntilWritten();
    s.reset();
    copy.waitUntilWritten();
    state.ResumeTiming();
  }
}

// What the writer thread spends on one copy: written, flushed to the disk
// and renamed into place.
void recoveryWrite(benchmark::State& state) {
  BackgroundWriter writer(FileSystem::platform(), folder().dir.filePath(QStringLiteral("copy")));
  RecoveryContent content;
  content.path = folder().sample;
  content.image = ForceFile(folder().sampleBytes);
  const QByteArray bytes = content.encode();
  for (auto _ : state) {
    writer.write(bytes);
    writer.waitUntilDone();
  }
  if (!writer.lastFailure().isEmpty()) state.SkipWithError("write");
}

void unitInfo(benchmark::State& state) {
  Session s;
  const int slot = s.editor.unitList().slotAt(1);
  for (auto _ : state) benchmark::DoNotOptimize(BuildUnitInfo(s.editor, RecordSource::Units, slot));
}

// A home folder as a player with many games has it: a Wine prefix, a
// native Steam root with 40 games and 40 Proton prefixes, 10 Lutris and 5
// Bottles prefixes, each prefix with a handful of programs installed. The
// game itself, when `withGame`, sits in the last place searched.
struct CrowdedHome {
  QTemporaryDir dir{qEnvironmentVariable("TREVOK_BENCH_DIR", QDir::tempPath()) +
                    QStringLiteral("/trevok-home-XXXXXX")};
  QString home = dir.filePath(QStringLiteral("home"));

  explicit CrowdedHome(bool withGame) {
    const auto prefix = [](const QString& path) {
      for (const char* programFiles : {"Program Files", "Program Files (x86)"})
        for (int i = 0; i < 6; ++i)
          QDir().mkpath(QStringLiteral("%1/drive_c/%2/Vendor %3/Program")
                            .arg(path, QLatin1String(programFiles))
                            .arg(i));
    };
    prefix(home + QStringLiteral("/.wine"));
    const QString steamapps = home + QStringLiteral("/.local/share/Steam/steamapps");
    for (int i = 0; i < 40; ++i) {
      QDir().mkpath(steamapps + QStringLiteral("/common/Game %1").arg(i));
      prefix(steamapps + QStringLiteral("/compatdata/%1/pfx").arg(1000 + i));
    }
    for (int i = 0; i < 10; ++i) prefix(home + QStringLiteral("/Games/game-%1").arg(i));
    const QString bottles = home + QStringLiteral("/.local/share/bottles/bottles/");
    for (int i = 0; i < 5; ++i) prefix(bottles + QStringLiteral("bottle-%1").arg(i));
    if (!withGame) return;
    QString error;
    if (!SampleData::writeGameFolder(
            bottles + QStringLiteral("bottle-4/drive_c/Program Files/Halvorsk Game/Zentrova"),
            error))
      qFatal("%s", qPrintable(error));
  }
};

void gameSearch(benchmark::State& state, bool withGame) {
  const CrowdedHome crowded(withGame);
  const GameSearchPlaces places{crowded.home, QString()};
  if (findGameFolders(places, FileSystem::platform()).isEmpty() == withGame) qFatal("search");
  for (auto _ : state) benchmark::DoNotOptimize(findGameFolders(places, FileSystem::platform()));
}

using Edits = std::vector<std::pair<const char*, std::function<void(StepwiseEditor&)>>>;

// The template and unit list operations (a rename to "Renamed"), then the
// selections, the import operations at given places and the recount.
Edits edits() {
  Edits all;
  for (const ListOperationRow& op : listOperations()) {
    if (op.source == RecordSource::Imports) continue;  // timed below at given places
    all.push_back(
        {op.name, [id = op.id](StepwiseEditor& e) { e.run(id, QByteArrayLiteral("Renamed")); }});
  }
  Edits others = {
      {"SelectTemplate", [](StepwiseEditor& e) { e.SelectTemplate(2); }},
      {"SelectUnit", [](StepwiseEditor& e) { e.SelectUnit(2); }},
      {"ImportAsTemplate", [](StepwiseEditor& e) { e.ImportAsTemplate(0, 1); }},
      {"ImportAsUnit", [](StepwiseEditor& e) { e.ImportAsUnit(0, 1); }},
      {"ImportAllAsTemplates", [](StepwiseEditor& e) { e.ImportAllAsTemplates(-1); }},
      {"ImportAllAsUnits", [](StepwiseEditor& e) { e.ImportAllAsUnits(-1); }},
      {"RecountCorps", [](StepwiseEditor& e) { e.RecountCorps(); }},
  };
  all.insert(all.end(), others.begin(), others.end());
  return all;
}

const Edits kEdits = edits();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  using benchmark::kMicrosecond;
  using benchmark::RegisterBenchmark;

  RegisterBenchmark("raw_read", rawRead)->Unit(kMicrosecond)->UseRealTime();
  RegisterBenchmark("load", load)->Unit(kMicrosecond)->UseRealTime();
  RegisterBenchmark("raw_write", rawWrite, false)->Unit(kMicrosecond)->UseRealTime();
  RegisterBenchmark("save_no_flush", save, Sync::None, false)->Unit(kMicrosecond)->UseRealTime();
  RegisterBenchmark("save_no_flush_backup", save, Sync::None, true)
      ->Unit(kMicrosecond)
      ->UseRealTime();
  RegisterBenchmark("raw_write_flush", rawWrite, true)->Unit(kMicrosecond)->UseRealTime();
  RegisterBenchmark("raw_replace_flush", rawReplace)->Unit(kMicrosecond)->UseRealTime();
#ifdef Q_OS_UNIX
  RegisterBenchmark("c_replace_flush", cReplace, false)->Unit(kMicrosecond)->UseRealTime();
  RegisterBenchmark("c_replace_flush_folder", cReplace, true)->Unit(kMicrosecond)->UseRealTime();
#endif
  RegisterBenchmark("save_file_flush_only", save, Sync::FileOnly, false)
      ->Unit(kMicrosecond)
      ->UseRealTime();
  RegisterBenchmark("save_file_flush_only_backup", save, Sync::FileOnly, true)
      ->Unit(kMicrosecond)
      ->UseRealTime();
  RegisterBenchmark("save_durable", save, Sync::Full, false)->Unit(kMicrosecond)->UseRealTime();
  RegisterBenchmark("save_durable_backup", save, Sync::Full, true)
      ->Unit(kMicrosecond)
      ->UseRealTime();
  std::vector<RatioReporter::Ratio> ratios = {
      {"load", "raw_read", 3.0},
      {"save_no_flush", "raw_write", 3.0},
      {"save_no_flush_backup", "raw_write", 0},
      {"save_durable", "raw_write_flush", 1.2},
      {"save_durable_backup", "raw_write_flush", 0},
      {"raw_replace_flush", "raw_write_flush", 0},
      {"save_durable", "raw_replace_flush", 0},
      {"save_durable_backup", "save_durable", 1.3},
      {"save_durable", "save_file_flush_only", 0},
      {"save_durable_backup", "save_file_flush_only_backup", 0},
#ifdef Q_OS_UNIX
      {"save_durable", "c_replace_flush", 1.6},
      {"save_durable", "c_replace_flush_folder", 0},
#endif
  };
  for (const auto& [name, op] : kEdits) {
    const std::string id = std::string("edit_") + name;
    // Each timed iteration carries an untimed reload: a short minimum keeps
    // the run short and still times thousands of operations.
    RegisterBenchmark(id.c_str(), edit, op)->Unit(kMicrosecond)->UseRealTime()->MinTime(0.02);
    ratios.push_back({id, "", 50});
  }
  for (const char* name : {"AddTemplateToUnits", "DuplicateUnit", "DeleteTemplate", "RenameUnit",
                           "ImportAllAsUnits"}) {
    const auto& op = std::find_if(kEdits.begin(), kEdits.end(), [&](const auto& e) {
                       return std::string(e.first) == name;
                     })->second;
    const std::string undoId = std::string("edit_undo_") + name;
    RegisterBenchmark(undoId.c_str(), editAndUndo, op)->Unit(kMicrosecond)->UseRealTime();
    ratios.push_back({undoId, "", 50});
    const std::string recoveryId = std::string("edit_recovery_") + name;
    RegisterBenchmark(recoveryId.c_str(), editWithRecovery, op)
        ->Unit(kMicrosecond)
        ->UseRealTime()
        ->MinTime(0.02);
    ratios.push_back({recoveryId, "", 1000});
  }
  RegisterBenchmark("recovery_write", recoveryWrite)->Unit(kMicrosecond)->UseRealTime();
  ratios.push_back({"recovery_write", "", 0});

  RegisterBenchmark("BuildUnitInfo", unitInfo)->Unit(kMicrosecond)->UseRealTime();
  ratios.push_back({"BuildUnitInfo", "", 50});

  RegisterBenchmark("game_search_none", gameSearch, false)->Unit(kMicrosecond)->UseRealTime();
  RegisterBenchmark("game_search_last", gameSearch, true)->Unit(kMicrosecond)->UseRealTime();
  ratios.push_back({"game_search_none", "", 5000});
  ratios.push_back({"game_search_last", "", 5000});

  RatioReporter reporter(ratios);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}
