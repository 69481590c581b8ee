#include <csignal>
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
  return app->endedBySignal() ? 128 + SIGTERM : result;
}
