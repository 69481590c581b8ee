#pragma once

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
  };

  CliRunner() {
    QString error;
    if (!SampleData::writeGameFolder(dir.path(), error)) qFatal("%s", qPrintable(error));
  }

  Result run(const QStringList& arguments) {
    Result r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    CliContext context{out, err, settings, *fs};
    r.status = runCli(QStringList{QStringLiteral("trevok-cli")} + arguments, context);
    out.flush();
    err.flush();
    return r;
  }

  QString game() const { return dir.path(); }
  QString user(const QString& name) const { return dir.filePath(QStringLiteral("User/") + name); }
  QString path(const QString& name) const { return dir.filePath(name); }

  QTemporaryDir dir;
  MemorySettingsStore settings;
  FileSystem* fs = &FileSystem::platform();  // the seam the commands go through
};
