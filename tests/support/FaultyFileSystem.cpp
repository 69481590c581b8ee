/*
 * Stands between the code under test and the platform's file system and makes chosen calls fail.
 * Apart from the two identity calls, the overrides first ask fails(), which counts and logs the
 * call and decides its fate. On a failure they return false without making the real call, so the
 * disk stays as it was; otherwise they hand over to FileSystem. A test arms a failure with
 * failAt() or refuse(), runs its code, then looks at log, count() and failed().
 */
#include "support/FaultyFileSystem.h"

void FaultyFileSystem::failAt(Op op, int occurrence) {
  // The reset has to come first: it starts the counts again from zero and would clear m_armed if
  // it came later. Only one failure is armed at a time, so a second call replaces the first.
  // failAt(Op::Write, 2) lets two writes through and fails the third.
  reset();
  m_armed = true;
  m_failOp = op;
  m_failOccurrence = occurrence;
}

// Keeps m_refused and coarseClock. m_failOp and m_failOccurrence keep their old values too, but
// they are not looked at while m_armed is false.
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
    case Op::Create:
      return QStringLiteral("create");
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
    case Op::ReadLink:
      return QStringLiteral("readLink");
    case Op::Attributes:
      return QStringLiteral("attributes");
    case Op::Writable:
      return QStringLiteral("writable");
    case Op::Resize:
      return QStringLiteral("resize");
    case Op::SetOwner:
      return QStringLiteral("setOwner");
    case Op::SetMode:
      return QStringLiteral("setMode");
    case Op::Link:
      return QStringLiteral("link");
    case Op::FlushFolder:
      return QStringLiteral("flushFolder");
    case Op::RealFolder:
      return QStringLiteral("realFolder");
    case Op::ExtendedAttributes:
      return QStringLiteral("extendedAttributes");
  }
  // Reached only by a value outside the enum. Without a default case the compiler can warn when a
  // new Op has no name here.
  return {};
}

bool FaultyFileSystem::fails(Op op, const QString& what, QString& reason) {
  // n is the number of earlier calls, which is why occurrences count from 0. Counting and logging
  // come before the decision, so failed calls appear in both.
  const int n = m_counts.value(op);
  m_counts[op] = n + 1;
  log << name(op) + QLatin1Char(' ') + what;
  // Refusals are checked before the armed failure and do not set m_failed, so failed() speaks of
  // injected failures alone. An operation that is both refused and armed never reaches the
  // injection.
  if (m_refused.contains(op)) {
    reason = QStringLiteral("refused %1").arg(name(op));
    return true;
  }
  // The count must match exactly, so the failure strikes once; later calls of the same operation
  // go through again.
  if (m_armed && op == m_failOp && n == m_failOccurrence) {
    m_failed = true;
    reason = QStringLiteral("injected %1 failure").arg(name(op));
    return true;
  }
  return false;
}

bool FaultyFileSystem::readLink(const QString& path, QString& target, QString& reason) {
  if (fails(Op::ReadLink, path, reason)) return false;
  return FileSystem::readLink(path, target, reason);
}

bool FaultyFileSystem::attributes(const QString& path, Attributes& out, QString& reason) {
  if (fails(Op::Attributes, path, reason)) return false;
  return FileSystem::attributes(path, out, reason);
}

std::optional<FileSystem::Identity> FaultyFileSystem::identity(const QString& path) {
  std::optional<Identity> id = FileSystem::identity(path);
  // Goes past fails(), so no count or log entry is made. An empty result is passed on as it is;
  // with coarseClock both times become 0, and two identities can differ only in their other
  // fields.
  if (id && coarseClock) id->modifiedNs = id->changedNs = 0;
  return id;
}

std::optional<FileSystem::Identity> FaultyFileSystem::openedIdentity(QFile& file) {
  std::optional<Identity> id = FileSystem::openedIdentity(file);
  if (id && coarseClock) id->modifiedNs = id->changedNs = 0;
  return id;
}

bool FaultyFileSystem::realFolder(const QString& folder, QString& real, QString& reason) {
  if (fails(Op::RealFolder, folder, reason)) return false;
  return FileSystem::realFolder(folder, real, reason);
}

