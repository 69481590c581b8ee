// copy: the editor's import from the command line.
#include <QSet>

#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "text/ShiftJis.h"

namespace {

QString kindText(bool isTemplate) {
  return isTemplate ? QStringLiteral("ひな型") : QStringLiteral("部隊");
}

// The listed of the source's templates or units, in the order its list shows them.
QList<int> sourceSlots(const ForceFile& source, bool templates) {
  QList<int> listed;
  for (int s = 0; s < ForceLayout::kSlotCount; ++s) {
    const RecordView r = source.record(s);
    if (r.inUse() && r.isTemplate() == templates) listed << s;
  }
  return listed;
}

int importIndexOf(const RecordList& imports, int slot) {
  for (int i = 0; i < imports.count(); ++i) {
    if (imports.slotAt(i) == slot) return i;
  }
  return -1;
}

struct Choice {
  bool templates = true;  // which list of the source
  bool all = false;
  QList<int> positions;  // 1-based, when not all
};

bool readChoice(const QCommandLineParser& parser, Choice& choice, QString& error) {
  const QStringList t = parser.values(QStringLiteral("template"));
  const QStringList u = parser.values(QStringLiteral("unit"));
  const bool allT = parser.isSet(QStringLiteral("all-templates"));
  const bool allU = parser.isSet(QStringLiteral("all-units"));
  if (int(!t.isEmpty()) + int(!u.isEmpty()) + int(allT) + int(allU) != 1) {
    error = QStringLiteral(
        "--template、--unit、--all-templates、--all-units のどれか一つを指定してください");
    return false;
  }
  choice.templates = !t.isEmpty() || allT;
  choice.all = allT || allU;
  for (const QString& value : choice.templates ? t : u) {
    bool ok = false;
    const int n = value.toInt(&ok);
    if (!ok || n < 1) {
      error = QStringLiteral("位置は 1 からの整数です: %1").arg(value);
      return false;
    }
    choice.positions << n;
  }
  return true;
}

}  // namespace

int runCopy(const QStringList& arguments, CliContext& context) {
  QCommandLineParser parser;
  parser.addOptions({
      CommandLine::gameOption(),
      {QStringLiteral("template"), QStringLiteral("SRC のひな型一覧の位置 N（1から、繰り返し可）"),
       QStringLiteral("N")},
      {QStringLiteral("unit"), QStringLiteral("SRC の部隊一覧の位置 N（1から、繰り返し可）"),
       QStringLiteral("N")},
      {QStringLiteral("all-templates"), QStringLiteral("SRC の全てのひな型")},
      {QStringLiteral("all-units"), QStringLiteral("SRC の全ての部隊")},
      {QStringLiteral("as"), QStringLiteral("DST に加える種類: template か unit"),
       QStringLiteral("KIND")},
      {QStringLiteral("dry-run"), QStringLiteral("加わるものを示すだけで保存しない")},
  });
  int status = 0;
  if (!CommandLine::parse(
          parser, arguments, 2,
          QStringLiteral("SRC DST (--template N...|--unit N...|--all-templates|--all-units) "
                         "--as template|unit [--dry-run]"),
          QStringLiteral("エディタのインポートと同じ規則（ImportType、80 の上限、空きスロット、"
                         "IsAllImport）で SRC のレコードを DST の一覧の最後に加え、"
                         "エディタと同じように .bak を残して保存します。\n"
                         "加えたレコードを一行に一つずつ示します: 種類、位置、スロット、名前。"),
          context, status))
    return status;
  Choice choice;
  QString error;
  const QString as = parser.value(QStringLiteral("as"));
  if (as != QLatin1String("template") && as != QLatin1String("unit"))
    error = QStringLiteral("--as には template か unit を指定してください");
  if (error.isEmpty()) readChoice(parser, choice, error);
  if (!error.isEmpty()) {
    context.err << error << Qt::endl;
    return ExitStatus::kError;
  }
  const bool asTemplate = as == QLatin1String("template");
  const RecordSource target = asTemplate ? RecordSource::Templates : RecordSource::Units;

  const QStringList files = parser.positionalArguments();
  CliSession session(context, loadCliGameData(parser, context));
  ForceEditor& editor = session.editor;
  if (!session.open(files[1]) || !editor.importFile(chosen(files[0]))) return ExitStatus::kError;

  // The source records by their place in the source's own list, then their
  // place in the import list, which ImportType may have left them out of.
  const QList<int> listed = sourceSlots(editor.importImage(), choice.templates);
  QList<int> indices;
  if (choice.all) {
    for (const int slot : listed) {
      if (const int i = importIndexOf(editor.importList(), slot); i >= 0) indices << i;
    }
  } else {
    for (const int n : choice.positions) {
      const int i = n <= listed.size() ? importIndexOf(editor.importList(), listed[n - 1]) : -1;
      if (n > listed.size()) {
        context.err
            << QStringLiteral("SRC に%1 %2 はありません").arg(kindText(choice.templates)).arg(n)
            << Qt::endl;
        return ExitStatus::kError;
      }
      if (i < 0) {
        context.err << QStringLiteral("SRC の%1 %2 は ImportType の設定によりインポートできません")
                           .arg(kindText(choice.templates))
                           .arg(n)
                    << Qt::endl;
        return ExitStatus::kFound;
      }
      indices << i;
    }
  }

  QSet<int> usedBefore;
  for (int s = 0; s < ForceLayout::kSlotCount; ++s) {
    if (editor.force().slotInUse(s)) usedBefore.insert(s);
  }
  bool refused = false;
  if (choice.all) {
    refused = !editor.importEntries(target, indices, RecordList::kNone);
  } else {
    for (const int i : indices) {
      const bool added = asTemplate ? editor.ImportAsTemplate(i, RecordList::kNone)
                                    : editor.ImportAsUnit(i, RecordList::kNone);
      if (!added) {
        refused = true;
        break;
      }
    }
  }

  const RecordList& list = asTemplate ? editor.templateList() : editor.unitList();
  int added = 0;
  for (int i = 0; i < list.count(); ++i) {
    if (usedBefore.contains(list.slotAt(i))) continue;
    ++added;
    context.out << kindText(asTemplate) << '\t' << i + 1 << '\t' << list.slotAt(i) << '\t'
                << ShiftJis::decode(list.at(i).name) << '\n';
  }
  if (refused && added == 0) return ExitStatus::kFound;
  if (parser.isSet(QStringLiteral("dry-run"))) {
    context.err << QStringLiteral("--dry-run: 保存していません") << Qt::endl;
  } else if (added > 0 && !editor.saveFileAs(chosen(files[1]))) {
    // Save As onto DST: the command line named the file, as the dialog would.
    return ExitStatus::kError;
  }
  return refused ? ExitStatus::kFound : ExitStatus::kOk;
}
