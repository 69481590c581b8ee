#pragma once

#include <QCommandLineParser>
#include <memory>
#include <optional>

#include "cli/Cli.h"
#include "cli/CliDisplay.h"
#include "corps/ForceEditor.h"
#include "gamedata/GameData.h"

// The game data from --game DIR, else from the editor's stored install
// folder; without the game's files both tables stay unloaded.
GameData loadCliGameData(const QCommandLineParser& parser, CliContext& context);

// A file command's dialog on the command line: the path named there.
ForceEditor::PathChooser chosen(const QString& path);

// The editor behind a command, over one corps file opened as the editor
// opens it.
struct CliSession {
  CliSession(CliContext& context, GameData data);
  // The editor's open command on the file; false after it showed why not.
  bool open(const QString& path);

  CliDisplay display;
  GameData gameData;
  ForceEditor editor;
};

// Reads a corps file as the editor reads it, reporting on the error stream.
std::optional<ForceFile> readCorpsFile(CliContext& context, const QString& path);

// Writes a file with the editor's safe save and messages, keeping the .bak
// as the editor does (IsBackup) or none; false after the message.
enum class Backup { AsEditor, None };
bool saveFile(CliContext& context, const QString& path, QByteArrayView bytes, Backup backup);
