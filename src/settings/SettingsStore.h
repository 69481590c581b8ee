#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>

class QSettings;

// The per-user store of the editor's values, all in the section "InitData".
// Callers give the default at every read.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  virtual int GetProfileInt(const QString& name, int defaultValue) = 0;
  virtual QString GetProfileString(const QString& name, const QString& defaultValue) = 0;
  virtual void WriteProfileInt(const QString& name, int value) = 0;
  virtual void WriteProfileString(const QString& name, const QString& value) = 0;
  // A string of another section, such as the recent-file list's; empty when
  // absent.
  virtual QString sectionString(const QString& section, const QString& name) = 0;
  virtual void writeSectionString(const QString& section, const QString& name,
                                  const QString& value) = 0;
  virtual void removeSectionValue(const QString& section, const QString& name) = 0;
};

// Writes a window edge computed in 64 bits. The store holds 32-bit
// integers: an edge beyond them is not written, and what was stored stays.
void writeEdge(SettingsStore& settings, const QString& name, qint64 edge);

// The store on disk through QSettings, group "InitData": the INI file
// Ombrine/Trevok.conf in the user's configuration folder (the registry on
// Windows), read line by line (IniText) so that an unreadable line costs
// only itself. Only a regular file is read: where anything else stands at that
// path (a folder, a FIFO, a device), the store starts empty, keeps its
// values in memory and never touches the path. Values written are held
// until sync(), or until the event loop next runs, so that closing down
// writes the file once.
class QSettingsStore : public SettingsStore {
 public:
  QSettingsStore();
  ~QSettingsStore() override;

  QString fileName() const { return m_fileName; }
  // False when something other than a regular file stands at fileName().
  bool readsFile() const { return m_file != nullptr; }
  // The lines of the file that could not be read and were passed over; the
  // next write leaves them out.
  int skippedLines() const { return m_skippedLines; }
  // Writes the values not yet written in one go; false when the file could
  // not be written.
  bool sync();

  int GetProfileInt(const QString& name, int defaultValue) override;
  QString GetProfileString(const QString& name, const QString& defaultValue) override;
  void WriteProfileInt(const QString& name, int value) override;
  void WriteProfileString(const QString& name, const QString& value) override;
  QString sectionString(const QString& section, const QString& name) override;
  void writeSectionString(const QString& section, const QString& name,
                          const QString& value) override;
  void removeSectionValue(const QString& section, const QString& name) override;

 private:
  QString m_fileName;
  std::unique_ptr<QSettings> m_file;
  std::unique_ptr<SettingsStore> m_unsaved;  // in place of an unreadable file
  int m_skippedLines = 0;
};

// A store held in memory, for tests and tools.
class MemorySettingsStore : public SettingsStore {
 public:
  int GetProfileInt(const QString& name, int defaultValue) override;
  QString GetProfileString(const QString& name, const QString& defaultValue) override;
  void WriteProfileInt(const QString& name, int value) override;
  void WriteProfileString(const QString& name, const QString& value) override;
  // Held as "section/name".
  QString sectionString(const QString& section, const QString& name) override;
  void writeSectionString(const QString& section, const QString& name,
                          const QString& value) override;
  void removeSectionValue(const QString& section, const QString& name) override;

  bool contains(const QString& name) const { return m_values.contains(name); }
  QVariant value(const QString& name) const { return m_values.value(name); }
  // Every write, in order, as "name=value".
  const QStringList& writes() const { return m_writes; }

 private:
  QHash<QString, QVariant> m_values;
  QStringList m_writes;
};
