#pragma once

#include <QString>
#include <optional>

#include "gamedata/GameData.h"
#include "gamedata/GameSearch.h"
#include "io/FileSystem.h"
#include "io/UserMessages.h"
#include "settings/SettingsStore.h"

// The questions asked at start-up when the unit catalogue cannot be found.
class InstallFolderPrompts : public UserMessages {
 public:
  // The dialog that picks the game's executable: its full path, or nothing
  // when the user cancels.
  virtual std::optional<QString> chooseExecutable() = 0;
};

// Reads the install folder and the corps-file folder at start-up.
void readFolderSettings(SettingsStore& settings, QString& installFolder, QString& forceFolder);
// Writes both back at exit, install folder first.
void writeFolderSettings(SettingsStore& settings, const QString& installFolder,
                         const QString& forceFolder);

// True when the install folder holds the game's data (GameFiles::holdsGameData).
// Otherwise the game is looked for in `places` and the first folder found
// is taken without a question; only when there is none is the user asked,
// who may change the folder or decline (false).
bool LocateInstallFolder(QString& installFolder, InstallFolderPrompts& prompts, FileSystem& fs,
                         const GameSearchPlaces& places);

// The start-up sequence of the reference data: LocateInstallFolder, then
// LoadUnitCatalog and LoadProductionKinds.
void loadGameData(GameData& data, InstallFolderPrompts& prompts, FileSystem& fs,
                  const GameSearchPlaces& places);

// The folder the corps-file dialogs start in: the stored one while it
// exists; otherwise, with the install folder known, its User folder when
// that exists, so that Open starts among the corps files.
QString startingForceFolder(const QString& storedFolder, const GameData& data);
