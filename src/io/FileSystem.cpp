#include "io/FileSystem.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <new>

#include "io/IoTexts.h"
#include "io/SystemReasons.h"

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#endif
#ifdef Q_OS_LINUX
#include <sys/xattr.h>
#endif

namespace {

QString systemReason() { return SystemReasons::fromErrno(errno); }

#ifdef Q_OS_UNIX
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
  return Kind::Device;
}

FileSystem::Identity identityOf(const struct stat& st) {
  return {quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
          qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
          qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}
#else
FileSystem::Identity identityOf(const QFileInfo& info) {
  const auto ns = [](const QDateTime& t) { return t.toMSecsSinceEpoch() * 1000000; };
  return {0, 0, info.size(), ns(info.lastModified()), ns(info.metadataChangeTime())};
}
#endif

}  // namespace

#ifdef Q_OS_UNIX
FileSystem::Kind FileSystem::kind(const QString& path) {
  struct stat st;
  return kindOf(::stat(native(path).constData(), &st), st);
}

FileSystem::Kind FileSystem::entryKind(const QString& path) {
  struct stat st;
  return kindOf(::lstat(native(path).constData(), &st), st);
}
#else
FileSystem::Kind FileSystem::kind(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return Kind::Missing;
  // QFileInfo::isFile() is true for regular files only (and links to them).
  if (info.isFile()) return Kind::Regular;
  return info.isDir() ? Kind::Folder : Kind::Device;
}

FileSystem::Kind FileSystem::entryKind(const QString& path) {
  const QFileInfo info(path);
  if (info.isSymLink()) return Kind::Link;
  return kind(path);
}
#endif

bool FileSystem::readLink(const QString& path, QString& target, QString& reason) {
#ifdef Q_OS_UNIX
  QByteArray buffer(4096, Qt::Uninitialized);
  const ssize_t n = ::readlink(native(path).constData(), buffer.data(), buffer.size());
  if (n < 0) {
    reason = systemReason();
    return false;
  }
  target = QFile::decodeName(buffer.left(n));
  return true;
#else
  target = QFileInfo(path).symLinkTarget();
  if (!target.isEmpty()) return true;
  reason = IoTexts::notRegular();
  return false;
#endif
}

std::optional<FileSystem::Identity> FileSystem::identity(const QString& path) {
#ifdef Q_OS_UNIX
  struct stat st;
  if (::stat(native(path).constData(), &st) != 0) return std::nullopt;
  return identityOf(st);
#else
  const QFileInfo info(path);
  if (!info.exists()) return std::nullopt;
  return identityOf(info);
#endif
}

std::optional<FileSystem::Identity> FileSystem::openedIdentity(QFile& file) {
#ifdef Q_OS_UNIX
  struct stat st;
  if (::fstat(file.handle(), &st) != 0) return std::nullopt;
  return identityOf(st);
#else
  return identity(file.fileName());
#endif
}

bool FileSystem::realFolder(const QString& folder, QString& real, QString& reason) {
#ifdef Q_OS_UNIX
  char resolved[PATH_MAX];
  if (!::realpath(native(folder).constData(), resolved)) {
    reason = systemReason();
    return false;
  }
  real = QFile::decodeName(resolved);
#else
  real = QFileInfo(folder).canonicalFilePath();
  if (real.isEmpty()) {
    reason = IoTexts::missing();
    return false;
  }
#endif
  return true;
}

bool FileSystem::attributes(const QString& path, Attributes& out, QString& reason) {
#ifdef Q_OS_UNIX
  struct stat st;
  if (::stat(native(path).constData(), &st) != 0) {
    reason = systemReason();
    return false;
  }
  out = {uint(st.st_mode & 07777), uint(st.st_uid), uint(st.st_gid), qint64(st.st_size),
         qint64(st.st_nlink)};
#else
  // Only the read-only attribute exists here; setMode gives it back. The
  // count of names tells a hard-linked file, which a save writes in place.
  const HANDLE handle =
      CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), FILE_READ_ATTRIBUTES,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                  FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  BY_HANDLE_FILE_INFORMATION info;
  const bool ok = handle != INVALID_HANDLE_VALUE && GetFileInformationByHandle(handle, &info);
  if (!ok) reason = SystemReasons::fromWindows(GetLastError());
  if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  if (!ok) return false;
  const bool readOnly = info.dwFileAttributes & FILE_ATTRIBUTE_READONLY;
  out = {readOnly ? 0400u : 0600u, 0, 0,
         qint64(info.nFileSizeHigh) << 32 | qint64(info.nFileSizeLow), qint64(info.nNumberOfLinks)};
