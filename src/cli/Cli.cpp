/*
 * Turns the command line into one command's run and an exit status. The first argument picks the
 * command, the tool's help or its version; the rest is parsed against that command's options, and
 * file counts and names are checked before standard input is copied or the command starts. The
 * command gets an Invocation holding the parsed arguments, the paths to read, a formatter and the
 * shared Output. Results go through that Output and messages to the error stream, and finish() is
 * asked last, so that a failed write can still raise the status.
 */
#include "cli/Cli.h"

#include <QTemporaryDir>
#include <algorithm>
#include <optional>

#include "cli/Commands.h"
#include "cli/JsonFormatter.h"
#include "cli/TextFormatter.h"
#include "corps/Messages.h"
#include "io/SystemReasons.h"

namespace {

// Added to each command's own options both for parsing and for the help text, so that the command
// table need not list it.
const Option kHelpOption{QStringLiteral("help"), QStringLiteral("この説明を表示する"), QString(),
                         QLatin1Char('h')};

QString toolHelp() {
  QString text = QStringLiteral(
      "使い方: trevok-cli コマンド [オプション] 引数...\n"
      "Zentrova の軍団ファイル（.prm）を調べ、JSON に書き出し、JSON から組み立て、\n"
      "ひな型と部隊を別のファイルへ写し、二つのファイルを比べます。\n\n"
      "コマンド:\n");
  // Names are padded to 8 characters so that the summaries line up: "copy" gets four spaces.
  for (const Command& c : commands())
    text +=
        QStringLiteral("  %1  %2\n").arg(QString::fromLatin1(c.name).leftJustified(8), c.summary);
  text += QStringLiteral(
      "\n各コマンドの説明は trevok-cli コマンド --help で表示します。\n"
      "--game DIR でゲームのフォルダを指定します（info、list、check、copy が使います。\n"
      "export、build、diff は受け付けて確かめるだけで、出力は変わりません）。"
      "省略するとエディタに保存された\n"
      "インストールフォルダ（ZentrovaInstallDir）を使い、そこにないときはエディタと同じく\n"
      "Wine、Steam、Lutris、Bottles の決まった場所を探します（複数見つかったときは\n"
      "どれも使わず、--game で選べるよう一覧を示します）。\n"
      "info、list、check は複数のファイルをとり、終了ステータスはその最も大きいものです。\n"
      "読むファイルの一つを - とすると標準入力を読みます（copy の DST は除く）。\n"
      "出力は読むための行です（タブ区切り。欄の中の \\、タブ、改行は \\\\、\\t、\\n "
      "と書きます）。\n"
      "スクリプトには --json を使ってください（ファイルが複数なら一行に一つのオブジェクト）。\n"
      "JSON の形式: /usr/share/doc/trevok/corps-json.md\n\n");
  text += exitStatusHelp();
  return text;
}

QString commandHelp(const Command& command) {
  // One arg() call with all five texts fills the places in a single pass, so a % inside a usage or
  // description is not taken for a place marker.
  return QStringLiteral("使い方: trevok-cli %1 %2\n\n%3\n\nオプション:\n%4\n%5")
      .arg(QString::fromLatin1(command.name), command.usage, command.description,
           optionsHelp(command.options + QList<Option>{kHelpOption}), exitStatusHelp());
}

// A name the system gave in bytes that are not UTF-8 arrives with U+FFFD
// in it: it might name another file than the one meant. A batch over any
// number of files checks each of its files itself and goes on past one.
bool namesReadable(const ParsedArguments& arguments, const Command& command, QString& name) {
  QStringList names;
  // A negative maxFiles means no upper limit, as check has it; those files are left to the
  // command, while its option values are still looked at here.
  if (command.maxFiles >= 0) names = arguments.positionals();
  for (const Option& o : command.options) names += arguments.values(o.name);
  for (const QString& n : names) {
    if (n.contains(QChar::ReplacementCharacter)) {
      name = n;
      return false;
    }
  }
  return true;
}

// Returns the error status itself, so that a caller can report and leave in one statement.
int usageError(CliContext& context, const QString& message, const QString& commandName) {
  context.err << message << Qt::endl
              << QStringLiteral("trevok-cli %1 --help で使い方を表示します").arg(commandName)
              << Qt::endl;
  return ExitStatus::kError;
}

// Standard input, named "-" among the files, copied into a file of its own
// in `folder`, so that every command reads it as it reads any file; `path`
// becomes that file's.
bool copyStandardInput(CliContext& context, const QTemporaryDir& folder, QString& path) {
  // More than any input a command takes: a larger one is refused, not cut.
  constexpr qint64 kLimit = 64 * 1024 * 1024;
  QByteArray bytes;
  // An input of exactly 64 MiB goes round once more, and that read tells whether more follows. At
  // most one chunk over the limit is held in memory before the loop ends.
  while (bytes.size() <= kLimit) {
    const QByteArray chunk = context.in.read(64 * 1024);
    if (chunk.isEmpty()) break;
    bytes += chunk;
  }
  QFile file(folder.filePath(QStringLiteral("標準入力")));
  if (bytes.size() > kLimit) {
    context.err << QStringLiteral("標準入力が %1 MiB を超えているため、読み込みません")
                       .arg(kLimit / (1024 * 1024))
                << Qt::endl;
    return false;
  }
  // The folder is asked first: without it there is no place to open the file in, and the message
  // takes its reason from the folder instead of the file.
  if (!folder.isValid() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
    context.err << QStringLiteral("標準入力を一時ファイルに写せませんでした: %1")
                       .arg(folder.isValid() ? SystemReasons::fromFile(file) : folder.errorString())
                << Qt::endl;
    return false;
  }
  // The file lies in the caller's folder, which must outlive every read of this path.
  path = file.fileName();
  return true;
}

// Help is answered after parsing but before the files are counted, so "copy --help" works with no
// file named, while an unknown option beside it is still an error.
int runCommand(const Command& command, const QStringList& arguments, CliContext& context,
               Output& out) {
  const QString name = QString::fromLatin1(command.name);
  ParsedArguments parsed;
  QString error;
  if (!parseArguments(command.options + QList<Option>{kHelpOption}, arguments, parsed, error))
    return usageError(context, error, name);
  if (parsed.isSet(kHelpOption.name)) {
    out.bytes(commandHelp(command).toUtf8());
    return ExitStatus::kOk;
  }
  const qsizetype n = parsed.positionals().size();
  if (n < command.minFiles || (command.maxFiles >= 0 && n > command.maxFiles)) {
    // With equal limits, as copy's 2 and 2, the message names the exact number; otherwise it names
    // only the minimum, as for check's 1 and no upper limit.
    if (command.minFiles == command.maxFiles)
      return usageError(context, QStringLiteral("引数は %1 個です").arg(command.minFiles), name);
    return usageError(context, QStringLiteral("引数は %1 個以上です").arg(command.minFiles), name);
  }
  if (QString unreadable; !namesReadable(parsed, command, unreadable)) {
    context.err << Messages::unreadableFileName(unreadable) << Qt::endl;
    return ExitStatus::kError;
  }
  // Made only when "-" is among the files. It lives until the command has returned, and its
  // destructor then removes the copy of standard input.
  std::optional<QTemporaryDir> inputFolder;
  // A copy of the list: only here is "-" replaced by the temporary path, while the parsed
  // arguments keep what the user typed for messages and checks.
  QStringList readFrom = parsed.positionals();
  if (const qsizetype dash = readFrom.indexOf(QStringLiteral("-")); dash >= 0) {
    if (readFrom.count(QStringLiteral("-")) > 1)
      return usageError(context, QStringLiteral("標準入力（-）は一度しか読めません"), name);
    inputFolder.emplace();
    if (!copyStandardInput(context, *inputFolder, readFrom[dash])) return ExitStatus::kError;
  }
  TextFormatter text(out);
  JsonFormatter json(out);
  Formatter& formatter =
      parsed.isSet(CommonOptions::json().name) ? static_cast<Formatter&>(json) : text;
  // The game data pointer starts out null: a command that reads it must have it set first, while
  // copy loads its own.
  Invocation invocation{parsed, out, context, formatter, nullptr, readFrom};
  return command.run(invocation);
}

}  // namespace

