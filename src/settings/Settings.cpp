/*
 * Picks fallback folders by platform at compile time, without checking that they exist.
 */
#include "settings/Settings.h"

#include <QDir>

namespace Settings {

QString defaultInstallDir() {
#ifdef Q_OS_WIN
  return QStringLiteral("c:\\Program Files\\Halvorsk Game\\Zentrova\\");
#else
  return QDir::homePath() + QStringLiteral("/.wine/drive_c/Program Files/Halvorsk Game/Zentrova/");
#endif
}

QString defaultForceDataDir() {
#ifdef Q_OS_WIN
  // Spelled out in full, so a changed Windows install folder must be changed here too.
  return QStringLiteral("c:\\Program Files\\Halvorsk Game\\Zentrova\\User\\");
#else
  return defaultInstallDir() + QStringLiteral("User/");
#endif
}

}  // namespace Settings
