#include "cli/Commands.h"

const QList<Command>& commands() {
  static const QList<Command> list = {
      {"info", QStringLiteral("軍団名、生産タイプ、数の一覧"), runInfo},
      {"list", QStringLiteral("ひな型と部隊の一覧"), runList},
      {"export", QStringLiteral("軍団ファイルを JSON に書き出す"), runExport},
      {"build", QStringLiteral("JSON から軍団ファイルを書く"), runBuild},
      {"check", QStringLiteral("ゲームやエディタが戸惑う箇所を調べる"), runCheck},
      {"copy", QStringLiteral("ひな型や部隊を別の軍団ファイルへ写す"), runCopy},
      {"diff", QStringLiteral("二つの軍団ファイルの違いを示す"), runDiff},
  };
  return list;
}

namespace CommandLine {

QCommandLineOption gameOption() {
  return QCommandLineOption(QStringLiteral("game"),
                            QStringLiteral("ゲームのフォルダ（UNITINFO.DAT のあるフォルダ）"),
                            QStringLiteral("DIR"));
}

QCommandLineOption jsonOption() {
  return QCommandLineOption(QStringLiteral("json"), QStringLiteral("JSON で出力する"));
}

QString exitStatusHelp() {
  return QStringLiteral(
      "終了ステータス:\n"
      "  0  成功（check: 何も見つからない、diff: 違いがない）\n"
      "  1  check が何かを見つけた、diff が違いを見つけた、build や copy が規則により拒否された\n"
      "  2  使い方の誤り、またはファイルを読み書きできない\n");
}

bool parse(QCommandLineParser& parser, const QStringList& arguments, int positionals,
           const QString& usage, const QString& description, CliContext& context, int& status) {
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("この説明を表示する"));
  parser.addOption(help);
  const bool parsed = parser.parse(arguments);
  if (parsed && parser.isSet(help)) {
    // Qt's own text, from its option list on, under a Japanese heading.
    QString options = parser.helpText();
    options = options.mid(options.indexOf(QLatin1String("Options:")));
    options.replace(QLatin1String("Options:"), QStringLiteral("オプション:"));
    context.out << QStringLiteral("使い方: trevok-cli %1 %2\n\n%3\n\n")
                       .arg(arguments.value(0), usage, description)
                << options << QLatin1Char('\n') << exitStatusHelp();
    status = ExitStatus::kOk;
    return false;
  }
  QString error = parser.errorText();
  if (parsed && parser.positionalArguments().size() != positionals)
    error = QStringLiteral("引数は %1 個です").arg(positionals);
  if (!parsed || !error.isEmpty()) {
    context.err << error << Qt::endl
                << QStringLiteral("%1 --help で使い方を表示します").arg(arguments.value(0))
                << Qt::endl;
    status = ExitStatus::kError;
    return false;
  }
  return true;
}

}  // namespace CommandLine