#endif
  return true;
}

bool FileSystem::isWritable(const QString& path) {
#ifdef Q_OS_UNIX
  return ::access(native(path).constData(), W_OK) == 0;
#else
  return QFileInfo(path).isWritable();
#endif
}

bool FileSystem::open(QFile& file, QIODevice::OpenMode mode, QString& reason) {
  if (file.open(mode)) return true;
  reason = SystemReasons::fromFile(file);
  return false;
}

bool FileSystem::createPrivate(QFile& file, QString& reason) {
  if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
    return true;
  reason = SystemReasons::fromFile(file);
  return false;
}

bool FileSystem::read(QFile& file, char* data, qint64 maxSize, qint64& got, QString& reason) {
  got = file.read(data, maxSize);
  if (got >= 0) return true;
  reason = SystemReasons::fromFile(file);
  return false;
}

bool FileSystem::write(QFile& file, const char* data, qint64 size, QString& reason) {
  qint64 done = 0;
  while (done < size) {
    const qint64 n = file.write(data + done, size - done);
    if (n <= 0) {
      reason = SystemReasons::fromFile(file);
      return false;
    }
    done += n;
  }
  return true;
}

bool FileSystem::resize(QFile& file, qint64 size, QString& reason) {
  if (file.resize(size)) return true;
  reason = SystemReasons::fromFile(file);
  return false;
}

bool FileSystem::flush(QFile& file, QString& reason) {
  if (!file.flush()) {
    reason = SystemReasons::fromFile(file);
    return false;
  }
#ifdef Q_OS_WIN
  const int rc = _commit(file.handle());
#else
  const int rc = ::fsync(file.handle());
#endif
  if (rc == 0) return true;
  reason = systemReason();
  return false;
}

bool FileSystem::setOwner(QFile& file, uint owner, uint group, QString& reason) {
#ifdef Q_OS_UNIX
  // A new file mostly has them already (the user's own file); then the
  // call would only add an entry to the journal.
  struct stat st;
  if (::fstat(file.handle(), &st) == 0 && st.st_uid == uid_t(owner) && st.st_gid == gid_t(group))
    return true;
  if (::fchown(file.handle(), uid_t(owner), gid_t(group)) == 0) return true;
  reason = systemReason();
  return false;
#else
  // Files here have no owner a program could keep or lose.
  (void)file, (void)owner, (void)group, (void)reason;
  return true;
#endif
}

bool FileSystem::setMode(QFile& file, uint mode, QString& reason) {
#ifdef Q_OS_UNIX
  if (::fchmod(file.handle(), mode_t(mode)) == 0) return true;
  reason = systemReason();
  return false;
#else
  if (mode & 0200) return true;
  if (file.setPermissions(QFile::ReadOwner | QFile::ReadUser)) return true;
  reason = SystemReasons::fromFile(file);
  return false;
#endif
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
  // Files here keep no attributes beyond the ones setMode gives back.
  (void)from, (void)to, (void)reason;
#endif
  return true;
}

bool FileSystem::rename(const QString& from, const QString& to, QString& reason) {
#ifdef Q_OS_WIN
  if (MoveFileExW(reinterpret_cast<const wchar_t*>(from.utf16()),
                  reinterpret_cast<const wchar_t*>(to.utf16()),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  reason = SystemReasons::fromWindows(GetLastError());
  return false;
#else
  // QFile::rename refuses an existing target; the system call replaces it.
  if (std::rename(native(from).constData(), native(to).constData()) == 0) return true;
  reason = systemReason();
  return false;
#endif
}

bool FileSystem::remove(const QString& path, QString& reason) {
  QFile file(path);
  if (file.remove()) return true;
  reason = SystemReasons::fromFile(file);
  return false;
}

bool FileSystem::link(const QString& existing, const QString& newPath, QString& reason) {
#ifdef Q_OS_WIN
  if (CreateHardLinkW(reinterpret_cast<const wchar_t*>(newPath.utf16()),
                      reinterpret_cast<const wchar_t*>(existing.utf16()), nullptr))
    return true;
  reason = SystemReasons::fromWindows(GetLastError());
  return false;
#else
  if (::link(native(existing).constData(), native(newPath).constData()) == 0) return true;
  reason = systemReason();
  return false;
#endif
}

bool FileSystem::flushFolder(const QString& folder, QString& reason) {
#ifdef Q_OS_UNIX
  const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    reason = systemReason();
    return false;
  }
  const bool ok = ::fsync(fd) == 0;
  if (!ok) reason = systemReason();
  ::close(fd);
  return ok;
#else
  // MoveFileEx with MOVEFILE_WRITE_THROUGH has flushed the rename already.
  (void)folder, (void)reason;
  return true;
#endif
}

QStringList FileSystem::fileNamesStartingWith(const QString& folder, const QStringList& prefixes) {
  QStringList names;
#ifdef Q_OS_UNIX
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
#else
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System);
  while (it.hasNext()) {
    it.next();
    const QString name = it.fileName();
    if (std::any_of(prefixes.begin(), prefixes.end(),
                    [&](const QString& prefix) { return name.startsWith(prefix); }))
      names << name;
  }
#endif
  return names;
}

