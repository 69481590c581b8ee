#pragma once

#include <QByteArray>
#include <cstdint>

#include "gamedata/ReferenceTable.h"

// The game's unit catalogue (UNITINFO.DAT): 2000 entries with name,
// category, price and capacities.
class UnitCatalog : public ReferenceTable {
 public:
  UnitCatalog();

  // Each lookup gives the empty name or -1 while the catalogue is not loaded
  // or the index lies outside 0..1999.
  QByteArray CatalogName(int index) const;
  int CatalogCategory(int index) const;
  std::int32_t CatalogPrice(int index) const;
  int CatalogLoadingCapacity(int index) const;
  int CatalogBoardingCapacity(int index) const;

 private:
  bool valid(int index) const;
};
