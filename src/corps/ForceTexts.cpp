/*
 * Turns production kinds, corps counts and prices into display strings. Each function builds its
 * text from its arguments alone and keeps no state, so they can be called in any order.
 */
#include "corps/ForceTexts.h"

#include "corps/CorpsCounts.h"
#include "corps/EditorDisplay.h"
#include "text/ShiftJis.h"

namespace ForceTexts {

QString unknown() { return QStringLiteral("不明"); }

QString productionType(int kind, const ProductionKindTable& table) {
  // Tested before the table, so that the table is never asked for a kind past 31.
  if (kind >= 32) return unknown();
  if (table.isLoaded()) return ShiftJis::decode(table.ProductionKindName(kind));
  // Without a loaded table, kinds 8 to 12 and 16 to 31 have no built-in name and give 不明 as well.
  switch (kind) {
    case 0:
      return QStringLiteral("アメリカ");
    case 1:
      return QStringLiteral("イギリス");
    case 2:
      return QStringLiteral("フランス");
    case 3:
      return QStringLiteral("ドイツ");
    case 4:
      return QStringLiteral("イスラエル");
    case 5:
      return QStringLiteral("ロシア");
    case 6:
      return QStringLiteral("日本");
    case 7:
      return QStringLiteral("中国");
    case 13:
      return QStringLiteral("リトルリーグ");
    case 14:
      return QStringLiteral("マイナーリーグ");
    case 15:
      return QStringLiteral("メジャーリーグ");
    default:
      return unknown();
  }
}

CountTexts counts(const CorpsCounts& c) {
  auto pair = [](std::int64_t t, std::int64_t u) { return QStringLiteral("%1/%2").arg(t).arg(u); };
  CountTexts texts;
  texts.air = pair(c.templates[0], c.units[0]);
  texts.heli = pair(c.templates[1], c.units[1]);
  texts.land = pair(c.templates[2], c.units[2]);
  texts.sea = pair(c.templates[3], c.units[3]);
  texts.undersea = pair(c.templates[4], c.units[4]);
  texts.total = pair(c.templateTotal, c.unitTotal);
  return texts;
}

// The division comes before the multiplication: 125 gives 12 tenths, 3 * 12 = 36, and so 125/161.
QString price(std::int64_t p) { return QStringLiteral("%1/%2").arg(p).arg(p + 3 * (p / 10)); }

}  // namespace ForceTexts
