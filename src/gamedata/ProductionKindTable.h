#pragma once

#include <QByteArray>

#include "gamedata/ReferenceTable.h"

// The game's production-kind table (prokind.dat): 32 named kinds.
class ProductionKindTable : public ReferenceTable {
 public:
  ProductionKindTable();

  // The name bytes of kind 0..31; empty when not loaded or out of range.
  QByteArray ProductionKindName(int kind) const;
};
