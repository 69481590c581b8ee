#pragma once

#include <QTemporaryDir>

#include "SampleData.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "support/ScriptedChooser.h"
#include "support/ScriptedPrompts.h"

// What a widget test puts the form over: the sample game folder in a
// temporary folder, a settings store that names it and its corps-file
// folder, and scripted answers to the install-folder questions and to the
// corps file dialog. `ready` is false, and `error` says why, when the game
// folder could not be written.
struct ViewHarness {
  ViewHarness() : ready(SampleData::writeGameFolder(dir.path(), error)) {
    settings.WriteProfileString(Settings::kZentrovaInstallDir, game);
    settings.WriteProfileString(Settings::kForceDataDir, user);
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
