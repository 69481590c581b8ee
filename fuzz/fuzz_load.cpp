// Any file opened as a corps file, listed, read as an import file under each
// ImportType and previewed in the file dialog.
#include "EditorInvariants.h"
#include "FuzzSupport.h"
#include "SampleFiles.h"
#include "corps/ForcePreview.h"
#include "corps/Messages.h"
#include "io/ByteOrder.h"
#include "settings/Settings.h"

namespace {

// The expected result comes from the bytes in memory, not from reading the file a second time, and
// the rest of the check splits on it: a refused load has no image to compare.
void checkLoad(const QString& path, const QByteArray& bytes, const GameData& gameData) {
  FuzzDisplay display;
  MemorySettingsStore settings;
  NoSyncFileSystem fs;
  StepwiseEditor editor(display, settings, gameData, fs);
  editor.setPathMembers(path);
  // Longer files count as complete too: the bytes past kFileSize are ignored, as the comparison
  // with bytes.left() shows. Only a shorter file, an empty one included, must be refused.
  const bool complete = bytes.size() >= ForceLayout::kFileSize;
  FUZZ_CHECK(editor.LoadForceFile() == complete, QString::number(bytes.size()));
  if (!complete) {
    // A refusal must leave no corps open and show one message, no more, with the fixed text as its
    // first line and the path somewhere in it.
    FUZZ_CHECK(!editor.forceLoaded() && display.messages == 1 &&
                   display.lastMessage.section(u'\n', 0, 0) == Messages::cannotOpenForce() &&
                   display.lastMessage.contains(path),
               display.lastMessage);
    return;
  }
  FUZZ_CHECK(editor.force().bytes() == bytes.left(ForceLayout::kFileSize), QString());
  FUZZ_CHECK(display.messages == 0, display.lastMessage);
  FUZZ_CHECK(display.forceName == editor.force().forceName(), QString());
  checkEditorInvariants(editor, display);
  // A load lists in slot order and selects nothing.
  for (const RecordList* list : {&editor.templateList(), &editor.unitList()}) {
    FUZZ_CHECK(!list->hasSelection(), QString());
    // The comparison is strict, so a slot listed twice fails as well as one out of order.
    for (int i = 1; i < list->count(); ++i)
      FUZZ_CHECK(list->slotAt(i - 1) < list->slotAt(i), QString::number(i));
  }
  FUZZ_CHECK(editor.importList().isEmpty(), QString());
}

// The file as the import file of a corps that is open, under each type.
void checkImport(const QString& path, const QByteArray& bytes) {
  const SampleFiles& files = sampleFiles();
  FuzzDisplay display;
  MemorySettingsStore settings;
  NoSyncFileSystem fs;
  StepwiseEditor editor(display, settings, files.gameData, fs);
  // Written once per process, on the first input; later inputs load the same file again.
  static const QString corps = [&files] {
    const QString path = scratchPath(QStringLiteral("open.prm"));
    writeScratchFile(path, files.corps[0]);
    return path;
  }();
  editor.setPathMembers(corps);
  FUZZ_CHECK(editor.LoadForceFile(), display.lastMessage);
  // Taken before the loop, so the check after each read compares with the corps as loaded, not
  // with the state the previous type left.
  const QByteArray image = editor.force().bytes();
  const bool complete = bytes.size() >= ForceLayout::kFileSize;
  for (const int type : {0, 1, 2, 3, -1}) {
    settings.WriteProfileInt(Settings::kImportType, type);
    // A copy, so that a failed read can be held against the list as it was before the call.
    const RecordList before = editor.importList();
    FUZZ_CHECK(editor.readImportFile(path) == complete, QString::number(type));
    if (complete) {
      FUZZ_CHECK(editor.importImage().bytes() == bytes.left(ForceLayout::kFileSize), QString());
      checkImportList(editor, type);
      FUZZ_CHECK(
          display.lists.value(RecordSource::Imports).entries() == editor.importList().entries(),
          QString());
    } else {
      FUZZ_CHECK(editor.importList().entries() == before.entries(), QString());
    }
    // Reading an import file leaves the corps alone.
    FUZZ_CHECK(editor.force().bytes() == image && editor.forcePath() == corps, QString());
    checkEditorInvariants(editor, display);
  }
}

void checkPreview(const QString& path, const QByteArray& bytes) {
  NoSyncFileSystem fs;
  // A preview has no minimum file size, unlike a load. A file that ends inside the name, or before
  // it, is expected to read as if zero bytes filled the field up to its end.
  QByteArray head = bytes.left(ForceHeader::kForceName + ForceHeader::kForceNameWidth);
  head.resize(ForceHeader::kForceName + ForceHeader::kForceNameWidth, '\0');
  const QByteArray expected =
      ByteOrder::readText(head, ForceHeader::kForceName, ForceHeader::kForceNameWidth);
  FUZZ_CHECK(readForceNamePreview(fs, path) == expected, QString::fromLatin1(expected.toHex()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const QString path = scratchPath(QStringLiteral("load.prm"));
  // The three checks below read this file by its path, so it has to be written first.
  writeScratchFile(path, bytes);
  checkLoad(path, bytes, sampleFiles().gameData);
  checkImport(path, bytes);
  checkPreview(path, bytes);
  return 0;
}
