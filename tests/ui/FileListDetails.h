#pragma once

// What the detail view of Qt's own file dialog shows, for the tests of the
// corps file dialog and of the executable dialog.
#include <QFileDialog>
#include <QHeaderView>
#include <QScrollBar>
#include <QTreeView>

#include "ui/FileDialogDetails.h"

namespace FileListDetails {

enum Column { kSize = 1, kType = 2, kDate = 3 };

inline QTreeView* view(QFileDialog* dialog) {
  return dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
}

// The index of `name` in `column`, once the asynchronous listing has it.
inline QModelIndex indexOf(QFileDialog* dialog, const QString& name, int column) {
  QTreeView* tree = view(dialog);
  const QModelIndex root = tree->rootIndex();
  for (int r = 0; r < tree->model()->rowCount(root); ++r) {
    const QModelIndex i = tree->model()->index(r, 0, root);
    if (i.data().toString() == name) return i.siblingAtColumn(column);
  }
  return {};
}

// The text a cell shows: its delegate's, or else the model's.
inline QString shown(QFileDialog* dialog, const QModelIndex& index) {
  QTreeView* tree = view(dialog);
  if (auto* details = qobject_cast<FileDetailsDelegate*>(tree->itemDelegateForIndex(index)))
    return details->detailText(index, tree->locale());
  return index.data().toString();
}

// The listed rows whose size, type or date the view cuts: a column
// narrower than a cell's text, or running past the view's right edge.
inline QStringList cutCells(QFileDialog* dialog) {
  QTreeView* tree = view(dialog);
  QStyleOptionViewItem option;
  option.initFrom(tree);
  option.font = tree->font();
  option.locale = tree->locale();
  QStringList cut;
  const QModelIndex root = tree->rootIndex();
  for (int r = 0; r < tree->model()->rowCount(root); ++r) {
    for (const int column : {kSize, kType, kDate}) {
      const QModelIndex i = tree->model()->index(r, column, root);
      const int needed = tree->itemDelegateForIndex(i)->sizeHint(option, i).width();
      const int right =
          tree->header()->sectionViewportPosition(column) + tree->header()->sectionSize(column);
      if (needed > tree->header()->sectionSize(column) || right > tree->viewport()->width())
        cut << QStringLiteral("%1:%2").arg(i.siblingAtColumn(0).data().toString()).arg(column);
    }
  }
  return cut;
}

}  // namespace FileListDetails