int runCli(const QStringList& arguments, CliContext& context) {
  Output out(context.out);
  // value() gives an empty string when there is no argument, which ends in the message asking for
  // a command.
  const QString first = arguments.value(1);
  int status = ExitStatus::kError;
  const Command* command = nullptr;
  for (const Command& c : commands()) {
    if (first == QLatin1String(c.name)) command = &c;
  }
  if (command) {
    status = runCommand(*command, arguments.mid(2), context, out);
  } else if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
    out.bytes(toolHelp().toUtf8());
    status = ExitStatus::kOk;
  } else if (first == QLatin1String("--version") || first == QLatin1String("-v")) {
    out.bytes(QByteArrayLiteral("trevok-cli " TREVOK_VERSION "\n"));
    status = ExitStatus::kOk;
  } else {
    // The status is still kError here, and the help goes to the error stream, so a script reading
    // standard output gets no help text as data.
    context.err << (first.isEmpty() ? QStringLiteral("コマンドを指定してください")
                                    : QStringLiteral("不明なコマンドです: %1").arg(first))
                << Qt::endl
                << toolHelp();
  }
  // A failed write turns 0 or 1 into 2. After a saving run of copy this is a second call, as copy
  // asks finish() itself.
  if (!out.finish()) {
    context.err << QStringLiteral("標準出力に書き込めませんでした: %1").arg(out.failure())
                << Qt::endl;
    // A status above the error's tells more: copy saved before the failure.
    return std::max(status, int(ExitStatus::kError));
  }
  return status;
}
