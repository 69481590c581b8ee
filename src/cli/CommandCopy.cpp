// copy: the editor's import from the command line, all or nothing.
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "corps/Messages.h"
#include "formats/FieldText.h"
#include "formats/RecordsText.h"

namespace {

QString kindText(bool isTemplate) {
  return isTemplate ? QStringLiteral("ひな型") : QStringLiteral("部隊");
}

// What to take from SRC. The positions count within the list of the chosen kind, not over the
// file's slots, so unit 1 is the first unit even where templates come before it.
struct Choice {
  bool templates = true;  // which list of the source
  bool all = false;
  QList<int> positions;  // 1-based, when not all
};

// Fills `choice` from the four selecting options. On false, `error` holds the message and `choice`
// may be partly filled, so it must not be used.
bool readChoice(const ParsedArguments& arguments, Choice& choice, QString& error) {
  const QStringList t = arguments.values(QStringLiteral("template"));
  const QStringList u = arguments.values(QStringLiteral("unit"));
  const bool allT = arguments.isSet(QStringLiteral("all-templates"));
  const bool allU = arguments.isSet(QStringLiteral("all-units"));
  // Counts the kinds of option given, not their values: "--template 2 --template 5" counts 1 and
  // passes, "--template 1 --all-units" counts 2 and none at all counts 0, and both are refused.
  if (int(!t.isEmpty()) + int(!u.isEmpty()) + int(allT) + int(allU) != 1) {
    error = QStringLiteral(
        "--template、--unit、--all-templates、--all-units のどれか一つを指定してください");
    return false;
  }
  choice.templates = !t.isEmpty() || allT;
  choice.all = allT || allU;
  // With --all-templates or --all-units this list is empty and the positions stay so;
  // chosenEntries fills them once SRC has been read.
  for (const QString& value : choice.templates ? t : u) {
    bool ok = false;
    const int n = value.toInt(&ok);
    // Text that is no number or does not fit an int leaves `ok` false; 0 and negative numbers are
    // stopped by the second test, so that n - 1 can later serve as an index.
    if (!ok || n < 1) {
      error = QStringLiteral("位置は 1 からの整数です: %1").arg(value);
      return false;
    }
    choice.positions << n;
  }
  return true;
}

// The row of the import list that shows `slot`, or -1 where the list does not hold it. The slot is
// the link between SRC's own numbering and the editor's import list.
int importIndexOf(const RecordList& imports, int slot) {
  for (int i = 0; i < imports.count(); ++i) {
    if (imports.slotAt(i) == slot) return i;
  }
  return -1;
}

// The import list's entries the choice names, in the order given; empty
// with `status` and a message when one cannot be had.
QList<int> chosenEntries(const ForceEditor& editor, const Choice& choice, CliContext& context,
                         int& status) {
  // The source's records by their place in its own list, then their place
  // in the import list, which ImportType may have left them out of.
  QList<int> listed;
  // If the used slots are 0, 3 and 5 with templates in 0 and 5, `listed` is {0, 5} for templates,
  // and position 2 means slot 5.
  for (const int slot : editor.importImage().usedSlots()) {
    if (editor.importImage().record(slot).isTemplate() == choice.templates) listed << slot;
  }
  QList<int> positions = choice.positions;
  // "All" becomes the positions 1 to the list's size, so it passes through the same checks as
  // named ones: a single record that ImportType keeps out refuses the whole copy.
  if (choice.all) {
    for (int n = 1; n <= listed.size(); ++n) positions << n;
  }
  QList<int> entries;
  for (const int n : positions) {
    // Nothing to copy at that position: a refusal a script may retry past.
    if (n > listed.size()) {
      context.err << QStringLiteral("SRC に%1 %2 はありません。何も写していません")
                         .arg(kindText(choice.templates))
                         .arg(n)
                  << Qt::endl;
      status = ExitStatus::kFound;
      return {};
    }
    const int i = importIndexOf(editor.importList(), listed[n - 1]);
    if (i < 0) {
      context.err << QStringLiteral(
                         "SRC の%1 %2 は ImportType の設定によりインポートできません。"
                         "何も写していません")
                         .arg(kindText(choice.templates))
                         .arg(n)
                  << Qt::endl;
      status = ExitStatus::kFound;
      return {};
    }
    entries << i;
  }
  // Reached only with one of the --all options on a SRC that has no record of that kind: named
  // positions have either added an entry or returned above.
  if (entries.isEmpty()) {
    context.err << QStringLiteral("SRC に写す%1がありません。何も写していません")
                       .arg(kindText(choice.templates))
                << Qt::endl;
    status = ExitStatus::kFound;
  }
  return entries;
}

// Adds the whole request or, saying why, nothing: what fits is never
// added alone.
bool importWhole(ForceEditor& editor, bool asTemplate, const QList<int>& entries,
                 CliContext& context) {
  // The editor decides whether the request fits and adds all of it or none; this function turns
  // its verdict into a message. On a refusal the counts and free slots shown are therefore those
  // of DST before the request.
  const qsizetype wanted = entries.size();
  const RecordSource target = asTemplate ? RecordSource::Templates : RecordSource::Units;
  switch (editor.importWhole(target, entries, RecordList::kNone)) {
    case ForceEditor::WholeImport::Added:
      return true;
    case ForceEditor::WholeImport::OverLimit: {
      const CorpsCounts& counts = editor.counts();
      // A single record gets the editor's own limit message, several get the one for a refused
      // batch. With 79 templates in DST and 3 wanted, the added line shows 79 and 3.
      context.err << (wanted == 1 ? (asTemplate ? Messages::templateLimit() : Messages::unitLimit())
                                  : Messages::importAllRefused())
                  << QStringLiteral(
                         "\n%1は %2、加えるのは %3 で、８０を超えます。何も写していません")
                         .arg(kindText(asTemplate))
                         .arg(asTemplate ? counts.templateTotal : counts.unitTotal)
                         .arg(wanted)
                  << Qt::endl;
      return false;
    }
    case ForceEditor::WholeImport::NoFreeSlots:
      context.err << QStringLiteral(
                         "DST の空きスロットは %1 で、%2 件を加えられません。"
                         "何も写していません")
                         .arg(editor.force().unusedSlots().size())
                         .arg(wanted)
                  << Qt::endl;
      return false;
  }
  return false;
}

// Options are checked before the game data or the corps files are opened here. Then DST is opened,
// the records are added in memory, the file is saved, and only after that are the new records
// listed. Each failure returns before the save, so DST on disk is left as it was.
int runCopy(Invocation& invocation) {
  CliContext& context = invocation.context;
  const ParsedArguments& arguments = invocation.arguments;
  Choice choice;
  QString error;
  const QString as = arguments.value(QStringLiteral("as"));
  if (as != QLatin1String("template") && as != QLatin1String("unit"))
    error = QStringLiteral("--as には template か unit を指定してください");
  const bool fromText = arguments.isSet(QStringLiteral("text"));
  // Each check runs only while `error` is empty, so the user sees the first problem. readChoice's
  // result can be dropped because its failure always sets `error`.
  if (error.isEmpty() && !fromText) readChoice(arguments, choice, error);
  if (error.isEmpty() && fromText &&
      (arguments.isSet(QStringLiteral("template")) || arguments.isSet(QStringLiteral("unit")) ||
       arguments.isSet(QStringLiteral("all-templates")) ||
       arguments.isSet(QStringLiteral("all-units"))))
    error = QStringLiteral("--text では文字の全てのレコードを加えます。位置は指定できません");
  // The typed argument is compared, as files() already holds a temporary path in place of "-". The
  // command takes exactly two files, so index 1 exists.
  if (error.isEmpty() && arguments.positionals()[1] == QLatin1String("-"))
    error = QStringLiteral("DST は保存するファイルなので、- （標準入力）にはできません");
  if (!error.isEmpty()) {
    context.err << error << Qt::endl;
    return ExitStatus::kError;
  }
  const bool asTemplate = as == QLatin1String("template");
  const std::optional<GameData> data = loadCliGameData(arguments, context);
  if (!data) return ExitStatus::kError;
  const QStringList& files = invocation.files();
  CliSession session(context, *data);
  ForceEditor& editor = session.editor;
  // Bound to the editor's list for the target kind: `before` and the count after the adding are
  // both read through it, and their difference is what was added.
  const RecordList& list = asTemplate ? editor.templateList() : editor.unitList();
  int before = 0;
  if (fromText) {
    const std::optional<QByteArray> text = readJsonFile(context, files[0]);
    if (!text) return ExitStatus::kError;
    const RecordsText::Read read = RecordsText::read(*text);
    if (!read.error.isEmpty()) {
      // Names SRC as it was typed, so standard input appears as "-" and not as its temporary file.
      context.err << QStringLiteral("「%1」: %2").arg(arguments.positionals()[0], read.error)
                  << Qt::endl;
      // Text that is not well formed counts as unusable input, status 2; text that reads well but
      // is refused for another reason gets 1.
      return read.malformed ? ExitStatus::kError : ExitStatus::kFound;
    }
    if (!session.open(files[1])) return ExitStatus::kError;
    // Taken after DST is open, as opening fills the list, and before the paste. With 5 records
    // before and 2 added, the rows from index 5 on are the new ones, printed as positions 6 and 7.
    before = list.count();
    // The paste's rules, as the editor's 貼り付け: all or nothing.
    if (!editor.pasteRecords(asTemplate ? RecordSource::Templates : RecordSource::Units,
                             read.records))
      return ExitStatus::kFound;
  } else {
    // DST is opened as the corps being edited and SRC as the import source. If DST fails, SRC is
    // not read at all.
    if (!session.open(files[1]) || !editor.importFile(chosen(context, files[0])))
      return ExitStatus::kError;
    int status = ExitStatus::kOk;
    const QList<int> entries = chosenEntries(editor, choice, context, status);
    // An empty result means chosenEntries has already given its message and set the status, so
    // there is nothing more to say here.
    if (entries.isEmpty()) return status;
    before = list.count();
    if (!importWhole(editor, asTemplate, entries, context)) return ExitStatus::kFound;
  }
  // A dry run differs only from here on: the records have been added in memory, so it meets the
  // same refusals and lists the same rows as a real run.
  if (arguments.isSet(QStringLiteral("dry-run"))) {
    context.err << QStringLiteral("--dry-run: 保存していません") << Qt::endl;
  } else if (!editor.saveFileAs([&editor] { return std::optional<QString>(editor.forcePath()); })) {
    // Save As onto DST as it was opened, the game's copy if it is one: the
    // command line named the file, as the dialog would.
    return ExitStatus::kError;
  }
  // Named only once they are in the file (or would be, with --dry-run).
  for (int i = before; i < list.count(); ++i)
    invocation.out.line({kindText(asTemplate), QString::number(i + 1),
                         QString::number(list.slotAt(i)), fieldText(list.at(i).name)});
  // Asked here and not left to runCli, because only this place knows that DST was saved. A dry run
  // skips it, and a failed write then becomes runCli's ordinary error, 2, as running it again adds
  // nothing twice.
  if (!arguments.isSet(QStringLiteral("dry-run")) && !invocation.out.finish()) {
    context.err << QStringLiteral("「%1」には保存しました（終了ステータス 3）")
                       .arg(Messages::shownPath(editor.forcePath()))
                << Qt::endl;
    return ExitStatus::kSavedReportLost;
  }
  return ExitStatus::kOk;
}

}  // namespace

