// The menus, the tool bar and the status bar of the main window.
#include <QAction>
#include <QDir>
#include <QKeySequence>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "app/AppIcon.h"
#include "app/MainFrame.h"
#include "app/StatusIndicators.h"
#include "ui/TrevokView.h"

// A command of the window; `prompt` is the status-bar text, then, after a
// line break, the tool tip. It stays disabled until it gets a handler.
QAction* CMainFrame::command(int id, const QString& text, const QString& prompt,
                             const QList<QKeySequence>& shortcuts) {
  auto* action = new QAction(text, this);
  action->setObjectName(QStringLiteral("cmd%1").arg(id));
  const QStringList parts = prompt.split(QLatin1Char('\n'));
  action->setStatusTip(parts.value(0));
  if (parts.size() > 1) action->setToolTip(parts.value(1));
  action->setShortcuts(shortcuts);
  action->setEnabled(false);
  return action;
}

template <typename Receiver, typename Handler>
void CMainFrame::handle(QAction* action, const Receiver* receiver, Handler handler) {
  connect(action, &QAction::triggered, receiver, handler);
  action->setEnabled(true);
}

void CMainFrame::createBars() {
  QAction* fileNew = command(32771, QStringLiteral("新規作成(&N)"),
                             QStringLiteral("新規に軍団を作成\n新規軍団"), {Qt::CTRL | Qt::Key_N});
  QAction* fileOpen = command(32772, QStringLiteral("開く(&O)..."),
                              QStringLiteral("軍団ﾌｧｲﾙを開く\n開く"), {Qt::CTRL | Qt::Key_O});
  QAction* fileSave =
      command(32773, QStringLiteral("上書き保存(&S)"),
              QStringLiteral("軍団ﾌｧｲﾙを上書きして保存\n保存"), {Qt::CTRL | Qt::Key_S});
  QAction* fileSaveAs = command(32774, QStringLiteral("名前を付けて保存(&A)..."),
                                QStringLiteral("軍団ﾌｧｲﾙを新しい名前で保存\n名前をつけて保存"));
  QAction* recentFiles =
      command(57616, QStringLiteral("最近使ったﾌｧｲﾙ"), QStringLiteral("最近使ったﾌｧｲﾙを開く"));
  QAction* fileImport = command(32775, QStringLiteral("インポート(&I)..."),
                                QStringLiteral("軍団ﾌｧｲﾙのｲﾝﾎﾟｰﾄ\nｲﾝﾎﾟｰﾄ"));
  QAction* appExit = command(57665, QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"),
                             QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝを終了\n終了"));
  QAction* editUndo = command(57643, QStringLiteral("元に戻す(&U)"),
                              QStringLiteral("直前の操作を元に戻す\n元に戻す"),
                              {Qt::CTRL | Qt::Key_Z, Qt::ALT | Qt::Key_Backspace});
  QAction* editRedo = command(57644, QStringLiteral("やり直し(&R)"),
                              QStringLiteral("直前に元に戻した操作をやり直す\nやり直し"),
                              {Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z});
  QAction* editCut = command(57635, QStringLiteral("切り取り(&T)"),
                             QStringLiteral("選択範囲を切り取ってｸﾘｯﾌﾟﾎﾞｰﾄﾞに移動\n切り取り"),
                             {Qt::CTRL | Qt::Key_X, Qt::SHIFT | Qt::Key_Delete});
  QAction* editCopy =
      command(57634, QStringLiteral("ｺﾋﾟｰ(&C)"), QStringLiteral("選択範囲をｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ\nｺﾋﾟｰ"),
              {Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_Insert});
  QAction* editPaste = command(57637, QStringLiteral("貼り付け(&P)"),
                               QStringLiteral("ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を貼り付け\n貼り付け"),
                               {Qt::CTRL | Qt::Key_V, Qt::SHIFT | Qt::Key_Insert});
  QAction* filePrint =
      command(57607, QStringLiteral("印刷(&P)..."), QStringLiteral("軍団を印刷\n印刷"));
  QAction* settings =
      command(32777, QStringLiteral("詳細設定..."), QStringLiteral("詳細設定\n詳細設定"));
  QAction* gameFolder =
      command(32778, QStringLiteral("ゲームフォルダの選択..."),
              QStringLiteral("Zentrovaのインストールフォルダを選び直す\nゲームフォルダの選択"));
  QAction* appAbout = command(57664, QStringLiteral("Trevok のﾊﾞｰｼﾞｮﾝ情報(&A)..."),
                              QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報を表示\nﾊﾞｰｼﾞｮﾝ情報"));

  handle(fileOpen, m_view, &CTrevokView::OnFileOpen);
  handle(fileSave, m_view, &CTrevokView::OnFileSave);
  handle(fileSaveAs, m_view, &CTrevokView::OnFileSaveAs);
  handle(fileImport, m_view, &CTrevokView::OnFileImport);
  handle(settings, m_view, &CTrevokView::OnSettings);
  handle(gameFolder, m_view, &CTrevokView::selectInstallFolder);
  handle(appExit, this, &CMainFrame::close);
  handle(editUndo, m_view, &CTrevokView::OnEditUndo);
  handle(editRedo, m_view, &CTrevokView::OnEditRedo);
  // Enabled while there is something to undo or redo.
  const auto followHistory = [editUndo, editRedo](bool canUndo, bool canRedo) {
    editUndo->setEnabled(canUndo);
    editRedo->setEnabled(canRedo);
  };
  followHistory(false, false);
  connect(m_view, &CTrevokView::historyChanged, this, followHistory);
  handle(appAbout, this, &CMainFrame::OnAppAbout);

  fileNew->setIcon(toolBarIcon(QStringLiteral("file-new")));
  fileOpen->setIcon(toolBarIcon(QStringLiteral("file-open")));
  fileSave->setIcon(toolBarIcon(QStringLiteral("file-save")));
  fileImport->setIcon(toolBarIcon(QStringLiteral("file-import")));
  editCut->setIcon(toolBarIcon(QStringLiteral("edit-cut")));
  editCopy->setIcon(toolBarIcon(QStringLiteral("edit-copy")));
  editPaste->setIcon(toolBarIcon(QStringLiteral("edit-paste")));
  filePrint->setIcon(toolBarIcon(QStringLiteral("file-print")));
  appAbout->setIcon(toolBarIcon(QStringLiteral("help-about")));

  m_toolBar = new QToolBar(QStringLiteral("ﾂｰﾙ ﾊﾞｰ"), this);
  m_toolBar->setObjectName(QStringLiteral("toolBar"));
  m_toolBar->setIconSize(QSize(16, 16));
  m_toolBar->addActions({fileNew, fileOpen, fileSave});
  m_toolBar->addSeparator();
  m_toolBar->addAction(fileImport);
  m_toolBar->addSeparator();
  m_toolBar->addActions({editCut, editCopy, editPaste});
  m_toolBar->addSeparator();
  m_toolBar->addAction(filePrint);
  m_toolBar->addSeparator();
  m_toolBar->addAction(appAbout);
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
  viewToolBar->setObjectName(QStringLiteral("cmd59392"));
  viewToolBar->setText(QStringLiteral("ﾂｰﾙ ﾊﾞｰ(&T)"));
  viewToolBar->setStatusTip(QStringLiteral("ﾂｰﾙ ﾊﾞｰの表示/非表示を切り替え"));
  viewToolBar->setToolTip(QStringLiteral("ﾂｰﾙ ﾊﾞｰの表示切り替え"));
  QAction* viewStatusBar =
      command(59393, QStringLiteral("ｽﾃｰﾀｽ ﾊﾞｰ(&S)"),
              QStringLiteral("ｽﾃｰﾀｽ ﾊﾞｰの表示/非表示を切り替え\nｽﾃｰﾀｽ ﾊﾞｰの表示切り替え"));
  viewStatusBar->setCheckable(true);
  viewStatusBar->setChecked(true);
  handle(viewStatusBar, status, &QStatusBar::setVisible);

  QMenu* file = menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
  file->addActions({fileNew, fileOpen, fileSave, fileSaveAs});
  file->addSeparator();
  file->addAction(recentFiles);
  QAction* afterRecentFiles = file->addSeparator();
  // The recent files stand in place of the placeholder, numbered "&1" on;
  // the greyed placeholder shows while there are none.
  const auto showRecentFiles = [this, file, recentFiles,
                                afterRecentFiles](const QStringList& paths) {
    for (QAction* old : file->actions())
      if (old->property("recentFile").isValid()) delete old;
    recentFiles->setVisible(paths.isEmpty());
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
  file->addAction(fileImport);
  file->addSeparator();
  file->addAction(appExit);

  QMenu* edit = menuBar()->addMenu(QStringLiteral("編集(&E)"));
  edit->addActions({editUndo, editRedo});
  edit->addSeparator();
  edit->addActions({editCut, editCopy, editPaste});

  QMenu* view = menuBar()->addMenu(QStringLiteral("表示(&V)"));
  view->addActions({viewToolBar, viewStatusBar});

  QMenu* options = menuBar()->addMenu(QStringLiteral("オプション"));
  options->addActions({settings, gameFolder});

  QMenu* help = menuBar()->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
  help->addAction(appAbout);
}
