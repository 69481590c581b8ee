// The writes on a thread of their own.
#include "io/BackgroundWriter.h"

BackgroundWriter::BackgroundWriter(FileSystem& fs, const QString& path)
    : m_fs(fs), m_path(path), m_thread([this] { run(); }) {}

BackgroundWriter::~BackgroundWriter() {
  {
    const std::lock_guard lock(m_mutex);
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
    m_waiting = std::move(request);
  }
  m_wake.notify_one();
}

void BackgroundWriter::waitUntilDone() {
  std::unique_lock lock(m_mutex);
  m_done.wait(lock, [this] { return !m_waiting && !m_busy; });
}

void BackgroundWriter::run() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_waiting || m_stopping; });
    if (!m_waiting) return;  // stopping with nothing left to do
    const Request request = std::move(*m_waiting);
    m_waiting.reset();
    m_busy = true;
    lock.unlock();
    const QString failure = carryOut(request);
    lock.lock();
    m_busy = false;
    m_lastFailure = failure;
    m_done.notify_all();
  }
}
