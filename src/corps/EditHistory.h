#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <deque>

#include "corps/ForceFile.h"
#include "corps/RecordList.h"

// What the editor shows of a corps apart from its records: both lists in
// order with their selection, the corps name the box last committed, and
// the slot each information pane shows (-1 for an empty pane).
struct EditorView {
  RecordList templates;
  RecordList units;
  QByteArray forceName;
  int templatePane = -1;
  int unitPane = -1;
};

// One change of the corps: the record slots it rewrote with their bytes
// before and after, and the view before and after. Only the slots a command
// touched are kept, so a step costs a few hundred bytes, not a whole image.
struct EditStep {
  struct SlotBytes {
    int slot = -1;
    QByteArray before;
    QByteArray after;
  };
  QList<SlotBytes> records;
  EditorView before;
  EditorView after;
  QString name;  // what the user did, as undo and redo tell it ("部隊へ追加 機甲師団")
};

// The undo history of the open corps: the steps done, a position among
// them, and the position at which the corps equals its file.
class EditHistory {
 public:
  // The oldest steps beyond this many are forgotten.
  static constexpr int kDepth = 200;

  // A new corps: nothing to undo, and it equals its file when `saved`.
  void clear(bool saved);
  // A step done now; the steps that could have been redone are gone.
  void push(EditStep&& step);
  bool canUndo() const { return m_position > 0; }
  bool canRedo() const { return m_position < int(m_steps.size()); }
  // The step to take back or to do again; the position moves past it.
  const EditStep& undo();
  const EditStep& redo();
  // The step undo would take back and the one redo would do again; null
  // when there is none.
  const EditStep* toUndo() const;
  const EditStep* toRedo() const;

  // The corps as it stands now is what its file holds.
  void markSaved();
  // Whether the corps as it stands holds what was saved: the steps between
  // may lead back to it (a name given and given back). Compares only the
  // records those steps touched, so no copy of the saved image is kept.
  bool equalsSaved(const ForceFile& image, const EditorView& view) const;
  // A save wrote `name` for the corps: the state it saved shows it from now on.
  void setSavedName(const QByteArray& name);

 private:
  std::deque<EditStep> m_steps;
  int m_position = 0;
  int m_savedPosition = 0;  // -1: no position equals the file
};
