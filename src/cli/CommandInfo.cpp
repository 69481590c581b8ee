// info and list: what the editor's form shows of corps files.
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/FieldText.h"
#include "cli/ForceJson.h"

namespace {

const char* const kCountKeys[] = {"air", "heli", "land", "sea", "undersea"};
const char16_t* const kCountLabels[] = {u"航空", u"ヘリ", u"陸上", u"海上", u"海中"};

QString kindName(RecordSource id) {
  return id == RecordSource::Templates ? QStringLiteral("ひな型") : QStringLiteral("部隊");
}

// Opens the file with the game data the command loaded; on failure the
// batch's JSON line says why.
bool openFile(CliSession& session, const QString& path, JsonText& json) {
  if (session.open(path)) return true;
  json.insert(QStringLiteral("error"), session.display.lastMessage);
  return false;
}

int infoOf(Invocation& invocation, const QString& path, JsonText& json) {
  CliSession& session = *invocation.session;
  if (!openFile(session, path, json)) return ExitStatus::kError;
  const ForceEditor& editor = session.editor;
  const CorpsCounts& counts = editor.counts();
  const int templates = editor.templateList().count();
  const int units = editor.unitList().count();
  const int free = int(editor.force().unusedSlots().size());

  if (invocation.json()) {
    json.insert(QStringLiteral("forceName"),
                ForceJson::textField(editor.force().header().sliced(ForceHeader::kForceName,
                                                                    ForceHeader::kForceNameWidth)));
    json.insert(QStringLiteral("productionKind"), int(editor.force().productionKind()));
    json.insert(QStringLiteral("productionType"), session.display.productionType);
    JsonText boxes = JsonText::object();
    auto pair = [](int t, int u) {
      return JsonText::object()
          .insert(QStringLiteral("templates"), t)
          .insert(QStringLiteral("units"), u);
    };
    for (int i = 0; i < 5; ++i)
      boxes.insert(QLatin1String(kCountKeys[i]), pair(counts.templates[i], counts.units[i]));
    boxes.insert(QStringLiteral("total"), pair(counts.templateTotal, counts.unitTotal));
    json.insert(QStringLiteral("counts"), boxes);
    json.insert(QStringLiteral("templates"), templates);
    json.insert(QStringLiteral("units"), units);
    json.insert(QStringLiteral("freeSlots"), free);
    return ExitStatus::kOk;
  }
  const CountTexts& texts = session.display.counts;
  const QString boxTexts[] = {texts.air, texts.heli, texts.land, texts.sea, texts.undersea};
  Output& out = invocation.out;
  out.line({QStringLiteral("軍団名"), fieldText(editor.forceNameText())});
  out.line({QStringLiteral("生産タイプ"), session.display.productionType});
  for (int i = 0; i < 5; ++i) out.line({QString::fromUtf16(kCountLabels[i]), boxTexts[i]});
  out.line({QStringLiteral("合計"), texts.total});
  out.line({QStringLiteral("ひな型"), QString::number(templates)});
  out.line({QStringLiteral("部隊"), QString::number(units)});
  out.line({QStringLiteral("空きスロット"), QString::number(free)});
  return ExitStatus::kOk;
}

int listOf(Invocation& invocation, const QString& path, JsonText& json) {
  CliSession& session = *invocation.session;
  if (!openFile(session, path, json)) return ExitStatus::kError;
  ForceEditor& editor = session.editor;
  for (const RecordSource id : {RecordSource::Templates, RecordSource::Units}) {
    const RecordList& list =
        id == RecordSource::Templates ? editor.templateList() : editor.unitList();
    JsonText entries = JsonText::array();
    for (int i = 0; i < list.count(); ++i) {
      // Selecting the entry fills its pane, as a click in the window does.
      if (id == RecordSource::Templates) {
        editor.SelectTemplate(i);
      } else {
        editor.SelectUnit(i);
      }
      const PaneTexts& pane =
          id == RecordSource::Templates ? session.display.templatePane : session.display.unitPane;
      const int slot = list.slotAt(i);
      const RecordView record = editor.force().record(slot);
      if (invocation.json()) {
        entries.append(
            JsonText::object()
                .insert(QStringLiteral("position"), i + 1)
                .insert(QStringLiteral("slot"), slot)
                .insert(QStringLiteral("kind"), int(record.kind()))
                .insert(QStringLiteral("name"),
                        ForceJson::textField(record.bytes().first(UnitRecord::kNameWidth)))
                .insert(QStringLiteral("price"), pane.price)
                .insert(QStringLiteral("boarding"), pane.boarding));
        continue;
      }
      invocation.out.line({kindName(id), QString::number(i + 1), QString::number(slot),
                           QStringLiteral("0x%1").arg(record.kind(), 2, 16, QLatin1Char('0')),
                           fieldText(pane.name), pane.price, pane.boarding});
    }
    json.insert(
        id == RecordSource::Templates ? QStringLiteral("templates") : QStringLiteral("units"),
        entries);
  }
  return ExitStatus::kOk;
}

}  // namespace

const Command& infoCommand() {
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
