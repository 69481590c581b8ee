#include "io/StateFolder.h"

#include <QDir>

QString userStateFolder() {
#ifdef Q_OS_WIN
  const QString base = qEnvironmentVariable("LOCALAPPDATA");
#else
  QString base = qEnvironmentVariable("XDG_STATE_HOME");
  // The base directory specification: a relative path is to be ignored.
  if (base.isEmpty() || QDir::isRelativePath(base))
    base = QDir::homePath() + QStringLiteral("/.local/state");
#endif
  return QDir::cleanPath(base + QStringLiteral("/Trevok"));
}
