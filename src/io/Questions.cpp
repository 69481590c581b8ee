#include "io/Questions.h"

namespace {

using enum Question;
using enum Answers;

constexpr QuestionRow kQuestions[] = {
    // There is no file dialog on the command line to point at the game.
    {SelectInstallFolder,
     u"Zentrovaをインストールしたフォルダを選択し、\n「Zentrova.exe」を指定してください", OkCancel,
     Answer::Cancel},
    // The commands work without the game's files.
    {ConfirmNoInstallFolder,
     u"インストールフォルダを指定しない場合、\n全ての機能が使用できませんが、よろしいですか？",
     OkCancel, Answer::Ok},
    // A command saves only to a file its arguments name.
    {ConfirmOverwrite, u"軍団ファイルを上書き保存します", OkCancel, Answer::Ok},
    // Another program's changes are not lost unasked.
    {ConfirmOverwriteChangedFile,
     u"ファイル「%1」は、読み込んだ後に他のプログラムによって変更されています。\n"
     u"上書き保存すると、その変更は失われます。保存しますか？",
     OkCancel, Answer::Cancel},
    // No command deletes.
    {ConfirmDeleteAllTemplates, u"全てのひな型を削除します", OkCancel, Answer::Cancel},
    {ConfirmDeleteAllUnits, u"全ての部隊を削除します", OkCancel, Answer::Cancel},
    // A command opens one corps file; should it ever meet edits, it keeps them.
    {SaveUnsavedEdits, u"軍団ファイル「%1」は変更されています。\n変更を保存しますか？",
     SaveDiscardCancel, Answer::Cancel},
    // The command line keeps no recovery copy, and leaves one it finds alone.
    {RestoreRecoveryCopy,
     u"前回、保存されないまま終了した軍団ファイル「%1」の編集内容が残っています"
     u"（%2 の時点）。\n復元しますか？「破棄」を選ぶと、この内容は失われます。\n"
     u"「後で」を選ぶと、次の起動時にもう一度確認します。",
     RestoreDiscardLater, Answer::Later},
};

}  // namespace

const QuestionRow& questionRow(Question question) {
  for (const QuestionRow& row : kQuestions) {
    if (row.id == question) return row;
  }
  Q_UNREACHABLE();
}

QString questionText(Question question) { return questionRow(question).text.toString(); }

QString questionText(Question question, const QString& arg) {
  return questionText(question).arg(arg);
}

QString questionText(Question question, const QString& arg1, const QString& arg2) {
  return questionText(question).arg(arg1, arg2);
}
