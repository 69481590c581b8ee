#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

// The per-user store of the editor's values, all in the section "InitData".
// Callers give the default at every read.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  virtual int GetProfileInt(const QString& name, int defaultValue) = 0;
  virtual QString GetProfileString(const QString& name, const QString& defaultValue) = 0;
  virtual void WriteProfileInt(const QString& name, int value) = 0;
  virtual void WriteProfileString(const QString& name, const QString& value) = 0;
};

// Writes a window edge computed in 64 bits. The store holds 32-bit
// integers: an edge beyond them is not written, and what was stored stays.
void writeEdge(SettingsStore& settings, const QString& name, qint64 edge);

// The store on disk through QSettings: organisation "Ombrine", application
// "Trevok", group "InitData" (the registry on Windows, an INI file elsewhere).
class QSettingsStore : public SettingsStore {
 public:
  int GetProfileInt(const QString& name, int defaultValue) override;
  QString GetProfileString(const QString& name, const QString& defaultValue) override;
  void WriteProfileInt(const QString& name, int value) override;
  void WriteProfileString(const QString& name, const QString& value) override;
};

// A store held in memory, for tests and tools.
class MemorySettingsStore : public SettingsStore {
 public:
  int GetProfileInt(const QString& name, int defaultValue) override;
  QString GetProfileString(const QString& name, const QString& defaultValue) override;
  void WriteProfileInt(const QString& name, int value) override;
  void WriteProfileString(const QString& name, const QString& value) override;

  bool contains(const QString& name) const { return m_values.contains(name); }
  QVariant value(const QString& name) const { return m_values.value(name); }
  // Every write, in order, as "name=value".
  const QStringList& writes() const { return m_writes; }

 private:
  QHash<QString, QVariant> m_values;
  QStringList m_writes;
};
