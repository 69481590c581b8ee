#include "ui/TrevokView.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

#include "corps/ForceLayout.h"
#include "corps/Messages.h"
#include "text/ShiftJis.h"
#include "ui/AssistiveText.h"
#include "ui/BoxText.h"
#include "ui/DialogTemplate.h"
#include "ui/MessageBox.h"
#include "ui/RecordListBox.h"
#include "ui/SettingsDialog.h"
#include "ui/ShiftJisLineEdit.h"
#include "ui/UnitInfoDialog.h"
#include "unitinfo/BuildUnitInfo.h"

namespace {

// A row keeps its entry's slot and name bytes beside the decoded text, so
// that showList can tell which rows still show their entry.
constexpr int kNameRole = Qt::UserRole + 1;

bool rowShows(const QListWidgetItem* item, const RecordEntry& entry) {
  return item->data(Qt::UserRole).toInt() == entry.slot &&
         item->data(kNameRole).toByteArray() == entry.name;
}

void fillRow(QListWidgetItem* item, const RecordEntry& entry) {
  item->setText(ShiftJis::decode(entry.name));
  item->setData(Qt::UserRole, entry.slot);
  item->setData(kNameRole, entry.name);
}

// Brings the rows to `entries`, touching only the rows between the longest
// run that is unchanged at the head and the one at the tail: an add, a
// duplicate, a delete or a rename changes one row, whatever the list's length.
void updateRows(QListWidget* widget, const QList<RecordEntry>& entries) {
  const int oldCount = widget->count();
  const int newCount = int(entries.size());
  int head = 0;
  while (head < oldCount && head < newCount && rowShows(widget->item(head), entries[head])) ++head;
  int tail = 0;
  while (tail < oldCount - head && tail < newCount - head &&
         rowShows(widget->item(oldCount - 1 - tail), entries[newCount - 1 - tail]))
    ++tail;
  const int oldMiddle = oldCount - head - tail;
  const int newMiddle = newCount - head - tail;
  const int kept = std::min(oldMiddle, newMiddle);
  for (int i = 0; i < kept; ++i) fillRow(widget->item(head + i), entries[head + i]);
  if (oldMiddle > kept) widget->model()->removeRows(head + kept, oldMiddle - kept);
  for (int i = kept; i < newMiddle; ++i) {
    auto* item = new QListWidgetItem;
    fillRow(item, entries[head + i]);
    widget->insertItem(head + i, item);
  }
}

// The selected row, or -1.
int selectedRow(const QListWidget* list) {
  const QList<QListWidgetItem*> items = list->selectedItems();
  return items.isEmpty() ? -1 : list->row(items.first());
}

}  // namespace

CTrevokView::CTrevokView(SettingsStore& settings, InstallFolderPrompts& prompts,
                         ForceFileChooser& chooser, FileSystem& fs, QWidget* parent)
    : QWidget(parent),
      m_settings(settings),
      m_prompts(prompts),
      m_chooser(chooser),
      m_fs(fs),
      m_editor(*this, settings, m_gameData, fs),
      m_recent(settings) {
  readFolderSettings(settings, m_gameData.installFolder, m_storedForceFolder);
  loadGameData(m_gameData, prompts, fs, GameSearchPlaces::fromEnvironment());
  m_editor.setForceFolder(startingForceFolder(m_storedForceFolder, m_gameData));

  setFont(formFont());
  const DialogUnits du(font());
  m_formSize = QSize(du.x(422), du.y(296));
  buildControls(du);
  describeControls();
  setMinimumSize(m_formSize);
  resize(m_formSize);
}

CTrevokView::~CTrevokView() {
  // The boxes outlive the editor, and the name box would commit to it as
  // the focus leaves it.
  m_forceName->disconnect(this);
  storeFolders();
}

void CTrevokView::storeFolders() {
  // Open and Save As set the path: only then did the user choose a folder.
  writeFolderSettings(m_settings, m_gameData.installFolder,
                      forceFolderAtExit(m_storedForceFolder, m_editor.forceFolder(),
                                        !m_editor.forcePath().isEmpty()));
}

void CTrevokView::selectInstallFolder() {
  if (chooseInstallFolderAgain(m_gameData, m_prompts, m_fs)) m_editor.showReferenceData();
}

QSize CTrevokView::formSize() const { return m_formSize; }

ForceEditor& CTrevokView::editor() { return m_editor; }

