#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM into a Qt signal in the event loop. The handler only writes
// a byte to a pipe, which is all a signal handler may safely do; the loop
// watches the pipe's other end. Nothing on systems without such signals.
class TerminationSignal : public QObject {
  Q_OBJECT

 public:
  explicit TerminationSignal(QObject* parent = nullptr);
  // Gives SIGTERM back its default action.
  ~TerminationSignal() override;

 signals:
  void received();

 private:
  void drain();

  QSocketNotifier* m_notifier = nullptr;
};
