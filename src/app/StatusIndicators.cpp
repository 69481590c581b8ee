/*
 * Adds a label for each lock key to the status bar and keeps it in step with the keyboard. The
 * constructor builds the labels, reads the keys once and then starts filtering the application's
 * events; from there on key events and activation lead to refresh(), which reads all the keys
 * again.
 */
#include "app/StatusIndicators.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QStatusBar>

StatusIndicators::StatusIndicators(QStatusBar& statusBar) : QObject(&statusBar) {
  const QList<std::pair<LockKey, QString>> names = {
      {LockKey::Kana, QStringLiteral("ｶﾅ")},
      {LockKey::Caps, QStringLiteral("CAP")},
      {LockKey::Num, QStringLiteral("NUM")},
      {LockKey::Scroll, QStringLiteral("SCRL")},
  };
  for (const auto& [key, name] : names) {
    auto* label = new QLabel(name, &statusBar);
    label->setObjectName(QStringLiteral("indicator") + name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 8);
    statusBar.addPermanentWidget(label);
    m_indicators.append({key, label});
  }
  refresh();
  // Installed on the application, so keys count in whichever of its windows they are pressed.
  qApp->installEventFilter(this);
}

void StatusIndicators::refresh() {
  // No answer from lockKeyState() counts as off.
  for (const Indicator& indicator : m_indicators)
    indicator.label->setEnabled(lockKeyState(indicator.key).value_or(false));
}

bool StatusIndicators::eventFilter(QObject* watched, QEvent* event) {
  // A key event reaches the window first and then each widget up from the
  // focus; one look at the keyboard per event is enough.
  const bool keyAtWindow =
      (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
      watched->isWindowType();
  if (keyAtWindow || event->type() == QEvent::ApplicationActivate) refresh();
  // The event is only watched; the base class returns false, so it still reaches its receiver.
  return QObject::eventFilter(watched, event);
}
