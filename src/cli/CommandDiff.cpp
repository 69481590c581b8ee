// diff: two corps files record by record and field by field.
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/CorpsDiff.h"
#include "cli/JsonText.h"

int runDiff(const QStringList& arguments, CliContext& context) {
  QCommandLineParser parser;
  parser.addOption(CommandLine::jsonOption());
  int status = 0;
  if (!CommandLine::parse(
          parser, arguments, 2, QStringLiteral("[--json] A B"),
          QStringLiteral(
              "二つの軍団ファイルをスロットごとに比べ、違う項目を一行に一つずつ示します:\n"
              "場所、項目名、A の値 → B の値（タブ区切り）。\n"
              "片方でだけ使われているスロットは項目名 record で示します。"),
          context, status))
    return status;
  const QStringList files = parser.positionalArguments();
  const std::optional<ForceFile> a = readCorpsFile(context, files[0]);
  if (!a) return ExitStatus::kError;
  const std::optional<ForceFile> b = readCorpsFile(context, files[1]);
  if (!b) return ExitStatus::kError;
  const QList<Difference> differences = diffCorps(*a, *b);
  if (parser.isSet(QStringLiteral("json"))) {
    JsonText list = JsonText::array();
    auto value = [](const QString& v) { return v.isEmpty() ? JsonText() : JsonText(v); };
    for (const Difference& d : differences)
      list.append(JsonText::object()
                      .insert(QStringLiteral("slot"), d.slot < 0 ? JsonText() : JsonText(d.slot))
                      .insert(QStringLiteral("field"), d.field)
                      .insert(QStringLiteral("a"), value(d.a))
                      .insert(QStringLiteral("b"), value(d.b)));
    context.out << JsonText::object().insert(QStringLiteral("differences"), list).toText();
  } else {
    for (const Difference& d : differences) {
      const QString where =
          d.slot < 0 ? QStringLiteral("ヘッダー") : QStringLiteral("スロット %1").arg(d.slot);
      const QString none = QStringLiteral("（なし）");
      context.out << where << '\t' << d.field << '\t' << (d.a.isEmpty() ? none : d.a)
                  << QStringLiteral(" → ") << (d.b.isEmpty() ? none : d.b) << '\n';
    }
  }
  return differences.isEmpty() ? ExitStatus::kOk : ExitStatus::kFound;
}
