#include "settings/RecentFileList.h"

#include <QDir>

namespace {

const QString kSection = QStringLiteral("Recent File List");

QString valueName(int index) { return QStringLiteral("File%1").arg(index + 1); }

// One path, however it was written: the same file opened as a/../b or with
// other separators takes one entry.
QString samePath(const QString& path) { return QDir::cleanPath(QDir::fromNativeSeparators(path)); }

}  // namespace

RecentFileList::RecentFileList(SettingsStore& settings) : m_settings(settings) {
  for (int i = 0; i < kCount; ++i) {
    const QString path = QDir::toNativeSeparators(m_settings.sectionString(kSection, valueName(i)));
    if (!path.isEmpty() && !m_paths.contains(path)) m_paths << path;
  }
}

void RecentFileList::add(const QString& path) {
  m_paths.removeIf([&](const QString& p) { return samePath(p) == samePath(path); });
  m_paths.prepend(QDir::toNativeSeparators(path));
  while (m_paths.size() > kCount) m_paths.removeLast();
  store();
}

void RecentFileList::remove(const QString& path) {
  m_paths.removeIf([&](const QString& p) { return samePath(p) == samePath(path); });
  store();
}

void RecentFileList::store() {
  // Fewer than four files leave the later names out rather than empty.
  for (int i = 0; i < kCount; ++i) {
    if (i < m_paths.size())
      m_settings.writeSectionString(kSection, valueName(i), m_paths.at(i));
    else
      m_settings.removeSectionValue(kSection, valueName(i));
  }
}
