#pragma once

#include <QString>

#include "gamedata/ProductionKindTable.h"
#include "gamedata/UnitCatalog.h"

// The game's reference data as found at start-up.
struct GameData {
  QString installFolder;  // ends with the path separator, or is empty
  bool folderKnown = false;
  UnitCatalog catalog;
  ProductionKindTable productionKinds;
};
