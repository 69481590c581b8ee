#pragma once

#include <QList>
#include <QString>
#include <utility>

class QButtonGroup;
class QWidget;

// Screen readers tell controls apart by name and find them in their group.
// These run once a window's controls are placed.

// Moves every control into the smallest group box that frames it, keeping
// its place on screen, so that the group box holds what it frames.
void gatherIntoGroupBoxes(QWidget& window);

// Sets the accessible name of each control, found by its id.
void nameControls(QWidget& window, const QList<std::pair<int, QString>>& names);

// A screen reader on Linux names a drop-down list by the label that labels
// it, as Qt names the list itself by its current item: each drop-down list
// of `window` gets a hidden label that says its accessible name.
void labelDropDownsByName(QWidget& window);

// Tab reaches a group of choices at its checked choice (the first when none
// is checked): the other choices leave the Tab order, as Qt leaves them once
// a choice of the group had the focus. Arrow keys still go through them all.
void tabStopOnCheckedChoice(QButtonGroup& group);
