#include "gamedata/UnitCatalog.h"

#include "gamedata/GameFileLayout.h"
#include "io/ByteOrder.h"

using namespace UnitCatalogLayout;

void UnitCatalog::load(FileSystem& fs, const QString& path) {
  QByteArray image;
  QString reason;
  if (readFileHead(fs, path, kFileSize, image, reason) == ReadResult::Ok) {
    m_image = image;
  } else {
    m_image.clear();
  }
}

void UnitCatalog::setImage(const QByteArray& image) {
  Q_ASSERT(image.size() == kFileSize);
  m_image = image;
}

bool UnitCatalog::valid(int index) const { return isLoaded() && index >= 0 && index < kEntryCount; }

QByteArray UnitCatalog::CatalogName(int index) const {
  if (!valid(index)) return {};
  return ByteOrder::readText(m_image, entryOffset(index) + kName, kNameWidth);
}

int UnitCatalog::CatalogCategory(int index) const {
  return valid(index) ? ByteOrder::readU8(m_image, entryOffset(index) + kCategory) : -1;
}

std::int32_t UnitCatalog::CatalogPrice(int index) const {
  return valid(index) ? ByteOrder::readI32(m_image, entryOffset(index) + kPrice) : -1;
}

int UnitCatalog::CatalogLoadingCapacity(int index) const {
  return valid(index) ? ByteOrder::readU8(m_image, entryOffset(index) + kLoadingCapacity) : -1;
}

int UnitCatalog::CatalogBoardingCapacity(int index) const {
  return valid(index) ? ByteOrder::readU8(m_image, entryOffset(index) + kBoardingCapacity) : -1;
}
