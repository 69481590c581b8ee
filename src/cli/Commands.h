#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "cli/Cli.h"
#include "cli/Formatter.h"
#include "cli/OptionParser.h"
#include "cli/Output.h"
#include "gamedata/GameData.h"

struct CliSession;

// What a command runs with: its parsed arguments, where it writes and what
// it works on.
struct Invocation {
  const ParsedArguments& arguments;
  Output& out;
  CliContext& context;
  // Prints the command's result as the user asked (--json or not).
  Formatter& formatter;
  // The game's tables, for the commands that load them once for all files.
  const GameData* gameData = nullptr;
  // The files to read: the arguments, a "-" among them replaced by a file
  // that holds what standard input gave.
  QStringList readFrom = {};
  // The editor that opens each of the files in turn, made once with the
  // game's tables.
  CliSession* session = nullptr;

  const QStringList& files() const { return readFrom; }
};

// One command: its name, the line of `trevok-cli --help`, its usage and
// description for its own --help, its options, how many arguments it
// takes (`maxFiles` -1: any number), and the function that runs it.
struct Command {
  const char* name;
  QString summary;
  QString usage;
  QString description;
  QList<Option> options;
  int minFiles;
  int maxFiles;
  int (*run)(Invocation& invocation);
};

// Every command, in the order of the help.
const QList<Command>& commands();

const Command& infoCommand();
const Command& listCommand();
const Command& exportCommand();
const Command& buildCommand();
const Command& checkCommand();
const Command& copyCommand();
const Command& diffCommand();

// The options several commands share.
namespace CommonOptions {
Option game();
// --game for a command whose output the game's files do not change.
Option gameChecked();
Option json();
Option output(const QString& what);
}  // namespace CommonOptions

// For a command that takes gameChecked(): a folder named by --game is
// checked as by every command, so that a script can give one --game to all
// of them. False after the message when it does not hold the game.
bool gameOptionHolds(Invocation& invocation);

// A JSON text file as build reads it (at most 64 MiB), or nothing after
// the message.
std::optional<QByteArray> readJsonFile(CliContext& context, const QString& path);

// The text of the exit statuses, for every --help.
QString exitStatusHelp();

// Runs `perFile` on each of the invocation's files, each result between
// the formatter's beginResult and endResult under the path as named ("-"
// for standard input), and gives the highest status. A file that cannot be
// read is reported on standard error and to the formatter's writeError.
using PerFile = int (*)(Invocation& invocation, const QString& path);
int runEachFile(Invocation& invocation, PerFile perFile);
// The same after loading the game's tables once for all the files, with one
// editor for all of them (`Invocation::session`).
int runEachFileWithGameData(Invocation& invocation, PerFile perFile);
