/*
 * Looks up fixed-width names in the image that ReferenceTable loads, checking the kind before any
 * offset is computed.
 */
#include "gamedata/ProductionKindTable.h"

#include "gamedata/GameFileLayout.h"
#include "io/ByteOrder.h"

using namespace ProductionKindLayout;
using namespace ProductionKindEntry;

ProductionKindTable::ProductionKindTable() : ReferenceTable(kFileSize) {}

QByteArray ProductionKindTable::ProductionKindName(int kind) const {
  if (!isLoaded() || kind < 0 || kind >= kEntryCount) return {};
  return ByteOrder::readText(image(), entryOffset(kind) + kName, kNameWidth);
}
