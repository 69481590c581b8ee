#include <QCoreApplication>
#include <cstdio>

#include "cli/Cli.h"

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  QTextStream err(stderr);
  QSettingsStore settings;
  CliContext context{out, err, settings, FileSystem::platform()};
  return runCli(app.arguments(), context);
}
