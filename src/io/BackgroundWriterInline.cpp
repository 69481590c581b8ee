// Where there are no threads (the browser build), each request is carried
// out at once; the browser's in-memory files make that quick.
#include "io/BackgroundWriter.h"

BackgroundWriter::BackgroundWriter(FileSystem& fs, const QString& path) : m_fs(fs), m_path(path) {}

BackgroundWriter::~BackgroundWriter() = default;

void BackgroundWriter::write(QByteArray content) { submit({false, std::move(content)}); }

void BackgroundWriter::remove() { submit({true, {}}); }

void BackgroundWriter::submit(Request request) {
  const QString failure = carryOut(request);
  const std::lock_guard lock(m_mutex);
  m_lastFailure = failure;
}

void BackgroundWriter::waitUntilDone() {}
