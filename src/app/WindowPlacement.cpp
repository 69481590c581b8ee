#include "app/WindowPlacement.h"

#include <algorithm>
#include <limits>

namespace {

// The gap between [start, start + length) and [lowest, highest] along one
// axis; 0 where they overlap. In 64 bits: a stored edge may be near the
// 32-bit limits.
qint64 gap(qint64 start, qint64 length, qint64 lowest, qint64 highest) {
  if (start + length <= lowest) return lowest - (start + length) + 1;
  if (start > highest) return start - highest;
  return 0;
}

// The start that brings [start, start + length) into [lowest, highest],
// against its lowest end where it is longer.
int fitted(qint64 start, qint64 length, int lowest, int highest) {
  return int(std::max<qint64>(lowest, std::min<qint64>(start, qint64(highest) - length + 1)));
}

}  // namespace

QPoint placeOnScreens(QPoint stored, QSize size, const QList<QRect>& screens) {
  const QRect* nearest = nullptr;
  double nearestDistance = std::numeric_limits<double>::infinity();
  for (const QRect& screen : screens) {
    const qint64 across = gap(stored.x(), size.width(), screen.left(), screen.right());
    const qint64 down = gap(stored.y(), size.height(), screen.top(), screen.bottom());
    if (across == 0 && down == 0) return stored;
    // Squared, as the crow flies; in floating point, where no stored value overflows.
    const double distance = double(across) * double(across) + double(down) * double(down);
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = &screen;
    }
  }
  if (!nearest) return stored;
  return QPoint(fitted(stored.x(), size.width(), nearest->left(), nearest->right()),
                fitted(stored.y(), size.height(), nearest->top(), nearest->bottom()));
}
