#include "ui/ForceFileDialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

#include "corps/ForcePreview.h"
#include "io/VirtualStore.h"
#include "text/ShiftJis.h"
#include "ui/DialogControls.h"
#include "ui/DialogTemplate.h"
#include "ui/FileDialogDetails.h"
#include "ui/GameSeenFolderModel.h"

CForceFileDialog::CForceFileDialog(AcceptMode mode, const QString& title,
                                   const QString& initialFolder, const QString& initialFileName,
                                   FileSystem& fs, QWidget* parent, const VirtualStoreRoots& roots)
    : QFileDialog(parent), m_fs(fs), m_roots(roots) {
  // The preview row needs Qt's own dialog; a native one has no layout to extend.
  setOption(DontUseNativeDialog);
  m_files = new GameSeenFolderModel(m_roots, m_fs, this);
  setProxyModel(m_files);
  setOption(HideNameFilterDetails);
  showJapaneseFileDetails(*this);
  setIconProvider(&m_fileTypes);
  // A name that does not exist is given back as typed: Open then reports
  // that the file cannot be opened. Save mode asks before replacing a file.
  setFileMode(AnyFile);
  setNameFilters(forceFilters());
  addPreviewRow();
  connect(this, &QFileDialog::currentChanged, this, &CForceFileDialog::showPreview);
  // The name box highlights a file too, the initial name and a typed one,
  // and Qt reports neither as a change of the current file.
  if (auto* nameBox = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
    connect(nameBox, &QLineEdit::textChanged, this, &CForceFileDialog::previewNamedFile);
  prepare(mode, title, initialFolder, initialFileName);
}

void CForceFileDialog::prepare(AcceptMode mode, const QString& title, const QString& initialFolder,
                               const QString& initialFileName) {
  setAcceptMode(mode);
  setWindowTitle(title);
  selectNameFilter(forceFilters().first());
  setDirectory(initialFolder);
  m_files->showFolder(directory().absolutePath());  // the same folder keeps its old listing
  // In the folder of the last use, the file clicked then would stay
  // selected, and Open would take it. The list and the detail view share
  // one selection ("listView" is Qt's name for the list).
  if (auto* files = findChild<QAbstractItemView*>(QStringLiteral("listView")))
    files->selectionModel()->clear();
  // selectFile ignores an empty name, so the name left from the last use
  // is cleared here ("fileNameEdit" is Qt's name for the box).
  auto* nameBox = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  if (nameBox) nameBox->clear();
  if (!initialFileName.isEmpty()) selectFile(initialFileName);
  // The dialog selects the name as it shows, which a screen reader hears
  // before the dialog's title. Selected here, before it shows, the name is
  // read once, after the title, as the focus reaches its box.
  if (nameBox) nameBox->selectAll();
  previewNamedFile(initialFileName);
}

void CForceFileDialog::previewNamedFile(const QString& name) {
  showPreview(name.isEmpty() ? QString() : directory().absoluteFilePath(name));
}

void CForceFileDialog::accept() {
  // A name that only the VirtualStore holds is a file the save replaces,
  // though Qt sees none in the folder.
  const QStringList chosen = selectedFiles();
  if (acceptMode() == AcceptSave && !chosen.isEmpty() &&
      m_fs.kind(chosen.first()) == FileSystem::Kind::Missing &&
      m_fs.kind(gameSeenPath(chosen.first(), m_roots, m_fs)) == FileSystem::Kind::Regular &&
      QMessageBox::warning(this, windowTitle(),
                           QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                               .arg(QFileInfo(chosen.first()).fileName()),
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
    return;
  QFileDialog::accept();
}

void CForceFileDialog::done(int result) {
  // The name box's completion list is a window of its own. Left open when
  // Return in the box closes the dialog, it outlives the dialog that is kept
  // for the next use, and takes the next click in the editor to close itself.
  if (auto* nameBox = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
    if (QCompleter* completer = nameBox->completer()) completer->popup()->hide();
  QFileDialog::done(result);
}

QStringList CForceFileDialog::forceFilters() {
  // "*.*" would leave out names without a dot, so all files are "*".
  return {QStringLiteral("軍団ﾌｧｲﾙ (*.prm) (*.prm)"), QStringLiteral("全てのﾌｧｲﾙ (*.*) (*)")};
}

void CForceFileDialog::addPreviewRow() {
  auto* grid = qobject_cast<QGridLayout*>(layout());
  auto* label = new QLabel(QStringLiteral("軍団名"), this);
  m_preview = new QLineEdit(this);
  m_preview->setObjectName(controlName(ForceFileForm::Preview));
  m_preview->setReadOnly(true);
  label->setBuddy(m_preview);
  const int row = grid->rowCount();
  grid->addWidget(label, row, 0);
  grid->addWidget(m_preview, row, 1);
}

void CForceFileDialog::showPreview(const QString& path) {
  // The name the game shows: that of its copy in the VirtualStore, if any.
  const QString seen = gameSeenPath(path, m_roots, m_fs);
  m_preview->setText(ShiftJis::decode(readForceNamePreview(m_fs, seen)));
}
