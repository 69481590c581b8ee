/*
 * Loads the two reference tables from the install folder, matching file names in any letter case,
 * and unloads them when the folder is unknown.
 */
#include "gamedata/GameData.h"

#include "gamedata/GameFiles.h"

void GameData::LoadUnitCatalog(FileSystem& fs) {
  if (!folderKnown) {
    catalog.unload();
    return;
  }
  catalog.load(fs, GameFiles::entryIgnoringCase(installFolder, GameFiles::kCatalog));
}

void GameData::LoadProductionKinds(FileSystem& fs) {
  if (!folderKnown) {
    productionKinds.unload();
    return;
  }
  productionKinds.load(fs,
                       GameFiles::entryIgnoringCase(installFolder, GameFiles::kProductionKinds));
}
