/*
 * Works out which copy of a file the game uses. A twin is considered only when the roots name a
 * VirtualStore and the path lies below a Program Files folder; what the file system finds at the
 * two places then decides. Every other path comes back untouched.
 */
#include "io/VirtualStore.h"

#include <QDir>
#include <algorithm>

namespace {

// The Windows way of comparing names below Program Files, on every system
// so that tests elsewhere see the same rule.
bool startsWithFolder(const QString& path, const QString& folder) {
  // The closing slash keeps "C:/Program Files" from matching "C:/Program Files (x86)/a".
  const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
  return !folder.isEmpty() && path.startsWith(prefix, Qt::CaseInsensitive);
}

// "C:/Program Files/a" as "Program Files/a"; "/opt/a" as "opt/a".
QString withoutDrive(const QString& path) {
  qsizetype start = path.size() > 1 && path.at(1) == QLatin1Char(':') ? 2 : 0;
  while (start < path.size() && path.at(start) == QLatin1Char('/')) ++start;
  return path.mid(start);
}

}  // namespace

#ifndef Q_OS_WIN
VirtualStoreRoots VirtualStoreRoots::fromEnvironment() { return {}; }
#endif

QString gameSeenPath(const QString& path, const VirtualStoreRoots& roots, FileSystem& fs) {
  if (roots.virtualStore.isEmpty()) return path;
  // Made absolute and cleaned first, since a relative path or a ".." would defeat the prefix test.
  const QString absolute = QDir::cleanPath(QDir(QDir::fromNativeSeparators(path)).absolutePath());
  const bool below = std::any_of(roots.programFiles.begin(), roots.programFiles.end(),
                                 [&](const QString& f) { return startsWithFolder(absolute, f); });
  if (!below) return path;
  const QString twin = roots.virtualStore + QLatin1Char('/') + withoutDrive(absolute);
  // An existing twin wins even where the original exists too.
  if (fs.kind(twin) != FileSystem::Kind::Missing) return twin;
  const bool twinFolder =
      fs.kind(twin.left(twin.lastIndexOf(QLatin1Char('/')))) == FileSystem::Kind::Folder;
  return twinFolder && fs.kind(path) == FileSystem::Kind::Missing ? twin : path;
}