bool CTrevokView::queryClose() {
  if (!m_editor.settleUnsavedEdits()) return false;
  m_editor.dropRecoveryCopy();
  return true;
}

void CTrevokView::startRecovery(RecoveryCopy& copy) { m_editor.startRecovery(copy); }

void CTrevokView::buildControls(const DialogUnits& du) {
  // Widgets are created in the order of the form's tab order; group boxes
  // come first so that the controls they frame lie above them.
  DialogTemplate t(this, du);
  const auto button = [&](int id, const QString& text, int x, int y, int w, int h, auto action) {
    QPushButton* b = t.pushButton(id, text, x, y, w, h);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, action);
  };
  const Qt::Alignment left = Qt::AlignLeft;
  const Qt::Alignment centred = Qt::AlignLeft | Qt::AlignVCenter;

  t.groupBox(QStringLiteral("軍団情報"), 5, 5, 410, 50);
  t.label(QStringLiteral("軍団名"), left, 10, 20, 35, 10);
  m_forceName = t.nameBox(1000, ForceHeader::kForceNameWidth, 50, 15, 105, 15);
  t.label(QStringLiteral("生産タイプ"), left, 10, 40, 35, 10);
  m_productionType = t.readOnlyBox(1001, 50, 35, 105, 15);
  t.label(QStringLiteral("航空"), left, 160, 20, 20, 10);
  m_countAir = t.readOnlyBox(1002, 180, 15, 30, 15);
  t.label(QStringLiteral("ヘリ"), left, 215, 20, 20, 10);
  m_countHeli = t.readOnlyBox(1003, 235, 15, 30, 15);
  t.label(QStringLiteral("陸上"), left, 270, 20, 20, 10);
  m_countLand = t.readOnlyBox(1004, 290, 15, 30, 15);
  t.label(QStringLiteral("海上"), left, 160, 40, 20, 10);
  m_countSea = t.readOnlyBox(1005, 180, 35, 30, 15);
  t.label(QStringLiteral("海中"), left, 215, 40, 20, 10);
  m_countUndersea = t.readOnlyBox(1006, 235, 35, 30, 15);
  t.label(QStringLiteral("合計"), left, 270, 40, 20, 10);
  m_countTotal = t.readOnlyBox(1007, 290, 35, 30, 15);

  t.groupBox(QStringLiteral("ひな型"), 5, 60, 115, 230);
  m_templates = t.listBox(1008, 10, 70, 105, 175);
  button(1009, QStringLiteral("部隊へ追加"), 10, 250, 50, 15,
         [this] { m_editor.AddTemplateToUnits(); });
  button(1010, QStringLiteral("複製"), 65, 250, 50, 15, [this] { m_editor.DuplicateTemplate(); });
  button(1011, QStringLiteral("削除"), 10, 270, 50, 15, [this] { m_editor.DeleteTemplate(); });
  button(1012, QStringLiteral("全て削除"), 65, 270, 50, 15,
         [this] { m_editor.DeleteAllTemplates(); });

  t.groupBox(QStringLiteral("部隊"), 125, 60, 115, 230);
  m_units = t.listBox(1013, 130, 70, 105, 175);
  button(1014, QStringLiteral("ひな型へ追加"), 130, 250, 50, 15,
         [this] { m_editor.AddUnitToTemplates(); });
  button(1015, QStringLiteral("複製"), 185, 250, 50, 15, [this] { m_editor.DuplicateUnit(); });
  button(1016, QStringLiteral("削除"), 130, 270, 50, 15, [this] { m_editor.DeleteUnit(); });
  button(1017, QStringLiteral("全て削除"), 185, 270, 50, 15, [this] { m_editor.DeleteAllUnits(); });

  t.groupBox(QStringLiteral("ひな型情報"), 245, 60, 170, 50);
  m_templateName = t.nameBox(1018, UnitRecord::kNameWidth, 250, 70, 105, 15);
  button(1019, QStringLiteral("変更"), 360, 70, 50, 15, [this] { m_editor.RenameTemplate(); });
  t.label(QStringLiteral("搭乗容量"), centred, 345, 90, 30, 10);
  m_templateBoarding = t.readOnlyBox(1020, 375, 90, 35, 15);
  t.label(QStringLiteral("配置価格"), centred, 250, 90, 30, 10);
  m_templatePrice = t.readOnlyBox(1021, 280, 90, 60, 15);

  t.groupBox(QStringLiteral("部隊情報"), 245, 115, 170, 50);
  m_unitName = t.nameBox(1022, UnitRecord::kNameWidth, 250, 125, 105, 15);
  button(1023, QStringLiteral("変更"), 360, 125, 50, 15, [this] { m_editor.RenameUnit(); });
  t.label(QStringLiteral("搭乗容量"), centred, 345, 145, 30, 10);
  m_unitBoarding = t.readOnlyBox(1024, 375, 145, 35, 15);
  t.label(QStringLiteral("配置価格"), centred, 250, 145, 30, 10);
  m_unitPrice = t.readOnlyBox(1025, 280, 145, 60, 15);

  t.groupBox(QStringLiteral("インポート"), 245, 170, 170, 120);
  m_imports = t.listBox(1026, 250, 180, 105, 105);
  button(1027, QStringLiteral("ひな型へ追加"), 360, 180, 50, 15,
         [this] { m_editor.OnImportTemplate(); });
  button(1028, QStringLiteral("部隊へ追加"), 360, 200, 50, 15, [this] { m_editor.OnImportUnit(); });
  button(1046, QStringLiteral("全てひな型へ"), 360, 250, 50, 15,
         [this] { m_editor.OnImportAllTemplates(); });
  button(1047, QStringLiteral("全て部隊へ"), 360, 270, 50, 15,
         [this] { m_editor.OnImportAllUnits(); });

  // Return or leaving the box commits the name typed: one undo step.
  connect(m_forceName, &QLineEdit::editingFinished, this, [this] { m_editor.commitForceName(); });

  // Only the user's selections reach here: showList blocks the signals.
  connect(m_templates, &QListWidget::itemSelectionChanged, this,
          [this] { m_editor.SelectTemplate(selectedRow(m_templates)); });
  connect(m_units, &QListWidget::itemSelectionChanged, this,
          [this] { m_editor.SelectUnit(selectedRow(m_units)); });
  connect(m_imports, &QListWidget::itemSelectionChanged, this,
          [this] { m_editor.noteImportSelection(selectedRow(m_imports)); });

  for (const RecordSource id :
       {RecordSource::Templates, RecordSource::Units, RecordSource::Imports}) {
    RecordListBox* list = listWidget(id);
    const auto open = [this, id, list] { openUnitInfoDialog(id, list); };
    connect(list, &QListWidget::itemDoubleClicked, this, open);
    connect(list, &RecordListBox::enterPressed, this, open);
  }
}

