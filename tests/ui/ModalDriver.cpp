#include "ModalDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <algorithm>

ModalDriver::ModalDriver() {
  connect(&m_timer, &QTimer::timeout, this, &ModalDriver::poll);
  m_timer.start(10);
}

void ModalDriver::thenAnswer(QMessageBox::StandardButton button) {
  then([button](QWidget* w) {
    if (auto* box = qobject_cast<QMessageBox*>(w)) box->button(button)->click();
  });
}

void ModalDriver::record(QMessageBox* box) {
  boxes.append({box->windowTitle(), box->text(), box->icon(), box->standardButtons()});
}

void ModalDriver::poll() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || !modal->isVisible()) return;
  for (const QPointer<QWidget>& seen : std::as_const(m_seen))
    if (seen == modal) return;
  m_seen.append(modal);

  auto* box = qobject_cast<QMessageBox*>(modal);
  if (box) record(box);
  if (!m_handlers.isEmpty()) {
    // Run outside this timer's slot: Qt does not fire a timer again while
    // its slot runs, and a handler may open the next modal window.
    QTimer::singleShot(0, modal, [handler = m_handlers.takeFirst(), modal] {
      const QPointer<QWidget> window(modal);
      handler(modal);
      // A handler that failed half-way must not leave its window blocking the test.
      if (QTest::currentTestFailed() && window && window->isVisible()) window->close();
    });
  } else if (box && box->button(QMessageBox::Ok)) {
    box->button(QMessageBox::Ok)->click();
  } else if (box) {
    unexpected.append(box->text());
    box->done(QMessageBox::Cancel);
  } else {
    unexpected.append(modal->windowTitle());
    modal->close();
  }
}

bool anyWindowVisible() {
  const QWidgetList windows = QApplication::topLevelWidgets();
  return std::any_of(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); });
}
