#pragma once

#include <optional>

#include "cli/Cli.h"
#include "cli/CliDisplay.h"
#include "cli/OptionParser.h"
#include "corps/ForceEditor.h"
#include "gamedata/GameData.h"

// The game data from --game DIR, else from the editor's stored install
// folder or the places where players keep the game, as the editor finds
// it; without it both tables stay unloaded. Nothing, after a message, when
// --game names a folder that does not hold the game.
std::optional<GameData> loadCliGameData(const ParsedArguments& arguments, CliContext& context);

// The corps file the game reads for `path`: the game's copy of it in the
// VirtualStore where there is one (gameSeenPath), said on the error stream.
QString gameSeenFile(CliContext& context, const QString& path);
// A file command's dialog on the command line: the path named there, as
// gameSeenFile takes it.
ForceEditor::PathChooser chosen(CliContext& context, const QString& path);

// The editor behind a command, over one corps file opened as the editor
// opens it.
struct CliSession {
  CliSession(CliContext& commandContext, GameData data);
  // The editor's open command on the file; false after it showed why not.
  // Says on the error stream when the file is longer than a corps file.
  bool open(const QString& path);

  CliContext& context;
  CliDisplay display;
  GameData gameData;
  ForceEditor editor;
};

// Reads a corps file as the editor reads it, reporting on the error stream.
std::optional<ForceFile> readForceFile(CliContext& context, const QString& path);

// The size of the file at `path`, -1 when it cannot be told.
qint64 fileSize(CliContext& context, const QString& path);
