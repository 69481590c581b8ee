#include "app/FirstFrame.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace {

// Watches every widget's paint for the first one inside the window.
class FirstPaintWatch : public QObject {
 public:
  FirstPaintWatch(QWidget* window, std::function<void()> then)
      : m_window(window), m_then(std::move(then)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || !watched->isWidgetType() || !m_window ||
        static_cast<QWidget*>(watched)->window() != m_window)
      return false;
    qApp->removeEventFilter(this);
    // Queued: the paint that is under way reaches the screen first.
    QTimer::singleShot(0, m_window, std::move(m_then));
    deleteLater();
    return false;
  }

 private:
  QPointer<QWidget> m_window;
  std::function<void()> m_then;
};

}  // namespace

void afterFirstFrame(QWidget* window, std::function<void()> then) {
  auto* watch = new FirstPaintWatch(window, std::move(then));
  watch->setParent(window);  // goes with the window if it never paints
  qApp->installEventFilter(watch);
}
