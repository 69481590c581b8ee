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
  app->InitInstance();
  const int result = app->exec();
  app->closeDown();
  return result;
}
