#include "cli/Cli.h"

#include "cli/Commands.h"

namespace {

QString toolHelp() {
  QString text = QStringLiteral(
      "使い方: trevok-cli コマンド [オプション] 引数...\n"
      "Zentrova の軍団ファイル（.prm）を調べ、JSON に書き出し、JSON から組み立て、\n"
      "ひな型と部隊を別のファイルへ写します。\n\n"
      "コマンド:\n");
  for (const Command& c : commands())
    text +=
        QStringLiteral("  %1  %2\n").arg(QString::fromLatin1(c.name).leftJustified(8), c.summary);
  text += QStringLiteral(
      "\n各コマンドの説明は trevok-cli コマンド --help で表示します。\n"
      "--game DIR でゲームのフォルダを指定します。省略するとエディタに保存された\n"
      "インストールフォルダ（ZentrovaInstallDir）を使います。\n\n");
  text += CommandLine::exitStatusHelp();
  return text;
}

}  // namespace

int runCli(const QStringList& arguments, CliContext& context) {
  const QString first = arguments.value(1);
  if (first == QLatin1String("--help") || first == QLatin1String("-h") ||
      first == QLatin1String("help")) {
    context.out << toolHelp();
    return ExitStatus::kOk;
  }
  if (first == QLatin1String("--version") || first == QLatin1String("-v")) {
    context.out << "trevok-cli " << TREVOK_VERSION << Qt::endl;
    return ExitStatus::kOk;
  }
  for (const Command& c : commands()) {
    if (first == QLatin1String(c.name)) return c.run(arguments.mid(1), context);
  }
  if (first.isEmpty()) {
    context.err << QStringLiteral("コマンドを指定してください") << Qt::endl;
  } else {
    context.err << QStringLiteral("不明なコマンドです: %1").arg(first) << Qt::endl;
  }
  context.err << toolHelp();
  return ExitStatus::kError;
}
