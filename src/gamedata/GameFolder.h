#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "gamedata/GameData.h"
#include "gamedata/GameSearch.h"
#include "io/FileSystem.h"
#include "io/UserMessages.h"
#include "settings/SettingsStore.h"

// The questions that locate the install folder.
class InstallFolderPrompts : public UserMessages {
 public:
  // The dialog that picks the game's executable: its full path, or nothing
  // when the user cancels.
  virtual std::optional<QString> chooseExecutable() = 0;
  // Several folders hold the game: the index of the one the user takes, or
  // nothing for Cancel.
  virtual std::optional<int> chooseFoundFolder(const QList<GameCandidate>& found) = 0;
  // False where no person answers (a command line, a session that is
  // ending): the questions, which only a person can end, are not asked.
  virtual bool canAsk() const = 0;
};

// The install folder and the corps-file folder as stored at the last exit,
// or their defaults.
QString readInstallFolder(SettingsStore& settings);
QString readForceFolder(SettingsStore& settings);
// Writes both back at exit, install folder first, with the system's
// separators (either is read back).
void writeFolderSettings(SettingsStore& settings, const QString& installFolder,
                         const QString& forceFolder);

// True when the install folder holds the game's data (GameFiles::holdsGameData).
// Otherwise the game is looked for in `places`: one folder found is taken,
// of several the user chooses one. Without a choice the user is asked to
// point at the executable, and may decline (false, the folder emptied).
// Where prompts.canAsk() is false, those questions are not asked: false,
// with the folder as it was.
bool LocateInstallFolder(QString& installFolder, InstallFolderPrompts& prompts, FileSystem& fs,
                         const GameSearchPlaces& places);

// The start-up sequence of the reference data: LocateInstallFolder, then
// LoadUnitCatalog and LoadProductionKinds.
void loadGameData(GameData& data, InstallFolderPrompts& prompts, FileSystem& fs,
                  const GameSearchPlaces& places);

// The command that names the install folder again: the executable dialog,
// once. A folder that holds the game's data becomes the install folder and
// both tables are loaded from it (true); after Cancel, or a folder without
// the data (the user is told), nothing changes.
bool chooseInstallFolderAgain(GameData& data, InstallFolderPrompts& prompts, FileSystem& fs);

// The folder the corps-file dialogs start in: the stored one while it
// exists; otherwise, with the install folder known, its User folder when
// that exists, so that Open starts among the corps files.
QString startingForceFolder(const QString& storedFolder, const GameData& data);

// The corps-file folder stored at exit: the folder in use once the user
// chose a file in this run (Open, Save As); otherwise the stored one,
// unchanged, also when the dialogs started elsewhere because it was missing.
QString forceFolderAtExit(const QString& storedFolder, const QString& folderInUse,
                          bool chosenThisRun);
