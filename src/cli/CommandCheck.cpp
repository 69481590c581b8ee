// check: what would surprise the game or the editor.
#include <QFileInfo>

#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/CorpsCheck.h"
#include "cli/JsonText.h"
#include "corps/ForceLayout.h"
#include "corps/Messages.h"

int runCheck(const QStringList& arguments, CliContext& context) {
  QCommandLineParser parser;
  parser.addOptions({CommandLine::gameOption(), CommandLine::jsonOption()});
  int status = 0;
  if (!CommandLine::parse(
          parser, arguments, 1, QStringLiteral("[--json] [--game DIR] FILE"),
          QStringLiteral("大きさの違うファイル、一覧と合わない kind、80 を超える数、読めない名前、"
                         "UNITINFO.DAT にないユニット番号（ゲームのデータがあるとき）、"
                         "どの一覧にも入らないレコードを、一行に一つずつ報告します。"),
          context, status))
    return status;
  const QString path = parser.positionalArguments().first();
  QByteArray bytes;
  QString reason;
  // One byte more than a corps file is enough to tell that it is too long.
  switch (readFileHead(context.fs, path, ForceLayout::kFileSize + 1, bytes, reason, true)) {
    case ReadResult::Ok:
      break;
    case ReadResult::CannotOpen:
    case ReadResult::Short:
      context.err << Messages::cannotOpenForce(path, reason) << Qt::endl;
      return ExitStatus::kError;
    case ReadResult::ReadError:
      context.err << Messages::readError(path, reason) << Qt::endl;
      return ExitStatus::kError;
  }
  const GameData data = loadCliGameData(parser, context);
  const QList<Finding> findings = checkCorps(bytes, QFileInfo(path).size(), data.catalog);
  if (parser.isSet(QStringLiteral("json"))) {
    JsonText list = JsonText::array();
    for (const Finding& f : findings)
      list.append(JsonText::object()
                      .insert(QStringLiteral("code"), f.code)
                      .insert(QStringLiteral("slot"), f.slot < 0 ? JsonText() : JsonText(f.slot))
                      .insert(QStringLiteral("message"), f.message));
    context.out << JsonText::object().insert(QStringLiteral("findings"), list).toText();
  } else {
    for (const Finding& f : findings) {
      const QString where =
          f.slot < 0 ? QStringLiteral("ファイル") : QStringLiteral("スロット %1").arg(f.slot);
      context.out << where << '\t' << f.code << '\t' << f.message << '\n';
    }
  }
  return findings.isEmpty() ? ExitStatus::kOk : ExitStatus::kFound;
}
