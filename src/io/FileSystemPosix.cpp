#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "io/FileSystem.h"
#include "io/FileSystemPlatform.h"
#include "io/IoTexts.h"
#include "io/SystemReasons.h"

#ifdef Q_OS_LINUX
#include <sys/xattr.h>
#endif

// The operations of FileSystem that differ by platform, on Linux and the
// other systems of the POSIX family: through their system calls.

namespace {

QString systemReason() { return SystemReasons::fromErrno(errno); }

QByteArray native(const QString& path) { return QFile::encodeName(path); }

// One stat call for each question: a save asks about every path it touches.
FileSystem::Kind kindOf(int statResult, const struct stat& st) {
  using Kind = FileSystem::Kind;
  if (statResult != 0) return Kind::Missing;
  if (S_ISREG(st.st_mode)) return Kind::Regular;
  if (S_ISLNK(st.st_mode)) return Kind::Link;
  if (S_ISDIR(st.st_mode)) return Kind::Folder;
  if (S_ISFIFO(st.st_mode)) return Kind::Pipe;
  if (S_ISSOCK(st.st_mode)) return Kind::Socket;
  return S_ISCHR(st.st_mode) ? Kind::CharDevice : Kind::BlockDevice;
}

FileSystem::Identity identityOf(const struct stat& st) {
  return {quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
          qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
          qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

}  // namespace

FileSystem::Kind FileSystem::kind(const QString& path) {
  struct stat st;
  return kindOf(::stat(native(path).constData(), &st), st);
}

FileSystem::Kind FileSystem::entryKind(const QString& path) {
  struct stat st;
  return kindOf(::lstat(native(path).constData(), &st), st);
}

bool FileSystem::readLink(const QString& path, QString& target, QString& reason) {
  QByteArray buffer(4096, Qt::Uninitialized);
  const ssize_t n = ::readlink(native(path).constData(), buffer.data(), buffer.size());
  if (n < 0) {
    reason = systemReason();
    return false;
  }
  target = QFile::decodeName(buffer.left(n));
  return true;
}

std::optional<FileSystem::Identity> FileSystem::identity(const QString& path) {
  struct stat st;
  if (::stat(native(path).constData(), &st) != 0) return std::nullopt;
  return identityOf(st);
}

std::optional<FileSystem::Identity> FileSystem::openedIdentity(QFile& file) {
  struct stat st;
  if (::fstat(file.handle(), &st) != 0) return std::nullopt;
  return identityOf(st);
}

bool FileSystem::realFolder(const QString& folder, QString& real, QString& reason) {
  char resolved[PATH_MAX];
  if (!::realpath(native(folder).constData(), resolved)) {
    reason = systemReason();
    return false;
  }
  real = QFile::decodeName(resolved);
  return true;
}

bool FileSystem::attributes(const QString& path, Attributes& out, QString& reason) {
  struct stat st;
  if (::stat(native(path).constData(), &st) != 0) {
    reason = systemReason();
    return false;
  }
  out = {uint(st.st_mode & 07777), uint(st.st_uid), uint(st.st_gid), qint64(st.st_size),
         qint64(st.st_nlink)};
  return true;
}

bool FileSystem::isWritable(const QString& path) {
  return ::access(native(path).constData(), W_OK) == 0;
}

bool FileSystem::flush(QFile& file, QString& reason) {
  if (!file.flush()) {
    reason = SystemReasons::fromFile(file);
    return false;
  }
  if (::fsync(file.handle()) == 0) return true;
  reason = systemReason();
  return false;
}

bool FileSystem::setOwner(QFile& file, uint owner, uint group, QString& reason) {
  // A new file mostly has them already (the user's own file); then the
  // call would only add an entry to the journal.
  struct stat st;
  if (::fstat(file.handle(), &st) == 0 && st.st_uid == uid_t(owner) && st.st_gid == gid_t(group))
    return true;
  if (::fchown(file.handle(), uid_t(owner), gid_t(group)) == 0) return true;
  reason = systemReason();
  return false;
}

bool FileSystem::setMode(QFile& file, uint mode, QString& reason) {
  if (::fchmod(file.handle(), mode_t(mode)) == 0) return true;
  reason = systemReason();
  return false;
}

bool FileSystem::copyExtendedAttributes(const QString& from, QFile& to, QString& reason) {
#ifdef Q_OS_LINUX
  const QByteArray source = native(from);
  QByteArray names(1024, Qt::Uninitialized);
  ssize_t listed;
  while ((listed = ::listxattr(source.constData(), names.data(), names.size())) < 0 &&
         errno == ERANGE)
    names.resize(names.size() * 4);
  if (listed < 0) {
    // A file system without extended attributes has none to keep.
    if (errno == ENOTSUP) return true;
    reason = systemReason();
    return false;
  }
  QByteArray value;
  QByteArray present;
  for (qsizetype at = 0; at < listed; at += qstrlen(names.constData() + at) + 1) {
    const char* name = names.constData() + at;
    const ssize_t size = ::getxattr(source.constData(), name, nullptr, 0);
    // Gone meanwhile, or not the process's to read (another namespace).
    if (size < 0) continue;
    value.resize(size);
    const ssize_t got = ::getxattr(source.constData(), name, value.data(), value.size());
    if (got < 0) continue;
    value.resize(got);
    // One the new file has already (a security label the system gave it)
    // is left alone: setting it may need a right the user lacks.
    present.resize(got + 1);
    if (::fgetxattr(to.handle(), name, present.data(), present.size()) == got &&
        present.first(got) == value)
      continue;
    if (::fsetxattr(to.handle(), name, value.constData(), size_t(got), 0) != 0) {
      reason = systemReason();
      return false;
    }
  }
#else
  // No extended attributes are kept beyond the ones setMode gives back.
  (void)from, (void)to, (void)reason;
#endif
  return true;
}

bool FileSystem::rename(const QString& from, const QString& to, QString& reason) {
  // QFile::rename refuses an existing target; the system call replaces it.
  if (std::rename(native(from).constData(), native(to).constData()) == 0) return true;
  reason = systemReason();
  return false;
}

bool FileSystem::link(const QString& existing, const QString& newPath, QString& reason) {
  if (::link(native(existing).constData(), native(newPath).constData()) == 0) return true;
  reason = systemReason();
  return false;
}

bool FileSystem::flushFolder(const QString& folder, QString& reason) {
  const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    reason = systemReason();
    return false;
  }
  const bool ok = ::fsync(fd) == 0;
  if (!ok) reason = systemReason();
  ::close(fd);
  return ok;
}

QStringList FileSystem::fileNamesStartingWith(const QString& folder, const QStringList& prefixes) {
  QStringList names;
  QList<QByteArray> nativePrefixes;
  for (const QString& prefix : prefixes) nativePrefixes << native(prefix);
  DIR* dir = ::opendir(native(folder).constData());
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArrayView name(entry->d_name);
    for (const QByteArray& prefix : nativePrefixes) {
      if (!name.startsWith(prefix)) continue;
      const QString decoded = QFile::decodeName(entry->d_name);
      // A link counts: removing one never touches what it points to.
      const Kind standing = entryKind(folder + QLatin1Char('/') + decoded);
      if (standing == Kind::Regular || standing == Kind::Link) names << decoded;
      break;
    }
  }
  ::closedir(dir);
  return names;
}

QString FileSystemPlatform::missingReason(const QString& path) {
  struct stat st;
  if (::stat(native(path).constData(), &st) != 0) return SystemReasons::fromErrno(errno);
  return IoTexts::missing();
}
