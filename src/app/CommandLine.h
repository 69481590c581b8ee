#pragma once

#include <QCoreApplication>
#include <optional>

// The editor's command line: --help, --version and the corps file to open.
namespace CommandLine {

// Runs before the application object exists, so that it works without a
// display: prints the help or the version, or one line when no display
// can be reached. Gives the exit status when the program ends here.
std::optional<int> answerBeforeStart(int argc, char** argv);

// Turns a failed start of Qt's window system (a display named but not
// reachable, a missing platform plugin) into one line and exit status 1
// instead of an abort, for as long as it lives.
class PlatformStartGuard {
 public:
  PlatformStartGuard();
  ~PlatformStartGuard();
  PlatformStartGuard(const PlatformStartGuard&) = delete;
  PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;
};

// Once the application has taken out Qt's own options (-style and the
// like): false, with a message, on an option the editor does not know or
// more than one file named.
bool optionsKnown(const QCoreApplication& app);
// The corps file named on the command line (as a file manager or the
// desktop entry's %f gives it), empty when none.
QString fileToOpen(const QCoreApplication& app);

}  // namespace CommandLine
