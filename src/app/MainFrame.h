#pragma once

#include <QMainWindow>
#include <memory>
#include <optional>

#include "gamedata/GameFolder.h"
#include "io/FileSystem.h"
#include "settings/SettingsStore.h"
#include "ui/ForceFileChooser.h"

namespace MenuCommand {
struct CommandRow;
}
class CTrevokView;
class QAction;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QKeySequence;
class QScrollArea;
class QToolBar;
class StatusIndicators;

// The main window: menus, tool bar and status bar around the editor form,
// which it creates and owns. Its position is kept in the settings store.
class CMainFrame : public QMainWindow {
  Q_OBJECT

 public:
  // Builds the form over the game data start-up loaded, then the bars;
  // places the window at the stored left and top edges with the start size,
  // grows it where the bars leave the form too little room and shrinks it
  // to fit the form. The window is not shown.
  CMainFrame(GameData gameData, SettingsStore& settings, InstallFolderPrompts& prompts,
             ForceFileChooser& chooser, FileSystem& fs = FileSystem::platform());
  // Stores the window's edges unless it is minimized; then the form goes,
  // storing the two folders.
  ~CMainFrame() override;

  CTrevokView& view() const { return *m_view; }
  // Writes what closing down writes: the window's edges unless it is
  // minimized, then the two folders. For a session that ends before the
  // window is closed.
  void storeSettings();
  // A shown window that lies wholly off every screen (stored on a screen
  // that is gone, or far off) moves onto the nearest one (placeOnScreens).
  void keepOnScreen();

 protected:
  // The close box, the system menu and ｱﾌﾟﾘｹｰｼｮﾝの終了 all come here; the
  // form may keep the window open to save unsaved edits first.
  void closeEvent(QCloseEvent* event) override;
  // A file dropped anywhere on the window: on the import list it is
  // imported, elsewhere opened.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 public slots:
  void OnAppAbout();

 private:
  void placeWindow();
  void storeWindowPosition();

  void createBars();
  QAction* command(const MenuCommand::CommandRow& row);
  template <typename Receiver, typename Handler>
  void handle(QAction* action, const Receiver* receiver, Handler handler);

  SettingsStore& m_settings;
  // The stored position that put the window off every screen, if it did.
  std::optional<QPoint> m_storedOffScreen;
  CTrevokView* m_view;
  QScrollArea* m_scrollArea;
  QToolBar* m_toolBar = nullptr;
  StatusIndicators* m_indicators = nullptr;
};

// Start-up: locates and loads the game data, asking the install-folder
// questions before anything is visible, then builds the main window over
// it, sets its caption and shows it.
std::unique_ptr<CMainFrame> startMainFrame(SettingsStore& settings, InstallFolderPrompts& prompts,
                                           ForceFileChooser& chooser,
                                           FileSystem& fs = FileSystem::platform());
