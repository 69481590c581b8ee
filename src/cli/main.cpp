#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "cli/Cli.h"

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  // Unbuffered: every write reaches the descriptor at once, and a failure
  // (a full disk, /dev/full) is seen by the write that met it.
  QFile out;
  out.open(1, QIODevice::WriteOnly | QIODevice::Unbuffered);
  QTextStream err(stderr);
  QSettingsStore settings;
  CliContext context{out, err, settings, FileSystem::platform()};
  return runCli(app.arguments(), context);
}
