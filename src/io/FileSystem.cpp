/*
 * Does file work through QFile and turns each failure into false and a reason. On top of that,
 * readFileHead and canOpenForReading share openRegular, which checks the kind of the path before
 * opening it, and readOpened then gathers the bytes in a loop. These helpers go through the
 * FileSystem they are given, so an override of kind, open or read takes effect in them too.
 */
#include "io/FileSystem.h"

#include <new>

#include "io/FileSystemPlatform.h"
#include "io/IoTexts.h"
#include "io/SystemReasons.h"

// The operations both platforms do through Qt alone; the others are in
// FileSystemPosix.cpp and FileSystemWindows.cpp.

bool FileSystem::open(QFile& file, QIODevice::OpenMode mode, QString& reason) {
  if (file.open(mode)) return true;
  reason = SystemReasons::fromFile(file);
  return false;
}

bool FileSystem::createPrivate(QFile& file, QString& reason) {
  // NewOnly refuses a path that already exists, and the permissions are given at creation, so the
  // file never stands there with wider ones.
  if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
    return true;
  reason = SystemReasons::fromFile(file);
  return false;
}

bool FileSystem::read(QFile& file, char* data, qint64 maxSize, qint64& got, QString& reason) {
  got = file.read(data, maxSize);
  // QFile::read gives -1 for an error and 0 at the end of the file, so 0 counts as success.
  if (got >= 0) return true;
  reason = SystemReasons::fromFile(file);
  return false;
}

bool FileSystem::write(QFile& file, const char* data, qint64 size, QString& reason) {
  qint64 done = 0;
  while (done < size) {
    const qint64 n = file.write(data + done, size - done);
    // A partial write continues with the rest; 0 counts as failure, since the loop would otherwise
    // never end.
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

bool FileSystem::remove(const QString& path, QString& reason) {
  QFile file(path);
  if (file.remove()) return true;
  reason = SystemReasons::fromFile(file);
  return false;
}

FileSystem& FileSystem::platform() {
  // Built at the first call and shared by all callers; the language makes this initialization
  // thread-safe.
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
    // The file ended early; whether that is a failure is decided after the loop.
    if (got == 0) break;
    done += got;
  }
  // With size 100 and a file of 60 bytes, Exact gives Short and a reason built from 60 and 100,
  // while AtMost goes on and cuts the buffer to 60.
  if (done < size && !allowShort) {
    reason = IoTexts::tooShort(done, size);
    return ReadResult::Short;
  }
  buffer.truncate(done);
  if (!reuse) out = std::move(fresh);
  return ReadResult::Ok;
}

// Opens a regular file for reading, or says why not.
bool openRegular(FileSystem& fs, QFile& file, QString& reason) {
  switch (fs.kind(file.fileName())) {
    case FileSystem::Kind::Missing:
      reason = FileSystemPlatform::missingReason(file.fileName());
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
                        QString& reason, HeadSize headSize,
                        std::optional<FileSystem::Identity>* opened) {
  QFile file(path);
  if (!openRegular(fs, file, reason)) return ReadResult::CannotOpen;
  // Taken from the open handle, not the path, so it belongs to the file being read even if another
  // one replaces it at the path.
  if (opened) *opened = fs.openedIdentity(file);
  return readOpened(fs, file, size, out, reason, headSize == HeadSize::AtMost);
}

bool canOpenForReading(FileSystem& fs, const QString& path, QString& reason) {
  QFile file(path);
  if (!openRegular(fs, file, reason)) return false;
  file.close();
  return true;
}
