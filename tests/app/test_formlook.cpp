// How the editor's windows read on a desktop: group boxes with their title
// in the frame line, buttons without icons, the status bar's idle text and
// the prompts of greyed menu items, an about box as wide as its caption,
// and a start size that holds the form when the desktop's fonts are larger.
#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <functional>
#include <memory>

#include "app/AboutDialog.h"
#include "app/MainFrame.h"
#include "app/TrevokApp.h"
#include "ui/ForceFileDialog.h"
#include "ui/MenuCommands.h"
#include "ui/MessageBox.h"
#include "ui/ModalDriver.h"
#include "ui/SettingsDialog.h"
#include "ui/TrevokView.h"
#include "ui/UnitInfoDialog.h"
#include "ui/ViewHarness.h"

namespace {

// Stands for a desktop whose theme gives dialog buttons icons, as the
// generic Linux desktop theme does (the offscreen platform's does not), with
// Qt's own style of Linux desktops.
class IconButtonsStyle : public QProxyStyle {
 public:
  IconButtonsStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

QAction* command(const CMainFrame& frame, int id) {
  return frame.findChild<QAction*>(MenuCommand::objectName(MenuCommand::Id(id)));
}

QMenu* menuTitled(const CMainFrame& frame, const QString& title) {
  for (QAction* action : frame.menuBar()->actions())
    if (action->text() == title) return action->menu();
  return nullptr;
}

// The frame lines of a group box as drawn, in its own coordinates: found
// in a picture of the box alone, without its controls, on a ground of a
// colour no style uses. Each line is two pixels wide, the etched line's
// width, which covers a plain one-pixel line and its neighbour.
struct FrameLines {
  QRect top, bottom, left, right;
  QList<QRect> all() const { return {top, bottom, left, right}; }
};

FrameLines drawnFrameLines(QGroupBox* box) {
  const QColor ground(255, 0, 255);
  QImage image(box->size(), QImage::Format_RGB32);
  image.fill(ground);
  box->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
  const auto drawn = [&](int x, int y) { return image.pixelColor(x, y) != ground; };
  const int w = image.width();
  const int h = image.height();
  // Right of any title, and halfway down.
  const int column = w - 8;
  const int row = h / 2;
  int top = 0, bottom = h - 1, left = 0, right = w - 1;
  while (top < h && !drawn(column, top)) ++top;
  while (bottom > 0 && !drawn(column, bottom)) --bottom;
  while (left < w && !drawn(left, row)) ++left;
  while (right > 0 && !drawn(right, row)) --right;
  return {QRect(0, top, w, 2), QRect(0, bottom - 1, w, 2), QRect(left, 0, 2, h),
          QRect(right - 1, 0, 2, h)};
}

QRect titleRect(QGroupBox* box) {
  QStyleOptionGroupBox option;
  option.initFrom(box);
  option.text = box->title();
  option.textAlignment = box->alignment();
  option.lineWidth = 1;
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
}

// Every button of every button box in `window`.
QList<QAbstractButton*> boxButtons(QWidget* window) {
  QList<QAbstractButton*> buttons;
  for (QDialogButtonBox* box : window->findChildren<QDialogButtonBox*>()) buttons += box->buttons();
  return buttons;
}

using Opener = std::function<void()>;

}  // namespace

Q_DECLARE_METATYPE(Opener)

class TestFormLook : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();

  void groupBoxesFrameTheirControls_data();
  void groupBoxesFrameTheirControls();
  void buttonsCarryNoIcons_data();
  void buttonsCarryNoIcons();
  void idleTextStandsWherePromptsStand();
  void greyedItemsShowTheirPrompts_data();
  void greyedItemsShowTheirPrompts();
  void greyedItemsShowTheirPromptsFromTheKeyboard();
  void aboutBoxHoldsItsCaption();
  void startSizeHoldsTheFormWithLargerFonts_data();
  void startSizeHoldsTheFormWithLargerFonts();

 private:
  std::unique_ptr<CMainFrame> start();

  ViewHarness m_h;
};

void TestFormLook::initTestCase() {
  QVERIFY2(m_h.ready, qPrintable(m_h.error));
  // The desktop's style indeed gives buttons icons; the program's style
  // takes them away again.
  IconButtonsStyle desktop;
  QDialogButtonBox plain;
  plain.setStyle(&desktop);
  plain.setStandardButtons(QDialogButtonBox::Ok);
  QVERIFY(!plain.button(QDialogButtonBox::Ok)->icon().isNull());
}

std::unique_ptr<CMainFrame> TestFormLook::start() {
  return startMainFrame(m_h.settings, m_h.prompts, m_h.chooser);
}

void TestFormLook::groupBoxesFrameTheirControls_data() {
  QTest::addColumn<QString>("window");
  QTest::addColumn<int>("boxes");
  QTest::newRow("main form") << "main form" << 6;
  QTest::newRow("unit information") << "unit information" << 4;
  QTest::newRow("settings") << "settings" << 3;
}

