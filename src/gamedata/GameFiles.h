#pragma once

#include <QString>
#include <optional>

#include "io/FileSystem.h"

// The names of the game's files and how they are found in a folder.
namespace GameFiles {

inline const QString kCatalog = QStringLiteral("UNITINFO.DAT");
inline const QString kProductionKinds = QStringLiteral("prokind.dat");
inline const QString kExecutable = QStringLiteral("Zentrova.exe");

// The path of the entry called `name` in `folder` (which ends with the path
// separator, or is empty for the working folder). The game's own file
// systems ignore letter case, so an entry whose name differs only in case
// counts as well, and is given as the folder lists it. Without any such
// entry: `folder` + `name`.
QString entryIgnoringCase(const QString& folder, const QString& name);

// The folder reached from `base` (ending with the separator) through
// `names`, each matched as entryIgnoringCase does; empty when one is missing.
QString folderIgnoringCase(const QString& base, const QStringList& names);

// The size of the folder's UNITINFO.DAT when it is a regular file that
// opens for reading; nothing otherwise.
std::optional<qint64> catalogueSize(FileSystem& fs, const QString& folder);

// Whether `folder` holds the game's reference data: a UNITINFO.DAT of at
// least its full size. A cut file counts as no file.
bool holdsGameData(FileSystem& fs, const QString& folder);

// Whether `folder` is a copy of the game: its reference data with the
// game's executable beside it, so that another game's file of the same
// name does not count.
bool holdsGame(FileSystem& fs, const QString& folder);

}  // namespace GameFiles
