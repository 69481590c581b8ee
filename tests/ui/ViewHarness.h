#pragma once

#include <QTemporaryDir>

#include "SampleData.h"
#include "gamedata/GameData.h"
#include "io/FileSystem.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "support/ScriptedChooser.h"
#include "support/ScriptedPrompts.h"

// What a widget test puts the form over: the sample game folder in a
// temporary folder, a settings store that names it and its corps-file
// folder, the game data start-up hands over when it finds the game there,
// and scripted answers to the install-folder questions and to the corps
// file dialog. `ready` is false, and `error` says why, when the game folder
// could not be written.
struct ViewHarness {
  ViewHarness() : ready(SampleData::writeGameFolder(dir.path(), error)) {
    settings.WriteProfileString(Settings::kZentrovaInstallDir, game);
    settings.WriteProfileString(Settings::kForceDataDir, user);
  }

  // Both reference tables, loaded from the sample game folder.
  GameData gameData() const {
    GameData data;
    data.installFolder = game;
    data.folderKnown = true;
    data.LoadUnitCatalog(FileSystem::platform());
    data.LoadProductionKinds(FileSystem::platform());
    return data;
  }

  QTemporaryDir dir;
  QString error;
  bool ready;
  QString game = dir.path() + QLatin1Char('/');  // with a separator at its end
  QString user = game + QStringLiteral("User/");
  MemorySettingsStore settings;
  ScriptedPrompts prompts;
  ScriptedChooser chooser;
};
