#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QScopeGuard>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>

// Answers the modal windows that the code under test opens with exec().
// Each new modal window goes to the next queued handler, which runs from
// the event loop and may itself open further modal windows; a message box
// without a handler is answered with OK, and any other window without one
// is closed and noted in `unexpected`. Every message box is recorded.
class ModalDriver : public QObject {
 public:
  struct Box {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
  };
  using Handler = std::function<void(QWidget*)>;

  ModalDriver();

  void then(Handler handler) { m_handlers.append(std::move(handler)); }
  // A handler that presses `button` of the next message box.
  void thenAnswer(QMessageBox::StandardButton button);
  // A handler that runs `check` on the next modal window, which must be a
  // Window, then closes the window if it is still open: also when a failed
  // check returned early, so that the code under test goes on.
  template <typename Window>
  void thenCheck(std::function<void(Window*)> check) {
    then([check = std::move(check)](QWidget* w) {
      const auto closeAnyway = qScopeGuard([w] {
        if (w->isVisible()) w->close();
      });
      auto* window = qobject_cast<Window*>(w);
      QVERIFY(window);
      check(window);
    });
  }
  int pending() const { return int(m_handlers.size()); }

  QList<Box> boxes;
  QStringList unexpected;

 private:
  void poll();
  void record(QMessageBox* box);

  QTimer m_timer;
  QList<Handler> m_handlers;
  QList<QPointer<QWidget>> m_seen;
};

// True while any top-level window is showing.
bool anyWindowVisible();
