#pragma once

#include <QStyledItemDelegate>

class QFileDialog;

// Sets up the detail view of Qt's own file dialog as a Japanese user reads
// it: sizes and dates in Japanese, also when the system's locale is C, and
// the size, type and date columns as wide as what they show, the name
// column taking the rest.
void showJapaneseFileDetails(QFileDialog& dialog);

// Shows a size or date cell of a file list in the view's locale: the file
// list of Qt's dialog formats them in the system's locale whatever the
// dialog's own.
class FileDetailsDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // What the cell at `index` shows in `locale`: a size in bytes, KB, MB, ...
  // (none for a folder), or the date and time of the last change.
  static QString detailText(const QModelIndex& index, const QLocale& locale);

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
