/*
 * Answers catalogue lookups straight from the loaded image: each one checks the index through
 * valid(), then reads one field at the entry's offset plus the field's own.
 */
#include "gamedata/UnitCatalog.h"

#include "gamedata/GameFileLayout.h"
#include "io/ByteOrder.h"

using namespace UnitCatalogLayout;
using namespace UnitCatalogEntry;

UnitCatalog::UnitCatalog() : ReferenceTable(kFileSize) {}

// The loaded test matters as much as the range: with an empty image even index 0 would read past
// the end.
bool UnitCatalog::valid(int index) const { return isLoaded() && index >= 0 && index < kEntryCount; }

QByteArray UnitCatalog::CatalogName(int index) const {
  if (!valid(index)) return {};
  return ByteOrder::readText(image(), entryOffset(index) + kName, kNameWidth);
}

int UnitCatalog::CatalogCategory(int index) const {
  // A byte field reads as 0..255, so -1 can't be a stored value.
  return valid(index) ? ByteOrder::readU8(image(), entryOffset(index) + kCategory) : -1;
}

std::int32_t UnitCatalog::CatalogPrice(int index) const {
  return valid(index) ? ByteOrder::readI32(image(), entryOffset(index) + kPrice) : -1;
}

int UnitCatalog::CatalogLoadingCapacity(int index) const {
  return valid(index) ? ByteOrder::readU8(image(), entryOffset(index) + kLoadingCapacity) : -1;
}

int UnitCatalog::CatalogBoardingCapacity(int index) const {
  return valid(index) ? ByteOrder::readU8(image(), entryOffset(index) + kBoardingCapacity) : -1;
}
