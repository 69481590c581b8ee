#include "ui/TrevokView.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

#include "corps/ForceLayout.h"
#include "corps/Messages.h"
#include "io/VirtualStore.h"
#include "text/ShiftJis.h"
#include "ui/AccessibleInterfaces.h"
#include "ui/Announcement.h"
#include "ui/AssistiveText.h"
#include "ui/BoxText.h"
#include "ui/DialogTemplate.h"
#include "ui/FormControls.h"
#include "ui/MessageBox.h"
#include "ui/RecordDragDrop.h"
#include "ui/RecordListBox.h"
#include "ui/RecordTransfer.h"
#include "ui/SettingsDialog.h"
#include "ui/ShiftJisLineEdit.h"
#include "ui/UnitInfoDialog.h"
#include "unitinfo/BuildUnitInfo.h"

namespace {

// A row keeps its entry's slot and name bytes beside the decoded text, so
// that showList can tell which rows still show their entry.
constexpr int kNameRole = Qt::UserRole + 1;

// Compares the name's bytes, not the text shown, so the check needs no decoding.
bool rowShows(const QListWidgetItem* item, const RecordEntry& entry) {
  return item->data(Qt::UserRole).toInt() == entry.slot &&
         item->data(kNameRole).toByteArray() == entry.name;
}

// Sets the text, slot and bytes together: rowShows looks only at the last two, so a row whose text
// was not set with them would be taken as up to date.
void fillRow(QListWidgetItem* item, const RecordEntry& entry) {
  item->setText(ShiftJis::decode(entry.name));
  item->setData(Qt::UserRole, entry.slot);
  item->setData(kNameRole, entry.name);
}

// Brings the rows to `entries`, touching only the rows between the longest
// run that is unchanged at the head and the one at the tail: an add, a
// duplicate, a delete or a rename changes one row, whatever the list's length.
void updateRows(QListWidget* widget, const QList<RecordEntry>& entries) {
  // For example, with rows A B C D and entries A C D, the head run is 1 and the tail run is 2.
  // That leaves oldMiddle 1, newMiddle 0 and kept 0, so the only change is that the row of B is
  // removed.
  const int oldCount = widget->count();
  const int newCount = int(entries.size());
  int head = 0;
  while (head < oldCount && head < newCount && rowShows(widget->item(head), entries[head])) ++head;
  int tail = 0;
  // Only rows outside the head run are counted. If the two runs could overlap, a middle length
  // could become negative.
  while (tail < oldCount - head && tail < newCount - head &&
         rowShows(widget->item(oldCount - 1 - tail), entries[newCount - 1 - tail]))
    ++tail;
  const int oldMiddle = oldCount - head - tail;
  const int newMiddle = newCount - head - tail;
  // Rows in both middles are refilled in place. After that, at most one of the next two steps has
  // work: surplus rows are removed, or surplus entries are inserted.
  const int kept = std::min(oldMiddle, newMiddle);
  for (int i = 0; i < kept; ++i) fillRow(widget->item(head + i), entries[head + i]);
  if (oldMiddle > kept) widget->model()->removeRows(head + kept, oldMiddle - kept);
  for (int i = kept; i < newMiddle; ++i) {
    auto* item = new QListWidgetItem;
    fillRow(item, entries[head + i]);
    // The row is filled before it goes in, so it arrives complete. The list takes ownership of the
    // item.
    widget->insertItem(head + i, item);
  }
}

// The figures of a pane, as its entry's description tells them to a screen
// reader, which does not visit the read-only boxes.
QString paneFigures(const PaneTexts& pane) {
  // An empty result makes describeSelection leave out the separator and the details.
  if (pane.price.isEmpty() && pane.boarding.isEmpty()) return {};
  return QStringLiteral("配置価格 %1、搭乗容量 %2").arg(pane.price, pane.boarding);
}

// The selected row, or -1.
int selectedRow(const QListWidget* list) {
  // Asks for the selection and not for currentRow(), because a RecordListBox has no current row
  // while the focus is elsewhere, for instance on the button just clicked.
  const QList<QListWidgetItem*> items = list->selectedItems();
  return items.isEmpty() ? -1 : list->row(items.first());
}

QString selectedText(const QListWidget* list) {
  const QList<QListWidgetItem*> items = list->selectedItems();
  return items.isEmpty() ? QString() : items.first()->text();
}

}  // namespace

