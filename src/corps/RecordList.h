#pragma once

#include <QByteArray>
#include <QList>

// One list entry: the record's name bytes and its slot in the image.
struct RecordEntry {
  QByteArray name;
  int slot = -1;
  bool operator==(const RecordEntry&) const = default;
};

// An ordered list of entries with a single selection. The order is the
// order of insertion; nothing ever sorts it.
class RecordList {
 public:
  static constexpr int kNone = -1;

  int count() const { return int(m_entries.size()); }
  bool isEmpty() const { return m_entries.isEmpty(); }
  const RecordEntry& at(int index) const { return m_entries.at(index); }
  const QList<RecordEntry>& entries() const { return m_entries; }
  int slotAt(int index) const { return m_entries.at(index).slot; }

  // Inserts at `position`, or at the end when it is kNone or past the end;
  // gives the index the entry landed at.
  int insert(int position, const RecordEntry& entry);
  void append(const RecordEntry& entry) { m_entries.append(entry); }
  // Gives the number of entries left.
  int removeAt(int index);
  void replace(int index, const RecordEntry& entry) { m_entries[index] = entry; }
  void clear();

  int selection() const { return m_selection; }
  bool hasSelection() const { return m_selection != kNone; }
  // Any index outside the list clears the selection.
  void setSelection(int index);

 private:
  QList<RecordEntry> m_entries;
  int m_selection = kNone;
};
