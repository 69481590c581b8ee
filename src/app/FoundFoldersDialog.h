#pragma once

#include <QDialog>
#include <QList>

#include "gamedata/GameSearch.h"

class QTreeWidget;

// The choice among several folders that hold the game: one row per folder
// with the kind of place it was found in, the first one selected, and OK
// and Cancel.
class FoundFoldersDialog : public QDialog {
  Q_OBJECT

 public:
  explicit FoundFoldersDialog(const QList<GameCandidate>& found, QWidget* parent = nullptr);

  // The row selected, or -1.
  int chosenIndex() const;

 private:
  QTreeWidget* m_list;
};
