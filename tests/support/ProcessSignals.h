#pragma once

#include <signal.h>

#include <QFile>

// Whether the process has its own handler for SIGTERM yet, read from
// /proc: tests send the signal only once the program will take it in its
// event loop.
inline bool catchesSigterm(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return false;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (!line.startsWith("SigCgt:")) continue;
    bool ok = false;
    const qulonglong mask = line.mid(7).trimmed().toULongLong(&ok, 16);
    return ok && (mask & (1ULL << (SIGTERM - 1)));
  }
  return false;
}
