/*
 * Failed checks print to stderr and abort, and the file helpers check through the same path, so a
 * scratch file that cannot be opened or fully written ends the run instead of skewing a later
 * comparison.
 */
#include "FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

void fuzzFail(const char* file, int line, const char* what, const QString& detail) {
  std::fprintf(stderr, "%s:%d: invariant broken: %s\n  %s\n", file, line, what, qPrintable(detail));
  std::abort();
}

QByteArray InputReader::bytes(std::size_t n) {
  // The result is not padded: with 5 bytes left, asking for 8 gives 5 and leaves the reader at its
  // end.
  const std::size_t available = atEnd() ? 0 : qMin(n, m_size - m_pos);
  QByteArray out(reinterpret_cast<const char*>(m_data + m_pos), qsizetype(available));
  m_pos += available;
  return out;
}

bool NoSyncFileSystem::flush(QFile& file, QString& reason) {
  if (file.flush()) return true;
  reason = file.errorString();
  return false;
}

QString scratchPath(const QString& name) {
  static QTemporaryDir dir(QDir::temp().filePath(QStringLiteral("trevok-fuzz-XXXXXX")));
  FUZZ_CHECK(dir.isValid(), dir.errorString());
  return dir.filePath(name);
}

void writeScratchFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate), f.errorString());
  FUZZ_CHECK(f.write(bytes) == bytes.size(), f.errorString());
}

QByteArray readScratchFile(const QString& path) {
  QFile f(path);
  FUZZ_CHECK(f.open(QIODevice::ReadOnly), f.errorString());
  return f.readAll();
}
