#pragma once

#include <QList>
#include <QString>
#include <utility>

class QWidget;

// Screen readers tell controls apart by name and find them in their group.
// These run once a window's controls are placed.

// Moves every control into the smallest group box that frames it, keeping
// its place on screen, so that the group box holds what it frames.
void gatherIntoGroupBoxes(QWidget& window);

// Gives each button inside a group box the description "group: text", so
// that two buttons of the same text in different groups are told apart.
void describeButtonsByGroup(QWidget& window);

// Sets the accessible name of each control, found by its id.
void nameControls(QWidget& window, const QList<std::pair<int, QString>>& names);
