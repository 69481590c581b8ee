#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "io/FileSystem.h"

// Where players keep the game: the folders the search starts from.
struct GameSearchPlaces {
  QString home;        // the user's home folder; empty searches nothing below it
  QString winePrefix;  // the Wine prefix named by $WINEPREFIX, or empty
  // Windows: the Program Files folders and Steam's folder from the registry.
  QStringList programFiles = {};
  QString steamFolder = {};

  // The running user's places: below the home folder on Linux, the
  // Program Files folders and Steam's libraries on Windows.
  static GameSearchPlaces fromEnvironment();
};

// The kinds of place a game folder was found in, as the user knows them.
enum class GamePlace { ProgramFiles, WinePrefix, SteamLibrary, ProtonPrefix, Lutris, Bottles };

// One folder that holds the game, and the kind of place it was found in.
struct GameCandidate {
  QString folder;  // ends with '/'
  GamePlace place;
  bool operator==(const GameCandidate&) const = default;
};

// Every folder that holds the game (GameFiles::holdsGame: the reference data
// with Zentrova.exe beside it), each once, in this order: the default folder
// in each Program Files folder, the $WINEPREFIX
// prefix, the default Wine prefix, every Steam library (its
// steamapps/common/*/ folders, then the Proton prefixes of its
// steamapps/compatdata/*/pfx), the Lutris prefixes ~/Games/*, the Bottles
// prefixes. In a prefix, the game is looked for in its default folder under
// both Program Files folders. Only these folders are listed; nothing is
// walked recursively.
QList<GameCandidate> findGameFolders(const GameSearchPlaces& places, FileSystem& fs);

// The Wine prefixes and Steam roots of `places` that exist, for the side
// bar of the executable dialog.
QStringList gameRoots(const GameSearchPlaces& places);
