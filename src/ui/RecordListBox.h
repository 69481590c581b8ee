#pragma once

#include <QListWidget>

// A list box of one selection, as the form's three lists are: a click on the
// blank space or a Ctrl+click on the selected entry keeps the selection,
// since the pane beside the list still shows that entry. Enter on an entry
// asks for the same as a double click.
class RecordListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit RecordListBox(QWidget* parent = nullptr);

 signals:
  void enterPressed();

 protected:
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override;
  void keyPressEvent(QKeyEvent* event) override;
  // An empty list has no row to show the focus on: it shows it round the
  // inside of its frame.
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};