CTrevokView::CTrevokView(GameData gameData, SettingsStore& settings, InstallFolderPrompts& prompts,
                         ForceFileChooser& chooser, FileSystem& fs, QWidget* parent)
    : QWidget(parent),
      m_settings(settings),
      m_prompts(prompts),
      m_chooser(chooser),
      m_fs(fs),
      m_gameData(std::move(gameData)),
      m_storedForceFolder(readForceFolder(settings)),
      m_editor(*this, settings, m_gameData, fs),
      m_recent(settings) {
  m_editor.setForceFolder(startingForceFolder(m_storedForceFolder, m_gameData));

  setFont(formFont());
  const DialogUnits du(font());
  m_formSize = QSize(du.x(422), du.y(296));
  buildControls(du);
  describeControls();
  m_transfer = new RecordTransfer(m_editor, {m_templates, m_units, m_imports}, this);
  new RecordDragDrop(m_editor, {m_templates, m_units, m_imports}, *m_transfer);
  connect(this, &CTrevokView::historyChanged, m_transfer, &RecordTransfer::update);
  connect(m_transfer, &RecordTransfer::recordsChanged, this, &CTrevokView::tellCounts);
  setMinimumSize(m_formSize);
  resize(m_formSize);
}

CTrevokView::~CTrevokView() {
  // The boxes outlive the editor, and the name box would commit to it as
  // the focus leaves it.
  m_forceName->disconnect(this);
  // m_editor can still be asked here: members are destroyed after this body, and the child widgets
  // later still, by the QWidget base.
  storeFolders();
}

void CTrevokView::storeFolders() {
  // Open and Save As set the path: only then did the user choose a folder.
  writeFolderSettings(m_settings, m_gameData.installFolder,
                      forceFolderAtExit(m_storedForceFolder, m_editor.forceFolder(),
                                        !m_editor.forcePath().isEmpty()));
}

void CTrevokView::selectInstallFolder() {
  // The figures are shown again only when the choice reports true.
  if (chooseInstallFolderAgain(m_gameData, m_prompts, m_fs)) m_editor.showReferenceData();
}

QSize CTrevokView::formSize() const { return m_formSize; }

ForceEditor& CTrevokView::editor() { return m_editor; }

bool CTrevokView::queryClose() {
  // A false answer keeps the window open and the recovery copy in place. The copy is dropped only
  // once the edits are settled.
  if (!m_editor.settleUnsavedEdits()) return false;
  m_editor.dropRecoveryCopy();
  return true;
}

void CTrevokView::startRecovery(RecoveryCopy& copy) { m_editor.startRecovery(copy); }

void CTrevokView::buildControls(const DialogUnits& du) {
  // Widgets are created in the order of the form's tab order; group boxes
  // come first so that the controls they frame lie above them.
  DialogTemplate t(this, du);
  QLabel* label = nullptr;  // names the control made next
  for (const Form::ControlRow& row : Form::controls()) {
    const QString text = row.label.toString();
    QWidget* made = nullptr;
    switch (row.kind) {
      case Form::Kind::GroupBox: {
        QGroupBox* box = t.groupBox(text, row.x, row.y, row.width, row.height);
        if (!m_corpsGroup) m_corpsGroup = box;  // the first: corps information
        break;
      }
      case Form::Kind::Label:
      case Form::Kind::MiddleLabel: {
        const Qt::Alignment alignment =
            row.kind == Form::Kind::Label ? Qt::AlignLeft : Qt::AlignLeft | Qt::AlignVCenter;
        label = t.label(text, alignment, row.x, row.y, row.width, row.height);
        continue;
      }
      case Form::Kind::NameBox: {
        const int width =
            row.id == Form::ForceName ? ForceHeader::kForceNameWidth : UnitRecord::kNameWidth;
        made = t.nameBox(row.id, width, row.x, row.y, row.width, row.height);
        break;
      }
      case Form::Kind::ReadOnlyBox:
        made = t.readOnlyBox(row.id, row.x, row.y, row.width, row.height);
        break;
      case Form::Kind::ListBox:
        made = t.listBox(row.id, row.x, row.y, row.width, row.height);
        break;
      case Form::Kind::PushButton:
        t.pushButton(row.id, text, row.x, row.y, row.width, row.height)->setAutoDefault(false);
        break;
    }
    if (label && made) label->setBuddy(made);
    label = nullptr;
  }

  m_forceName = control<ShiftJisLineEdit>(Form::ForceName);
  m_productionType = control<QLineEdit>(Form::ProductionType);
  m_countAir = control<QLineEdit>(Form::CountAir);
  m_countHeli = control<QLineEdit>(Form::CountHeli);
  m_countLand = control<QLineEdit>(Form::CountLand);
  m_countSea = control<QLineEdit>(Form::CountSea);
  m_countUndersea = control<QLineEdit>(Form::CountUndersea);
  m_countTotal = control<QLineEdit>(Form::CountTotal);
  m_templates = control<RecordListBox>(Form::Templates);
  m_units = control<RecordListBox>(Form::Units);
  m_templateName = control<ShiftJisLineEdit>(Form::TemplateName);
  m_templateBoarding = control<QLineEdit>(Form::TemplateBoarding);
  m_templatePrice = control<QLineEdit>(Form::TemplatePrice);
  m_unitName = control<ShiftJisLineEdit>(Form::UnitName);
  m_unitBoarding = control<QLineEdit>(Form::UnitBoarding);
  m_unitPrice = control<QLineEdit>(Form::UnitPrice);
  m_imports = control<RecordListBox>(Form::Imports);
  m_announcement = new Announcement(this);
  // What a name box leaves out, shown beside it, is also told to a reader.
  for (ShiftJisLineEdit* box : {m_forceName, m_templateName, m_unitName})
    connect(box, &ShiftJisLineEdit::charactersDropped, m_announcement, &Announcement::say);
  connectCommands();
}

