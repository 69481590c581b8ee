#pragma once

#include <QMap>
#include <QStringList>

#include "io/FileSystem.h"

// The platform's file system, except that one chosen call can be made to
// fail: the n-th (from 0) call of one operation since the last reset.
class FaultyFileSystem : public FileSystem {
 public:
  enum class Op { Open, Read, Write, Flush, Rename, Remove };

  void failAt(Op op, int occurrence);
  void reset();
  int count(Op op) const { return m_counts.value(op); }
  bool failed() const { return m_failed; }
  // Every call, as "open <path>" and so on, in order.
  QStringList log;

  bool open(QFile& file, QIODevice::OpenMode mode, QString& reason) override;
  bool read(QFile& file, char* data, qint64 maxSize, qint64& got, QString& reason) override;
  bool write(QFile& file, const char* data, qint64 size, QString& reason) override;
  bool flush(QFile& file, QString& reason) override;
  bool rename(const QString& from, const QString& to, QString& reason) override;
  bool remove(const QString& path, QString& reason) override;

  static QString name(Op op);

 private:
  bool fails(Op op, const QString& what, QString& reason);

  QMap<Op, int> m_counts;
  bool m_armed = false;
  bool m_failed = false;
  Op m_failOp = Op::Open;
  int m_failOccurrence = 0;
};
