#pragma once

#include <QSize>

class DialogUnits;
class QAbstractScrollArea;
class QMainWindow;

// The main window's size at start: 749 x 535 pixels for a form font with the
// dialog base units of 6 x 12 pixels that this size was chosen for (the
// 9-point Japanese Gothic at 96 dpi of the game's system), scaled like the
// form itself to the base units of the font here. So a font that makes the
// form larger does not leave it scrolling at every start.
QSize startFrameSize(const DialogUnits& formUnits);

// Grows the frame, in each direction where `area` has less room than a form
// of `formSize` needs, so that the form shows whole: a larger desktop font
// makes the menu, tool and status bars take more of the start size. The
// frame grows no larger than `limit`, the room on the screen; beyond it the
// area scrolls. Like shrinking, this works before the frame is shown.
void growFrameToHoldForm(QMainWindow& frame, QAbstractScrollArea& area, QSize formSize,
                         QSize limit);

// Shrinks the frame, in each direction where it is larger than needed, until
// `area` shows a form of `formSize` whole. A frame smaller than the form is
// not enlarged: the area then scrolls. The frame's layout is brought up to
// date first, so this works before the frame is shown.
void shrinkFrameToFitForm(QMainWindow& frame, QAbstractScrollArea& area, QSize formSize);
