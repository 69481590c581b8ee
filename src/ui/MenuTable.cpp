/*
 * Holds the main window's command set as constant tables and hands out views of them. One table
 * describes the commands; the menu and tool bar lists carry only ids, so a caller walks a list and
 * looks up each id other than Separator to get its text, prompt, shortcuts and icon. The views
 * point at static arrays and string literals, so nothing is copied and no caller has to keep
 * anything alive.
 */
#include "ui/MenuTable.h"

namespace MenuCommand {

namespace {

// A shortcut slot left empty is a default QKeyCombination, which holds Qt::Key_unknown and not
// zero. A prompt without a line break, as for RecentFiles, has no tool tip part.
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
    {ViewToolBar, u"ﾂｰﾙ ﾊﾞｰ(&T)", u"ﾂｰﾙ ﾊﾞｰの表示/非表示を切り替え\nﾂｰﾙ ﾊﾞｰの表示切り替え", {}, {}},
    {ViewStatusBar,
     u"ｽﾃｰﾀｽ ﾊﾞｰ(&S)",
     u"ｽﾃｰﾀｽ ﾊﾞｰの表示/非表示を切り替え\nｽﾃｰﾀｽ ﾊﾞｰの表示切り替え",
     {},
     {}},
};

const Id kFileMenu[] = {FileNew,     FileOpen,  FileSave,   FileSaveAs, Separator,
                        RecentFiles, Separator, FileImport, Separator,  AppExit};
const Id kEditMenu[] = {EditUndo, EditRedo, Separator, EditCut, EditCopy, EditPaste};
const Id kViewMenu[] = {ViewToolBar, ViewStatusBar};
const Id kOptionsMenu[] = {DetailedSettings, GameFolder};
const Id kHelpMenu[] = {AppAbout};

const MenuRow kMenus[] = {
    {u"ﾌｧｲﾙ(&F)", kFileMenu},      {u"編集(&E)", kEditMenu}, {u"表示(&V)", kViewMenu},
    {u"オプション", kOptionsMenu}, {u"ﾍﾙﾌﾟ(&H)", kHelpMenu},
};

// Each command here has an icon name in its row above. FilePrint is in this list but in none of
// the menus.
const Id kToolBar[] = {FileNew,  FileOpen,  FileSave,  Separator, FileImport, Separator, EditCut,
                       EditCopy, EditPaste, Separator, FilePrint, Separator,  AppAbout};

}  // namespace

std::span<const CommandRow> commands() { return kCommands; }

const CommandRow& command(Id id) {
  for (const CommandRow& row : kCommands)
    if (row.id == id) return row;
  // Getting here is undefined behaviour, so a loop over a menu or the tool bar has to handle
  // Separator before it looks up an id.
  Q_UNREACHABLE();
}

std::span<const MenuRow> menus() { return kMenus; }

std::span<const Id> toolBar() { return kToolBar; }

}  // namespace MenuCommand
