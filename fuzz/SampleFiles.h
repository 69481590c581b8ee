#pragma once

#include <QByteArray>
#include <QList>

#include "gamedata/GameData.h"

// The sample game folder of the sample-data tool, written once per process,
// with a few corps files made here that reach the edges of the limits.
struct SampleFiles {
  // sample.prm, templates80.prm, 小隊.prm, then: every slot blank; 80
  // templates and 80 units, all slots in use; 160 records without members.
  QList<QByteArray> corps;
  QByteArray catalog;
  QByteArray productionKinds;
  // The game data as read at start-up: both tables loaded.
  GameData gameData;
  // The same without the game's files.
  GameData noGameData;
};

const SampleFiles& sampleFiles();
