/*
 * Edits the entries and keeps the selection on the entry it was on.
 */
#include "corps/RecordList.h"

int RecordList::insert(int position, const RecordEntry& entry) {
  if (position < 0 || position > count()) position = count();
  m_entries.insert(position, entry);
  // With 2 selected, an insert at 2 makes it 3; kNone is below any position and stays.
  if (m_selection >= position) ++m_selection;
  return position;
}

int RecordList::removeAt(int index) {
  m_entries.removeAt(index);
  if (m_selection == index) {
    m_selection = kNone;
  } else if (m_selection > index) {
    --m_selection;
  }
  return count();
}

void RecordList::clear() {
  m_entries.clear();
  m_selection = kNone;
}

void RecordList::setSelection(int index) {
  m_selection = (index >= 0 && index < count()) ? index : kNone;
}