// Both file limits are 2, which runCopy relies on when it indexes SRC as 0 and DST as 1. The
// option names here must match the strings that runCopy and readChoice look up.
const Command& copyCommand() {
  static const Command command{
      "copy",
      QStringLiteral("ひな型や部隊を別の軍団ファイルへ写す"),
      QStringLiteral("[--game DIR] SRC DST (--template N...|--unit N...|--all-templates|"
                     "--all-units|--text) --as template|unit [--dry-run]"),
      QStringLiteral(
          "エディタのインポートと同じ規則（ImportType、80 の上限、空きスロット）で SRC の"
          "レコードを DST の一覧の最後に加え、エディタと同じように .bak を残して保存します。\n"
          "全部か無しか: 選んだレコードが一つでも写せないとき（ImportType で外れる、80 を超える、"
          "空きスロットが足りない、写すもの（その位置のレコード）がない）は\n"
          "何も加えず保存もせず、理由を示して終了ステータス 1 です。\n"
          "保存できた後に、加えたレコードを一行に一つずつ示します: 種類、位置、スロット、名前。\n"
          "--text なら SRC は export --slot やエディタの「ｺﾋﾟｰ」の文字（- は標準入力）で、"
          "その全てのレコードを、エディタの「貼り付け」と同じ規則で全部か無しか加えます。"),
      {CommonOptions::game(),
       {QStringLiteral("template"), QStringLiteral("SRC のひな型一覧の位置 N（1から、繰り返し可）"),
        QStringLiteral("N")},
       {QStringLiteral("unit"), QStringLiteral("SRC の部隊一覧の位置 N（1から、繰り返し可）"),
        QStringLiteral("N")},
       {QStringLiteral("all-templates"), QStringLiteral("SRC の全てのひな型")},
       {QStringLiteral("all-units"), QStringLiteral("SRC の全ての部隊")},
       {QStringLiteral("text"), QStringLiteral("SRC はレコードの文字（export --slot の形）")},
       {QStringLiteral("as"), QStringLiteral("DST に加える種類: template か unit"),
        QStringLiteral("KIND")},
       {QStringLiteral("dry-run"), QStringLiteral("加わるものを示すだけで保存しない")}},
      2,
      2,
      runCopy};
  return command;
}
