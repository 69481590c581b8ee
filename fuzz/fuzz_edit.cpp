// A sequence of editing operations decoded from the input, with the list
// invariants checked after every step and a save and reload that must give
// back both lists.
//
// Input: a flags byte (bit 0 no game data, bits 1-2 ImportType 0..2 or 7,
// bit 3 IsAllImport 0, bit 4 IsBackup 0, bit 5 Cancel to questions), the
// choice of corps file and of import file among the sample files, then
// operations: an opcode byte and its operands. Besides the editing, another
// program may replace the corps file or rewrite it with its size and time
// kept, the save may go through a symbolic link or a chain of them through a
// linked folder, and the system may refuse to give a new file the old one's
// owner.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "EditorInvariants.h"
#include "FuzzSupport.h"
#include "SampleFiles.h"
#include "io/ByteOrder.h"
#include "settings/Settings.h"

namespace {

enum Op : std::uint8_t {
  kSelectTemplate,
  kSelectUnit,
  kSelectImport,
  kListOperation,  // the first of the list operations, one opcode each in their order
  kReadImport = kListOperation + kListOperationCount,
  kImportAsTemplate,
  kImportAsUnit,
  kImportAllAsTemplates,
  kImportAllAsUnits,
  kSettings,
  kForceName,
  kSaveAndReload,
  kPokeCorpsAndReload,
  kPokeImportFile,
  kChangeOnDisk,
  kSaveThroughLink,
  kToggleOwnerRefused,
  kRewriteSameSize,
  kSaveThroughLinkedFolder,
  kOpCount
};

int importTypeOf(std::uint8_t bits) { return bits == 3 ? 7 : bits; }

// The system as the fuzzer plays it: it may refuse to change a file's owner.
class FuzzFileSystem : public NoSyncFileSystem {
 public:
  bool setOwner(QFile& file, uint owner, uint group, QString& reason) override {
    if (!ownerRefused) return NoSyncFileSystem::setOwner(file, owner, group, reason);
    reason = QStringLiteral("refused");
    return false;
  }
  bool ownerRefused = false;
};

struct Run {
  explicit Run(const GameData& gameData) : editor(display, settings, gameData, fs) {}

  FuzzDisplay display;
  MemorySettingsStore settings;
  FuzzFileSystem fs;
  StepwiseEditor editor;
  QString corpsPath = scratchPath(QStringLiteral("edit.prm"));
  QString importPath = scratchPath(QStringLiteral("import.prm"));
  QByteArray corpsFile;
  QByteArray importFile;
  int importType = 0;
  bool changedOnDisk = false;  // changed by another program since the last load or save

  void applySettings(std::uint8_t flags) {
    importType = importTypeOf((flags >> 1) & 3);
    settings.WriteProfileInt(Settings::kImportType, importType);
    settings.WriteProfileInt(Settings::kIsAllImport, (flags & 8) ? 0 : 1);
    settings.WriteProfileInt(Settings::kIsBackup, (flags & 16) ? 0 : 1);
    display.answer = !(flags & 32);
  }

  // The window's part of a click: the list shows the selection first.
  void click(RecordSource id, int index) {
    display.lists[id].setSelection(index);
    switch (id) {
      case RecordSource::Templates:
        editor.SelectTemplate(index);
        break;
      case RecordSource::Units:
        editor.SelectUnit(index);
        break;
      case RecordSource::Imports:
        editor.noteImportSelection(index);
        break;
    }
  }

  void poke(QByteArray& file, InputReader& in) {
    const int slot = in.byte() % ForceLayout::kSlotCount;
    const int low = in.byte();
    const int offset = (low | (in.byte() << 8)) % UnitRecord::kSize;
    file[ForceLayout::slotOffset(slot) + offset] = char(in.byte());
  }

