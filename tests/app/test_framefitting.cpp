// Fitting the main window to its form: shrunk where it has room to spare,
// never enlarged, with the scroll bars of a form that does not fit.
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <limits>

#include "app/FrameFitting.h"
#include "app/WindowPlacement.h"

namespace {

constexpr QSize kFrame(749, 535);

// A main window with a menu and a status bar around a scrolling form.
struct Window {
  explicit Window(QSize form) {
    frame.menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    frame.statusBar()->showMessage(QStringLiteral("ﾚﾃﾞｨ"));
    area = new QScrollArea(&frame);
    area->setFrameShape(QFrame::NoFrame);
    auto* widget = new QWidget;
    widget->resize(form);
    area->setWidget(widget);
    frame.setCentralWidget(area);
    frame.resize(kFrame);
  }
  QMainWindow frame;
  QScrollArea* area;
};

// The viewport's room in a frame of kFrame.
QSize room() {
  Window window{QSize(1, 1)};
  window.frame.layout()->activate();
  return window.area->maximumViewportSize();
}

}  // namespace

class TestFrameFitting : public QObject {
  Q_OBJECT

 private slots:
  void shrinksOnly_data();
  void shrinksOnly();
  void placedOnAScreen_data();
  void placedOnAScreen();
};

void TestFrameFitting::shrinksOnly_data() {
  QTest::addColumn<QSize>("formFromRoom");  // the form's size less the room in a 749 x 535 frame
  QTest::addColumn<bool>("scrollsAcross");
  QTest::addColumn<bool>("scrollsDown");
  QTest::newRow("smaller") << QSize(-300, -200) << false << false;
  QTest::newRow("exactly the room") << QSize(0, 0) << false << false;
  QTest::newRow("wider") << QSize(150, -200) << true << false;
  QTest::newRow("taller") << QSize(-300, 150) << false << true;
  QTest::newRow("larger") << QSize(150, 150) << true << true;
  // Taller, and narrower than the room by less than a scroll bar: the
  // vertical bar makes it scroll across too.
  QTest::newRow("taller, nearly as wide") << QSize(-3, 150) << true << true;
}

void TestFrameFitting::shrinksOnly() {
  QFETCH(QSize, formFromRoom);
  QFETCH(bool, scrollsAcross);
  QFETCH(bool, scrollsDown);
  const QSize form = room() + formFromRoom;
  Window window(form);

  shrinkFrameToFitForm(window.frame, *window.area, form);
  // Before showing: the size is settled while nothing is visible yet.
  const QSize fitted = window.frame.size();
  window.frame.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window.frame));
  QCOMPARE(window.frame.size(), fitted);

  QVERIFY(fitted.width() <= kFrame.width());
  QVERIFY(fitted.height() <= kFrame.height());
  QCOMPARE(window.area->horizontalScrollBar()->isVisible(), scrollsAcross);
  QCOMPARE(window.area->verticalScrollBar()->isVisible(), scrollsDown);
  // A direction that scrolls keeps the frame's size; one that fits shows
  // the form exactly, with nothing to spare.
  const QSize viewport = window.area->viewport()->size();
  if (scrollsAcross)
    QCOMPARE(fitted.width(), kFrame.width());
  else
    QCOMPARE(viewport.width(), form.width());
  if (scrollsDown)
    QCOMPARE(fitted.height(), kFrame.height());
  else
    QCOMPARE(viewport.height(), form.height());
}

QTEST_MAIN(TestFrameFitting)
#include "test_framefitting.moc"

void TestFrameFitting::placedOnAScreen_data() {
  QTest::addColumn<QPoint>("stored");
  QTest::addColumn<QPoint>("placed");
  const int big = std::numeric_limits<int>::max() - 100;
  const int small = std::numeric_limits<int>::min() + 5;
  // Two screens side by side, the second one lower: 0..1279 x 0..1023 and
  // 1280..3199 x 200..1279, and a window of 400 x 300.
  QTest::newRow("on the first") << QPoint(40, 30) << QPoint(40, 30);
  QTest::newRow("on the second") << QPoint(2000, 900) << QPoint(2000, 900);
  QTest::newRow("partly off, one pixel on") << QPoint(-399, -299) << QPoint(-399, -299);
  QTest::newRow("across both") << QPoint(1100, 500) << QPoint(1100, 500);
  QTest::newRow("just off the left") << QPoint(-400, 100) << QPoint(0, 100);
  QTest::newRow("just above the first") << QPoint(100, -300) << QPoint(100, 0);
  QTest::newRow("below the first, under its bottom edge")
      << QPoint(100, 1500) << QPoint(100, 1024 - 300);
  QTest::newRow("right of the second") << QPoint(5000, 600) << QPoint(3200 - 400, 600);
  QTest::newRow("a screen removed, far right and down")
      << QPoint(9000, 9000) << QPoint(3200 - 400, 1280 - 300);
  QTest::newRow("huge") << QPoint(big, big) << QPoint(3200 - 400, 1280 - 300);
  QTest::newRow("huge negative") << QPoint(small, small) << QPoint(0, 0);
  QTest::newRow("in the gap above the second") << QPoint(2000, -350) << QPoint(2000, 200);
}

void TestFrameFitting::placedOnAScreen() {
  QFETCH(QPoint, stored);
  QFETCH(QPoint, placed);
  const QList<QRect> screens{QRect(0, 0, 1280, 1024), QRect(1280, 200, 1920, 1080)};
  QCOMPARE(placeOnScreens(stored, QSize(400, 300), screens), placed);
}
