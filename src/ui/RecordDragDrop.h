#pragma once

#include <QObject>
#include <QPoint>

#include "ui/RecordTransfer.h"

// An entry dragged out of one of the form's lists carries its record, as
// ｺﾋﾟｰ puts it on the clipboard. Dropped on the template or unit list of
// another window (another Trevok) it is pasted there and the source stays
// as it was; dropped on the other list of its own window it is that
// list's add (部隊へ追加, ひな型へ追加) or import.
class RecordDragDrop : public QObject {
  Q_OBJECT

 public:
  RecordDragDrop(ForceEditor& editor, const RecordLists& lists, RecordTransfer& transfer);

  // What a drag out of the list carries: the selected record, and the list
  // it left, which a drop in this process reads back; nothing without a
  // selection.
  QMimeData* dragData(RecordSource source) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool startDrag(RecordSource source);
  // Whether a drag from `dragSource` may end on `target`.
  bool accepts(const QMimeData* data, RecordSource target) const;
  void drop(const QMimeData* data, RecordSource target);

  ForceEditor& m_editor;
  RecordLists m_lists;
  RecordTransfer& m_transfer;
  QPoint m_pressedAt;
  bool m_pressed = false;
};
