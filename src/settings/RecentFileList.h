#pragma once

#include <QStringList>

#include "settings/SettingsStore.h"

// The last four corps files opened or saved, most recent first, kept in the
// store's section "Recent File List" as "File1" to "File4", with the
// system's separators (a stored path may have either).
class RecentFileList {
 public:
  static constexpr int kCount = 4;

  explicit RecentFileList(SettingsStore& settings);

  const QStringList& paths() const { return m_paths; }
  // Puts `path` first, once; the fifth one drops off. Stored at once.
  void add(const QString& path);
  void remove(const QString& path);

 private:
  void store();

  SettingsStore& m_settings;
  QStringList m_paths;
};
