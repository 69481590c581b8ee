#pragma once

#include <QCommandLineParser>

#include "cli/Cli.h"

// One sub-command: its name, what `trevok-cli --help` says of it, and what
// runs it with the arguments after its name.
struct Command {
  const char* name;
  QString summary;
  int (*run)(const QStringList& arguments, CliContext& context);
};

const QList<Command>& commands();

int runInfo(const QStringList& arguments, CliContext& context);
int runList(const QStringList& arguments, CliContext& context);
int runExport(const QStringList& arguments, CliContext& context);
int runBuild(const QStringList& arguments, CliContext& context);
int runCheck(const QStringList& arguments, CliContext& context);
int runCopy(const QStringList& arguments, CliContext& context);
int runDiff(const QStringList& arguments, CliContext& context);

// The parts every command shares.
namespace CommandLine {

QCommandLineOption gameOption();
QCommandLineOption jsonOption();

// The text of the exit statuses, for every --help.
QString exitStatusHelp();

// Parses `arguments` (the command's name first) and checks the number of
// positional arguments. False when the command is done: after --help
// (status 0) or after a usage error (status 2), with `status` set.
bool parse(QCommandLineParser& parser, const QStringList& arguments, int positionals,
           const QString& usage, const QString& description, CliContext& context, int& status);

}  // namespace CommandLine
