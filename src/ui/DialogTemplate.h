#pragma once

#include <QString>
#include <QWidget>

#include "ui/DialogControls.h"
#include "ui/DialogUnits.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class RecordListBox;
class ShiftJisLineEdit;

// The object name of the control with a template id: "ctl<id>".
QString controlName(int id);

// The control `id` of `window`, or null.
template <typename Widget>
Widget* findControl(const QWidget& window, int id) {
  return window.findChild<Widget*>(controlName(id));
}

// Builds the controls of the form or of a dialog from its template, in
// template order, which is also the tab order. Every rectangle is in dialog
// units; a control with an id is named by controlName().
class DialogTemplate {
 public:
  DialogTemplate(QWidget* parent, const DialogUnits& units) : m_parent(parent), m_units(units) {}

  const DialogUnits& units() const { return m_units; }

  QGroupBox* groupBox(const QString& title, int x, int y, int width, int height);
  // Plain text; top-aligned unless `alignment` gives the vertical side.
  QLabel* label(const QString& text, Qt::Alignment alignment, int x, int y, int width, int height);
  // Selectable, but not a tab stop.
  QLineEdit* readOnlyBox(int id, int x, int y, int width, int height);
  ShiftJisLineEdit* nameBox(int id, int maxBytes, int x, int y, int width, int height);
  RecordListBox* listBox(int id, int x, int y, int width, int height);
  // The template's height of a drop-down list includes the opened list, which
  // Qt sizes itself; the closed list keeps the style's height.
  QComboBox* dropDownList(int id, int x, int y, int width);
  QPushButton* pushButton(int id, const QString& text, int x, int y, int width, int height);
  QCheckBox* checkBox(int id, const QString& text, int x, int y, int width, int height);
  QRadioButton* radioButton(int id, const QString& text, int x, int y, int width, int height);
  // The control a dialog's table row describes.
  QWidget* control(const DialogControl::Row& row);

 private:
  template <typename Widget>
  Widget* place(Widget* widget, int id, int x, int y, int width, int height);

  QWidget* m_parent;
  DialogUnits m_units;
};
