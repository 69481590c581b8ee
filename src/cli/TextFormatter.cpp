/*
 * Prints results as tab-separated lines through Output, which escapes the fields and keeps any
 * write failure, so nothing is checked here. beginResult comes before the results of a file and
 * prints a heading only when there are several; the writeResult overloads then print one line per
 * value, record, finding or difference. An empty list prints no line.
 */
#include "cli/TextFormatter.h"

#include "formats/FieldText.h"

namespace {

// In the order of boxTexts in writeResult, which is paired with it by index; a change to one needs
// the same change in the other and in the loop's bound.
const char16_t* const kCountLabels[] = {u"航空", u"ヘリ", u"陸上", u"海上", u"海中"};

QString kindName(RecordSource id) {
  return id == RecordSource::Templates ? QStringLiteral("ひな型") : QStringLiteral("部隊");
}

// A negative slot means the difference lies outside the records; the field's name then tells the
// file's size from the header.
QString placeOf(const Difference& d) {
  if (d.slot >= 0) return QStringLiteral("スロット %1").arg(d.slot);
  return d.field == QLatin1String("fileSize") ? QStringLiteral("ファイル")
                                              : QStringLiteral("ヘッダー");
}

}  // namespace

void TextFormatter::beginResult(const QString& path, bool oneOfSeveral) {
  // A file alone gets no heading, and m_first stays as it is.
  if (!oneOfSeveral) return;
  if (!m_first) m_out.blankLine();
  m_out.line({QStringLiteral("==> %1 <==").arg(path)});
  m_first = false;
}

void TextFormatter::writeResult(const ForceSummary& summary) {
  const CountTexts& texts = summary.countTexts;
  const QString boxTexts[] = {texts.air, texts.heli, texts.land, texts.sea, texts.undersea};
  m_out.line({QStringLiteral("軍団名"), fieldText(summary.forceName)});
  m_out.line({QStringLiteral("生産タイプ"), summary.productionType});
  for (int i = 0; i < 5; ++i) m_out.line({QString::fromUtf16(kCountLabels[i]), boxTexts[i]});
  m_out.line({QStringLiteral("合計"), texts.total});
  m_out.line({QStringLiteral("ひな型"), QString::number(summary.templates)});
  m_out.line({QStringLiteral("部隊"), QString::number(summary.units)});
  m_out.line({QStringLiteral("空きスロット"), QString::number(summary.freeSlots)});
}

void TextFormatter::writeResult(const ForceListing& listing) {
  // The position is counted from 1 for the reader, while the slot is printed as stored. The kind
  // has at least two hexadecimal digits: 10 gives 0x0a.
  for (const ListedRecord& r : listing)
    m_out.line({kindName(r.list), QString::number(r.position + 1), QString::number(r.slot),
                QStringLiteral("0x%1").arg(r.kind, 2, 16, QLatin1Char('0')), fieldText(r.pane.name),
                r.pane.price, r.pane.boarding});
}

void TextFormatter::writeResult(const QList<Finding>& findings) {
  for (const Finding& f : findings)
    m_out.line({f.slot < 0 ? QStringLiteral("ファイル") : QStringLiteral("スロット %1").arg(f.slot),
                f.code, f.message});
}

void TextFormatter::writeResult(const QList<Difference>& differences) {
  // Stands for an empty side, so that a value present on one side only still reads as a change,
  // with the arrow between.
  const QString none = QStringLiteral("（なし）");
  for (const Difference& d : differences)
    m_out.line(
        {placeOf(d), d.field,
         (d.a.isEmpty() ? none : d.a) + QStringLiteral(" → ") + (d.b.isEmpty() ? none : d.b)});
}