void CTrevokView::describeControls() {
  gatherIntoGroupBoxes(*this);
  nameControls(*this, {
                          {1000, QStringLiteral("軍団名")},
                          {1001, QStringLiteral("生産タイプ")},
                          {1002, QStringLiteral("航空")},
                          {1003, QStringLiteral("ヘリ")},
                          {1004, QStringLiteral("陸上")},
                          {1005, QStringLiteral("海上")},
                          {1006, QStringLiteral("海中")},
                          {1007, QStringLiteral("合計")},
                          {1008, QStringLiteral("ひな型")},
                          {1013, QStringLiteral("部隊")},
                          {1018, QStringLiteral("ひな型情報: 名前")},
                          {1020, QStringLiteral("ひな型情報: 搭乗容量")},
                          {1021, QStringLiteral("ひな型情報: 配置価格")},
                          {1022, QStringLiteral("部隊情報: 名前")},
                          {1024, QStringLiteral("部隊情報: 搭乗容量")},
                          {1025, QStringLiteral("部隊情報: 配置価格")},
                          {1026, QStringLiteral("インポート")},
                      });
  describeButtonsByGroup(*this);
  keepStartInViewOnFocus(*this);
}

void CTrevokView::openUnitInfoDialog(RecordSource source, QListWidget* list) {
  const int row = selectedRow(list);
  if (row < 0) return;
  const int slot = list->item(row)->data(Qt::UserRole).toInt();
  const std::optional<UnitInfoData> info = BuildUnitInfo(m_editor, source, slot);
  if (!info) return;  // the unit catalogue is not loaded
  CUnitInfoDialog dialog(*info, m_settings, this);
  dialog.exec();
}

ForceEditor::PathChooser CTrevokView::chooserFor(ForceFileChooser::Mode mode) {
  return [this, mode] {
    return m_chooser.choose(mode, m_editor.forceFolder(), m_editor.forceFileName(), this);
  };
}

void CTrevokView::OnFileOpen() {
  if (m_editor.openFile(chooserFor(ForceFileChooser::Mode::Open))) noteRecentFile();
}

