// diff: two corps files record by record and field by field.
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "formats/ForceDiff.h"

namespace {

// The command declares exactly two arguments, which is what lets this index files[0] and files[1]
// directly. A is read before B, so a failure in A ends the command with B unread.
int runDiff(Invocation& invocation) {
  CliContext& context = invocation.context;
  if (!gameOptionHolds(invocation)) return ExitStatus::kError;
  const QStringList& files = invocation.files();
  const std::optional<ForceFile> a = readForceFile(context, files[0]);
  if (!a) return ExitStatus::kError;
  const std::optional<ForceFile> b = readForceFile(context, files[1]);
  if (!b) return ExitStatus::kError;
  // The sizes are passed beside the images so that files of different length can be told apart,
  // which the help calls fileSize.
  const QList<Difference> differences =
      diffForce(*a, fileSize(context, files[0]), *b, fileSize(context, files[1]));
  // One result covers both files, so it carries no path. It is opened even when nothing differs,
  // so --json still prints an empty list.
  invocation.formatter.beginResult(QString(), false);
  invocation.formatter.writeResult(differences);
  invocation.formatter.endResult(false);
  return differences.isEmpty() ? ExitStatus::kOk : ExitStatus::kFound;
}

}  // namespace

const Command& diffCommand() {
  static const Command command{
      "diff",
      QStringLiteral("二つの軍団ファイルの違いを示す"),
      QStringLiteral("[--json] [--game DIR] A B"),
      QStringLiteral(
          "二つの軍団ファイルをスロットごとに比べ、違う項目を一行に一つずつ示します:\n"
          "場所、項目名、A の値 → B の値（タブ区切り）。項目名は export の JSON の道筋です。\n"
          "片方でだけ使われているスロットは項目名 record、大きさの違いは fileSize で示します。\n"
          "--json の a と b は export と同じ値と型です。A か B の一方は - "
          "（標準入力）にできます。"),
      {CommonOptions::gameChecked(), CommonOptions::json()},
      2,
      2,
      runDiff};
  return command;
}
