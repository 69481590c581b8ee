/*
 * Keeps the steps of undo and redo in one deque, with m_position counting those done: steps before
 * it can be undone, those from it on redone. m_savedPosition is on the same scale, so whatever
 * removes steps must adjust both. undo and redo only move the position and return the step;
 * applying its bytes and view is left to the caller.
 */
#include "corps/EditHistory.h"

#include <algorithm>

void EditHistory::clear(bool saved) {
  m_steps.clear();
  m_position = 0;
  m_savedPosition = saved ? 0 : -1;
}

void EditHistory::push(EditStep&& step) {
  m_steps.erase(m_steps.begin() + m_position, m_steps.end());
  // The saved state was among the steps dropped: nothing can reach it now.
  if (m_savedPosition > m_position) m_savedPosition = -1;
  m_steps.push_back(std::move(step));
  ++m_position;
  // Dropping the oldest step shifts every position down by one. A saved position of 0 becomes -1,
  // since the state before that step can no longer be reached.
  if (int(m_steps.size()) > kDepth) {
    m_steps.pop_front();
    --m_position;
    if (m_savedPosition >= 0) --m_savedPosition;
  }
}

// Call only when canUndo holds; redo likewise needs canRedo, as neither checks.
const EditStep& EditHistory::undo() { return m_steps[--m_position]; }

const EditStep& EditHistory::redo() { return m_steps[m_position++]; }

const EditStep* EditHistory::toUndo() const {
  return canUndo() ? &m_steps[m_position - 1] : nullptr;
}

const EditStep* EditHistory::toRedo() const { return canRedo() ? &m_steps[m_position] : nullptr; }

void EditHistory::markSaved() { m_savedPosition = m_position; }

void EditHistory::setSavedName(const QByteArray& name) {
  // The present state is stored twice, as the end of the last step done and the start of the next
  // one, so both are renamed.
  if (m_position > 0) m_steps[m_position - 1].after.forceName = name;
  if (m_position < int(m_steps.size())) m_steps[m_position].before.forceName = name;
}

bool EditHistory::equalsSaved(const ForceFile& image, const EditorView& view) const {
  if (m_savedPosition < 0) return false;
  if (m_savedPosition == m_position) return true;
  // The two positions differ here, so there is at least one step and m_steps[0] exists.
  const EditorView& saved =
      m_savedPosition > 0 ? m_steps[m_savedPosition - 1].after : m_steps[0].before;
  if (view.forceName != saved.forceName || view.templates.entries() != saved.templates.entries() ||
      view.units.entries() != saved.units.entries())
    return false;
  // Done since the save: a slot held then what the first step to touch it
  // found. Undone since: what the last step to touch it left.
  const bool done = m_position > m_savedPosition;
  const int from = std::min(m_position, m_savedPosition);
  const int to = std::max(m_position, m_savedPosition);
  QList<int> compared;
  for (int i = done ? from : to - 1; done ? i < to : i >= from; i += done ? 1 : -1) {
    for (const EditStep::SlotBytes& noted : m_steps[i].records) {
      // Only the first step met for a slot holds its saved bytes. With the save at 2 and the
      // position at 5, steps 2, 3 and 4 are read in that order, and a slot in both 2 and 4 is
      // compared with step 2's `before`.
      if (compared.contains(noted.slot)) continue;
      compared << noted.slot;
      if (image.record(noted.slot).bytes() != (done ? noted.before : noted.after)) return false;
    }
  }
  return true;
}
