#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <optional>

// Every file operation of loading, saving, importing and the name preview
// passes through one FileSystem, so that a test can make any of them fail.
// Each operation gives true on success, else false and the system's reason.
class FileSystem {
 public:
  // Pipes, devices and sockets are "special": writing to one is no save.
  enum class Kind { Missing, Regular, Link, Folder, Pipe, CharDevice, BlockDevice, Socket };

  // What tells one file from another at a path: a file replaced or written
  // by another program differs in at least one of these.
  struct Identity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;  // the status change time: also moves when times are put back
    bool operator==(const Identity&) const = default;
  };

  // The permission bits, the owner, the size and the number of names of a file.
  struct Attributes {
    uint mode = 0;
    uint owner = 0;
    uint group = 0;
    qint64 size = 0;
    qint64 links = 1;
  };

  virtual ~FileSystem() = default;

  // What stands at `path`, links followed: never Link.
  virtual Kind kind(const QString& path);
  // What stands at `path` itself: a symbolic link is Link.
  virtual Kind entryKind(const QString& path);
  // The text of the symbolic link at `path`.
  virtual bool readLink(const QString& path, QString& target, QString& reason);
  virtual std::optional<Identity> identity(const QString& path);
  // The identity of the file that `file` has open.
  virtual std::optional<Identity> openedIdentity(QFile& file);
  // The path of the existing folder `folder` with every link and "." or ".."
  // resolved as the system resolves them.
  virtual bool realFolder(const QString& folder, QString& real, QString& reason);
  virtual bool attributes(const QString& path, Attributes& out, QString& reason);
  // Whether the user may write the existing file at `path`.
  virtual bool isWritable(const QString& path);

  virtual bool open(QFile& file, QIODevice::OpenMode mode, QString& reason);
  // Creates a new file for writing that only its owner can read or write.
  virtual bool createPrivate(QFile& file, QString& reason);
  // Reads up to `maxSize` bytes; `got` is 0 at the end of the file.
  virtual bool read(QFile& file, char* data, qint64 maxSize, qint64& got, QString& reason);
  virtual bool write(QFile& file, const char* data, qint64 size, QString& reason);
  virtual bool resize(QFile& file, qint64 size, QString& reason);
  // Pushes what was written through to the disk.
  virtual bool flush(QFile& file, QString& reason);
  virtual bool setOwner(QFile& file, uint owner, uint group, QString& reason);
  virtual bool setMode(QFile& file, uint mode, QString& reason);
  // Copies onto `to` every extended attribute of the file at `from` that can
  // be read (the access control list among them); fails when one that was
  // read cannot be set.
  virtual bool copyExtendedAttributes(const QString& from, QFile& to, QString& reason);
  // Moves `from` to `to` in one step, replacing a file at `to`.
  virtual bool rename(const QString& from, const QString& to, QString& reason);
  virtual bool remove(const QString& path, QString& reason);
  // Gives the file at `existing` a second name `newPath`.
  virtual bool link(const QString& existing, const QString& newPath, QString& reason);
  // Pushes the folder's entries (a rename into it) through to the disk.
  virtual bool flushFolder(const QString& folder, QString& reason);
  // The names of the files in `folder` that start with one of `prefixes`.
  // The other names are only compared, so a large folder costs little.
  virtual QStringList fileNamesStartingWith(const QString& folder, const QStringList& prefixes);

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

// Whether a file shorter than the bytes asked for is read or refused.
enum class HeadSize { Exact, AtMost };

// Reads the first `size` bytes of a regular file into `out`. Only regular
// files are opened: a named pipe would block, a folder has no bytes.
// With `AtMost`, a shorter file gives what it holds. `reason` says why
// it failed, also for CannotOpen and Short. `opened`, when given, receives
// the identity of the file that was read. When `out` is unshared and holds
// `size` bytes of room, its storage is read into, and on a failure its
// bytes are lost; otherwise it is left as it was on a failure.
ReadResult readFileHead(FileSystem& fs, const QString& path, qint64 size, QByteArray& out,
                        QString& reason, HeadSize headSize = HeadSize::Exact,
                        std::optional<FileSystem::Identity>* opened = nullptr);

// Whether `path` is a regular file that opens for reading. A folder or a pipe
// of that name does not count.
bool canOpenForReading(FileSystem& fs, const QString& path, QString& reason);
inline bool canOpenForReading(FileSystem& fs, const QString& path) {
  QString ignored;
  return canOpenForReading(fs, path, ignored);
}
