// check: what would surprise the game or the editor.
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "corps/Messages.h"
#include "formats/ForceCheck.h"

namespace {

// Checks one file and returns its status; the batch runner calls it for each file. A file that
// cannot be read is reported both on the error stream and through the formatter, so JSON output
// has an entry for it too.
int checkOf(Invocation& invocation, const QString& path) {
  CliContext& context = invocation.context;
  QByteArray bytes;
  QString reason;
  QString message;
  // One byte more than a corps file is enough to tell that it is too long.
  switch (
      readFileHead(context.fs, path, ForceLayout::kFileSize + 1, bytes, reason, HeadSize::AtMost)) {
    case ReadResult::Ok:
      break;
    case ReadResult::CannotOpen:
    case ReadResult::Short:
      message = Messages::cannotOpenForce(path, reason);
      break;
    case ReadResult::ReadError:
      message = Messages::readError(path, reason);
      break;
  }
  // An empty message means the read succeeded: each failing case above sets one.
  if (!message.isEmpty()) {
    context.err << message << Qt::endl;
    invocation.formatter.writeError(message);
    return ExitStatus::kError;
  }
  // The bytes stop at 67,191 for a corps file of 67,190, so the true length of a longer file has
  // to come from fileSize.
  const QList<Finding> findings =
      checkForce(bytes, fileSize(context, path), invocation.gameData->catalog);
  invocation.formatter.writeResult(findings);
  return findings.isEmpty() ? ExitStatus::kOk : ExitStatus::kFound;
}

}  // namespace

// Built on the first call and kept until the program ends, so the reference stays valid. The 1 and
// -1 are the least and greatest number of files, -1 for no limit.
const Command& checkCommand() {
  static const Command command{
      "check",
      QStringLiteral("ゲームやエディタが戸惑う箇所を調べる"),
      QStringLiteral("[--json] [--game DIR] FILE..."),
      QStringLiteral("大きさの違うファイル、一覧と合わない kind、80 を超える数、読めない名前、"
                     "UNITINFO.DAT にないユニット番号（ゲームのデータがあるとき）、"
                     "どの一覧にも入らないレコードを、一行に一つずつ報告します。"),
      {CommonOptions::game(), CommonOptions::json()},
      1,
      -1,
      [](Invocation& invocation) { return runEachFileWithGameData(invocation, checkOf); }};
  return command;
}
