// The main window at start holds the whole form at the scale and font
// resolution it runs with: ctest runs this once for each QT_SCALE_FACTOR and
// QT_FONT_DPI of the table in tests/CMakeLists.txt.
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/MainFrame.h"
#include "app/TrevokApp.h"
#include "ui/TrevokView.h"
#include "ui/ViewHarness.h"

class TestScaling : public QObject {
  Q_OBJECT

 private slots:
  void startSizeHoldsTheForm();
};

void TestScaling::startSizeHoldsTheForm() {
  ViewHarness h;
  QVERIFY2(h.ready, qPrintable(h.error));
  const auto frame = startMainFrame(h.settings, h.prompts, h.chooser);
  QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
  auto* area = qobject_cast<QScrollArea*>(frame->centralWidget());
  QVERIFY(area);
  const QSize form = frame->view().formSize();
  qInfo("scale %s, font dpi %s: form %dx%d, room %dx%d, frame %dx%d",
        qgetenv("QT_SCALE_FACTOR").constData(), qgetenv("QT_FONT_DPI").constData(), form.width(),
        form.height(), area->viewport()->width(), area->viewport()->height(), frame->width(),
        frame->height());
  QVERIFY(!area->verticalScrollBar()->isVisible());
  QVERIFY(!area->horizontalScrollBar()->isVisible());
  QVERIFY(area->viewport()->width() >= form.width());
  QVERIFY(area->viewport()->height() >= form.height());
  // The three list boxes end inside the room the window shows.
  for (int id : {1008, 1013, 1026}) {
    const QWidget* list = frame->findChild<QWidget*>(QStringLiteral("ctl%1").arg(id));
    QVERIFY(list);
    const QPoint bottom = list->mapTo(area->viewport(), QPoint(0, list->height()));
    QVERIFY2(bottom.y() <= area->viewport()->height(), qPrintable(QString::number(id)));
  }
}

// The program's own application object: its font and style decide the bars'
// heights as in the program.
int main(int argc, char** argv) {
  CTrevokApp app(argc, argv);
  TestScaling test;
  return QTest::qExec(&test, argc, argv);
}
#include "test_scaling.moc"
