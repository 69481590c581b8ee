#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <cstdint>

#include "corps/ForceFile.h"

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

// Makes a named pipe at `path` in a test, or skips the test (or its row)
// on Windows, where no named pipe stands among the files.
#ifdef Q_OS_WIN
#define TREVOK_MAKE_FIFO(path) \
  QSKIP("Linux only: Windows has no named pipes among the files of a folder")
#else
#define TREVOK_MAKE_FIFO(path) QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0)
#endif

// Small corps files and records built in code.
namespace Fixtures {

struct Member {
  int unitIndex;
  int armament = 0;
};

// A record in use: a blank record with the name, kind and members given,
// and (with a non-zero seed) random bytes in every field the editor does not
// interpret, so that a lost or moved byte shows.
QByteArray record(const QByteArray& name, std::uint8_t kind, const QList<Member>& members = {},
                  std::uint32_t noiseSeed = 0);
inline QByteArray templateRecord(const QByteArray& name, const QList<Member>& members = {{0}},
                                 std::uint32_t noiseSeed = 0) {
  return record(name, UnitRecord::kTemplateKind, members, noiseSeed);
}
inline QByteArray unitRecord(const QByteArray& name, const QList<Member>& members = {{0}},
                             std::uint32_t noiseSeed = 0) {
  return record(name, UnitRecord::kUnitKind, members, noiseSeed);
}

// A corps image with the records at the given slots and blank records
// elsewhere; the header's uninterpreted bytes are random for a non-zero seed.
ForceFile force(const QMap<int, QByteArray>& records, const QByteArray& forceName = "Corps",
                std::uint8_t productionKind = 0, std::uint32_t headerSeed = 0);

void writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);
// Writes `bytes` over the start of the file in place and puts its
// modification time back, as a program may that keeps times.
bool rewriteKeepingTime(const QString& path, const QByteArray& bytes);

// Shift-JIS bytes of a literal.
QByteArray sjis(const QString& text);

}  // namespace Fixtures