void TestFormLook::groupBoxesFrameTheirControls() {
  QFETCH(QString, window);
  QFETCH(int, boxes);
  std::unique_ptr<CMainFrame> frame;
  std::unique_ptr<QWidget> dialog;
  QWidget* shown = nullptr;
  if (window == QStringLiteral("main form")) {
    frame = start();
    shown = &frame->view();
  } else if (window == QStringLiteral("unit information")) {
    UnitInfoData info;
    info.title = QStringLiteral("t");
    info.recordCopy = QByteArray(418, '\0');
    dialog = std::make_unique<CUnitInfoDialog>(info, m_h.settings);
    shown = dialog.get();
  } else {
    dialog = std::make_unique<CSettingsDialog>(m_h.settings);
    shown = dialog.get();
  }
  shown->window()->show();
  QVERIFY(QTest::qWaitForWindowExposed(shown->window()));

  const QList<QGroupBox*> found = shown->findChildren<QGroupBox*>();
  QCOMPARE(found.size(), boxes);
  for (QGroupBox* box : found) {
    const FrameLines lines = drawnFrameLines(box);
    // The title stands in the top line: the line passes through its middle.
    const QRect title = titleRect(box);
    QVERIFY2(title.top() < lines.top.top() && lines.top.bottom() < title.bottom(),
             qPrintable(box->title()));
    // No line runs through a control or a label inside.
    for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!child->isVisible() || qobject_cast<QGroupBox*>(child)) continue;
      for (const QRect& line : lines.all())
        QVERIFY2(!child->geometry().intersects(line),
                 qPrintable(box->title() + QStringLiteral(": ") + child->objectName() +
                            child->property("text").toString()));
    }
  }
}

void TestFormLook::buttonsCarryNoIcons_data() {
  QTest::addColumn<Opener>("open");
  QTest::newRow("about box") << Opener([] { CAboutDialog(GameData()).exec(); });
  QTest::newRow("message") << Opener(
      [] { showMessageBox(nullptr, QStringLiteral("m"), MessageIcon::Information); });
  QTest::newRow("question") << Opener(
      [] { askOkCancelBox(nullptr, QStringLiteral("q"), MessageIcon::Question); });
  QTest::newRow("unsaved edits") << Opener(
      [] { askSaveDiscardCancelBox(nullptr, QStringLiteral("u"), MessageIcon::Exclamation); });
  QTest::newRow("corps file dialog") << Opener([] {
    CForceFileDialog(QFileDialog::AcceptOpen, QStringLiteral("f"), QDir::tempPath(), QString())
        .exec();
  });
}

void TestFormLook::buttonsCarryNoIcons() {
  QFETCH(Opener, open);
  ModalDriver driver;
  int buttons = 0;
  driver.thenCheck<QWidget>([&](QWidget* w) {
    QCOMPARE(w->style()->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons, nullptr, w), 0);
    for (QAbstractButton* button : boxButtons(w)) {
      QVERIFY2(button->icon().isNull(), qPrintable(button->text()));
      ++buttons;
    }
  });
  open();
  QVERIFY(buttons > 0);
  QVERIFY(driver.unexpected.isEmpty());
}

void TestFormLook::idleTextStandsWherePromptsStand() {
  const auto frame = start();
  QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
  QStatusBar* status = frame->statusBar();
  const QImage idle = status->grab().toImage();

  // A prompt that reads like the idle text looks exactly like it...
  QStatusTipEvent prompt(QStringLiteral("ﾚﾃﾞｨ"));
  QApplication::sendEvent(frame.get(), &prompt);
  QCOMPARE(status->grab().toImage(), idle);
  // ...a different one does not, and once it goes the idle text is back.
  QVERIFY(command(*frame, MenuCommand::FileImport)->showStatusText(frame.get()));
  QVERIFY(status->grab().toImage() != idle);
  QStatusTipEvent leave{QString()};
  QApplication::sendEvent(frame.get(), &leave);
  QCOMPARE(status->grab().toImage(), idle);
}

void TestFormLook::greyedItemsShowTheirPrompts_data() {
  QTest::addColumn<QString>("menu");
  QTest::addColumn<int>("id");
  QTest::addColumn<QString>("prompt");
  QTest::newRow("new") << "ﾌｧｲﾙ(&F)" << int(MenuCommand::FileNew) << "新規に軍団を作成";
  QTest::newRow("recent files") << "ﾌｧｲﾙ(&F)" << int(MenuCommand::RecentFiles)
                                << "最近使ったﾌｧｲﾙを開く";
  QTest::newRow("undo") << "編集(&E)" << int(MenuCommand::EditUndo) << "直前の操作を元に戻す";
  QTest::newRow("cut") << "編集(&E)" << int(MenuCommand::EditCut)
                       << "選択範囲を切り取ってｸﾘｯﾌﾟﾎﾞｰﾄﾞに移動";
  QTest::newRow("copy") << "編集(&E)" << int(MenuCommand::EditCopy) << "選択範囲をｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ";
  QTest::newRow("paste") << "編集(&E)" << int(MenuCommand::EditPaste)
                         << "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を貼り付け";
  // An enabled item, for comparison.
  QTest::newRow("open") << "ﾌｧｲﾙ(&F)" << int(MenuCommand::FileOpen) << "軍団ﾌｧｲﾙを開く";
}

