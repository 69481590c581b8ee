#pragma once

#include "gamedata/GameData.h"
#include "gamedata/GameFolder.h"
#include "io/FileSystem.h"
#include "settings/SettingsStore.h"

// Start-up, before any window: the stored install folder located as every
// face locates it (LocateInstallFolder: the user's game places are searched
// before `prompts` ask, and nothing is asked where they cannot), then both
// reference tables loaded from it.
GameData loadStartupGameData(SettingsStore& settings, InstallFolderPrompts& prompts,
                             FileSystem& fs);