// The button's text and the entry it acts on: "部隊へ追加 機甲師団", "変更 新しい名前",
// "全て削除".
QString CTrevokView::stepName(Form::Control button, const ListOperationRow& op) const {
  QString entry;
  switch (op.action) {
    case ListOperationRow::Action::Copy:
    case ListOperationRow::Action::Delete:
    case ListOperationRow::Action::Import:
      entry = selectedText(listWidget(op.source));
      break;
    case ListOperationRow::Action::Rename:
      entry = (op.target == RecordSource::Templates ? m_templateName : m_unitName)->text();
      break;
    case ListOperationRow::Action::DeleteAll:
    case ListOperationRow::Action::ImportAll:
      break;
  }
  const QString text = control<QPushButton>(button)->text();
  return entry.isEmpty() ? text : text + QLatin1Char(' ') + entry;
}

void CTrevokView::connectCommands() {
  const std::pair<Form::Control, ListOperation> buttons[] = {
      {Form::TemplateToUnits, ListOperation::AddTemplateToUnits},
      {Form::TemplateDuplicate, ListOperation::DuplicateTemplate},
      {Form::TemplateDelete, ListOperation::DeleteTemplate},
      {Form::TemplateDeleteAll, ListOperation::DeleteAllTemplates},
      {Form::UnitToTemplates, ListOperation::AddUnitToTemplates},
      {Form::UnitDuplicate, ListOperation::DuplicateUnit},
      {Form::UnitDelete, ListOperation::DeleteUnit},
      {Form::UnitDeleteAll, ListOperation::DeleteAllUnits},
      {Form::TemplateRename, ListOperation::RenameTemplate},
      {Form::UnitRename, ListOperation::RenameUnit},
      {Form::ImportToTemplates, ListOperation::ImportTemplate},
      {Form::ImportToUnits, ListOperation::ImportUnit},
      {Form::ImportAllToTemplates, ListOperation::ImportAllTemplates},
      {Form::ImportAllToUnits, ListOperation::ImportAllUnits},
  };
  for (const auto& button : buttons)
    connect(control<QPushButton>(button.first), &QPushButton::clicked, this,
            [this, button] { runButton(button.first, button.second); });

  // The editor hears every change of the corps-name box, its own included;
  // the box's own handler has taken the change's bytes by then.
  connect(m_forceName, &QLineEdit::textChanged, this,
          [this] { m_editor.typeForceName(m_forceName->bytes()); });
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

// Names the step the command records, so that undo and redo can tell it. A
// rename takes the name its pane's box holds; every other operation may
// change the counts, which a screen reader hears.
void CTrevokView::runButton(Form::Control button, ListOperation id) {
  const ListOperationRow& op = listOperation(id);
  m_editor.nameNextStep(stepName(button, op));
  if (op.action == ListOperationRow::Action::Rename) {
    const bool templates = op.target == RecordSource::Templates;
    if (m_editor.run(id, (templates ? m_templateName : m_unitName)->bytes()))
      tellRenamed(templates ? m_templates : m_units);
    return;
  }
  m_editor.run(id);
  tellCounts();
}

template <typename Widget>
Widget* CTrevokView::control(Form::Control id) const {
  // Searches the whole tree below the view by object name, so a control is found whichever widget
  // it lies in.
  return findChild<Widget*>(controlName(id));
}

void CTrevokView::describeControls() {
  gatherIntoGroupBoxes(*this);
  // A control called as its group box is titled (a list) is left to the
  // group's title, which a reader says as the focus enters the group, and
  // has no name of its own to say again.
  QList<std::pair<int, QString>> names;
  for (const Form::ControlRow& row : Form::controls())
    if (!row.accessibleName.isEmpty() && row.accessibleName != row.group)
      names.append({row.id, row.accessibleName.toString()});
  nameControls(*this, names);
  keepStartInViewOnFocus(*this);
}

void CTrevokView::openUnitInfoDialog(RecordSource source, QListWidget* list) {
  const int row = selectedRow(list);
  if (row < 0) return;
  // Row and slot are different numbers. The row is the place in the list, while the slot is the
  // one fillRow stored from the entry, and BuildUnitInfo is asked by slot.
  const int slot = list->item(row)->data(Qt::UserRole).toInt();
  const std::optional<UnitInfoData> info = BuildUnitInfo(m_editor, source, slot);
  if (!info) return;  // the unit catalogue is not loaded
  CUnitInfoDialog dialog(*info, m_settings, this);
  dialog.exec();
}

ForceEditor::PathChooser CTrevokView::chooserFor(ForceFileChooser::Mode mode) {
  return [this, mode]() -> std::optional<QString> {
    const std::optional<QString> chosen =
        m_chooser.choose(mode, m_editor.forceFolder(), m_editor.forceFileName(), this);
    if (!chosen) return chosen;
    return gameSeen(*chosen);
  };
}

QString CTrevokView::gameSeen(const QString& path) {
  return gameSeenPath(path, VirtualStoreRoots::fromEnvironment(), m_fs);
}

void CTrevokView::OnFileOpen() {
  if (m_editor.openFile(chooserFor(ForceFileChooser::Mode::Open))) tellOpened();
}

void CTrevokView::OnFileSave() {
  if (m_editor.saveFile()) noteRecentFile();
}

void CTrevokView::OnFileSaveAs() {
  if (m_editor.saveFileAs(chooserFor(ForceFileChooser::Mode::SaveAs))) noteRecentFile();
}

void CTrevokView::noteRecentFile() {
  // Takes the path from the editor, so it must run after the open or save has succeeded. The
  // signal carries the whole list and not just the path added.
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
  // Stored with the system's separators; the editor's paths use '/'.
  openFileNamed(QDir::fromNativeSeparators(path));
}

void CTrevokView::dropFile(const QString& path, const QPoint& globalPos) {
  if (m_imports->rect().contains(m_imports->mapFromGlobal(globalPos)))
    m_editor.importFile([this, path] { return std::optional<QString>(gameSeen(path)); });
  else
    openFileNamed(path);
}

void CTrevokView::openFileNamed(const QString& path) {
  if (m_editor.openFile([this, path] { return std::optional<QString>(gameSeen(path)); }))
    tellOpened();
}

void CTrevokView::tellOpened() {
  noteRecentFile();
  // The corps-name box says the name itself when the window, active again,
  // gives it the focus: when it had the focus last, or when no control has
  // had it yet (a file opened as the program starts), being the first stop.
  const bool boxSaysName = !focusWidget() || focusWidget() == m_forceName;
  const QString name =
      boxSaysName ? QString() : QStringLiteral("軍団名 %1、").arg(m_forceName->text());
  tell(QStringLiteral("%1 を開きました。%2生産タイプ %3。")
           .arg(m_editor.forceFileName(), name, m_productionType->text()) +
       countsText());
}

// The entry as its list tells it, under its new name.
void CTrevokView::tellRenamed(const QListWidget* list) {
  const QList<QListWidgetItem*> items = list->selectedItems();
  if (items.isEmpty()) return;
  QString text = QStringLiteral("名前を変更しました: ") + items.first()->text();
  const QString place = items.first()->data(Qt::AccessibleDescriptionRole).toString();
  if (!place.isEmpty()) text += QStringLiteral("、") + place;
  tell(text);
}

// After undo or redo: what the step did, then the counts it left.
void CTrevokView::tellHistoryMove(const QString& done, const QString& stepName) {
  const QString what = stepName.isEmpty() ? done : done + QStringLiteral(": ") + stepName;
  tell(what + QStringLiteral("。") + countsText());
}

void CTrevokView::OnFileImport() {
  // The number told is the list's row count, read once the import has succeeded.
  if (m_editor.importFile(chooserFor(ForceFileChooser::Mode::Import)))
    tell(QStringLiteral("インポート %1 件").arg(m_imports->count()));
}

// The six counts as one sentence, for a screen reader, which does not visit
// the read-only boxes.
QString CTrevokView::countsText() const {
  // Takes the texts from the boxes, so it tells what showCounts last put there. With 3 in the
  // first box and 1 in the second, the sentence starts "航空 3、ヘリ 1".
  const std::pair<const char16_t*, const QLineEdit*> counts[] = {
      {u"航空", m_countAir}, {u"ヘリ", m_countHeli},     {u"陸上", m_countLand},
      {u"海上", m_countSea}, {u"海中", m_countUndersea}, {u"合計", m_countTotal},
  };
  QStringList parts;
  for (const auto& [label, box] : counts)
    parts << QString::fromUtf16(label) + QLatin1Char(' ') + box->text();
  return parts.join(QStringLiteral("、"));
}

void CTrevokView::tellCounts() { tell(countsText()); }

// Said once, and kept as the corps-information group's description for a
// reader that looks again.
void CTrevokView::tell(const QString& text) {
  // The description gets the counts even when the text said is something else, such as the number
  // of imports.
  m_corpsGroup->setAccessibleDescription(countsText());
  m_announcement->say(text);
}

void CTrevokView::OnEditUndo() {
  if (m_editor.undo()) tellHistoryMove(QStringLiteral("元に戻しました"), m_editor.redoName());
}

void CTrevokView::OnEditRedo() {
  if (m_editor.redo()) tellHistoryMove(QStringLiteral("やり直しました"), m_editor.undoName());
}

void CTrevokView::showHistory(bool canUndo, bool canRedo) { emit historyChanged(canUndo, canRedo); }

void CTrevokView::OnSettings() {
  CSettingsDialog dialog(m_settings, this);
  dialog.exec();
}

void CTrevokView::showMessage(const QString& text, MessageIcon icon) {
  showMessageBox(this, text, icon);
}

// A person reads the text: every question is asked as it stands.
Answer CTrevokView::ask(Question question, const QString& text, MessageIcon icon) {
  return askQuestionBox(this, question, text, icon);
}

// The read-only boxes are never focused, and a screen reader reads their
// figures from the list entries and the announcements: their own text
// events, a dozen for each arrow key in a list, would only keep it busy.
void CTrevokView::showTemplatePane(const PaneTexts& pane) {
  // Needs a name: a temporary would be destroyed at the end of this statement, before the boxes
  // are filled.
  const QuietAccessibility quiet;
  showBytesFromStart(m_templateName, pane.name);
  showFromStart(m_templatePrice, pane.price);
  showFromStart(m_templateBoarding, pane.boarding);
  // Supplies the details again, which the list clears whenever the user selects another row.
  m_templates->describeSelection(paneFigures(pane));
}

void CTrevokView::showUnitPane(const PaneTexts& pane) {
  const QuietAccessibility quiet;
  showBytesFromStart(m_unitName, pane.name);
  showFromStart(m_unitPrice, pane.price);
  showFromStart(m_unitBoarding, pane.boarding);
  m_units->describeSelection(paneFigures(pane));
}

// Only fills the boxes. The counts are spoken separately, when a command calls tellCounts.
void CTrevokView::showCounts(const CountTexts& counts) {
  const QuietAccessibility quiet;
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
  // A new RecordSource needs its own case above, since showList uses the result at once.
  return nullptr;
}

void CTrevokView::showList(RecordSource id, const RecordList& list) {
  RecordListBox* widget = listWidget(id);
  // Without this, changing the rows or the selection would call SelectTemplate or SelectUnit as if
  // the user had chosen. It also silences the list's own handler, so the details held for the
  // selected row are kept.
  const QSignalBlocker blocker(widget);
  // Read before the rows change and put back after them, so the list does not jump. The
  // scrollToItem below then moves it only if the selected row is out of view.
  const int scrolled = widget->verticalScrollBar()->value();
  updateRows(widget, list.entries());
  widget->verticalScrollBar()->setValue(scrolled);
  widget->showSelection(list.hasSelection() ? list.selection() : -1);
  if (list.hasSelection()) widget->scrollToItem(widget->item(list.selection()));
}

// Does not commit the name: editingFinished comes from Return or from leaving the box, not from
// text the program sets.
void CTrevokView::setForceNameBox(const QByteArray& name) { showBytesFromStart(m_forceName, name); }
