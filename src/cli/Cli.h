#pragma once

#include <QIODevice>
#include <QStringList>
#include <QTextStream>

#include "io/FileSystem.h"
#include "io/VirtualStore.h"
#include "settings/SettingsStore.h"

// What a command talks to: standard output (every write checked), the
// error stream, the editor's stored settings, the file system and standard
// input (read for a file named "-"), and the VirtualStore of the game's
// writes.
struct CliContext {
  QIODevice& out;
  QTextStream& err;
  SettingsStore& settings;
  FileSystem& fs;
  QIODevice& in;
  VirtualStoreRoots virtualStore;
};

// The exit statuses of every command.
namespace ExitStatus {
inline constexpr int kOk = 0;
// check found something, diff found a difference, or build or copy was
// refused by the rules of the file.
inline constexpr int kFound = 1;
// A usage error, or a file that could not be read or written.
inline constexpr int kError = 2;
// copy saved its file, but the lines naming what it added could not be
// written to standard output: running it again would add them twice.
inline constexpr int kSavedReportLost = 3;
}  // namespace ExitStatus

// Runs the tool with its arguments, the program name first.
int runCli(const QStringList& arguments, CliContext& context);
