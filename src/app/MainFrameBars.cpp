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
#include "app/MenuCommands.h"
#include "app/StatusIndicators.h"
#include "ui/RecordTransfer.h"
#include "ui/TrevokView.h"

using namespace MenuCommand;

// One command of the window. `prompt` is the status-bar text, then, after a
// line break, the tool tip; `icon` names its tool-bar picture.
struct CommandRow {
  Id id;
  QStringView text;
  QStringView prompt;
  QKeyCombination shortcuts[2];
  QStringView icon;
};

namespace {

const CommandRow kCommands[] = {
    {FileNew, u"新規作成(&N)", u"新規に軍団を作成\n新規軍団", {Qt::CTRL | Qt::Key_N}, u"file-new"},
    {FileOpen, u"開く(&O)...", u"軍団ﾌｧｲﾙを開く\n開く", {Qt::CTRL | Qt::Key_O}, u"file-open"},
    {FileSave,
     u"上書き保存(&S)",
     u"軍団ﾌｧｲﾙを上書きして保存\n保存",
     {Qt::CTRL | Qt::Key_S},
     u"file-save"},
    {FileSaveAs,
     u"名前を付けて保存(&A)...",
     u"軍団ﾌｧｲﾙを新しい名前で保存\n名前をつけて保存",
     {},
     {}},
    {RecentFiles, u"最近使ったﾌｧｲﾙ", u"最近使ったﾌｧｲﾙを開く", {}, {}},
    {FileImport, u"インポート(&I)...", u"軍団ﾌｧｲﾙのｲﾝﾎﾟｰﾄ\nｲﾝﾎﾟｰﾄ", {}, u"file-import"},
    {AppExit, u"ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", u"ｱﾌﾟﾘｹｰｼｮﾝを終了\n終了", {}, {}},
    {EditUndo,
     u"元に戻す(&U)",
     u"直前の操作を元に戻す\n元に戻す",
     {Qt::CTRL | Qt::Key_Z, Qt::ALT | Qt::Key_Backspace},
     {}},
    {EditRedo,
     u"やり直し(&R)",
     u"直前に元に戻した操作をやり直す\nやり直し",
     {Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z},
     {}},
    {EditCut,
     u"切り取り(&T)",
     u"選択範囲を切り取ってｸﾘｯﾌﾟﾎﾞｰﾄﾞに移動\n切り取り",
     {Qt::CTRL | Qt::Key_X, Qt::SHIFT | Qt::Key_Delete},
     u"edit-cut"},
    {EditCopy,
     u"ｺﾋﾟｰ(&C)",
     u"選択範囲をｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ\nｺﾋﾟｰ",
     {Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_Insert},
     u"edit-copy"},
    {EditPaste,
     u"貼り付け(&P)",
     u"ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を貼り付け\n貼り付け",
     {Qt::CTRL | Qt::Key_V, Qt::SHIFT | Qt::Key_Insert},
     u"edit-paste"},
    {FilePrint, u"印刷(&P)...", u"軍団を印刷\n印刷", {}, u"file-print"},
    {DetailedSettings, u"詳細設定...", u"詳細設定\n詳細設定", {}, {}},
    {GameFolder,
     u"ゲームフォルダの選択...",
     u"Zentrovaのインストールフォルダを選び直す\nゲームフォルダの選択",
     {},
     {}},
    {AppAbout,
     u"Trevok のﾊﾞｰｼﾞｮﾝ情報(&A)...",
     u"ﾊﾞｰｼﾞｮﾝ情報を表示\nﾊﾞｰｼﾞｮﾝ情報",
     {},
     u"help-about"},
    {ViewStatusBar,
     u"ｽﾃｰﾀｽ ﾊﾞｰ(&S)",
     u"ｽﾃｰﾀｽ ﾊﾞｰの表示/非表示を切り替え\nｽﾃｰﾀｽ ﾊﾞｰの表示切り替え",
     {},
     {}},
};

}  // namespace

// The command's action, disabled until it gets a handler.
QAction* CMainFrame::command(const CommandRow& row) {
  auto* action = new QAction(row.text.toString(), this);
  action->setObjectName(MenuCommand::objectName(row.id));
  const QStringList parts = row.prompt.toString().split(QLatin1Char('\n'));
  action->setStatusTip(parts.value(0));
  if (parts.size() > 1) action->setToolTip(parts.value(1));
  QList<QKeySequence> shortcuts;
  for (const QKeyCombination keys : row.shortcuts)
    if (keys != QKeyCombination()) shortcuts.append(keys);
  action->setShortcuts(shortcuts);
  if (!row.icon.isEmpty()) action->setIcon(toolBarIcon(row.icon.toString()));
  action->setEnabled(false);
  return action;
}

template <typename Receiver, typename Handler>
void CMainFrame::handle(QAction* action, const Receiver* receiver, Handler handler) {
  connect(action, &QAction::triggered, receiver, handler);
  action->setEnabled(true);
}

void CMainFrame::createBars() {
  QHash<Id, QAction*> actions;
  for (const CommandRow& row : kCommands) actions.insert(row.id, command(row));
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
  m_toolBar->addActions({a(FileNew), a(FileOpen), a(FileSave)});
  m_toolBar->addSeparator();
  m_toolBar->addAction(a(FileImport));
  m_toolBar->addSeparator();
  m_toolBar->addActions({a(EditCut), a(EditCopy), a(EditPaste)});
  m_toolBar->addSeparator();
  m_toolBar->addAction(a(FilePrint));
  m_toolBar->addSeparator();
  m_toolBar->addAction(a(AppAbout));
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
  viewToolBar->setObjectName(MenuCommand::objectName(ViewToolBar));
  viewToolBar->setText(QStringLiteral("ﾂｰﾙ ﾊﾞｰ(&T)"));
  viewToolBar->setStatusTip(QStringLiteral("ﾂｰﾙ ﾊﾞｰの表示/非表示を切り替え"));
  viewToolBar->setToolTip(QStringLiteral("ﾂｰﾙ ﾊﾞｰの表示切り替え"));
  QAction* viewStatusBar = a(ViewStatusBar);
  viewStatusBar->setCheckable(true);
  viewStatusBar->setChecked(true);
  handle(viewStatusBar, status, &QStatusBar::setVisible);

  QMenu* file = menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
  file->addActions({a(FileNew), a(FileOpen), a(FileSave), a(FileSaveAs)});
  file->addSeparator();
  file->addAction(a(RecentFiles));
  QAction* afterRecentFiles = file->addSeparator();
  // The recent files stand in place of the placeholder, numbered "&1" on;
  // the greyed placeholder shows while there are none.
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
  file->addAction(a(FileImport));
  file->addSeparator();
  file->addAction(a(AppExit));

  QMenu* edit = menuBar()->addMenu(QStringLiteral("編集(&E)"));
  edit->addActions({a(EditUndo), a(EditRedo)});
  edit->addSeparator();
  edit->addActions({a(EditCut), a(EditCopy), a(EditPaste)});

  QMenu* view = menuBar()->addMenu(QStringLiteral("表示(&V)"));
  view->addActions({viewToolBar, a(ViewStatusBar)});

  QMenu* options = menuBar()->addMenu(QStringLiteral("オプション"));
  options->addActions({a(DetailedSettings), a(GameFolder)});

  QMenu* help = menuBar()->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
  help->addAction(a(AppAbout));
}