bool FaultyFileSystem::copyExtendedAttributes(const QString& from, QFile& to, QString& reason) {
  if (fails(Op::ExtendedAttributes, from + QStringLiteral(" -> ") + to.fileName(), reason))
    return false;
  return FileSystem::copyExtendedAttributes(from, to, reason);
}

bool FaultyFileSystem::isWritable(const QString& path) {
  QString ignored;
  // The caller gets no reason from this call, so an injected failure looks just like a path that
  // cannot be written.
  if (fails(Op::Writable, path, ignored)) return false;
  return FileSystem::isWritable(path);
}

bool FaultyFileSystem::open(QFile& file, QIODevice::OpenMode mode, QString& reason) {
  // Opening with NewOnly counts as Create and shares its counter with createPrivate(), so an
  // occurrence armed for Create has to count both kinds of call.
  if (mode & QIODevice::NewOnly) {
    if (fails(Op::Create, file.fileName(), reason)) return false;
    return FileSystem::open(file, mode, reason);
  }
  // ReadWrite includes the WriteOnly bit, so it is marked as well. The log then reads "open
  // (write) /a" where a plain read gives "open /a".
  const QString what = (mode & QIODevice::WriteOnly) ? QStringLiteral("(write) ") : QString();
  if (fails(Op::Open, what + file.fileName(), reason)) return false;
  return FileSystem::open(file, mode, reason);
}

bool FaultyFileSystem::createPrivate(QFile& file, QString& reason) {
  if (fails(Op::Create, file.fileName(), reason)) return false;
  return FileSystem::createPrivate(file, reason);
}

bool FaultyFileSystem::read(QFile& file, char* data, qint64 maxSize, qint64& got, QString& reason) {
  // On an injected failure neither data nor got is touched; they hold what the caller put there.
  if (fails(Op::Read, file.fileName(), reason)) return false;
  return FileSystem::read(file, data, maxSize, got, reason);
}

bool FaultyFileSystem::write(QFile& file, const char* data, qint64 size, QString& reason) {
  // An injected failure writes no bytes at all, so it does not imitate a write that breaks off
  // partway.
  if (fails(Op::Write, file.fileName(), reason)) return false;
  return FileSystem::write(file, data, size, reason);
}

bool FaultyFileSystem::resize(QFile& file, qint64 size, QString& reason) {
  if (fails(Op::Resize, file.fileName(), reason)) return false;
  return FileSystem::resize(file, size, reason);
}

bool FaultyFileSystem::flush(QFile& file, QString& reason) {
  if (fails(Op::Flush, file.fileName(), reason)) return false;
  return FileSystem::flush(file, reason);
}

bool FaultyFileSystem::setOwner(QFile& file, uint owner, uint group, QString& reason) {
  if (fails(Op::SetOwner, file.fileName(), reason)) return false;
  return FileSystem::setOwner(file, owner, group, reason);
}

bool FaultyFileSystem::setMode(QFile& file, uint mode, QString& reason) {
  if (fails(Op::SetMode, file.fileName(), reason)) return false;
  return FileSystem::setMode(file, mode, reason);
}

bool FaultyFileSystem::rename(const QString& from, const QString& to, QString& reason) {
  // Calls with two paths are logged with an arrow, as "rename /a -> /b".
  if (fails(Op::Rename, from + QStringLiteral(" -> ") + to, reason)) return false;
  return FileSystem::rename(from, to, reason);
}

bool FaultyFileSystem::remove(const QString& path, QString& reason) {
  if (fails(Op::Remove, path, reason)) return false;
  return FileSystem::remove(path, reason);
}

bool FaultyFileSystem::link(const QString& existing, const QString& newPath, QString& reason) {
  if (fails(Op::Link, existing + QStringLiteral(" -> ") + newPath, reason)) return false;
  return FileSystem::link(existing, newPath, reason);
}

bool FaultyFileSystem::flushFolder(const QString& folder, QString& reason) {
  if (fails(Op::FlushFolder, folder, reason)) return false;
  return FileSystem::flushFolder(folder, reason);
}
