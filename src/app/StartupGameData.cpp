/*
 * Seeds the game data with the stored install folder, then loads it.
 */
#include "app/StartupGameData.h"

GameData loadStartupGameData(SettingsStore& settings, InstallFolderPrompts& prompts,
                             FileSystem& fs) {
  GameData data;
  // Comes first: loadGameData is not handed the settings, only data.
  data.installFolder = readInstallFolder(settings);
  loadGameData(data, prompts, fs, GameSearchPlaces::fromEnvironment());
  return data;
}
