// export and build: the corps file as JSON and back.
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/CorpsJson.h"
#include "corps/Messages.h"

namespace {

// Far more than the JSON of any corps file, edited or not; a larger file is
// read no further, and the JSON then does not parse.
constexpr qint64 kJsonSizeLimit = 64 * 1024 * 1024;

QCommandLineOption outputOption(const QString& what) {
  return QCommandLineOption({QStringLiteral("o"), QStringLiteral("output")}, what,
                            QStringLiteral("OUT"));
}

}  // namespace

int runExport(const QStringList& arguments, CliContext& context) {
  QCommandLineParser parser;
  parser.addOption(outputOption(QStringLiteral("JSON の書き先（省略時は標準出力）")));
  int status = 0;
  if (!CommandLine::parse(parser, arguments, 1, QStringLiteral("[-o OUT.json] FILE"),
                          QStringLiteral("軍団ファイルの全バイトを JSON で書き出します。"
                                         "形式は docs/corps-json.md にあります。"),
                          context, status))
    return status;
  const std::optional<ForceFile> image =
      readCorpsFile(context, parser.positionalArguments().first());
  if (!image) return ExitStatus::kError;
  const QByteArray json = CorpsJson::exportCorps(*image).toText().toUtf8();
  if (!parser.isSet(QStringLiteral("output"))) {
    context.out << QString::fromUtf8(json);
    return ExitStatus::kOk;
  }
  // The JSON is no corps file: it keeps no backup.
  return saveFile(context, parser.value(QStringLiteral("output")), json, Backup::None)
             ? ExitStatus::kOk
             : ExitStatus::kError;
}

int runBuild(const QStringList& arguments, CliContext& context) {
  QCommandLineParser parser;
  parser.addOption(outputOption(QStringLiteral("書き出す軍団ファイル")));
  int status = 0;
  if (!CommandLine::parse(
          parser, arguments, 1, QStringLiteral("IN.json -o FILE"),
          QStringLiteral("export の JSON から軍団ファイルを書きます。変えていない文字列は元の"
                         "バイトのまま、変えた文字列はコードページ932で書きます。\n"
                         "書けない文字や範囲外の数値は、レコードと項目を示して拒否します。"),
          context, status))
    return status;
  if (!parser.isSet(QStringLiteral("output"))) {
    context.err << QStringLiteral("-o で書き出す軍団ファイルを指定してください") << Qt::endl;
    return ExitStatus::kError;
  }
  const QString in = parser.positionalArguments().first();
  QByteArray json;
  QString reason;
  switch (readFileHead(context.fs, in, kJsonSizeLimit, json, reason, true)) {
    case ReadResult::Ok:
      break;
    case ReadResult::CannotOpen:
    case ReadResult::Short:
      context.err << QStringLiteral("ファイル「%1」をオープンできません").arg(in) << Qt::endl;
      return ExitStatus::kError;
    case ReadResult::ReadError:
      context.err << Messages::readError(in, reason) << Qt::endl;
      return ExitStatus::kError;
  }
  QString error;
  const std::optional<ForceFile> image = CorpsJson::buildCorps(json, error);
  if (!image) {
    context.err << error << Qt::endl;
    return ExitStatus::kFound;
  }
  return saveFile(context, parser.value(QStringLiteral("output")), image->bytes(), Backup::AsEditor)
             ? ExitStatus::kOk
             : ExitStatus::kError;
}
