#pragma once

#include <QBuffer>
#include <QStringList>
#include <QTemporaryDir>

#include "SampleData.h"
#include "cli/Cli.h"
#include "settings/SettingsStore.h"

// Runs trevok-cli's commands in the test process, over a sample game folder
// of its own and settings held in memory.
struct CliRunner {
  struct Result {
    int status = -1;
    QString out;
    QString err;
    QByteArray outBytes;
  };

  CliRunner() {
    QString error;
    if (!SampleData::writeGameFolder(dir.path(), error)) qFatal("%s", qPrintable(error));
  }

  Result run(const QStringList& arguments) {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    return run(arguments, out);
  }

  // The same with standard output on `out`, a device that may fail.
  Result run(const QStringList& arguments, QIODevice& out) {
    Result r;
    QTextStream err(&r.err);
    QBuffer in(&input);
    in.open(QIODevice::ReadOnly);
    CliContext context{out, err, settings, *fs, in, virtualStore};
    r.status = runCli(QStringList{QStringLiteral("trevok-cli")} + arguments, context);
    err.flush();
    if (auto* buffer = qobject_cast<QBuffer*>(&out)) r.outBytes = buffer->data();
    r.out = QString::fromUtf8(r.outBytes);
    return r;
  }

  QString game() const { return dir.path(); }
  QString user(const QString& name) const { return dir.filePath(QStringLiteral("User/") + name); }
  QString path(const QString& name) const { return dir.filePath(name); }

  QTemporaryDir dir;
  MemorySettingsStore settings;
  QByteArray input;                          // what standard input gives
  FileSystem* fs = &FileSystem::platform();  // the seam the commands go through
  VirtualStoreRoots virtualStore = VirtualStoreRoots::fromEnvironment();
};
