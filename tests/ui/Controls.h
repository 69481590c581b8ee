#pragma once

#include <QAbstractButton>
#include <QRect>
#include <QTest>
#include <QWidget>

#include "ui/DialogControls.h"
#include "ui/DialogTemplate.h"
#include "ui/DialogUnits.h"
#include "ui/FormControls.h"

// Finds a form or dialog control by its id ("ctl<id>"); a missing control
// ends the test at once, since nothing after it could be checked.
template <typename T>
T* control(const QWidget& window, int id) {
  T* widget = window.findChild<T*>(controlName(id));
  if (!widget) qFatal("control %d is missing or of another kind", id);
  return widget;
}

// A dialog-unit rectangle in pixels, at the form's font.
inline QRect pixels(int x, int y, int width, int height) {
  return DialogUnits(formFont()).rect(x, y, width, height);
}

// Clicks a check box or radio button on its indicator, as the user does. Its
// middle is no good: only the indicator and the label take a click, and the
// label may end short of the middle (narrower fonts, as under Windows).
inline void clickIndicator(QAbstractButton* button) {
  const int middle = button->height() / 2;
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(middle, middle));
}
