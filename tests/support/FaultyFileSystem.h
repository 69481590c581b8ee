#pragma once

#include <QMap>
#include <QSet>
#include <QStringList>

#include "io/FileSystem.h"

// The platform's file system, except that one chosen call can be made to
// fail: the n-th (from 0) call of one operation since the last reset. An
// operation can also be refused every time, as the system refuses what the
// process may not do (a write-protected file, another owner); refusals
// outlast a reset.
class FaultyFileSystem : public FileSystem {
 public:
  enum class Op {
    Open,
    Create,  // createPrivate, and an open that makes a new file
    Read,
    Write,
    Flush,
    Rename,
    Remove,
    ReadLink,
    Attributes,
    Writable,
    Resize,
    SetOwner,
    SetMode,
    Link,
    FlushFolder,
    RealFolder,
    ExtendedAttributes,
  };
  static constexpr Op kAllOps[] = {Op::Open,
                                   Op::Create,
                                   Op::Read,
                                   Op::Write,
                                   Op::Flush,
                                   Op::Rename,
                                   Op::Remove,
                                   Op::ReadLink,
                                   Op::Attributes,
                                   Op::Writable,
                                   Op::Resize,
                                   Op::SetOwner,
                                   Op::SetMode,
                                   Op::Link,
                                   Op::FlushFolder,
                                   Op::RealFolder,
                                   Op::ExtendedAttributes};

  void failAt(Op op, int occurrence);
  void refuse(Op op) { m_refused << op; }
  bool refused(Op op) const { return m_refused.contains(op); }
  void reset();
  int count(Op op) const { return m_counts.value(op); }
  bool failed() const { return m_failed; }
  // Every call, as "open <path>" and so on, in order.
  QStringList log;
  // Times that never move, as on a file system whose clock step is longer
  // than the test: only the size and the bytes tell a rewrite.
  bool coarseClock = false;

  bool readLink(const QString& path, QString& target, QString& reason) override;
  bool attributes(const QString& path, Attributes& out, QString& reason) override;
  std::optional<Identity> identity(const QString& path) override;
  std::optional<Identity> openedIdentity(QFile& file) override;
  bool realFolder(const QString& folder, QString& real, QString& reason) override;
  bool copyExtendedAttributes(const QString& from, QFile& to, QString& reason) override;
  bool isWritable(const QString& path) override;
  bool open(QFile& file, QIODevice::OpenMode mode, QString& reason) override;
  bool createPrivate(QFile& file, QString& reason) override;
  bool read(QFile& file, char* data, qint64 maxSize, qint64& got, QString& reason) override;
  bool write(QFile& file, const char* data, qint64 size, QString& reason) override;
  bool resize(QFile& file, qint64 size, QString& reason) override;
  bool flush(QFile& file, QString& reason) override;
  bool setOwner(QFile& file, uint owner, uint group, QString& reason) override;
  bool setMode(QFile& file, uint mode, QString& reason) override;
  bool rename(const QString& from, const QString& to, QString& reason) override;
  bool remove(const QString& path, QString& reason) override;
  bool link(const QString& existing, const QString& newPath, QString& reason) override;
  bool flushFolder(const QString& folder, QString& reason) override;

  static QString name(Op op);

 private:
  bool fails(Op op, const QString& what, QString& reason);

  QMap<Op, int> m_counts;
  QSet<Op> m_refused;
  bool m_armed = false;
  bool m_failed = false;
  Op m_failOp = Op::Open;
  int m_failOccurrence = 0;
};
