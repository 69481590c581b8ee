#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "corps/EditorDisplay.h"
#include "corps/ForceFile.h"
#include "corps/RecordList.h"
#include "io/FileStamp.h"

// The open corps: its image, the template and unit lists, the corps name
// last committed, the file it belongs to, and what that file held when it
// was last loaded or saved. A load, the restore of a recovery copy and a
// step of undo or redo each set it through one place; the editor's
// commands change it.
class ForceDocument {
 public:
  bool loaded() const { return m_loaded; }
  const ForceFile& image() const { return m_image; }
  ForceFile& image() { return m_image; }
  const RecordList& templates() const { return m_templates; }
  const RecordList& units() const { return m_units; }
  // RecordSource::Templates or RecordSource::Units.
  RecordList& list(RecordSource id) {
    return id == RecordSource::Templates ? m_templates : m_units;
  }
  const QByteArray& committedName() const { return m_committedName; }
  void setCommittedName(const QByteArray& name) { m_committedName = name; }

  // A corps read from its file, the name from its header and the lists in
  // slot order; `stamp` is what the file held.
  void load(const ForceFile& image, const FileStamp& stamp);
  // A corps brought back, with its lists and name as they were kept.
  void restore(const ForceFile& image, const QList<int>& templateSlots, const QList<int>& unitSlots,
               const QByteArray& name);
  // The lists and the name of a step of undo or redo.
  void showStep(const RecordList& templates, const RecordList& units, const QByteArray& name);

  // The path members, set from a full path chosen in a file dialog.
  void setPath(const QString& fullPath);
  const QString& path() const { return m_path; }
  const QString& fileName() const { return m_fileName; }
  const QString& fileTitle() const { return m_fileTitle; }
  const QString& folder() const { return m_folder; }
  void setFolder(const QString& folder) { m_folder = folder; }

  // What the file at the path held when it was last loaded or saved.
  void stampFile(const FileStamp& stamp);
  // Whether the stamp is of the file at the path (not so after Save As
  // chose another).
  bool stampedHere() const { return m_stampPath == m_path; }
  const FileStamp& stamp() const { return m_stamp; }

 private:
  void set(const RecordList& templates, const RecordList& units, const QByteArray& name);

  bool m_loaded = false;
  ForceFile m_image;
  RecordList m_templates;
  RecordList m_units;
  QByteArray m_committedName;
  QString m_path;
  QString m_fileName;
  QString m_fileTitle;
  QString m_folder;
  QString m_stampPath;
  FileStamp m_stamp;
};
