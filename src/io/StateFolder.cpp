#include "io/StateFolder.h"

#include <QDir>

QString userStateFolder() {
#ifdef Q_OS_WIN
  const QString base = qEnvironmentVariable("LOCALAPPDATA");
#else
  QString base = qEnvironmentVariable("XDG_STATE_HOME");
  // A relative XDG_STATE_HOME would depend on the working folder; it is
  // passed over for the default, as other programs do.
  if (base.isEmpty() || QDir::isRelativePath(base))
    base = QDir::homePath() + QStringLiteral("/.local/state");
#endif
  return QDir::cleanPath(base + QStringLiteral("/Trevok"));
}
