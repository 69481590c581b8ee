#include "gamedata/GameFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <optional>

#include "gamedata/GameFileLayout.h"

namespace GameFiles {

QString entryIgnoringCase(const QString& folder, const QString& name) {
  const QString exact = folder + name;
#ifndef Q_OS_WIN
  if (QFileInfo::exists(exact)) return exact;
  // Of several matches, the first by name, whatever order the system lists.
  QString match;
  QDirIterator it(folder.isEmpty() ? QStringLiteral(".") : folder,
                  QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  while (it.hasNext()) {
    it.next();
    const QString entry = it.fileName();
    if (entry.compare(name, Qt::CaseInsensitive) == 0 && (match.isEmpty() || entry < match))
      match = entry;
  }
  if (!match.isEmpty()) return folder + match;
#endif
  return exact;
}

QString folderIgnoringCase(const QString& base, const QStringList& names) {
  QString folder = base;
  for (const QString& name : names) {
    folder = entryIgnoringCase(folder, name) + QLatin1Char('/');
    if (!QFileInfo(folder).isDir()) return {};
  }
  return folder;
}

namespace {

// The size of a regular file that opens for reading; nothing otherwise.
std::optional<qint64> openedSize(FileSystem& fs, const QString& path) {
  if (fs.kind(path) != FileSystem::Kind::Regular) return std::nullopt;
  QFile file(path);
  QString reason;
  if (!fs.open(file, QIODevice::ReadOnly, reason)) return std::nullopt;
  return file.size();
}

}  // namespace

bool holdsGameData(FileSystem& fs, const QString& folder) {
  const std::optional<qint64> catalog = openedSize(fs, entryIgnoringCase(folder, kCatalog));
  if (!catalog || *catalog < UnitCatalogLayout::kFileSize) return false;
  // Without prokind.dat the production types keep their built-in names, as
  // they always have; a cut one is a damaged folder.
  const std::optional<qint64> kinds = openedSize(fs, entryIgnoringCase(folder, kProductionKinds));
  return !kinds || *kinds >= ProductionKindLayout::kFileSize;
}

}  // namespace GameFiles
