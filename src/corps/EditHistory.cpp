#include "corps/EditHistory.h"

void EditHistory::clear(bool saved) {
  m_steps.clear();
  m_position = 0;
  m_savedPosition = saved ? 0 : -1;
}

void EditHistory::push(EditStep step) {
  m_steps.erase(m_steps.begin() + m_position, m_steps.end());
  // The saved state was among the steps dropped: nothing can reach it now.
  if (m_savedPosition > m_position) m_savedPosition = -1;
  m_steps.push_back(std::move(step));
  ++m_position;
  if (int(m_steps.size()) > kDepth) {
    m_steps.pop_front();
    --m_position;
    if (m_savedPosition >= 0) --m_savedPosition;
  }
}

const EditStep& EditHistory::undo() { return m_steps[--m_position]; }

const EditStep& EditHistory::redo() { return m_steps[m_position++]; }

void EditHistory::markSaved() { m_savedPosition = m_position; }

void EditHistory::setSavedName(const QByteArray& name) {
  if (m_position > 0) m_steps[m_position - 1].after.forceName = name;
  if (m_position < int(m_steps.size())) m_steps[m_position].before.forceName = name;
}