FileSystem& FileSystem::platform() {
  static FileSystem fs;
  return fs;
}

namespace {

ReadResult readOpened(FileSystem& fs, QFile& file, qint64 size, QByteArray& out, QString& reason,
                      bool allowShort) {
  // A buffer of the caller's that is its own and large enough is read into
  // as it stands: a caller reading many files makes no allocation per file.
  const bool reuse = out.isDetached() && out.capacity() >= size;
  QByteArray fresh;
  QByteArray& buffer = reuse ? out : fresh;
  try {
    // Bytes past a short read are cut off below, so they need no filling.
    if (reuse) {
      buffer.resize(size);
    } else {
      fresh = QByteArray(size, Qt::Uninitialized);
    }
  } catch (const std::bad_alloc&) {
    reason = IoTexts::outOfMemory();
    return ReadResult::ReadError;
  }
  qint64 done = 0;
  while (done < size) {
    qint64 got = 0;
    if (!fs.read(file, buffer.data() + done, size - done, got, reason))
      return ReadResult::ReadError;
    if (got == 0) break;
    done += got;
  }
  if (done < size && !allowShort) {
    reason = IoTexts::tooShort(done, size);
    return ReadResult::Short;
  }
  buffer.truncate(done);
  if (!reuse) out = std::move(fresh);
  return ReadResult::Ok;
}

// Why nothing can be found at `path`: nothing there, or a path that
// cannot lead to a file (a file where a folder should be, a name too long).
QString missingReason(const QString& path) {
#ifdef Q_OS_UNIX
  struct stat st;
  if (::stat(native(path).constData(), &st) != 0) return SystemReasons::fromErrno(errno);
#else
  if (GetFileAttributesW(reinterpret_cast<const wchar_t*>(path.utf16())) ==
      INVALID_FILE_ATTRIBUTES) {
    const DWORD code = GetLastError();
    // Windows calls a path through a file "not found": the first part of it
    // that exists tells.
    if (code == ERROR_PATH_NOT_FOUND) {
      for (QFileInfo up(QFileInfo(path).absolutePath()); !up.isRoot(); up.setFile(up.path())) {
        if (up.exists()) return up.isDir() ? IoTexts::missing() : IoTexts::notAFolder();
      }
    }
    return SystemReasons::fromWindows(code);
  }
#endif
  return IoTexts::missing();
}

// Opens a regular file for reading, or says why not.
bool openRegular(FileSystem& fs, QFile& file, QString& reason) {
  switch (fs.kind(file.fileName())) {
    case FileSystem::Kind::Missing:
      reason = missingReason(file.fileName());
      return false;
    case FileSystem::Kind::Regular:
      return fs.open(file, QIODevice::ReadOnly, reason);
    default:
      break;
  }
  reason = IoTexts::notRegular();
  return false;
}

}  // namespace

ReadResult readFileHead(FileSystem& fs, const QString& path, qint64 size, QByteArray& out,
                        QString& reason, bool allowShort,
                        std::optional<FileSystem::Identity>* opened) {
  QFile file(path);
  if (!openRegular(fs, file, reason)) return ReadResult::CannotOpen;
  if (opened) *opened = fs.openedIdentity(file);
  return readOpened(fs, file, size, out, reason, allowShort);
}

bool canOpenForReading(FileSystem& fs, const QString& path, QString& reason) {
  QFile file(path);
  if (!openRegular(fs, file, reason)) return false;
  file.close();
  return true;
}
