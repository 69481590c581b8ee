// Where there are no threads (the browser build), the claim and each
// request are carried out at once; the browser's in-memory files make that quick.
#include "io/BackgroundWriter.h"

BackgroundWriter::BackgroundWriter(FileSystem& fs, const QString& path, std::function<bool()> claim)
    : m_fs(fs), m_path(path), m_claim(std::move(claim)) {
  m_claimRun = true;
  m_claimHeld = !m_claim || m_claim();
}

BackgroundWriter::~BackgroundWriter() = default;

void BackgroundWriter::write(QByteArray content) { submit({false, std::move(content)}); }

void BackgroundWriter::remove() { submit({true, {}}); }

void BackgroundWriter::submit(Request request) {
  if (!m_claimHeld) return;
  const QString failure = carryOut(request);
  const std::lock_guard lock(m_mutex);
  m_lastFailure = failure;
}

void BackgroundWriter::waitUntilDone() {}

bool BackgroundWriter::waitUntilDone(std::chrono::milliseconds) { return true; }

bool BackgroundWriter::claimed() { return m_claimHeld; }

void BackgroundWriter::whenClaimed(QObject* context, std::function<void()> then) {
  QMetaObject::invokeMethod(context, std::move(then), Qt::QueuedConnection);
}
