#include "settings/SettingsStore.h"

#include <QSettings>
#include <limits>

namespace {

const QString kSection = QStringLiteral("InitData");

QVariant readValue(const QString& name) {
  QSettings settings(QStringLiteral("Ombrine"), QStringLiteral("Trevok"));
  settings.beginGroup(kSection);
  return settings.value(name);
}

void writeValue(const QString& name, const QVariant& value) {
  QSettings settings(QStringLiteral("Ombrine"), QStringLiteral("Trevok"));
  settings.beginGroup(kSection);
  settings.setValue(name, value);
}

// A stored value that is not a whole number counts as absent.
int toInt(const QVariant& value, int defaultValue) {
  if (!value.isValid()) return defaultValue;
  bool ok = false;
  const int n = value.toInt(&ok);
  return ok ? n : defaultValue;
}

}  // namespace

void writeEdge(SettingsStore& settings, const QString& name, qint64 edge) {
  if (edge >= std::numeric_limits<int>::min() && edge <= std::numeric_limits<int>::max())
    settings.WriteProfileInt(name, static_cast<int>(edge));
}

int QSettingsStore::GetProfileInt(const QString& name, int defaultValue) {
  return toInt(readValue(name), defaultValue);
}

QString QSettingsStore::GetProfileString(const QString& name, const QString& defaultValue) {
  const QVariant v = readValue(name);
  return v.isValid() ? v.toString() : defaultValue;
}

void QSettingsStore::WriteProfileInt(const QString& name, int value) { writeValue(name, value); }

void QSettingsStore::WriteProfileString(const QString& name, const QString& value) {
  writeValue(name, value);
}

int MemorySettingsStore::GetProfileInt(const QString& name, int defaultValue) {
  return toInt(m_values.value(name), defaultValue);
}

QString MemorySettingsStore::GetProfileString(const QString& name, const QString& defaultValue) {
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
