/*
 * Fills or empties the image whose emptiness is what isLoaded() reports.
 */
#include "gamedata/ReferenceTable.h"

void ReferenceTable::load(FileSystem& fs, const QString& path) {
  QByteArray head;
  QString reason;
  if (readFileHead(fs, path, m_fileSize, head, reason) == ReadResult::Ok) {
    m_image = head;
  } else {
    // A failed reload also drops the image loaded before.
    m_image.clear();
  }
}

void ReferenceTable::setImage(const QByteArray& fileImage) {
  Q_ASSERT(fileImage.size() == m_fileSize);
  m_image = fileImage;
}
