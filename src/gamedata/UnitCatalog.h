#pragma once

#include <QByteArray>
#include <cstdint>

#include "io/FileSystem.h"

// The game's unit catalogue (UNITINFO.DAT): 2000 entries with name,
// category, price and capacities.
class UnitCatalog {
 public:
  // Reads the file; a missing, unreadable or short file leaves it unloaded.
  void load(FileSystem& fs, const QString& path);
  void unload() { m_image.clear(); }
  bool isLoaded() const { return !m_image.isEmpty(); }
  // Takes an image of the file's size, for tests and tools.
  void setImage(const QByteArray& image);

  // Each lookup gives the empty name or -1 while the catalogue is not loaded
  // or the index lies outside 0..1999.
  QByteArray CatalogName(int index) const;
  int CatalogCategory(int index) const;
  std::int32_t CatalogPrice(int index) const;
  int CatalogLoadingCapacity(int index) const;
  int CatalogBoardingCapacity(int index) const;

 private:
  bool valid(int index) const;
  QByteArray m_image;
};
