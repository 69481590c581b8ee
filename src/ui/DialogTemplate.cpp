/*
 * Turns template entries into Qt widgets that are children of one parent widget, which then owns
 * and deletes them. control() picks a builder by the row's kind, the builder creates the widget
 * and sets what is special to it, and place() gives it its name and pixel rectangle. Group boxes
 * are siblings of the controls they frame, not their parents, so every position is relative to
 * that one parent, and a frame has to be built before its contents or it would be stacked on top
 * of them.
 */
#include "ui/DialogTemplate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ui/RecordListBox.h"
#include "ui/ShiftJisLineEdit.h"

QString controlName(int id) { return QStringLiteral("ctl%1").arg(id); }

// Position and size are rounded separately through m_units: with a base width of 6, a width of 50
// units becomes (300 + 2) / 4 = 75 pixels.
template <typename Widget>
Widget* DialogTemplate::place(Widget* widget, int id, int x, int y, int width, int height) {
  // With id 0 the object name stays empty, so findControl() does not reach a group box or a label.
  if (id != 0) widget->setObjectName(controlName(id));
  widget->setGeometry(m_units.rect(x, y, width, height));
  return widget;
}

QGroupBox* DialogTemplate::groupBox(const QString& title, int x, int y, int width, int height) {
  return place(new QGroupBox(title, m_parent), 0, x, y, width, height);
}

QLabel* DialogTemplate::label(const QString& text, Qt::Alignment alignment, int x, int y, int width,
                              int height) {
  auto* label = place(new QLabel(text, m_parent), 0, x, y, width, height);
  label->setTextFormat(Qt::PlainText);
  // AlignRight alone becomes AlignRight with AlignTop; a value that already holds a vertical flag
  // passes unchanged.
  if (!(alignment & Qt::AlignVertical_Mask)) alignment |= Qt::AlignTop;
  label->setAlignment(alignment);
  return label;
}

QLineEdit* DialogTemplate::readOnlyBox(int id, int x, int y, int width, int height) {
  auto* box = place(new QLineEdit(m_parent), id, x, y, width, height);
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::ClickFocus);
  return box;
}

ShiftJisLineEdit* DialogTemplate::nameBox(int id, int maxBytes, int x, int y, int width,
                                          int height) {
  return place(new ShiftJisLineEdit(maxBytes, m_parent), id, x, y, width, height);
}

RecordListBox* DialogTemplate::listBox(int id, int x, int y, int width, int height) {
  auto* list = place(new RecordListBox(m_parent), id, x, y, width, height);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setSortingEnabled(false);
  return list;
}

QComboBox* DialogTemplate::dropDownList(int id, int x, int y, int width) {
  // The height of 0 is a placeholder: this call settles position and width, and the size hint then
  // supplies the height.
  auto* list = place(new QComboBox(m_parent), id, x, y, width, 0);
  list->resize(list->width(), list->sizeHint().height());
  return list;
}

QPushButton* DialogTemplate::pushButton(int id, const QString& text, int x, int y, int width,
                                        int height) {
  return place(new QPushButton(text, m_parent), id, x, y, width, height);
}

QCheckBox* DialogTemplate::checkBox(int id, const QString& text, int x, int y, int width,
                                    int height) {
  return place(new QCheckBox(text, m_parent), id, x, y, width, height);
}

QRadioButton* DialogTemplate::radioButton(int id, const QString& text, int x, int y, int width,
                                          int height) {
  return place(new QRadioButton(text, m_parent), id, x, y, width, height);
}

// The row's group and accessible name are not applied here, and a group box or label ignores its
// id.
QWidget* DialogTemplate::control(const DialogControl::Row& row) {
  using K = DialogControl::Kind;
  const QString text = row.label.toString();
  switch (row.kind) {
    case K::GroupBox:
      return groupBox(text, row.x, row.y, row.width, row.height);
    case K::Label:
      return label(text, Qt::AlignLeft, row.x, row.y, row.width, row.height);
    case K::RightLabel:
      return label(text, Qt::AlignRight, row.x, row.y, row.width, row.height);
    case K::CentredLabel:
      return label(text, Qt::AlignHCenter, row.x, row.y, row.width, row.height);
    case K::NameBox:
      return nameBox(row.id, row.maxBytes, row.x, row.y, row.width, row.height);
    case K::ReadOnlyBox:
      return readOnlyBox(row.id, row.x, row.y, row.width, row.height);
    case K::DropDownList:
      return dropDownList(row.id, row.x, row.y, row.width);
    case K::RadioButton:
      return radioButton(row.id, text, row.x, row.y, row.width, row.height);
    case K::CheckBox:
      return checkBox(row.id, text, row.x, row.y, row.width, row.height);
    case K::PushButton:
      return pushButton(row.id, text, row.x, row.y, row.width, row.height);
  }
  // Reached only by a value outside the enum; leaving out a default lets the compiler warn of a
  // kind without a case.
  return nullptr;
}
