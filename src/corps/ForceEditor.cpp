#include "corps/ForceEditor.h"

#include <QFileInfo>

#include "corps/ForceSave.h"
#include "corps/ForceTexts.h"
#include "corps/Messages.h"
#include "settings/Settings.h"
#include "text/ShiftJis.h"

namespace {

// The corps name written when the name box is empty.
const QByteArray& DefaultForceName() {
  // Encoded once, at the first call. The dereference relies on each character of the literal
  // having a Shift-JIS form.
  static const QByteArray name = *ShiftJis::encode(QStringLiteral("名も無き最強兵団"));
  return name;
}

}  // namespace

ForceEditor::ForceEditor(EditorDisplay& display, SettingsStore& settings, const GameData& gameData,
                         FileSystem& fs)
    : m_display(display), m_settings(settings), m_gameData(gameData), m_fs(fs) {}

std::optional<ForceFile> ForceEditor::readForceImage(const QString& path, FileStamp* stamp) {
  QByteArray& bytes = m_readBuffer;
  QString reason;
  std::optional<FileSystem::Identity> opened;
  switch (readFileHead(m_fs, path, ForceLayout::kFileSize, bytes, reason, HeadSize::Exact,
                       stamp ? &opened : nullptr)) {
    case ReadResult::Ok:
      if (stamp) *stamp = stampOf(opened, bytes);
      return ForceFile(std::exchange(bytes, {}));
    case ReadResult::CannotOpen:
    case ReadResult::Short:
      // A short file would leave stale bytes of the previous file in the image.
      m_display.showMessage(Messages::cannotOpenForce(path, reason), MessageIcon::Stop);
      return std::nullopt;
    case ReadResult::ReadError:
      m_display.showMessage(Messages::readError(path, reason), MessageIcon::Stop);
      return std::nullopt;
  }
  return std::nullopt;
}

bool ForceEditor::LoadForceFile() {
  FileStamp stamp;
  const std::optional<ForceFile> image = readForceImage(m_doc.path(), &stamp);
  if (!image) return false;
  {
    // The bytes given up become the next read's buffer: once `previous`
    // goes they are the buffer's alone, unless an undo step still holds them.
    const ForceFile previous = m_doc.image();
    m_doc.load(*image, stamp);
    m_readBuffer = previous.bytes();
  }
  showLoadedForce();
  m_history.clear(true);
  historyChanged();
  return true;
}

void ForceEditor::replaceImage(ForceFile& image, ForceFile&& read) {
  // Given up by a step or a copy that still holds them, the bytes are not
  // the editor's alone, and the next read takes a buffer of its own.
  m_readBuffer = std::exchange(image, std::move(read)).bytes();
}

void ForceEditor::showForceName(const QByteArray& name) {
  m_typedForceName = name;
  m_display.setForceNameBox(name);
}

void ForceEditor::showLoadedForce() {
  showForceName(m_doc.committedName());
  m_importList.clear();
  showAllLists();
  ShowProductionType();
  RecountCorps();
  ShowTemplateInfo(-1);
  ShowUnitInfo(-1);
}

bool ForceEditor::SaveForceFile() {
  // Every byte is written below: the header, then each slot, in use or
  // blank. Moved in whole, the bytes are the output's own and no write to
  // them copies them again.
  QByteArray bytes(ForceLayout::kFileSize, Qt::Uninitialized);
  bytes.replace(0, ForceHeader::kSize, m_doc.image().header());
  ForceFile output(std::move(bytes));

  // Cut after a whole character, so that the box shows what the field holds.
  QByteArray name =
      ShiftJis::cutToWidth(m_typedForceName, ForceHeader::kForceNameWidth).toByteArray();
  if (name.isEmpty()) name = DefaultForceName();
  output.setForceName(name);

  int n = 0;
  for (const RecordList* list : {&m_doc.templates(), &m_doc.units()}) {
    for (const RecordEntry& entry : list->entries())
      output.setRecord(n++, m_doc.image().record(entry.slot).bytes());
  }
  for (; n < ForceLayout::kSlotCount; ++n) output.setRecord(n, BlankRecord());

  if (!mayOverwrite()) return false;
  const bool backup =
      m_settings.GetProfileInt(Settings::kIsBackup, Settings::kIsBackupDefault) == 1;
  if (!writeForceFile(m_fs, m_display, m_doc.path(), output.bytes(), backup)) return false;
  m_doc.stampFile(stampOf(m_fs.identity(m_doc.path()), output.bytes()));
  // A name typed and not yet committed was saved: it becomes a step, so
  // that undo can take it back.
  if (m_doc.loaded()) takeTypedName();
  // Only a successful save shows the default name it wrote.
  m_doc.setCommittedName(name);
  showForceName(name);
  m_history.setSavedName(name);
  m_history.markSaved();
  historyChanged();
  return true;
}

