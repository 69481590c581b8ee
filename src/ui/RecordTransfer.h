#pragma once

#include <QObject>
#include <optional>

#include "corps/EditorDisplay.h"

class ForceEditor;
class QMimeData;
class QWidget;
class RecordListBox;

// The form's three lists, told apart by their widget.
struct RecordLists {
  RecordListBox* templates;
  RecordListBox* units;
  RecordListBox* imports;

  RecordListBox* widget(RecordSource id) const;
  // The list `object` is or lies in (its viewport), or nothing.
  std::optional<RecordSource> idOf(const QObject* object) const;
  // The selected entry as its list shows it, empty when none is.
  QString selectedText(RecordSource id) const;
};

// 切り取り, ｺﾋﾟｰ and 貼り付け of records through the system clipboard. They
// act on the list that last had the keyboard focus (the template list
// before any): copy takes its selected entry, cut takes it away as 削除
// does, paste adds what the clipboard holds to it.
class RecordTransfer : public QObject {
  Q_OBJECT

 public:
  RecordTransfer(ForceEditor& editor, const RecordLists& lists, QWidget* messageParent);

  bool canCut() const;
  bool canCopy() const;
  bool canPaste() const;
  RecordSource activeList() const { return m_active; }

  // Adds the records of `data` to the list `target`, or says why it
  // cannot; what a drop from another window does too. Undo and redo name
  // the step "貼り付け" with the record's name or the number of records.
  bool pasteFrom(const QMimeData* data, RecordSource target);

 public slots:
  void cut();
  void copy();
  void paste();
  // Tells the commands' states again: after anything that may change them.
  void update();

 signals:
  void commandsChanged(bool canCut, bool canCopy, bool canPaste);
  // Records came or went through one of the commands.
  void recordsChanged();

 private:
  void noteFocus(QWidget* now);

  ForceEditor& m_editor;
  RecordLists m_lists;
  QWidget* m_messageParent;
  RecordSource m_active = RecordSource::Templates;
};
