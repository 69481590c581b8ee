// info and list: what the editor's form shows of one corps file.
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/CorpsJson.h"
#include "text/ShiftJis.h"

namespace {

const char* const kCountKeys[] = {"air", "heli", "land", "sea", "undersea"};
const char16_t* const kCountLabels[] = {u"航空", u"ヘリ", u"陸上", u"海上", u"海中"};

int freeSlots(const ForceFile& image) {
  int free = 0;
  for (int s = 0; s < ForceLayout::kSlotCount; ++s) free += image.slotInUse(s) ? 0 : 1;
  return free;
}

QString kindName(RecordSource id) {
  return id == RecordSource::Templates ? QStringLiteral("ひな型") : QStringLiteral("部隊");
}

bool openSession(const QCommandLineParser& parser, CliContext& context,
                 std::unique_ptr<CliSession>& session) {
  session = std::make_unique<CliSession>(context, loadCliGameData(parser, context));
  return session->open(parser.positionalArguments().first());
}

}  // namespace

int runInfo(const QStringList& arguments, CliContext& context) {
  QCommandLineParser parser;
  parser.addOptions({CommandLine::gameOption(), CommandLine::jsonOption()});
  int status = 0;
  if (!CommandLine::parse(parser, arguments, 1, QStringLiteral("[--json] [--game DIR] FILE"),
                          QStringLiteral("軍団名、生産タイプ、種類ごとの数（ひな型/部隊）、"
                                         "ひな型・部隊・空きスロットの数を表示します。"),
                          context, status))
    return status;
  std::unique_ptr<CliSession> session;
  if (!openSession(parser, context, session)) return ExitStatus::kError;
  const ForceEditor& editor = session->editor;
  const CorpsCounts& counts = editor.counts();
  const int templates = editor.templateList().count();
  const int units = editor.unitList().count();
  const int free = freeSlots(editor.force());

  if (parser.isSet(QStringLiteral("json"))) {
    JsonText root = JsonText::object();
    root.insert(QStringLiteral("forceName"),
                CorpsJson::textField(editor.force().header().sliced(ForceHeader::kForceName,
                                                                    ForceHeader::kForceNameWidth)));
    root.insert(QStringLiteral("productionKind"), int(editor.force().productionKind()));
    root.insert(QStringLiteral("productionType"), session->display.productionType);
    JsonText boxes = JsonText::object();
    auto pair = [](int t, int u) {
      return JsonText::object()
          .insert(QStringLiteral("templates"), t)
          .insert(QStringLiteral("units"), u);
    };
    for (int i = 0; i < 5; ++i)
      boxes.insert(QLatin1String(kCountKeys[i]), pair(counts.templates[i], counts.units[i]));
    boxes.insert(QStringLiteral("total"), pair(counts.templateTotal, counts.unitTotal));
    root.insert(QStringLiteral("counts"), boxes);
    root.insert(QStringLiteral("templates"), templates);
    root.insert(QStringLiteral("units"), units);
    root.insert(QStringLiteral("freeSlots"), free);
    context.out << root.toText();
    return ExitStatus::kOk;
  }
  const CountTexts& texts = session->display.counts;
  const QString boxTexts[] = {texts.air, texts.heli, texts.land, texts.sea, texts.undersea};
  context.out << QStringLiteral("軍団名\t%1\n").arg(ShiftJis::decode(editor.forceNameText()))
              << QStringLiteral("生産タイプ\t%1\n").arg(session->display.productionType);
  for (int i = 0; i < 5; ++i)
    context.out << QString::fromUtf16(kCountLabels[i]) << '\t' << boxTexts[i] << '\n';
  context.out << QStringLiteral("合計\t%1\n").arg(texts.total)
              << QStringLiteral("ひな型\t%1\n").arg(templates)
              << QStringLiteral("部隊\t%1\n").arg(units)
              << QStringLiteral("空きスロット\t%1\n").arg(free);
  return ExitStatus::kOk;
}

int runList(const QStringList& arguments, CliContext& context) {
  QCommandLineParser parser;
  parser.addOptions({CommandLine::gameOption(), CommandLine::jsonOption()});
  int status = 0;
  if (!CommandLine::parse(
          parser, arguments, 1, QStringLiteral("[--json] [--game DIR] FILE"),
          QStringLiteral("ひな型、続いて部隊を一覧の順に、一行に一つずつ表示します:\n"
                         "種類、位置（1から）、スロット（0から）、kind バイト、名前、"
                         "配置価格、搭乗容量（タブ区切り）。\n"
                         "ゲームのデータがないとき価格と容量は「不明」です。"),
          context, status))
    return status;
  std::unique_ptr<CliSession> session;
  if (!openSession(parser, context, session)) return ExitStatus::kError;
  ForceEditor& editor = session->editor;
  const bool json = parser.isSet(QStringLiteral("json"));
  JsonText root = JsonText::object();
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
          id == RecordSource::Templates ? session->display.templatePane : session->display.unitPane;
      const int slot = list.slotAt(i);
      const RecordView record = editor.force().record(slot);
      if (json) {
        entries.append(
            JsonText::object()
                .insert(QStringLiteral("position"), i + 1)
                .insert(QStringLiteral("slot"), slot)
                .insert(QStringLiteral("kind"), int(record.kind()))
                .insert(QStringLiteral("name"),
                        CorpsJson::textField(record.bytes().first(UnitRecord::kNameWidth)))
                .insert(QStringLiteral("price"), pane.price)
                .insert(QStringLiteral("boarding"), pane.boarding));
        continue;
      }
      context.out << kindName(id) << '\t' << i + 1 << '\t' << slot << '\t'
                  << QStringLiteral("0x%1").arg(record.kind(), 2, 16, QLatin1Char('0')) << '\t'
                  << ShiftJis::decode(pane.name) << '\t' << pane.price << '\t' << pane.boarding
                  << '\n';
    }
    root.insert(
        id == RecordSource::Templates ? QStringLiteral("templates") : QStringLiteral("units"),
        entries);
  }
  if (json) context.out << root.toText();
  return ExitStatus::kOk;
}
