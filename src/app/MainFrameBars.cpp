// The menus, the tool bar and the status bar of the main window.
#include <QAction>
#include <QDir>
#include <QHash>
#include <QKeySequence>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "app/AppIcon.h"
#include "app/MainFrame.h"
#include "app/StatusIndicators.h"
#include "ui/MenuTable.h"
#include "ui/RecordTransfer.h"
#include "ui/TrevokView.h"

using namespace MenuCommand;

namespace {

// Gives the action the row's name, text, tips and shortcuts.
void describe(QAction* action, const CommandRow& row) {
  action->setObjectName(MenuCommand::objectName(row.id));
  action->setText(row.text.toString());
  const QStringList parts = row.prompt.toString().split(QLatin1Char('\n'));
  action->setStatusTip(parts.value(0));
  if (parts.size() > 1) action->setToolTip(parts.value(1));
  QList<QKeySequence> shortcuts;
  for (const QKeyCombination keys : row.shortcuts)
    if (keys != QKeyCombination()) shortcuts.append(keys);
  action->setShortcuts(shortcuts);
}

}  // namespace

// The command's action, disabled until it gets a handler.
QAction* CMainFrame::command(const CommandRow& row) {
  auto* action = new QAction(this);
  describe(action, row);
  if (!row.icon.isEmpty()) action->setIcon(toolBarIcon(row.icon.toString()));
  action->setEnabled(false);
  return action;
}

// Connecting and enabling go together, so an action that command() left grey becomes usable once
// something answers it. The receiver is also the connection's context: when it is destroyed, the
// connection goes too.
template <typename Receiver, typename Handler>
void CMainFrame::handle(QAction* action, const Receiver* receiver, Handler handler) {
  connect(action, &QAction::triggered, receiver, handler);
  action->setEnabled(true);
}

void CMainFrame::createBars() {
  QHash<Id, QAction*> actions;
  // The tool bar's own action shows or hides it.
  for (const CommandRow& row : commands())
    if (row.id != ViewToolBar) actions.insert(row.id, command(row));
  const auto a = [&actions](Id id) { return actions.value(id); };

  handle(a(FileOpen), m_view, &CTrevokView::OnFileOpen);
  handle(a(FileSave), m_view, &CTrevokView::OnFileSave);
  handle(a(FileSaveAs), m_view, &CTrevokView::OnFileSaveAs);
  handle(a(FileImport), m_view, &CTrevokView::OnFileImport);
  handle(a(DetailedSettings), m_view, &CTrevokView::OnSettings);
  handle(a(GameFolder), m_view, &CTrevokView::selectInstallFolder);
  handle(a(AppExit), this, &CMainFrame::close);
  handle(a(AppAbout), this, &CMainFrame::OnAppAbout);
  handle(a(EditUndo), m_view, &CTrevokView::OnEditUndo);
  handle(a(EditRedo), m_view, &CTrevokView::OnEditRedo);
  // Enabled while there is something to undo or redo.
  const auto followHistory = [undo = a(EditUndo), redo = a(EditRedo)](bool canUndo, bool canRedo) {
    undo->setEnabled(canUndo);
    redo->setEnabled(canRedo);
  };
  followHistory(false, false);
  connect(m_view, &CTrevokView::historyChanged, this, followHistory);
  RecordTransfer* transfer = &m_view->transfer();
  handle(a(EditCut), transfer, &RecordTransfer::cut);
  handle(a(EditCopy), transfer, &RecordTransfer::copy);
  handle(a(EditPaste), transfer, &RecordTransfer::paste);
  // Enabled while they can act on the list that last had the focus.
  const auto followTransfer = [cut = a(EditCut), copy = a(EditCopy), paste = a(EditPaste)](
                                  bool canCut, bool canCopy, bool canPaste) {
    cut->setEnabled(canCut);
    copy->setEnabled(canCopy);
    paste->setEnabled(canPaste);
  };
  followTransfer(transfer->canCut(), transfer->canCopy(), transfer->canPaste());
  connect(transfer, &RecordTransfer::commandsChanged, this, followTransfer);

  m_toolBar = new QToolBar(QStringLiteral("ﾂｰﾙ ﾊﾞｰ"), this);
  m_toolBar->setObjectName(QStringLiteral("toolBar"));
  m_toolBar->setIconSize(QSize(16, 16));
  for (const Id id : toolBar()) {
    if (id == Separator)
      m_toolBar->addSeparator();
    else
      m_toolBar->addAction(a(id));
  }
  addToolBar(Qt::TopToolBarArea, m_toolBar);

  QStatusBar* status = statusBar();
  // The idle text is a message like the prompts, so it stands where they
  // stand; it comes back whenever a prompt is cleared.
  const QString idleText = QStringLiteral("ﾚﾃﾞｨ");
  connect(status, &QStatusBar::messageChanged, status, [status, idleText](const QString& text) {
    if (text.isEmpty()) status->showMessage(idleText);
  });
  status->showMessage(idleText);
  m_indicators = new StatusIndicators(*status);

  QAction* viewToolBar = m_toolBar->toggleViewAction();
  describe(viewToolBar, MenuCommand::command(ViewToolBar));
  actions.insert(ViewToolBar, viewToolBar);
  QAction* viewStatusBar = a(ViewStatusBar);
  viewStatusBar->setCheckable(true);
  viewStatusBar->setChecked(true);
  handle(viewStatusBar, status, &QStatusBar::setVisible);

  // The recent files stand in place of the placeholder, before the
  // separator that follows it, numbered "&1" on; the greyed placeholder
  // shows while there are none.
  QMenu* file = nullptr;
  QAction* afterRecentFiles = nullptr;
  for (const MenuRow& row : menus()) {
    QMenu* menu = menuBar()->addMenu(row.title.toString());
    Id previous = Separator;
    for (const Id id : row.items) {
      if (id != Separator) {
        menu->addAction(a(id));
      } else if (QAction* separator = menu->addSeparator(); previous == RecentFiles) {
        file = menu;
        afterRecentFiles = separator;
      }
      previous = id;
    }
  }
  const auto showRecentFiles = [this, file, placeholder = a(RecentFiles),
                                afterRecentFiles](const QStringList& paths) {
    for (QAction* old : file->actions())
      if (old->property("recentFile").isValid()) delete old;
    placeholder->setVisible(paths.isEmpty());
    for (int i = 0; i < paths.size(); ++i) {
      QString shown = QDir::toNativeSeparators(paths[i]);
      shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
      auto* entry = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown), file);
      entry->setProperty("recentFile", paths[i]);
      entry->setStatusTip(QStringLiteral("指定の軍団ﾌｧｲﾙを開く"));
      const QString path = paths[i];
      connect(entry, &QAction::triggered, m_view, [this, path] { m_view->openRecentFile(path); });
      file->insertAction(afterRecentFiles, entry);
    }
  };
  showRecentFiles(m_view->recentFiles());
  connect(m_view, &CTrevokView::recentFilesChanged, this, showRecentFiles);
}
