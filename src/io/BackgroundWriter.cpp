/*
 * Carries out one request without holding m_mutex; the caller stores the string it gives back,
 * empty for success, as what lastFailure reports.
 */
#include "io/BackgroundWriter.h"

#include <QFile>

QString BackgroundWriter::lastFailure() const {
  const std::lock_guard lock(m_mutex);
  return m_lastFailure;
}

QString BackgroundWriter::carryOut(const Request& request) {
  QString reason;
  if (request.remove) {
    if (m_fs.kind(m_path) != FileSystem::Kind::Missing && !m_fs.remove(m_path, reason))
      return reason;
    return {};
  }
  const QString temp = m_path + QStringLiteral(".tmp");
  // A leftover temporary file would make createPrivate fail, because it opens with NewOnly.
  if (m_fs.kind(temp) != FileSystem::Kind::Missing) m_fs.remove(temp, reason);
  QFile file(temp);
  const bool written =
      m_fs.createPrivate(file, reason) &&
      m_fs.write(file, request.content.constData(), request.content.size(), reason) &&
      m_fs.flush(file, reason);
  file.close();
  if (written && m_fs.rename(temp, m_path, reason)) return {};
  QString ignored;
  m_fs.remove(temp, ignored);
  // Empty means success to the caller, so a failure without a reason becomes "?".
  return reason.isEmpty() ? QStringLiteral("?") : reason;
}
