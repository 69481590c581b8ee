#pragma once

#include <QByteArray>
#include <QString>

#include "io/FileSystem.h"

// The image of one of the game's reference files, which the editor reads
// whole at start-up and only looks things up in afterwards.
class ReferenceTable {
 public:
  // Reads the file's first `fileSize` bytes; a missing, unreadable or short
  // file leaves the table unloaded.
  void load(FileSystem& fs, const QString& path);
  void unload() { m_image.clear(); }
  bool isLoaded() const { return !m_image.isEmpty(); }
  // Takes an image of the file's size, for tests and tools.
  void setImage(const QByteArray& fileImage);

 protected:
  explicit ReferenceTable(int fileSize) : m_fileSize(fileSize) {}
  const QByteArray& image() const { return m_image; }

 private:
  int m_fileSize;
  QByteArray m_image;
};
