#include "app/MainFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QUrl>
#include <limits>

#include "app/AboutDialog.h"
#include "app/FrameFitting.h"
#include "app/StartupGameData.h"
#include "app/WindowPlacement.h"
#include "settings/Settings.h"
#include "ui/DialogUnits.h"
#include "ui/TrevokView.h"

namespace {

// Stands for "not stored": the window system then chooses the position.
constexpr int kNotStored = std::numeric_limits<int>::min();

// The room each screen leaves for windows.
QList<QRect> screenRooms() {
  QList<QRect> rooms;
  for (const QScreen* screen : QGuiApplication::screens()) rooms << screen->availableGeometry();
  return rooms;
}

}  // namespace

CMainFrame::CMainFrame(GameData gameData, SettingsStore& settings, InstallFolderPrompts& prompts,
                       ForceFileChooser& chooser, FileSystem& fs)
    : m_settings(settings) {
  // Sizable, with a minimize box but no maximize box.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  // The window shows the application's icon, which CTrevokApp sets: setting
  // it here too would decode its five PNGs a second time.
  // Whatever size was stored: the right and bottom edges are never read.
  resize(startFrameSize(DialogUnits(formFont())));

  m_view = new CTrevokView(std::move(gameData), settings, prompts, chooser, fs);
  m_scrollArea = new QScrollArea(this);
  m_scrollArea->setFrameShape(QFrame::NoFrame);
  // Tab goes from the last control of the form to the first, not to the frame around it.
  m_scrollArea->setFocusPolicy(Qt::NoFocus);
  m_scrollArea->setWidget(m_view);
  setCentralWidget(m_scrollArea);
  setAcceptDrops(true);

  createBars();
  const QSize form = m_view->formSize();
  growFrameToHoldForm(*this, *m_scrollArea, form, screen()->availableSize());
  shrinkFrameToFitForm(*this, *m_scrollArea, form);
  // Moved last: sizes are worked out while the window's edges are near the
  // origin, where none of them can overflow.
  placeWindow();
}

CMainFrame::~CMainFrame() {
  if (!isMinimized()) storeWindowPosition();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (m_view->queryClose())
    event->accept();
  else
    event->ignore();
}

namespace {

// The one local file a drag carries, else nothing.
QString droppedFile(const QMimeData* data) {
  const QList<QUrl> urls = data->urls();
  return urls.size() == 1 && urls.first().isLocalFile() ? urls.first().toLocalFile() : QString();
}

}  // namespace

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (!droppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CMainFrame::dragMoveEvent(QDragMoveEvent* event) {
  if (!droppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
  const QString path = droppedFile(event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  m_view->dropFile(path, mapToGlobal(event->position().toPoint()));
}

void CMainFrame::placeWindow() {
  const int left = m_settings.GetProfileInt(Settings::kMainWindowLeft, kNotStored);
  const int top = m_settings.GetProfileInt(Settings::kMainWindowTop, kNotStored);
  if (left == kNotStored || top == kNotStored) return;
  const QPoint stored(left, top);
  const QPoint placed = placeOnScreens(stored, frameSize(), screenRooms());
  // Not yet shown, the window lacks its frame: keepOnScreen places it again.
  if (placed != stored) m_storedOffScreen = stored;
  move(placed);
}

void CMainFrame::keepOnScreen() {
  const QPoint placed =
      placeOnScreens(m_storedOffScreen.value_or(pos()), frameSize(), screenRooms());
  if (placed != pos()) move(placed);
}

void CMainFrame::storeWindowPosition() {
  // The edges of the whole window, frame included; right and bottom lie
  // just outside it. Taken from the position and size rather than from a
  // QRect, whose right edge overflows for a window far to the right.
  const QPoint topLeft = pos();
  const QSize size = frameSize();
  writeEdge(m_settings, Settings::kMainWindowLeft, topLeft.x());
  writeEdge(m_settings, Settings::kMainWindowTop, topLeft.y());
  writeEdge(m_settings, Settings::kMainWindowRight, qint64(topLeft.x()) + size.width());
  writeEdge(m_settings, Settings::kMainWindowBottom, qint64(topLeft.y()) + size.height());
}

void CMainFrame::storeSettings() {
  if (!isMinimized()) storeWindowPosition();
  m_view->storeFolders();
}

void CMainFrame::OnAppAbout() {
  // Without a window manager nothing gives the focus back once the box is
  // gone, and no control would show it.
  const QPointer<QWidget> focused = QApplication::focusWidget();
  CAboutDialog dialog(m_view->editor().gameData(), this);
  dialog.exec();
  activateWindow();
  if (focused) focused->setFocus(Qt::OtherFocusReason);
}

std::unique_ptr<CMainFrame> startMainFrame(SettingsStore& settings, InstallFolderPrompts& prompts,
                                           ForceFileChooser& chooser, FileSystem& fs) {
  auto frame = std::make_unique<CMainFrame>(loadStartupGameData(settings, prompts, fs), settings,
                                            prompts, chooser, fs);
  frame->setWindowTitle(QStringLiteral("Zentrova 軍団エディタ"));
  frame->show();
  // Only a window that is shown knows the size of its frame.
  frame->keepOnScreen();
  return frame;
}
