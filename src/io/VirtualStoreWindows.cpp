/*
 * Reads the Program Files and VirtualStore folders from the running user's environment, with '/'
 * as separator.
 */
#include <QDir>

#include "io/VirtualStore.h"

VirtualStoreRoots VirtualStoreRoots::fromEnvironment() {
  VirtualStoreRoots roots;
  for (const char* name : {"ProgramFiles", "ProgramFiles(x86)"}) {
    const QString folder = QDir::fromNativeSeparators(qEnvironmentVariable(name));
    // Both variables can name one folder in a 32-bit process, so a repeat is dropped.
    if (!folder.isEmpty() && !roots.programFiles.contains(folder, Qt::CaseInsensitive))
      roots.programFiles << folder;
  }
  const QString local = QDir::fromNativeSeparators(qEnvironmentVariable("LOCALAPPDATA"));
  if (!local.isEmpty()) roots.virtualStore = local + QStringLiteral("/VirtualStore");
  return roots;
}
