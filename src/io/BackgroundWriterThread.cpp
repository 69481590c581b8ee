// The writes on a thread of their own.
#include "io/BackgroundWriter.h"

BackgroundWriter::BackgroundWriter(FileSystem& fs, const QString& path, std::function<bool()> claim)
    : m_fs(fs), m_path(path), m_claim(std::move(claim)), m_thread([this] { run(); }) {}

BackgroundWriter::~BackgroundWriter() {
  {
    const std::lock_guard lock(m_mutex);
    // Set under the lock so that the wake-up cannot fall between run's test of its condition and
    // its sleep, which would leave join waiting forever.
    m_stopping = true;
  }
  m_wake.notify_one();
  m_thread.join();
}

void BackgroundWriter::write(QByteArray content) { submit({false, std::move(content)}); }

void BackgroundWriter::remove() { submit({true, {}}); }

void BackgroundWriter::submit(Request request) {
  {
    const std::lock_guard lock(m_mutex);
    // Replaces a request not yet taken: while A is being written, B and then C leave only C to
    // follow.
    m_waiting = std::move(request);
  }
  m_wake.notify_one();
}

void BackgroundWriter::waitUntilDone() {
  std::unique_lock lock(m_mutex);
  // m_busy covers the time when a request has left m_waiting but its write is still going on.
  m_done.wait(lock, [this] { return m_claimRun && !m_waiting && !m_busy; });
}

bool BackgroundWriter::waitUntilDone(std::chrono::milliseconds bound) {
  std::unique_lock lock(m_mutex);
  return m_done.wait_for(lock, bound, [this] { return m_claimRun && !m_waiting && !m_busy; });
}

bool BackgroundWriter::claimed() {
  std::unique_lock lock(m_mutex);
  m_done.wait(lock, [this] { return m_claimRun; });
  return m_claimHeld;
}

void BackgroundWriter::whenClaimed(QObject* context, std::function<void()> then) {
  const std::lock_guard lock(m_mutex);
  if (m_claimRun) {
    // Queued even on the context's own thread, so `then` never runs inside this call while m_mutex
    // is held.
    QMetaObject::invokeMethod(context, std::move(then), Qt::QueuedConnection);
  } else {
    m_afterClaim.append({context, std::move(then)});
  }
}

void BackgroundWriter::run() {
  // Runs before the lock is taken, so write and remove can leave a request without waiting for the
  // claim.
  const bool held = !m_claim || m_claim();
  std::unique_lock lock(m_mutex);
  m_claimRun = true;
  m_claimHeld = held;
  for (auto& [context, then] : m_afterClaim)
    QMetaObject::invokeMethod(context, std::move(then), Qt::QueuedConnection);
  m_afterClaim.clear();
  m_done.notify_all();
  for (;;) {
    m_wake.wait(lock, [this] { return m_waiting || m_stopping; });
    // m_waiting is tested rather than m_stopping, so a request left at shutdown is still handled
    // before the thread ends.
    if (!m_waiting) return;  // stopping with nothing left to do
    const Request request = std::move(*m_waiting);
    m_waiting.reset();
    if (!m_claimHeld) {
      m_done.notify_all();
      continue;
    }
    m_busy = true;
    // Unlocked during the disk work, so that submit can store the next request meanwhile.
    lock.unlock();
    const QString failure = carryOut(request);
    lock.lock();
    m_busy = false;
    m_lastFailure = failure;
    m_done.notify_all();
  }
}
