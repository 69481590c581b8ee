/*
 * Replaces the text of the size and date cells in Qt's file dialog. The setup function gives the
 * dialog its locale and puts one delegate on both columns; for each cell the delegate then goes
 * back to the file system model and formats the raw value itself. This needs Qt's own widgets,
 * since a dialog without a "treeView" child gets only the locale.
 */
#include "ui/FileDialogDetails.h"

#include <QAbstractProxyModel>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>

namespace {

// The columns of the file list.
constexpr int kNameColumn = 0;
constexpr int kSizeColumn = 1;
constexpr int kTypeColumn = 2;
constexpr int kDateColumn = 3;

}  // namespace

void showJapaneseFileDetails(QFileDialog& dialog) {
  dialog.setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
  auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!view) return;
  // The view does not own its delegates, so the parent given here is what frees this one.
  auto* delegate = new FileDetailsDelegate(view);
  view->setItemDelegateForColumn(kSizeColumn, delegate);
  view->setItemDelegateForColumn(kDateColumn, delegate);
  QHeaderView* header = view->header();
  // Otherwise the last column, the date, would stretch and ignore its fit to contents.
  header->setStretchLastSection(false);
  header->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
  for (const int column : {kSizeColumn, kTypeColumn, kDateColumn})
    header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

QString FileDetailsDelegate::detailText(const QModelIndex& index, const QLocale& locale) {
  // A dialog's proxy model shows the entries of the file system model.
  const auto* proxy = qobject_cast<const QAbstractProxyModel*>(index.model());
  const QModelIndex entry = proxy ? proxy->mapToSource(index) : index;
  const auto* model = qobject_cast<const QFileSystemModel*>(entry.model());
  if (!model) return index.data().toString();
  switch (index.column()) {
    case kSizeColumn:
      // In steps of 1024 with two decimals: 1536 bytes give 1.50 KB.
      return model->isDir(entry) ? QString()
                                 : locale.formattedDataSize(model->size(entry), 2,
                                                            QLocale::DataSizeTraditionalFormat);
    case kDateColumn:
      return locale.toString(model->lastModified(entry), QLocale::ShortFormat);
    default:
      return index.data().toString();
  }
}

void FileDetailsDelegate::initStyleOption(QStyleOptionViewItem* option,
                                          const QModelIndex& index) const {
  // Comes first because it fills in the locale read below and the text replaced at the end.
  QStyledItemDelegate::initStyleOption(option, index);
  // Views leave out the thousands separator; a size in bytes keeps it.
  QLocale locale = option->locale;
  locale.setNumberOptions(QLocale::DefaultNumberOptions);
  option->text = detailText(index, locale);
}
