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

  // The corps-name box takes `name`; what it holds from then on, typed or
  // not, the window passes back through ForceEditor::typeForceName.
  virtual void setForceNameBox(const QByteArray& name) = 0;

  // Whether undo and redo have anything to do; a face without those
  // commands ignores it.
  virtual void showHistory(bool canUndo, bool canRedo) {
    Q_UNUSED(canUndo);
    Q_UNUSED(canRedo);
  }
};
