/*
 * Keeps the selected row and the current row of a list apart. showSelection and the two focus
 * handlers move the current row with the focus, while the selection stays. describeSelection
 * writes the spoken text of the selected row, and announceCurrent reports the row after the focus
 * has arrived.
 */
#include "ui/RecordListBox.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

RecordListBox::RecordListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Every row is one line of the same font: sizing the first sizes them all.
  setUniformItemSizes(true);
  setAccessibleDescription(QStringLiteral("項目なし"));
  // Connected before an owner can connect its own handler, so it runs first: the old details are
  // cleared, and the owner's handler can then supply those of the new row.
  connect(this, &QListWidget::itemSelectionChanged, this, [this] { describeSelection({}); });
}

void RecordListBox::showSelection(int row) {
  if (row < 0) {
    clearSelection();
  } else if (hasFocus()) {
    setCurrentRow(row);
  } else {
    // setCurrentRow would also make the row current, which a list without the focus must not have.
    selectionModel()->select(model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
  }
  if (!hasFocus()) setCurrentIndex(QModelIndex());
  // The row's place or the count may have changed, so the texts are written again with the details
  // held so far.
  describeSelection(m_details);
}

void RecordListBox::describeSelection(const QString& details) {
  m_details = details;
  for (int i = 0; i < count(); ++i) {
    QString text;
    if (item(i)->isSelected()) {
      // With 12 rows and i at 2 this gives "12 件中 3 番目".
      text = QStringLiteral("%1 件中 %2 番目").arg(count()).arg(i + 1);
      if (!details.isEmpty()) text += QStringLiteral("、") + details;
    }
    if (item(i)->data(Qt::AccessibleDescriptionRole).toString() != text)
      item(i)->setData(Qt::AccessibleDescriptionRole, text);
  }
  setAccessibleDescription(count() == 0 ? QStringLiteral("項目なし") : QString());
}

QItemSelectionModel::SelectionFlags RecordListBox::selectionCommand(const QModelIndex& index,
                                                                    const QEvent* event) const {
  const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
  if (!index.isValid() || command.testFlag(QItemSelectionModel::Deselect))
    return QItemSelectionModel::NoUpdate;
  return command;
}

void RecordListBox::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && event->modifiers() == Qt::NoModifier && currentItem() &&
      currentItem()->isSelected()) {
    emit enterPressed();
    return;
  }
  QListWidget::keyPressEvent(event);
}

void RecordListBox::paintEvent(QPaintEvent* event) {
  QListWidget::paintEvent(event);
  if (count() > 0 || !hasFocus()) return;
  QPainter painter(viewport());
  QStyleOptionFocusRect focus;
  focus.initFrom(this);
  focus.rect = viewport()->rect().adjusted(1, 1, -1, -1);
  focus.backgroundColor = palette().color(QPalette::Base);
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

void RecordListBox::focusInEvent(QFocusEvent* event) {
  // The selected entry is where the user goes on; without one the first
  // arrow key lands on the first entry.
  const QList<QListWidgetItem*> selected = selectedItems();
  if (selected.isEmpty())
    setCurrentIndex(QModelIndex());
  else
    selectionModel()->setCurrentIndex(indexFromItem(selected.first()),
                                      QItemSelectionModel::NoUpdate);
  QListWidget::focusInEvent(event);
  viewport()->update();  // an empty list's focus
  // After the list's own focus event, which the window sends once this
  // returns, so that the entry is what a screen reader reads last.
  QMetaObject::invokeMethod(this, &RecordListBox::announceCurrent, Qt::QueuedConnection);
}

void RecordListBox::focusOutEvent(QFocusEvent* event) {
  // The invalid index passes through selectionCommand, which answers NoUpdate, so the selection
  // survives.
  setCurrentIndex(QModelIndex());
  QListWidget::focusOutEvent(event);
  viewport()->update();
}

void RecordListBox::announceCurrent() {
  // The call was queued: the focus or the row may be gone by now.
  if (!hasFocus() || !currentIndex().isValid()) return;
  QAccessibleEvent focus(this, QAccessible::Focus);
  focus.setChild(currentIndex().row());
  QAccessible::updateAccessibility(&focus);
}