void CTrevokView::OnFileSave() {
  if (m_editor.saveFile()) noteRecentFile();
}

void CTrevokView::OnFileSaveAs() {
  if (m_editor.saveFileAs(chooserFor(ForceFileChooser::Mode::SaveAs))) noteRecentFile();
}

void CTrevokView::noteRecentFile() {
  m_recent.add(m_editor.forcePath());
  emit recentFilesChanged(m_recent.paths());
}

void CTrevokView::openRecentFile(const QString& path) {
  if (!QFileInfo::exists(path)) {
    showMessageBox(this, Messages::recentFileMissing(path), MessageIcon::Exclamation);
    m_recent.remove(path);
    emit recentFilesChanged(m_recent.paths());
    return;
  }
  openFileNamed(path);
}

void CTrevokView::dropFile(const QString& path, const QPoint& globalPos) {
  if (m_imports->rect().contains(m_imports->mapFromGlobal(globalPos)))
    m_editor.importFile([path] { return std::optional<QString>(path); });
  else
    openFileNamed(path);
}

void CTrevokView::openFileNamed(const QString& path) {
  if (m_editor.openFile([path] { return std::optional<QString>(path); })) noteRecentFile();
}

void CTrevokView::OnFileImport() {
  m_editor.importFile(chooserFor(ForceFileChooser::Mode::Import));
}

void CTrevokView::OnEditUndo() { m_editor.undo(); }

void CTrevokView::OnEditRedo() { m_editor.redo(); }

void CTrevokView::showHistory(bool canUndo, bool canRedo) { emit historyChanged(canUndo, canRedo); }

void CTrevokView::OnSettings() {
  CSettingsDialog dialog(m_settings, this);
  dialog.exec();
}

void CTrevokView::showMessage(const QString& text, MessageIcon icon) {
  showMessageBox(this, text, icon);
}

// A person reads the text: every question is asked as it stands.
bool CTrevokView::askOkCancel(Question question, const QString& text, MessageIcon icon) {
  if (question == Question::RestoreRecoveryCopy) return askRestoreDiscardBox(this, text);
  return askOkCancelBox(this, text, icon);
}

UnsavedChoice CTrevokView::askSaveDiscardCancel(Question, const QString& text, MessageIcon icon) {
  return askSaveDiscardCancelBox(this, text, icon);
}

void CTrevokView::showTemplatePane(const PaneTexts& pane) {
  showBytesFromStart(m_templateName, pane.name);
  showFromStart(m_templatePrice, pane.price);
  showFromStart(m_templateBoarding, pane.boarding);
}

void CTrevokView::showUnitPane(const PaneTexts& pane) {
  showBytesFromStart(m_unitName, pane.name);
  showFromStart(m_unitPrice, pane.price);
  showFromStart(m_unitBoarding, pane.boarding);
}

void CTrevokView::showCounts(const CountTexts& counts) {
  showFromStart(m_countAir, counts.air);
  showFromStart(m_countHeli, counts.heli);
  showFromStart(m_countLand, counts.land);
  showFromStart(m_countSea, counts.sea);
  showFromStart(m_countUndersea, counts.undersea);
  showFromStart(m_countTotal, counts.total);
}

void CTrevokView::setProductionTypeBox(const QString& text) {
  showFromStart(m_productionType, text);
}

RecordListBox* CTrevokView::listWidget(RecordSource id) const {
  switch (id) {
    case RecordSource::Templates:
      return m_templates;
    case RecordSource::Units:
      return m_units;
    case RecordSource::Imports:
      return m_imports;
  }
  return nullptr;
}

void CTrevokView::showList(RecordSource id, const RecordList& list) {
  QListWidget* widget = listWidget(id);
  const QSignalBlocker blocker(widget);
  const int scrolled = widget->verticalScrollBar()->value();
  updateRows(widget, list.entries());
  widget->verticalScrollBar()->setValue(scrolled);
  if (list.hasSelection()) {
    widget->setCurrentRow(list.selection());
    widget->scrollToItem(widget->currentItem());
  } else {
    widget->selectionModel()->clear();
  }
}

QByteArray CTrevokView::forceNameBox() { return m_forceName->bytes(); }

void CTrevokView::setForceNameBox(const QByteArray& name) { showBytesFromStart(m_forceName, name); }

QByteArray CTrevokView::templateNameBox() { return m_templateName->bytes(); }

QByteArray CTrevokView::unitNameBox() { return m_unitName->bytes(); }
