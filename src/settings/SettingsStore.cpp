/*
 * Keeps the editor's values on disk or, where something other than a regular file stands at the
 * settings file's path, in memory. The constructor settles which: when openSettingsFile gives
 * nothing, a MemorySettingsStore takes the reads and writes instead. Profile values live below
 * "InitData/" on disk, while section strings carry their own section name. Disk writes wait in
 * QSettings until sync() or its own later flush.
 */
#include "settings/SettingsStore.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <limits>

#include "settings/IniText.h"

namespace {

const QString kSection = QStringLiteral("InitData/");

QString settingsFileName() {
#ifdef Q_OS_WIN
  return QSettings(QStringLiteral("Ombrine"), QStringLiteral("Trevok")).fileName();
#else
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/Ombrine/Trevok.conf");
#endif
}

// Nothing when something other than a regular file stands at the path:
// reading a FIFO would wait for a writer for ever.
std::unique_ptr<QSettings> openSettingsFile(const QString& fileName) {
#ifdef Q_OS_WIN
  Q_UNUSED(fileName);
  return std::make_unique<QSettings>(QStringLiteral("Ombrine"), QStringLiteral("Trevok"));
#else
  const QFileInfo info(fileName);
  // A missing file passes, so that the first write can create it.
  if (info.exists() && !info.isFile()) return nullptr;
  return std::make_unique<QSettings>(fileName, IniText::format());
#endif
}

// A stored value that is not a whole number counts as absent.
int toInt(const QVariant& value, int defaultValue) {
  if (!value.isValid()) return defaultValue;
  bool ok = false;
  const int n = value.toInt(&ok);
  // The text "12" gives 12; "12a" gives the default, not 0.
  return ok ? n : defaultValue;
}

}  // namespace

void writeEdge(SettingsStore& settings, const QString& name, qint64 edge) {
  // A plain cast would wrap: 2147483648 would be stored as -2147483648.
  if (edge >= std::numeric_limits<int>::min() && edge <= std::numeric_limits<int>::max())
    settings.WriteProfileInt(name, static_cast<int>(edge));
}

// The class declares m_fileName before m_file, so the name is already set when openSettingsFile
// gets it; keep that order.
QSettingsStore::QSettingsStore()
    : m_fileName(settingsFileName()), m_file(openSettingsFile(m_fileName)) {
  // From here on exactly one of m_file and m_unsaved is set, so the other methods test only
  // m_file.
  if (!m_file) m_unsaved = std::make_unique<MemorySettingsStore>();
#ifndef Q_OS_WIN
  // Counted apart: QSettings may take the file's values from its own cache.
  QFile file(m_fileName);
  // m_file is tested first so that a FIFO is not opened here either. Only the count is kept; the
  // parsed values are dropped.
  if (m_file && file.open(QIODevice::ReadOnly)) IniText::parse(file.readAll(), m_skippedLines);
#endif
}

// Defined here because the header only declares QSettings, and unique_ptr needs the whole type to
// delete it.
QSettingsStore::~QSettingsStore() = default;

bool QSettingsStore::sync() {
  // With the values held in memory nothing waits for the disk, so this is no failure.
  if (!m_file) return true;
  m_file->sync();
  return m_file->status() == QSettings::NoError;
}

int QSettingsStore::GetProfileInt(const QString& name, int defaultValue) {
  if (!m_file) return m_unsaved->GetProfileInt(name, defaultValue);
  return toInt(m_file->value(kSection + name), defaultValue);
}

QString QSettingsStore::GetProfileString(const QString& name, const QString& defaultValue) {
  if (!m_file) return m_unsaved->GetProfileString(name, defaultValue);
  const QVariant v = m_file->value(kSection + name);
  return v.isValid() ? v.toString() : defaultValue;
}

void QSettingsStore::WriteProfileInt(const QString& name, int value) {
  if (!m_file) return m_unsaved->WriteProfileInt(name, value);
  m_file->setValue(kSection + name, value);
}

void QSettingsStore::WriteProfileString(const QString& name, const QString& value) {
  if (!m_file) return m_unsaved->WriteProfileString(name, value);
  m_file->setValue(kSection + name, value);
}

int MemorySettingsStore::GetProfileInt(const QString& name, int defaultValue) {
  return toInt(m_values.value(name), defaultValue);
}

QString MemorySettingsStore::GetProfileString(const QString& name, const QString& defaultValue) {
  // Goes by validity, not emptiness: a string stored as "" comes back as "", and only an absent
  // name gives the default.
  const QVariant v = m_values.value(name);
  return v.isValid() ? v.toString() : defaultValue;
}

void MemorySettingsStore::WriteProfileInt(const QString& name, int value) {
  m_values.insert(name, value);
  m_writes.append(name + QLatin1Char('=') + QString::number(value));
}

void MemorySettingsStore::WriteProfileString(const QString& name, const QString& value) {
  m_values.insert(name, value);
  m_writes.append(name + QLatin1Char('=') + value);
}

QString QSettingsStore::sectionString(const QString& section, const QString& name) {
  if (!m_file) return m_unsaved->sectionString(section, name);
  return m_file->value(section + QLatin1Char('/') + name).toString();
}

void QSettingsStore::writeSectionString(const QString& section, const QString& name,
                                        const QString& value) {
  if (!m_file) return m_unsaved->writeSectionString(section, name, value);
  m_file->setValue(section + QLatin1Char('/') + name, value);
}

QString MemorySettingsStore::sectionString(const QString& section, const QString& name) {
  return m_values.value(section + QLatin1Char('/') + name).toString();
}

void MemorySettingsStore::writeSectionString(const QString& section, const QString& name,
                                             const QString& value) {
  // Goes through WriteProfileString so that writes() shows it too, as "section/name=value".
  WriteProfileString(section + QLatin1Char('/') + name, value);
}

void QSettingsStore::removeSectionValue(const QString& section, const QString& name) {
  if (!m_file) return m_unsaved->removeSectionValue(section, name);
  // QSettings also removes whatever lies below the key, so an empty name would take the whole
  // section with it.
  m_file->remove(section + QLatin1Char('/') + name);
}

void MemorySettingsStore::removeSectionValue(const QString& section, const QString& name) {
  // Leaves no entry in writes(); contains() tells that the value is gone.
  m_values.remove(section + QLatin1Char('/') + name);
}