  void saveAndReload(const QString& savePath);
  bool step(Op op, InputReader& in);
};

// lf/home/User is a link to lf/real/User, whose link.prm leads, by "..",
// through lf/real/Data back to the corps file. Read as text, ".." would
// lead into lf/home/Data instead, where an unrelated file stands.
QString linkedFolderPath() {
  const QString root = scratchPath(QStringLiteral("lf"));
  if (!QFileInfo::exists(root)) {
    QDir dir;
    FUZZ_CHECK(dir.mkpath(root + QStringLiteral("/real/User")) &&
                   dir.mkpath(root + QStringLiteral("/real/Data")) &&
                   dir.mkpath(root + QStringLiteral("/home/Data")),
               root);
    writeScratchFile(root + QStringLiteral("/home/Data/a.prm"), "unrelated");
    FUZZ_CHECK(QFile::link(QStringLiteral("../real/User"), root + QStringLiteral("/home/User")) &&
                   QFile::link(QStringLiteral("../Data/a.prm"),
                               root + QStringLiteral("/real/User/link.prm")) &&
                   QFile::link(QStringLiteral("../../../edit.prm"),
                               root + QStringLiteral("/real/Data/a.prm")),
               root);
  }
  return root + QStringLiteral("/home/User/link.prm");
}

// What a save must bring back: each list's names and records, in order.
struct SavedList {
  QList<QByteArray> names;
  QList<QByteArray> records;
};

SavedList snapshot(const ForceEditor& editor, const RecordList& list) {
  SavedList saved;
  for (const RecordEntry& e : list.entries()) {
    saved.names << e.name;
    saved.records << editor.force().record(e.slot).bytes().toByteArray();
  }
  return saved;
}

void Run::saveAndReload(const QString& savePath) {
  editor.setPathMembers(savePath);
  // Only a save to the path that was loaded compares with the file seen at
  // the load; another path (the link) is like Save As.
  if (changedOnDisk && savePath == corpsPath && !display.answer) {
    // Cancel at the question: nothing is written.
    FUZZ_CHECK(!editor.SaveForceFile(), QStringLiteral("saved over a changed file"));
    FUZZ_CHECK(readScratchFile(corpsPath) == corpsFile, QStringLiteral("changed file touched"));
    editor.setPathMembers(corpsPath);
    return;
  }
  const SavedList templates = snapshot(editor, editor.templateList());
  const SavedList units = snapshot(editor, editor.unitList());
  const QByteArray header = editor.force().bytes().left(ForceHeader::kSize);
  const QString backup = scratchPath(QStringLiteral("edit.bak"));
  QFile::remove(backup);

  const int questionsBefore = display.questions;
  FUZZ_CHECK(editor.SaveForceFile(), display.lastMessage);
  // Whatever another program did, changed bytes are never saved over unasked.
  if (changedOnDisk && savePath == corpsPath)
    FUZZ_CHECK(display.questions > questionsBefore, QStringLiteral("changed file not asked for"));
  changedOnDisk = false;
  // A link stays a link, and the data reaches its target.
  if (savePath != corpsPath)
    FUZZ_CHECK(QFileInfo(savePath).isSymLink(), QStringLiteral("link replaced"));
  editor.setPathMembers(corpsPath);
  const QByteArray written = readScratchFile(corpsPath);
  FUZZ_CHECK(written.size() == ForceLayout::kFileSize, QString::number(written.size()));
  QByteArray expectedHeader = header;
  ByteOrder::writeText(expectedHeader, ForceHeader::kForceName, ForceHeader::kForceNameWidth,
                       display.forceName);
  FUZZ_CHECK(written.left(ForceHeader::kSize) == expectedHeader, QStringLiteral("header"));
  FUZZ_CHECK(!display.forceName.isEmpty(), QStringLiteral("empty name saved"));
  if (settings.GetProfileInt(Settings::kIsBackup, 1) == 1)
    FUZZ_CHECK(readScratchFile(backup) == corpsFile, QStringLiteral("backup"));
  else
    FUZZ_CHECK(!QFile::exists(backup), QStringLiteral("backup made"));
  corpsFile = written;

  FUZZ_CHECK(editor.LoadForceFile(), display.lastMessage);
  const SavedList templatesAfter = snapshot(editor, editor.templateList());
  const SavedList unitsAfter = snapshot(editor, editor.unitList());
  FUZZ_CHECK(templatesAfter.names == templates.names, QStringLiteral("template names"));
  FUZZ_CHECK(templatesAfter.records == templates.records, QStringLiteral("template records"));
  FUZZ_CHECK(unitsAfter.names == units.names, QStringLiteral("unit names"));
  FUZZ_CHECK(unitsAfter.records == units.records, QStringLiteral("unit records"));
}

// Runs one operation; gives whether it may have changed the corps.
bool Run::step(Op op, InputReader& in) {
  auto index = [&in] { return int(in.byte()) - 1; };
  // Names as the boxes may give them: any bytes, NUL included, up to 31.
  auto name = [&in] { return in.bytes(in.byte() % 32); };
  if (op >= kListOperation && op < kReadImport) {
    const ListOperationRow& row = listOperations()[op - kListOperation];
    if (row.action != ListOperationRow::Action::Rename) return editor.run(row.id);
    QByteArray& box =
        row.target == RecordSource::Templates ? display.templateName : display.unitName;
    box = name();
    return editor.run(row.id, box);
  }
  switch (op) {
    case kSelectTemplate:
      click(RecordSource::Templates, index());
      return false;
    case kSelectUnit:
      click(RecordSource::Units, index());
      return false;
    case kSelectImport:
      click(RecordSource::Imports, index());
      return false;
    case kReadImport:
      writeScratchFile(importPath, importFile);
      FUZZ_CHECK(editor.readImportFile(importPath), display.lastMessage);
      checkImportList(editor, importType);
      return false;
    case kImportAsTemplate: {
      const int i = index();
      return editor.ImportAsTemplate(i, index());
    }
    case kImportAsUnit: {
      const int i = index();
      return editor.ImportAsUnit(i, index());
    }
    case kImportAllAsTemplates:
      editor.ImportAllAsTemplates(index());
      return true;
    case kImportAllAsUnits:
      editor.ImportAllAsUnits(index());
      return true;
    case kSettings:
      applySettings(in.byte());
      return false;
    case kForceName:
      display.forceName = name();
      editor.typeForceName(display.forceName);
      return false;
    case kSaveAndReload:
      saveAndReload(corpsPath);
      return true;
    case kSaveThroughLink: {
      const QString link = scratchPath(QStringLiteral("edit-link.prm"));
      QFile::remove(link);
      FUZZ_CHECK(QFile::link(QStringLiteral("edit.prm"), link), link);
      saveAndReload(link);
      return true;
    }
    case kChangeOnDisk: {
      // Another program writes a new file and renames it over the corps file.
      poke(corpsFile, in);
      const QString elsewhere = scratchPath(QStringLiteral("edit.prm.other"));
      writeScratchFile(elsewhere, corpsFile);
      FUZZ_CHECK(QFile::remove(corpsPath) && QFile::rename(elsewhere, corpsPath), corpsPath);
      changedOnDisk = true;
      return false;
    }
    case kToggleOwnerRefused:
      fs.ownerRefused = !fs.ownerRefused;
      return false;
    case kRewriteSameSize: {
      // Another program writes other bytes over the file, keeping its size
      // and putting its time back.
      const QByteArray before = corpsFile;
      poke(corpsFile, in);
      if (corpsFile == before)
        corpsFile[ForceHeader::kSize] = char(corpsFile[ForceHeader::kSize] ^ 1);
      const QDateTime modified = QFileInfo(corpsPath).lastModified();
      QFile f(corpsPath);
      FUZZ_CHECK(f.open(QIODevice::ReadWrite) && f.write(corpsFile) == corpsFile.size() &&
                     f.setFileTime(modified, QFileDevice::FileModificationTime),
                 f.errorString());
      changedOnDisk = true;
      return false;
    }
    case kSaveThroughLinkedFolder: {
      const QString link = linkedFolderPath();
      const QString unrelated = scratchPath(QStringLiteral("lf/home/Data/a.prm"));
      saveAndReload(link);
      FUZZ_CHECK(readScratchFile(unrelated) == "unrelated",
                 QStringLiteral("unrelated file written"));
      FUZZ_CHECK(
          QDir(scratchPath(QStringLiteral("lf/home/Data"))).entryList(QDir::Files).size() == 1,
          QStringLiteral("leftover beside the unrelated file"));
      return true;
    }
    case kPokeCorpsAndReload:
      poke(corpsFile, in);
      writeScratchFile(corpsPath, corpsFile);
      FUZZ_CHECK(editor.LoadForceFile(), display.lastMessage);
      changedOnDisk = false;
      return true;
    case kPokeImportFile:
      poke(importFile, in);
      return false;
    case kListOperation:  // handled above
    case kOpCount:
      break;
  }
  return false;
}

bool isLoad(Op op) {
  return op == kSaveAndReload || op == kSaveThroughLink || op == kSaveThroughLinkedFolder ||
         op == kPokeCorpsAndReload;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const SampleFiles& files = sampleFiles();
  InputReader in(data, size);
  const std::uint8_t flags = in.byte();
  Run run((flags & 1) ? files.noGameData : files.gameData);
  run.applySettings(flags);
  run.corpsFile = files.corps[in.byte() % files.corps.size()];
  run.importFile = files.corps[in.byte() % files.corps.size()];
  writeScratchFile(run.corpsPath, run.corpsFile);
  run.editor.setPathMembers(run.corpsPath);
  FUZZ_CHECK(run.editor.LoadForceFile(), run.display.lastMessage);
  checkEditorInvariants(run.editor, run.display);

  while (!in.atEnd()) {
    const Op op = Op(in.byte() % kOpCount);
    const QByteArray imageBefore = run.editor.force().bytes();
    const RecordList templatesBefore = run.editor.templateList();
    const RecordList unitsBefore = run.editor.unitList();
    const RecordList importsBefore = run.editor.importList();
    const CorpsCounts countsBefore = run.editor.counts();

    const bool changed = run.step(op, in);
    const StepwiseEditor& e = run.editor;
    checkEditorInvariants(e, run.display);
    if (isLoad(op) || op == kReadImport) continue;

    // Nothing but a load or a save touches the header or the import list.
    FUZZ_CHECK(e.force().header() == QByteArrayView(imageBefore).first(ForceHeader::kSize),
               QStringLiteral("op %1 changed the header").arg(op));
    FUZZ_CHECK(e.importList().entries() == importsBefore.entries(),
               QStringLiteral("op %1 changed the import list").arg(op));
    // A refused operation changes nothing.
    if (!changed) {
      FUZZ_CHECK(e.force().bytes() == imageBefore, QStringLiteral("op %1 refused").arg(op));
      FUZZ_CHECK(e.templateList().entries() == templatesBefore.entries() &&
                     e.unitList().entries() == unitsBefore.entries(),
                 QStringLiteral("op %1 refused").arg(op));
    }
    // No add takes a kind past 80; a corps loaded above it only goes down.
    const CorpsCounts& c = e.counts();
    FUZZ_CHECK(c.templateTotal <= qMax(80, countsBefore.templateTotal),
               QStringLiteral("op %1: %2 templates").arg(op).arg(c.templateTotal));
    FUZZ_CHECK(c.unitTotal <= qMax(80, countsBefore.unitTotal),
               QStringLiteral("op %1: %2 units").arg(op).arg(c.unitTotal));
  }
  return 0;
}
