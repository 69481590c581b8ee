// Fitting the main window to its form: shrunk where it has room to spare,
// never enlarged, with the scroll bars of a form that does not fit.
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>

#include "app/FrameFitting.h"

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
