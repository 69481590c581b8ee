#include <io.h>
#include <windows.h>

#include <QDateTime>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>

#include "io/FileSystem.h"
#include "io/FileSystemPlatform.h"
#include "io/IoTexts.h"
#include "io/SystemReasons.h"

// The operations of FileSystem that differ by platform, on Windows: through
// Qt's view of the files where it suffices, else the system's calls.

namespace {

FileSystem::Identity identityOf(const QFileInfo& info) {
  const auto ns = [](const QDateTime& t) { return t.toMSecsSinceEpoch() * 1000000; };
  return {0, 0, info.size(), ns(info.lastModified()), ns(info.metadataChangeTime())};
}

}  // namespace

FileSystem::Kind FileSystem::kind(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return Kind::Missing;
  // QFileInfo::isFile() is true for regular files only (and links to them).
  if (info.isFile()) return Kind::Regular;
  return info.isDir() ? Kind::Folder : Kind::CharDevice;
}

FileSystem::Kind FileSystem::entryKind(const QString& path) {
  const QFileInfo info(path);
  if (info.isSymLink()) return Kind::Link;
  return kind(path);
}

bool FileSystem::readLink(const QString& path, QString& target, QString& reason) {
  target = QFileInfo(path).symLinkTarget();
  if (!target.isEmpty()) return true;
  reason = IoTexts::notRegular();
  return false;
}

std::optional<FileSystem::Identity> FileSystem::identity(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return std::nullopt;
  return identityOf(info);
}

std::optional<FileSystem::Identity> FileSystem::openedIdentity(QFile& file) {
  return identity(file.fileName());
}

bool FileSystem::realFolder(const QString& folder, QString& real, QString& reason) {
  real = QFileInfo(folder).canonicalFilePath();
  if (real.isEmpty()) {
    reason = IoTexts::missing();
    return false;
  }
  return true;
}

bool FileSystem::attributes(const QString& path, Attributes& out, QString& reason) {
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
  return true;
}

bool FileSystem::isWritable(const QString& path) { return QFileInfo(path).isWritable(); }

bool FileSystem::flush(QFile& file, QString& reason) {
  if (!file.flush()) {
    reason = SystemReasons::fromFile(file);
    return false;
  }
  if (_commit(file.handle()) == 0) return true;
  reason = SystemReasons::fromErrno(errno);
  return false;
}

bool FileSystem::setOwner(QFile& file, uint owner, uint group, QString& reason) {
  // Files here have no owner a program could keep or lose.
  (void)file, (void)owner, (void)group, (void)reason;
  return true;
}

bool FileSystem::setMode(QFile& file, uint mode, QString& reason) {
  if (mode & 0200) return true;
  if (file.setPermissions(QFile::ReadOwner | QFile::ReadUser)) return true;
  reason = SystemReasons::fromFile(file);
  return false;
}

bool FileSystem::copyExtendedAttributes(const QString& from, QFile& to, QString& reason) {
  // Files here keep no attributes beyond the ones setMode gives back.
  (void)from, (void)to, (void)reason;
  return true;
}

bool FileSystem::rename(const QString& from, const QString& to, QString& reason) {
  if (MoveFileExW(reinterpret_cast<const wchar_t*>(from.utf16()),
                  reinterpret_cast<const wchar_t*>(to.utf16()),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  reason = SystemReasons::fromWindows(GetLastError());
  return false;
}

bool FileSystem::link(const QString& existing, const QString& newPath, QString& reason) {
  if (CreateHardLinkW(reinterpret_cast<const wchar_t*>(newPath.utf16()),
                      reinterpret_cast<const wchar_t*>(existing.utf16()), nullptr))
    return true;
  reason = SystemReasons::fromWindows(GetLastError());
  return false;
}

bool FileSystem::flushFolder(const QString& folder, QString& reason) {
  // MoveFileEx with MOVEFILE_WRITE_THROUGH has flushed the rename already.
  (void)folder, (void)reason;
  return true;
}

QStringList FileSystem::fileNamesStartingWith(const QString& folder, const QStringList& prefixes) {
  QStringList names;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System);
  while (it.hasNext()) {
    it.next();
    const QString name = it.fileName();
    if (std::any_of(prefixes.begin(), prefixes.end(),
                    [&](const QString& prefix) { return name.startsWith(prefix); }))
      names << name;
  }
  return names;
}

QString FileSystemPlatform::missingReason(const QString& path) {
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
  return IoTexts::missing();
}
