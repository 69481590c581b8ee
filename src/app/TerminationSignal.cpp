/*
 * Carries SIGTERM into the event loop through a pipe: onSignal() writes a byte, the notifier
 * wakes, and drain() empties the pipe and emits received(). A signal handler is given no object,
 * so the pipe is shared by the whole file and serves one instance at a time.
 */
#include "app/TerminationSignal.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {

int s_pipe[2] = {-1, -1};

void onSignal(int) {
  const int savedErrno = errno;
  const char byte = 1;
  // A full pipe already holds a byte: the loop will hear of it.
  [[maybe_unused]] const ssize_t written = ::write(s_pipe[1], &byte, 1);
  errno = savedErrno;
}

}  // namespace

TerminationSignal::TerminationSignal(QObject* parent) : QObject(parent) {
  // Non-blocking, so the handler cannot stall on a full pipe and drain() stops at an empty one. On
  // failure SIGTERM is left as it was.
  if (::pipe2(s_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  m_notifier = new QSocketNotifier(s_pipe[0], QSocketNotifier::Read, this);
  connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignal::drain);
  struct sigaction action = {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
}

TerminationSignal::~TerminationSignal() {
  if (!m_notifier) return;
  ::signal(SIGTERM, SIG_DFL);
  // The notifier goes before the descriptor it watches is closed.
  delete m_notifier;
  ::close(s_pipe[0]);
  ::close(s_pipe[1]);
  s_pipe[0] = s_pipe[1] = -1;
}

void TerminationSignal::drain() {
  char bytes[16];
  // Signals that piled up are read together and give one received().
  while (::read(s_pipe[0], bytes, sizeof bytes) > 0) {
  }
  emit received();
}

#else

TerminationSignal::TerminationSignal(QObject* parent) : QObject(parent) {}
TerminationSignal::~TerminationSignal() = default;
void TerminationSignal::drain() {}

#endif
