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
#endif
  // Also on Windows, where any case opens the file, the name as the folder
  // lists it, so that a message names the file as the user sees it.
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

std::optional<qint64> catalogueSize(FileSystem& fs, const QString& folder) {
  const QString path = entryIgnoringCase(folder, kCatalog);
  if (fs.kind(path) != FileSystem::Kind::Regular) return std::nullopt;
  QFile file(path);
  QString reason;
  if (!fs.open(file, QIODevice::ReadOnly, reason)) return std::nullopt;
  return file.size();
}

bool holdsGameData(FileSystem& fs, const QString& folder) {
  // prokind.dat plays no part: without it, or with a cut one, only the
  // production types keep their built-in names.
  const std::optional<qint64> size = catalogueSize(fs, folder);
  return size && *size >= UnitCatalogLayout::kFileSize;
}

bool holdsGame(FileSystem& fs, const QString& folder) {
  return fs.kind(entryIgnoringCase(folder, kExecutable)) == FileSystem::Kind::Regular &&
         holdsGameData(fs, folder);
}

}  // namespace GameFiles
