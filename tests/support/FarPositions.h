#pragma once

#include <QPoint>
#include <QTest>
#include <limits>

// The table of stored window positions whose right or bottom edge does not
// fit in 32 bits: the top-left corner, and whether each edge fits.
inline void addFarPositionRows() {
  QTest::addColumn<QPoint>("topLeft");
  QTest::addColumn<bool>("rightFits");
  QTest::addColumn<bool>("bottomFits");
  const int far = std::numeric_limits<int>::max() - 100;
  QTest::newRow("far right") << QPoint(far, 30) << false << true;
  QTest::newRow("far down") << QPoint(40, far) << true << false;
  QTest::newRow("far left and up")
      << QPoint(std::numeric_limits<int>::min() + 5, -far) << true << true;
}
