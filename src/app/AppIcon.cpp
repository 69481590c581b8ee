#include "app/AppIcon.h"

QIcon appIcon() {
  QIcon icon(QStringLiteral(":/trevok.svg"));
  icon.addFile(QStringLiteral(":/trevok-48.png"), QSize(48, 48));
  return icon;
}
