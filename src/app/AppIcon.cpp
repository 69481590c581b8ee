#include "app/AppIcon.h"

QIcon appIcon() {
  QIcon icon;
  for (const int size : {16, 32, 48, 64, 128})
    icon.addFile(QStringLiteral(":/trevok-%1.png").arg(size), QSize(size, size));
  return icon;
}

QIcon toolBarIcon(const QString& name) {
  QIcon icon;
  for (const int size : {16, 32})
    icon.addFile(QStringLiteral(":/icons/%1-%2.png").arg(name).arg(size), QSize(size, size));
  return icon;
}
