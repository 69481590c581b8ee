#pragma once

#include <QByteArray>
#include <QString>

#include "corps/RecordList.h"
#include "io/UserMessages.h"

// The form's three lists; the first two show the corps image, the third the
// import image.
enum class RecordSource { Templates = 0, Units = 1, Imports = 2 };

// What one information pane shows; all empty clears the pane.
struct PaneTexts {
  QByteArray name;  // the record's name bytes, as the file holds them
  QString price;
  QString boarding;
  bool operator==(const PaneTexts&) const = default;
};

// The six count boxes, each "templates/units".
struct CountTexts {
  QString air, heli, land, sea, undersea, total;
  bool operator==(const CountTexts&) const = default;
};

// The three answers to the question about edits that were not saved.
enum class UnsavedChoice { Save, Discard, Cancel };

// The three answers to the offer of a recovery copy: bring it back, throw
// it away, or decide at the next start (the copy stays as it is).
enum class RecoveryChoice { Restore, Discard, Later };

// How the editor core talks to its window. Each service writes only its own
// boxes, so text typed into another box survives a refresh.
class EditorDisplay : public UserMessages {
 public:
  virtual void showTemplatePane(const PaneTexts& pane) = 0;
  virtual void showUnitPane(const PaneTexts& pane) = 0;
  virtual void showCounts(const CountTexts& counts) = 0;
  virtual void setProductionTypeBox(const QString& text) = 0;
  // The list's entries or its selection changed; the window shows `list`.
  virtual void showList(RecordSource id, const RecordList& list) = 0;
  // Asks `question` with the buttons 保存, 保存しない and キャンセル.
  virtual UnsavedChoice askSaveDiscardCancel(Question question, const QString& text,
                                             MessageIcon icon) = 0;

  // Asks `question` with 復元 and 破棄; no answer (Escape, the close box, the
  // program ending meanwhile) is Later. A face with only OK and Cancel
  // offers no 破棄: Cancel keeps the copy.
  virtual RecoveryChoice askRestoreDiscardLater(Question question, const QString& text,
                                                MessageIcon icon) {
    return askOkCancel(question, text, icon) ? RecoveryChoice::Restore : RecoveryChoice::Later;
  }

  // The name boxes hold bytes: a name the user did not retype is given back
  // exactly as it was set, also where its bytes are not valid Shift-JIS.
  virtual QByteArray forceNameBox() = 0;
  virtual void setForceNameBox(const QByteArray& name) = 0;
  virtual QByteArray templateNameBox() = 0;
  virtual QByteArray unitNameBox() = 0;

  // Whether undo and redo have anything to do; a face without those
  // commands ignores it.
  virtual void showHistory(bool canUndo, bool canRedo) {
    Q_UNUSED(canUndo);
    Q_UNUSED(canRedo);
  }
};
