#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "corps/EditorDisplay.h"
#include "corps/ForceEditor.h"

// What info and list found in one corps file, in the editor's words and
// numbers both, for either formatter to print.

// info: what the form shows of the corps as a whole.
struct ForceSummary {
  QByteArray forceNameField;  // the header's name field, all its bytes
  QByteArray forceName;       // the name as the form shows it
  int productionKind = 0;
  QString productionType;
  CorpsCounts counts;
  CountTexts countTexts;  // the count boxes
  int templates = 0;
  int units = 0;
  int freeSlots = 0;
};

// list: each entry of both lists with what its pane shows.
struct ListedRecord {
  RecordSource list;
  int position;  // 0-based in its list
  int slot;
  int kind;
  QByteArray nameField;  // the record's name field, all its bytes
  PaneTexts pane;
};
using ForceListing = QList<ListedRecord>;
