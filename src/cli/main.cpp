#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "cli/Cli.h"

#ifdef Q_OS_UNIX
#include <csignal>
#endif

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <windows.h>

// Everything is written as UTF-8 with "\n" line ends, the bytes the Linux
// tool writes: a console shows it as UTF-8 while the tool runs, and gets
// its own code page back afterwards.
struct Utf8Console {
  const UINT previous = GetConsoleOutputCP();
  Utf8Console() {
    SetConsoleOutputCP(CP_UTF8);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
  }
  ~Utf8Console() { SetConsoleOutputCP(previous); }
};
#endif

int main(int argc, char* argv[]) {
#ifdef Q_OS_WIN
  const Utf8Console console;
#endif
#ifdef Q_OS_UNIX
  // A closed pipe fails the write like a full disk, so the command can
  // tell what it had done (copy: saved) instead of ending unseen.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  QCoreApplication app(argc, argv);
  // Unbuffered: every write reaches the descriptor at once, and a failure
  // (a full disk, /dev/full) is seen by the write that met it.
  QFile out;
  out.open(1, QIODevice::WriteOnly | QIODevice::Unbuffered);
  QFile in;
  in.open(0, QIODevice::ReadOnly | QIODevice::Unbuffered);
  QTextStream err(stderr);
  QSettingsStore settings;
  CliContext context{
      out, err, settings, FileSystem::platform(), in, VirtualStoreRoots::fromEnvironment()};
  return runCli(app.arguments(), context);
}
