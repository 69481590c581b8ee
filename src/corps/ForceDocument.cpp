/*
 * Sorts the used slots of a corps image into two lists whose entries pair a record's name with its
 * slot number. Loading, restoring and history steps all end in set, which replaces both lists and
 * the committed name together. The path is set separately and must be in place before load, which
 * stamps the file under the current path.
 */
#include "corps/ForceDocument.h"

#include <QFileInfo>

namespace {

RecordList listOf(const ForceFile& image, const QList<int>& slotNumbers) {
  RecordList list;
  for (const int slot : slotNumbers) list.append({image.record(slot).name(), slot});
  return list;
}

}  // namespace

void ForceDocument::load(const ForceFile& image, const FileStamp& stamp) {
  m_image = image;
  QList<int> templateSlots;
  QList<int> unitSlots;
  for (const int s : m_image.usedSlots())
    (m_image.record(s).isTemplate() ? templateSlots : unitSlots) << s;
  set(listOf(m_image, templateSlots), listOf(m_image, unitSlots), m_image.forceName());
  m_loaded = true;
  stampFile(stamp);
}

// Unlike load, this keeps the order of the slot numbers given and leaves path and stamp as they
// were.
void ForceDocument::restore(const ForceFile& image, const QList<int>& templateSlots,
                            const QList<int>& unitSlots, const QByteArray& name) {
  m_image = image;
  set(listOf(m_image, templateSlots), listOf(m_image, unitSlots), name);
  m_loaded = true;
}

// The image is not touched here, so its records must be brought in line with these lists
// separately.
void ForceDocument::showStep(const RecordList& templates, const RecordList& units,
                             const QByteArray& name) {
  set(templates, units, name);
}

void ForceDocument::set(const RecordList& templates, const RecordList& units,
                        const QByteArray& name) {
  m_templates = templates;
  m_units = units;
  m_committedName = name;
}

void ForceDocument::setPath(const QString& fullPath) {
  const QFileInfo info(fullPath);
  m_path = fullPath;
  m_fileName = info.fileName();
  // Only the last dot counts: "C:/corps/a.b.dat" gives the title "a.b" and the folder "C:/corps/",
  // with its separator kept.
  const qsizetype dot = m_fileName.lastIndexOf(QLatin1Char('.'));
  m_fileTitle = dot < 0 ? m_fileName : m_fileName.left(dot);
  m_folder = fullPath.left(fullPath.size() - m_fileName.size());
}

void ForceDocument::stampFile(const FileStamp& stamp) {
  // Remembering the path with the stamp makes stampedHere false once setPath picks a different
  // file.
  m_stampPath = m_path;
  m_stamp = stamp;
}
