#include <csignal>
#include <cstdlib>
#include <memory>

#include "app/CommandLine.h"
#include "app/TrevokApp.h"

int main(int argc, char** argv) {
  if (const std::optional<int> status = CommandLine::answerBeforeStart(argc, argv)) return *status;
  std::unique_ptr<CTrevokApp> app;
  {
    const CommandLine::PlatformStartGuard guard;
    app = std::make_unique<CTrevokApp>(argc, argv);
  }
  if (!CommandLine::optionsKnown(*app)) return 1;
  app->InitInstance(CommandLine::fileToOpen(*app));
  // A SIGTERM during the start-up questions has already ended them; the
  // main loop would not end of itself.
  const int result = app->endedBySignal() ? 0 : app->exec();
  app->closeDown();
  // As a shell reports a process ended by SIGTERM.
  const int status = app->endedBySignal() ? 128 + SIGTERM : result;
  // The writer's thread is still at the disk: its copy replaces the one
  // before only once written whole, so ending here loses neither, and the
  // program's objects are not taken down under it.
  if (app->recoveryUnfinished()) std::_Exit(status);
  return status;
}
