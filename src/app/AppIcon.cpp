#include "app/AppIcon.h"

#include <QImageReader>
#include <QPixmap>

namespace {

// Each file is read by Qt's own PNG reader: left to find the format, Qt
// loads every image-format plugin and asks each of them first, which costs
// more at start-up than the decoding.
QPixmap readPng(const QString& path) {
  QImageReader reader(path, "png");
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}

QIcon iconFromPngs(const QString& pattern, std::initializer_list<int> sizes) {
  QIcon icon;
  for (const int size : sizes) icon.addPixmap(readPng(pattern.arg(size)));
  return icon;
}

}  // namespace

QIcon appIcon() { return iconFromPngs(QStringLiteral(":/trevok-%1.png"), {16, 32, 48, 64, 128}); }

QIcon toolBarIcon(const QString& name) {
  return iconFromPngs(QStringLiteral(":/icons/%1-%2.png").arg(name, QStringLiteral("%1")),
                      {16, 32});
}
