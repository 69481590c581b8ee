#include "gamedata/ProductionKindTable.h"

#include "gamedata/GameFileLayout.h"
#include "io/ByteOrder.h"

using namespace ProductionKindLayout;

void ProductionKindTable::load(FileSystem& fs, const QString& path) {
  QByteArray image;
  QString reason;
  if (readFileHead(fs, path, kFileSize, image, reason) == ReadResult::Ok) {
    m_image = image;
  } else {
    m_image.clear();
  }
}

void ProductionKindTable::setImage(const QByteArray& image) {
  Q_ASSERT(image.size() == kFileSize);
  m_image = image;
}

QByteArray ProductionKindTable::ProductionKindName(int kind) const {
  if (!isLoaded() || kind < 0 || kind >= kEntryCount) return {};
  return ByteOrder::readText(m_image, entryOffset(kind) + kName, kNameWidth);
}
