/*
 * Goes by the suffix alone, in upper or lower case, and skips folders.
 */
#include "ui/ForceFileTypes.h"

#include <QFileInfo>

QString ForceFileTypes::type(const QFileInfo& info) const {
  if (!info.isDir() && info.suffix().compare(QLatin1String("prm"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("軍団ファイル");
  return QFileIconProvider::type(info);
}
