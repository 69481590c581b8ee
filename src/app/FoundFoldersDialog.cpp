/*
 * Lets the user pick one of several game folders from a two-column list. Rows are added in the
 * order of the list passed in and nothing here sorts them, so chosenIndex() is also an index into
 * that list. OK or activating a row accepts the dialog. Cancel leaves the current row in place, so
 * a caller must look at the dialog's result before using the index.
 */
#include "app/FoundFoldersDialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "gamedata/InstallFolderTexts.h"

FoundFoldersDialog::FoundFoldersDialog(const QList<GameCandidate>& found, QWidget* parent)
    : QDialog(parent), m_list(new QTreeWidget(this)) {
  setWindowTitle(InstallFolderTexts::installFolderDialogTitle());

  auto* text = new QLabel(InstallFolderTexts::foundFoldersText(), this);
  text->setBuddy(m_list);

  m_list->setObjectName(QStringLiteral("foundFolders"));
  m_list->setRootIsDecorated(false);
  m_list->setHeaderLabels({InstallFolderTexts::foundFoldersPlaceColumn(),
                           InstallFolderTexts::foundFoldersFolderColumn()});
  m_list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  for (const GameCandidate& candidate : found)
    new QTreeWidgetItem(m_list, {InstallFolderTexts::placeName(candidate.place),
                                 QDir::toNativeSeparators(candidate.folder)});
  // With no folders this item is null, nothing is current and chosenIndex() gives -1.
  m_list->setCurrentItem(m_list->topLevelItem(0));
  connect(m_list, &QTreeWidget::itemActivated, this, &QDialog::accept);
  // The folders are long: wide enough for the longest.
  m_list->resizeColumnToContents(1);
  // The header's length is the sum of both columns, so both must have their widths by now.
  m_list->setMinimumWidth(qMin(m_list->header()->length() + 8, 900));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addWidget(m_list);
  layout->addWidget(buttons);
}

int FoundFoldersDialog::chosenIndex() const {
  QTreeWidgetItem* item = m_list->currentItem();
  return item ? m_list->indexOfTopLevelItem(item) : -1;
}
