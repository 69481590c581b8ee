#pragma once

#include <QListWidget>

// A list box of one selection, as the form's three lists are: a click on the
// blank space or a Ctrl+click on the selected entry keeps the selection,
// since the pane beside the list still shows that entry. Enter on an entry
// asks for the same as a double click.
//
// Only the list that has the keyboard focus has a current entry, so that a
// screen reader hears of one focused object at a time: the program selects
// in the other lists without making the entry current, and on focus the
// selected entry becomes current and is announced.
class RecordListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit RecordListBox(QWidget* parent = nullptr);

  // Selects the row (-1: none) as the program does, without the user.
  void showSelection(int row);
  // What a screen reader hears of the selected entry after its name: its
  // place in the list, then `details` where there are any.
  void describeSelection(const QString& details);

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

 private:
  void announceCurrent();
  QString m_details;  // of the selected entry
};
