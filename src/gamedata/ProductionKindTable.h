#pragma once

#include <QByteArray>

#include "io/FileSystem.h"

// The game's production-kind table (prokind.dat): 32 named kinds.
class ProductionKindTable {
 public:
  // Reads the file; a missing, unreadable or short file leaves it unloaded.
  void load(FileSystem& fs, const QString& path);
  void unload() { m_image.clear(); }
  bool isLoaded() const { return !m_image.isEmpty(); }
  void setImage(const QByteArray& image);

  // The name bytes of kind 0..31; empty when not loaded or out of range.
  QByteArray ProductionKindName(int kind) const;

 private:
  QByteArray m_image;
};
