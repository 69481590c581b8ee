#pragma once

#include <QFile>
#include <QString>

// Every file operation of loading, saving, importing and the name preview
// passes through one FileSystem, so that a test can make any of them fail.
// Each operation gives true on success, else false and the system's reason.
class FileSystem {
 public:
  enum class Kind { Missing, Regular, Other };

  virtual ~FileSystem() = default;

  virtual Kind kind(const QString& path);
  virtual bool open(QFile& file, QIODevice::OpenMode mode, QString& reason);
  // Reads up to `maxSize` bytes; `got` is 0 at the end of the file.
  virtual bool read(QFile& file, char* data, qint64 maxSize, qint64& got, QString& reason);
  virtual bool write(QFile& file, const char* data, qint64 size, QString& reason);
  // Pushes what was written through to the disk.
  virtual bool flush(QFile& file, QString& reason);
  // Moves `from` to `to` in one step, replacing a file at `to`.
  virtual bool rename(const QString& from, const QString& to, QString& reason);
  virtual bool remove(const QString& path, QString& reason);

  // The file system the program runs on.
  static FileSystem& platform();
};

// The outcome of reading the start of a file.
enum class ReadResult {
  Ok,
  CannotOpen,  // missing, not a regular file, or refused at the open
  Short,       // ended before the bytes asked for
  ReadError,   // failed after it was opened
};

// Reads the first `size` bytes of a regular file into `out`. Only regular
// files are opened: a named pipe would block, a folder has no bytes.
// With `allowShort`, a shorter file gives what it holds.
ReadResult readFileHead(FileSystem& fs, const QString& path, qint64 size, QByteArray& out,
                        QString& reason, bool allowShort = false);

// Whether `path` is a regular file that opens for reading. A folder or a pipe
// of that name does not count.
bool canOpenForReading(FileSystem& fs, const QString& path);

// Reads the whole of a regular file.
ReadResult readWholeFile(FileSystem& fs, const QString& path, QByteArray& out, QString& reason);
