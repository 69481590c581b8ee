/*
 * Builds the Windows search places from two environment variables and one registry value, leaving
 * home and winePrefix empty.
 */
#include "gamedata/GameSearchWindows.h"

#include <QDir>
#include <QSettings>

GameSearchPlaces windowsGameSearchPlaces() {
  GameSearchPlaces places;
  // On 32-bit Windows both name the one folder.
  for (const char* name : {"ProgramFiles", "ProgramFiles(x86)"}) {
    const QString folder = QDir::fromNativeSeparators(qEnvironmentVariable(name));
    // Compared without case, as Windows paths are; an unset variable reads as empty and is
    // skipped.
    if (!folder.isEmpty() && !places.programFiles.contains(folder, Qt::CaseInsensitive))
      places.programFiles << folder;
  }
  const QSettings steam(QStringLiteral("HKEY_CURRENT_USER\\Software\\Valve\\Steam"),
                        QSettings::NativeFormat);
  places.steamFolder = steam.value(QStringLiteral("SteamPath")).toString();
  return places;
}
