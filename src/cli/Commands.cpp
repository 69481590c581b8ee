/*
 * Gathers the commands into one table and holds what they share: option definitions, the exit
 * status text and the loops over files. A command that works on several files hands its per-file
 * function to runEachFile, which brackets each call with the formatter's begin and end and keeps
 * the highest status. runEachFileWithGameData does the same after loading the game's tables and
 * making one session, which the per-file function finds in the Invocation. Commands that need no
 * tables call gameOptionHolds first instead.
 */
#include "cli/Commands.h"

#include <algorithm>

#include "cli/CliSession.h"
#include "corps/Messages.h"

// The list holds copies of the commands, made on the first call. Building it inside the function
// avoids depending on the order in which static objects of different source files are initialised.
const QList<Command>& commands() {
  static const QList<Command> list = {infoCommand(),  listCommand(),  exportCommand(),
                                      buildCommand(), checkCommand(), copyCommand(),
                                      diffCommand()};
  return list;
}

namespace CommonOptions {

Option game() {
  return {QStringLiteral("game"),
          QStringLiteral("ゲームのフォルダ（UNITINFO.DAT のあるフォルダ）。"
                         "ゲームがなければ終了ステータス 2"),
          QStringLiteral("DIR")};
}

Option gameChecked() {
  return {
      QStringLiteral("game"),
      QStringLiteral("ゲームのフォルダ。確かめるだけで、出力は変わりません"
                     "（info、list、check、copy が使います）。ゲームがなければ終了ステータス 2"),
      QStringLiteral("DIR")};
}

Option json() { return {QStringLiteral("json"), QStringLiteral("JSON で出力する")}; }

Option output(const QString& what) {
  return {QStringLiteral("output"), what, QStringLiteral("OUT"), QLatin1Char('o')};
}

}  // namespace CommonOptions

QString exitStatusHelp() {
  return QStringLiteral(
      "終了ステータス（ファイルが複数のときはそのうち最も大きいもの）:\n"
      "  0  成功（check: 何も見つからない、diff: 違いがない）\n"
      "  1  check が何かを見つけた、diff が違いを見つけた、build や copy が規則により\n"
      "     拒否された（copy は何も写さず、何も保存していない）\n"
      "  2  使い方の誤り、読めない JSON、ファイルや標準出力を読み書きできない\n"
      "  3  copy が保存した後で、加えたレコードを標準出力に書けなかった（保存は済んでいて、\n"
      "     やり直すと二度加わる）\n");
}

namespace {

// A name that did not decode (U+FFFD in it) is reported as a file that
// cannot be read: it might name another file than the one meant.
bool readableName(Invocation& invocation, const QString& path) {
  if (!path.contains(QChar::ReplacementCharacter)) return true;
  const QString message = Messages::unreadableFileName(path);
  invocation.context.err << message << Qt::endl;
  invocation.formatter.writeError(message);
  return false;
}

}  // namespace

// The tables are loaded only to see whether that works and are then dropped. Without --game
// nothing is loaded, so these commands also run where no game is installed.
bool gameOptionHolds(Invocation& invocation) {
  return !invocation.arguments.isSet(QStringLiteral("game")) ||
         loadCliGameData(invocation.arguments, invocation.context).has_value();
}

int runEachFile(Invocation& invocation, PerFile perFile) {
  const QStringList& files = invocation.files();
  // `files` and `named` run in parallel: the first gives the path to open, the second the name as
  // typed, which for standard input is "-". Results are labelled with the typed name.
  const QStringList& named = invocation.arguments.positionals();
  const bool several = files.size() > 1;
  int highest = ExitStatus::kOk;
  for (qsizetype i = 0; i < files.size(); ++i) {
    invocation.formatter.beginResult(named[i], several);
    const int status =
        readableName(invocation, named[i]) ? perFile(invocation, files[i]) : ExitStatus::kError;
    // Only kError counts as failed. A file with status kFound did produce a result, which must
    // still be printed.
    invocation.formatter.endResult(status == ExitStatus::kError);
    // One bad file does not stop the rest: statuses 0, 2 and 1 give 2.
    highest = std::max(highest, status);
  }
  return highest;
}

int runEachFileWithGameData(Invocation& invocation, PerFile perFile) {
  const std::optional<GameData> data = loadCliGameData(invocation.arguments, invocation.context);
  if (!data) return ExitStatus::kError;
  // Both pointers refer to locals of this function, so they are valid only until it returns, which
  // covers the whole run over the files.
  invocation.gameData = &*data;
  CliSession session(invocation.context, *data);
  invocation.session = &session;
  return runEachFile(invocation, perFile);
}
