#include "ui/RecordListBox.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

RecordListBox::RecordListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Every row is one line of the same font: sizing the first sizes them all.
  setUniformItemSizes(true);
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
  QListWidget::focusInEvent(event);
  viewport()->update();
}

void RecordListBox::focusOutEvent(QFocusEvent* event) {
  QListWidget::focusOutEvent(event);
  viewport()->update();
}
