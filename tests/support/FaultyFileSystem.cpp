#include "support/FaultyFileSystem.h"

void FaultyFileSystem::failAt(Op op, int occurrence) {
  reset();
  m_armed = true;
  m_failOp = op;
  m_failOccurrence = occurrence;
}

void FaultyFileSystem::reset() {
  m_counts.clear();
  log.clear();
  m_armed = false;
  m_failed = false;
}

QString FaultyFileSystem::name(Op op) {
  switch (op) {
    case Op::Open:
      return QStringLiteral("open");
    case Op::Read:
      return QStringLiteral("read");
    case Op::Write:
      return QStringLiteral("write");
    case Op::Flush:
      return QStringLiteral("flush");
    case Op::Rename:
      return QStringLiteral("rename");
    case Op::Remove:
      return QStringLiteral("remove");
  }
  return {};
}

bool FaultyFileSystem::fails(Op op, const QString& what, QString& reason) {
  const int n = m_counts.value(op);
  m_counts[op] = n + 1;
  log << name(op) + QLatin1Char(' ') + what;
  if (m_armed && op == m_failOp && n == m_failOccurrence) {
    m_failed = true;
    reason = QStringLiteral("injected %1 failure").arg(name(op));
    return true;
  }
  return false;
}

bool FaultyFileSystem::open(QFile& file, QIODevice::OpenMode mode, QString& reason) {
  if (fails(Op::Open, file.fileName(), reason)) return false;
  return FileSystem::open(file, mode, reason);
}

bool FaultyFileSystem::read(QFile& file, char* data, qint64 maxSize, qint64& got, QString& reason) {
  if (fails(Op::Read, file.fileName(), reason)) return false;
  return FileSystem::read(file, data, maxSize, got, reason);
}

bool FaultyFileSystem::write(QFile& file, const char* data, qint64 size, QString& reason) {
  if (fails(Op::Write, file.fileName(), reason)) return false;
  return FileSystem::write(file, data, size, reason);
}

bool FaultyFileSystem::flush(QFile& file, QString& reason) {
  if (fails(Op::Flush, file.fileName(), reason)) return false;
  return FileSystem::flush(file, reason);
}

bool FaultyFileSystem::rename(const QString& from, const QString& to, QString& reason) {
  if (fails(Op::Rename, from + QStringLiteral(" -> ") + to, reason)) return false;
  return FileSystem::rename(from, to, reason);
}

bool FaultyFileSystem::remove(const QString& path, QString& reason) {
  if (fails(Op::Remove, path, reason)) return false;
  return FileSystem::remove(path, reason);
}
