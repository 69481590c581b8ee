/*
 * Works on a window whose controls already stand in place, and gives screen readers and the Tab
 * key a structure to follow. Parents are worked out from rectangles, names are looked up by id,
 * and hidden labels copy those names, so nameControls must run before labelDropDownsByName. Each
 * function acts once on the state it finds; later changes are not followed.
 */
#include "ui/AssistiveText.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>

#include "ui/DialogTemplate.h"

namespace {

// The smallest group box among `boxes` other than `widget` that holds its
// whole rectangle, all in the window's coordinates.
QGroupBox* framingBox(const QWidget* widget, const QList<QGroupBox*>& boxes) {
  QGroupBox* best = nullptr;
  for (QGroupBox* box : boxes) {
    if (box == widget || !box->geometry().contains(widget->geometry())) continue;
    const auto area = [](const QWidget* w) { return w->width() * w->height(); };
    // On equal areas the box found first stays.
    if (!best || area(box) < area(best)) best = box;
  }
  return best;
}

}  // namespace

void gatherIntoGroupBoxes(QWidget& window) {
  const QList<QWidget*> controls = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  const QList<QGroupBox*> boxes = window.findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly);
  // Decide every move before making one: the rectangles compared are all
  // the window's own.
  QHash<QWidget*, QGroupBox*> moves;
  for (QWidget* control : controls)
    if (QGroupBox* box = framingBox(control, boxes)) moves.insert(control, box);
  // Positions are saved before any move because pos() counts from the parent: once a box has
  // itself moved into another box, its pos() no longer fits the window's coordinates. The hash
  // gives the moves in no set order.
  QHash<QWidget*, QPoint> origins;
  for (QWidget* control : controls) origins.insert(control, control->pos());
  for (auto it = moves.cbegin(); it != moves.cend(); ++it) {
    QWidget* control = it.key();
    const QPoint place = origins.value(control) - origins.value(it.value());
    // Read before setParent, which hides the control. In a window not yet shown every control is
    // hidden, so only one hidden by an explicit call stays so.
    const bool hidden =
        control->isHidden() && control->testAttribute(Qt::WA_WState_ExplicitShowHide);
    control->setParent(it.value());
    control->move(place);
    control->setVisible(!hidden);
  }
}

void nameControls(QWidget& window, const QList<std::pair<int, QString>>& names) {
  for (const auto& [id, name] : names) {
    if (QWidget* control = window.findChild<QWidget*>(controlName(id)))
      control->setAccessibleName(name);
  }
}

void labelDropDownsByName(QWidget& window) {
  for (QComboBox* list : window.findChildren<QComboBox*>()) {
    auto* label = new QLabel(list->accessibleName(), list->parentWidget());
    label->setBuddy(list);
    label->hide();
  }
}

void tabStopOnCheckedChoice(QButtonGroup& group) {
  const QList<QAbstractButton*> choices = group.buttons();
  if (choices.isEmpty()) return;
  QAbstractButton* stop = group.checkedButton() ? group.checkedButton() : choices.first();
  for (QAbstractButton* choice : choices) {
    // Only the Tab bit changes: Qt::StrongFocus, 11, becomes 10, so a click still gives focus.
    const Qt::FocusPolicy policy = choice->focusPolicy();
    choice->setFocusPolicy(
        Qt::FocusPolicy(choice == stop ? policy | Qt::TabFocus : policy & ~Qt::TabFocus));
  }
}
