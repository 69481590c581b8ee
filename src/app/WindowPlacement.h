#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window of `size` whose stored top-left corner is `stored` starts:
// there, while any part of it lies on one of `screens` (the room each screen
// leaves for windows); else moved just far enough to lie on the nearest of
// them, whole where it fits, so that a window stored on a screen that is
// gone, or at a huge position, does not start where no one sees it.
QPoint placeOnScreens(QPoint stored, QSize size, const QList<QRect>& screens);
