// info and list: what the editor's form shows of corps files.
#include "cli/CliSession.h"
#include "cli/Commands.h"

namespace {

// Opens the file with the game data the command loaded; on failure the
// formatter hears why.
bool openFile(Invocation& invocation, CliSession& session, const QString& path) {
  if (session.open(path)) return true;
  // The session leaves its failure text in display.lastMessage, so this must be read before
  // another open can replace it.
  invocation.formatter.writeError(session.display.lastMessage);
  return false;
}

// Relies on runEachFileWithGameData having set `session`, which is dereferenced unchecked. The
// session is reused from file to file, so everything read here belongs to the file just opened.
int infoOf(Invocation& invocation, const QString& path) {
  CliSession& session = *invocation.session;
  if (!openFile(invocation, session, path)) return ExitStatus::kError;
  const ForceEditor& editor = session.editor;
  ForceSummary summary;
  // The raw bytes of the name travel beside the decoded text, because the JSON output makes its
  // name entry from the bytes. They are copied out, since the editor moves on to the next file.
  summary.forceNameField = editor.force()
                               .header()
                               .sliced(ForceHeader::kForceName, ForceHeader::kForceNameWidth)
                               .toByteArray();
  summary.forceName = editor.forceNameText();
  summary.productionKind = int(editor.force().productionKind());
  summary.productionType = session.display.productionType;
  summary.counts = editor.counts();
  summary.countTexts = session.display.counts;
  summary.templates = editor.templateList().count();
  summary.units = editor.unitList().count();
  summary.freeSlots = int(editor.force().unusedSlots().size());
  invocation.formatter.writeResult(summary);
  return ExitStatus::kOk;
}

// Walks the editor's two lists and selects each entry in turn, so that price and boarding are the
// texts the editor itself shows and are not worked out a second time here.
int listOf(Invocation& invocation, const QString& path) {
  CliSession& session = *invocation.session;
  if (!openFile(invocation, session, path)) return ExitStatus::kError;
  ForceEditor& editor = session.editor;
  ForceListing listing;
  // Templates come before units in the listing, the order the command's help promises.
  for (const RecordSource id : {RecordSource::Templates, RecordSource::Units}) {
    const RecordList& list =
        id == RecordSource::Templates ? editor.templateList() : editor.unitList();
    for (int i = 0; i < list.count(); ++i) {
      // Selecting the entry fills its pane, as a click in the window does.
      if (id == RecordSource::Templates) {
        editor.SelectTemplate(i);
      } else {
        editor.SelectUnit(i);
      }
      // The position in the list and the slot in the file are different numbers: `i` counts
      // entries of this list only, while slotAt gives the place of the record in the corps file.
      const int slot = list.slotAt(i);
      const RecordView record = editor.force().record(slot);
      // The pane must be read before the next selection, which fills it anew. The position is
      // stored from 0; the JSON output adds 1 when it prints.
      listing.append({id, i, slot, int(record.kind()),
                      record.bytes().first(UnitRecord::kNameWidth).toByteArray(),
                      id == RecordSource::Templates ? session.display.templatePane
                                                    : session.display.unitPane});
    }
  }
  invocation.formatter.writeResult(listing);
  return ExitStatus::kOk;
}

}  // namespace

const Command& infoCommand() {
  // A maxFiles of -1 accepts any number of files. The lambda captures nothing, which lets it
  // convert to the plain function pointer `run`; it only adds infoOf as the per-file step.
  static const Command command{
      "info",
      QStringLiteral("軍団名、生産タイプ、数の一覧"),
      QStringLiteral("[--json] [--game DIR] FILE..."),
      QStringLiteral("軍団名、生産タイプ、種類ごとの数（ひな型/部隊）、"
                     "ひな型・部隊・空きスロットの数を表示します。"),
      {CommonOptions::game(), CommonOptions::json()},
      1,
      -1,
      [](Invocation& invocation) { return runEachFileWithGameData(invocation, infoOf); }};
  return command;
}

const Command& listCommand() {
  static const Command command{
      "list",
      QStringLiteral("ひな型と部隊の一覧"),
      QStringLiteral("[--json] [--game DIR] FILE..."),
      QStringLiteral("ひな型、続いて部隊を一覧の順に、一行に一つずつ表示します:\n"
                     "種類、位置（1から）、スロット（0から）、kind バイト、名前、"
                     "配置価格、搭乗容量（タブ区切り）。\n"
                     "ゲームのデータがないとき価格と容量は「不明」です。"),
      {CommonOptions::game(), CommonOptions::json()},
      1,
      -1,
      [](Invocation& invocation) { return runEachFileWithGameData(invocation, listOf); }};
  return command;
}