bool ForceEditor::mayOverwrite() {
  // Save As to another file has nothing to compare with.
  if (!m_doc.stampedHere()) return true;
  const QString& path = m_doc.path();
  QString reason;
  switch (checkStamp(m_fs, path, m_doc.stamp(), reason)) {
    case StampCheck::Same:
      return true;
    case StampCheck::Changed:
      // A folder that is gone (renamed, its drive unplugged) took the file
      // with it: nothing to overwrite, and the save says why it cannot write.
      if (m_fs.kind(QFileInfo(path).path()) != FileSystem::Kind::Folder) return true;
      return m_display.askOkCancel(
          Question::ConfirmOverwriteChangedFile,
          questionText(Question::ConfirmOverwriteChangedFile, Messages::shownPath(path)),
          MessageIcon::Exclamation);
    case StampCheck::Unreadable:
      m_display.showMessage(Messages::cannotCheckForChanges(path, reason), MessageIcon::Stop);
      return false;
  }
  return false;
}

void ForceEditor::showAllLists() {
  m_display.showList(RecordSource::Templates, m_doc.templates());
  m_display.showList(RecordSource::Units, m_doc.units());
  m_display.showList(RecordSource::Imports, m_importList);
}

const ForceFile& ForceEditor::image(RecordSource source) const {
  return source == RecordSource::Imports ? m_import : m_doc.image();
}

// Asks the catalog about each present member and adds up the answers: 300, -1 and 200 give 500,
// since a negative answer is left out instead of lowering the sum. The slot must be a real one;
// paneTexts filters out -1 first.
template <typename Lookup>
std::int64_t ForceEditor::sumMembers(RecordSource source, int slot, Lookup lookup) const {
  const RecordView record = image(source).record(slot);
  std::int64_t sum = 0;
  for (int k = 0; k < UnitRecord::kMemberCount; ++k) {
    if (!record.hasMember(k)) continue;
    const std::int64_t value = lookup(m_gameData.catalog, record.unitIndex(k));
    if (value >= 0) sum += value;
  }
  return sum;
}

std::int64_t ForceEditor::RecordPrice(RecordSource source, int slot) const {
  return sumMembers(source, slot, [](const UnitCatalog& c, int i) { return c.CatalogPrice(i); });
}

std::int64_t ForceEditor::RecordBoardingCapacity(RecordSource source, int slot) const {
  return sumMembers(source, slot,
                    [](const UnitCatalog& c, int i) { return c.CatalogBoardingCapacity(i); });
}

std::int64_t ForceEditor::RecordLoadingCapacity(RecordSource source, int slot) const {
  return sumMembers(source, slot,
                    [](const UnitCatalog& c, int i) { return c.CatalogLoadingCapacity(i); });
}

void ForceEditor::RecountCorps() {
  m_counts = CorpsCounts();
  const ForceFile& image = m_doc.image();
  for (const int s : image.usedSlots()) {
    const RecordView record = image.record(s);
    int deciding = 0;
    while (deciding < UnitRecord::kMemberCount && !record.hasMember(deciding)) ++deciding;
    if (deciding == UnitRecord::kMemberCount) continue;  // no member: counted nowhere
    const bool isTemplate = record.isTemplate();
    const int category = m_gameData.catalog.CatalogCategory(record.unitIndex(deciding));
    // Categories 0 and 1 share the air box; 2..5 have a box each.
    const int box = category <= 1 ? 0 : category - 1;
    if (category >= 0 && category <= 5) ++(isTemplate ? m_counts.templates : m_counts.units)[box];
    ++(isTemplate ? m_counts.templateTotal : m_counts.unitTotal);
  }
  m_display.showCounts(ForceTexts::counts(m_counts));
}

void ForceEditor::ShowProductionType() {
  m_display.setProductionTypeBox(
      ForceTexts::productionType(m_doc.image().productionKind(), m_gameData.productionKinds));
}

void ForceEditor::showReferenceData() {
  if (!m_doc.loaded()) return;
  ShowProductionType();
  RecountCorps();
  const auto selectedSlot = [](const RecordList& list) {
    return list.hasSelection() ? list.slotAt(list.selection()) : -1;
  };
  ShowTemplateInfo(selectedSlot(m_doc.templates()));
  ShowUnitInfo(selectedSlot(m_doc.units()));
}

PaneTexts ForceEditor::paneTexts(int slot) const {
  if (slot < 0) return {};
  PaneTexts pane;
  pane.name = m_doc.image().record(slot).name();
  if (m_gameData.catalog.isLoaded()) {
    pane.price = ForceTexts::price(RecordPrice(RecordSource::Templates, slot));
    pane.boarding = QString::number(RecordBoardingCapacity(RecordSource::Templates, slot));
  } else {
    pane.price = pane.boarding = ForceTexts::unknown();
  }
  return pane;
}

// The slot is remembered so that currentView can store it in an undo step and showView can bring
// the pane back.
void ForceEditor::ShowTemplateInfo(int slot) {
  m_templatePane = slot;
  m_display.showTemplatePane(paneTexts(slot));
}

void ForceEditor::ShowUnitInfo(int slot) {
  m_unitPane = slot;
  m_display.showUnitPane(paneTexts(slot));
}