void TestFormLook::greyedItemsShowTheirPrompts() {
  QFETCH(QString, menu);
  QFETCH(int, id);
  QFETCH(QString, prompt);
  const auto frame = start();
  frame->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(frame.get()));
  QMenu* popup = menuTitled(*frame, menu);
  QAction* action = command(*frame, id);
  QVERIFY(popup && action);
  QCOMPARE(action->isEnabled(), id == MenuCommand::FileOpen);

  popup->popup(frame->mapToGlobal(QPoint(20, 20)));
  QVERIFY(QTest::qWaitForWindowExposed(popup));
  const auto closeMenu = qScopeGuard([popup] { popup->close(); });
  QTest::mouseMove(popup, popup->actionGeometry(action).center());
  QTRY_COMPARE(frame->statusBar()->currentMessage(), prompt);
  QCOMPARE(popup->activeAction(), action);
}

void TestFormLook::greyedItemsShowTheirPromptsFromTheKeyboard() {
  const auto frame = start();
  frame->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(frame.get()));
  QMenu* edit = menuTitled(*frame, QStringLiteral("編集(&E)"));
  edit->popup(frame->mapToGlobal(QPoint(20, 20)));
  QVERIFY(QTest::qWaitForWindowExposed(edit));
  const auto closeMenu = qScopeGuard([edit] { edit->close(); });
  // Every item of the menu is greyed; the arrow keys still go through them.
  const QStringList prompts = {"直前の操作を元に戻す", "直前に元に戻した操作をやり直す",
                               "選択範囲を切り取ってｸﾘｯﾌﾟﾎﾞｰﾄﾞに移動", "選択範囲をｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ",
                               "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を貼り付け"};
  for (const QString& prompt : prompts) {
    QTest::keyClick(edit, Qt::Key_Down);
    QTRY_COMPARE(frame->statusBar()->currentMessage(), prompt);
  }
  // Enter on a greyed item does nothing.
  QTest::keyClick(edit, Qt::Key_Return);
  QVERIFY(frame->isVisible());
}

void TestFormLook::aboutBoxHoldsItsCaption() {
  ModalDriver driver;
  int width = 0;
  driver.then([&](QWidget* w) {
    width = w->width();
    w->close();
  });
  CAboutDialog about{GameData()};
  about.exec();
  // The caption in the title bar's font, bold as window managers often draw
  // it, beside the title bar's icon and close button.
  QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  titleFont.setBold(true);
  const int caption =
      QFontMetrics(titleFont).horizontalAdvance(QStringLiteral("Trevok のﾊﾞｰｼﾞｮﾝ情報"));
  const int titleBar = about.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &about);
  QVERIFY2(width >= caption + 3 * titleBar,
           qPrintable(QStringLiteral("%1 < %2 + 3 * %3").arg(width).arg(caption).arg(titleBar)));
}

void TestFormLook::startSizeHoldsTheFormWithLargerFonts_data() {
  QTest::addColumn<int>("menuPoints");
  QTest::addColumn<int>("statusPoints");
  QTest::newRow("larger menu font") << 24 << 9;
  QTest::newRow("larger menu and status bar fonts") << 12 << 12;
}

void TestFormLook::startSizeHoldsTheFormWithLargerFonts() {
  QFETCH(int, menuPoints);
  QFETCH(int, statusPoints);
  const QFont menuFont = QApplication::font("QMenuBar");
  const QFont statusFont = QApplication::font("QStatusBar");
  const auto restore = qScopeGuard([&] {
    QApplication::setFont(menuFont, "QMenuBar");
    QApplication::setFont(statusFont, "QStatusBar");
  });
  QFont larger = QApplication::font();
  larger.setPointSize(menuPoints);
  QApplication::setFont(larger, "QMenuBar");
  larger.setPointSize(statusPoints);
  QApplication::setFont(larger, "QStatusBar");

  const auto frame = start();
  QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
  QCOMPARE(frame->menuBar()->font().pointSize(), menuPoints);
  auto* area = qobject_cast<QScrollArea*>(frame->centralWidget());
  QCOMPARE(area->viewport()->size(), frame->view().formSize());
  QVERIFY(!area->horizontalScrollBar()->isVisible());
  QVERIFY(!area->verticalScrollBar()->isVisible());
}

// The tests run inside the program's own application object, on a desktop
// whose style gives dialog buttons icons.
int main(int argc, char** argv) {
  QApplication::setStyle(new IconButtonsStyle);
  CTrevokApp app(argc, argv);
  TestFormLook test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_formlook.moc"
