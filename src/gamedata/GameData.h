#pragma once

#include <QString>

#include "gamedata/ProductionKindTable.h"
#include "gamedata/UnitCatalog.h"
#include "io/FileSystem.h"

// The game's reference data as found at start-up.
struct GameData {
  QString installFolder;  // ends with the path separator, or is empty
  bool folderKnown = false;
  UnitCatalog catalog;
  ProductionKindTable productionKinds;

  // Each reads its table from the install folder while the folder is known;
  // otherwise, or when its file cannot be read whole, the table stays unloaded.
  void LoadUnitCatalog(FileSystem& fs);
  void LoadProductionKinds(FileSystem& fs);
};
