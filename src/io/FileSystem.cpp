#include "io/FileSystem.h"

#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

QString systemReason() { return QString::fromLocal8Bit(std::strerror(errno)); }

}  // namespace

FileSystem::Kind FileSystem::kind(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return Kind::Missing;
  // QFileInfo::isFile() is true for regular files only (and links to them):
  // folders, devices and named pipes are something else.
  return info.isFile() ? Kind::Regular : Kind::Other;
}

bool FileSystem::open(QFile& file, QIODevice::OpenMode mode, QString& reason) {
  if (file.open(mode)) return true;
  reason = file.errorString();
  return false;
}

bool FileSystem::read(QFile& file, char* data, qint64 maxSize, qint64& got, QString& reason) {
  got = file.read(data, maxSize);
  if (got >= 0) return true;
  reason = file.errorString();
  return false;
}

bool FileSystem::write(QFile& file, const char* data, qint64 size, QString& reason) {
  qint64 done = 0;
  while (done < size) {
    const qint64 n = file.write(data + done, size - done);
    if (n <= 0) {
      reason = file.errorString();
      return false;
    }
    done += n;
  }
  return true;
}

bool FileSystem::flush(QFile& file, QString& reason) {
  if (!file.flush()) {
    reason = file.errorString();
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

bool FileSystem::rename(const QString& from, const QString& to, QString& reason) {
#ifdef Q_OS_WIN
  if (MoveFileExW(reinterpret_cast<const wchar_t*>(from.utf16()),
                  reinterpret_cast<const wchar_t*>(to.utf16()),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  reason = qt_error_string(int(GetLastError()));
  return false;
#else
  // QFile::rename refuses an existing target; the system call replaces it.
  if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
    return true;
  reason = systemReason();
  return false;
#endif
}

bool FileSystem::remove(const QString& path, QString& reason) {
  QFile file(path);
  if (file.remove()) return true;
  reason = file.errorString();
  return false;
}

FileSystem& FileSystem::platform() {
  static FileSystem fs;
  return fs;
}

namespace {

ReadResult readOpened(FileSystem& fs, QFile& file, qint64 size, QByteArray& out, QString& reason,
                      bool allowShort) {
  // Bytes past a short read are cut off below, so they need no filling.
  QByteArray buffer(size, Qt::Uninitialized);
  qint64 done = 0;
  while (done < size) {
    qint64 got = 0;
    if (!fs.read(file, buffer.data() + done, size - done, got, reason))
      return ReadResult::ReadError;
    if (got == 0) break;
    done += got;
  }
  if (done < size && !allowShort) return ReadResult::Short;
  buffer.truncate(done);
  out = buffer;
  return ReadResult::Ok;
}

}  // namespace

ReadResult readFileHead(FileSystem& fs, const QString& path, qint64 size, QByteArray& out,
                        QString& reason, bool allowShort) {
  if (fs.kind(path) != FileSystem::Kind::Regular) return ReadResult::CannotOpen;
  QFile file(path);
  if (!fs.open(file, QIODevice::ReadOnly, reason)) return ReadResult::CannotOpen;
  return readOpened(fs, file, size, out, reason, allowShort);
}

ReadResult readWholeFile(FileSystem& fs, const QString& path, QByteArray& out, QString& reason) {
  if (fs.kind(path) != FileSystem::Kind::Regular) return ReadResult::CannotOpen;
  QFile file(path);
  if (!fs.open(file, QIODevice::ReadOnly, reason)) return ReadResult::CannotOpen;
  return readOpened(fs, file, file.size(), out, reason, true);
}

bool canOpenForReading(FileSystem& fs, const QString& path) {
  if (fs.kind(path) != FileSystem::Kind::Regular) return false;
  QFile file(path);
  QString reason;
  if (!fs.open(file, QIODevice::ReadOnly, reason)) return false;
  file.close();
  return true;
}
