#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

#include "io/FileSystem.h"

// Windows keeps the writes of an old 32-bit program without a manifest, such
// as the game, below Program Files in the user's VirtualStore instead, and
// the program reads those copies from then on; a program with a manifest,
// such as this one, sees the originals. These are the folders involved.
struct VirtualStoreRoots {
  QStringList programFiles;  // %ProgramFiles% and %ProgramFiles(x86)%, with '/'
  QString virtualStore;      // %LOCALAPPDATA%/VirtualStore; empty: none

  // The running user's folders on Windows; none elsewhere, where Wine
  // redirects nothing.
  static VirtualStoreRoots fromEnvironment();
};

// The file the game reads and writes for `path`: below a Program Files
// folder, its twin in the VirtualStore (the path without its drive, below
// the VirtualStore folder) when that twin exists, or when neither exists and
// the twin's folder does, where the game's own new files go; else `path`.
QString gameSeenPath(const QString& path, const VirtualStoreRoots& roots, FileSystem& fs);

// What the user is told where a path is so read: the file the game reads
// in place of the one named, and the folder whose files the game reads.
inline QString readFromVirtualStore(const QString& path, const QString& twin) {
  return QStringLiteral("「%1」はゲームが VirtualStore に置いた「%2」を読み書きします")
      .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(twin));
}
inline QString gameFolderInVirtualStore(const QString& twin) {
  return QStringLiteral("ゲームのファイルは VirtualStore から読まれます: %1")
      .arg(QDir::toNativeSeparators(twin));
}
