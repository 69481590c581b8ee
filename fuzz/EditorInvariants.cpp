/*
 * Recomputes from the raw corps image what the editor should hold, and compares that with its
 * lists, its counts and what the display was last shown. The image is the reference: lists are
 * checked against its records slot by slot, and the counts against a recount that uses none of the
 * editor's own totals. The import list has its own check against the import image, because its
 * contents depend on a type filter that the caller passes in. The checks only read, so they can
 * follow a step without changing the state under test.
 */
#include "EditorInvariants.h"

#include <array>

namespace {

// Names are written in hex, so bytes that are not readable text still show exactly. Slot 3 named
// "AB" with row 0 selected gives "[3:4142] sel 0".
QString listText(const RecordList& list) {
  QStringList parts;
  for (const RecordEntry& e : list.entries())
    parts << QStringLiteral("%1:%2").arg(e.slot).arg(QString::fromLatin1(e.name.toHex()));
  return QStringLiteral("[%1] sel %2").arg(parts.join(u' ')).arg(list.selection());
}

// The record's name as its field holds it, without a copy: the checks run
// after every step of every input.
QByteArrayView nameOf(const RecordView& r) {
  const QByteArrayView field = r.bytes().first(UnitRecord::kNameWidth);
  const qsizetype nul = field.indexOf('\0');
  // A name that fills the whole field has no NUL after it, so the full width is the name.
  return nul < 0 ? field : field.first(nul);
}

bool sameList(const RecordList& a, const RecordList& b) {
  return a.entries() == b.entries() && a.selection() == b.selection();
}

// Totals are compared apart from the five boxes because they need not be their sum: see the
// categories without a box in expectedCounts.
bool sameCounts(const CorpsCounts& a, const CorpsCounts& b) {
  for (int i = 0; i < 5; ++i) {
    if (a.templates[i] != b.templates[i] || a.units[i] != b.units[i]) return false;
  }
  return a.templateTotal == b.templateTotal && a.unitTotal == b.unitTotal;
}

// In an empty list only kNone passes, since no row number is below a count of 0.
void checkSelection(const RecordList& list) {
  FUZZ_CHECK(list.selection() == RecordList::kNone ||
                 (list.selection() >= 0 && list.selection() < list.count()),
             listText(list));
}

}  // namespace

CorpsCounts expectedCounts(const ForceFile& image, const UnitCatalog& catalog) {
  CorpsCounts c;
  for (int s = 0; s < ForceLayout::kSlotCount; ++s) {
    const RecordView r = image.record(s);
    if (!r.inUse()) continue;
    int k = 0;
    while (k < UnitRecord::kMemberCount && !r.hasMember(k)) ++k;
    // A record in use but without members counts nowhere, not even in the total, so a total can be
    // smaller than its list.
    if (k == UnitRecord::kMemberCount) continue;
    const bool isTemplate = r.kind() == UnitRecord::kTemplateKind;
    // Categories 0 and 1 share box 0. A unit whose first member has category 3 adds one to
    // units[2] and one to unitTotal.
    static constexpr std::array<int, 6> kBoxOfCategory = {0, 0, 1, 2, 3, 4};
    const int category = catalog.CatalogCategory(r.unitIndex(k));
    // A category outside 0 to 5 has no box, but the record still counts in the total below.
    if (category >= 0 && category < 6)
      ++(isTemplate ? c.templates : c.units)[kBoxOfCategory[category]];
    ++(isTemplate ? c.templateTotal : c.unitTotal);
  }
  return c;
}

void checkEditorInvariants(const StepwiseEditor& editor, const FuzzDisplay& display) {
  const ForceFile& image = editor.force();
  // How many list rows point at each slot, summed over both lists.
  std::array<int, ForceLayout::kSlotCount> refs{};
  for (const RecordSource id : {RecordSource::Templates, RecordSource::Units}) {
    const RecordList& list =
        id == RecordSource::Templates ? editor.templateList() : editor.unitList();
    const bool templates = id == RecordSource::Templates;
    checkSelection(list);
    for (const RecordEntry& e : list.entries()) {
      FUZZ_CHECK(e.slot >= 0 && e.slot < ForceLayout::kSlotCount, listText(list));
      const RecordView r = image.record(e.slot);
      FUZZ_CHECK(r.inUse(), QStringLiteral("slot %1 of %2").arg(e.slot).arg(listText(list)));
      FUZZ_CHECK(r.isTemplate() == templates, QStringLiteral("slot %1 kind %2 in the %3 list")
                                                  .arg(e.slot)
                                                  .arg(r.kind())
                                                  .arg(templates ? "template" : "unit"));
      FUZZ_CHECK(e.name == nameOf(r), QStringLiteral("slot %1: entry %2, record %3")
                                          .arg(e.slot)
                                          .arg(QString::fromLatin1(e.name.toHex()))
                                          .arg(QString::fromLatin1(r.name().toHex())));
      ++refs[e.slot];
    }
    FUZZ_CHECK(
        sameList(display.lists.value(id), list),
        QStringLiteral("shown %1, held %2").arg(listText(display.lists.value(id)), listText(list)));
  }
  for (int s = 0; s < ForceLayout::kSlotCount; ++s) {
    // A record in use must be in exactly one row of one list, and a free slot in none. This finds
    // records that dropped out of both lists as well as those listed twice.
    FUZZ_CHECK(refs[s] == (image.slotInUse(s) ? 1 : 0),
               QStringLiteral("slot %1 in use %2, referred to %3 times")
                   .arg(s)
                   .arg(image.slotInUse(s))
                   .arg(refs[s]));
  }
  const CorpsCounts expected = expectedCounts(image, editor.gameData().catalog);
  FUZZ_CHECK(sameCounts(editor.counts(), expected), QStringLiteral("totals %1/%2, recount %3/%4")
                                                        .arg(editor.counts().templateTotal)
                                                        .arg(editor.counts().unitTotal)
                                                        .arg(expected.templateTotal)
                                                        .arg(expected.unitTotal));
  FUZZ_CHECK(
      editor.templateCount() == expected.templateTotal && editor.unitCount() == expected.unitTotal,
      QStringLiteral("%1/%2").arg(editor.templateCount()).arg(editor.unitCount()));
  FUZZ_CHECK(sameList(display.lists.value(RecordSource::Imports), editor.importList()),
             listText(editor.importList()));
}

// `importType` must be the filter the list was built with: 0 lists each record in use, 1 only kind
// 0x80, 2 only kind 0x00.
void checkImportList(const ForceEditor& editor, int importType) {
  const ForceFile& image = editor.importImage();
  const RecordList& list = editor.importList();
  checkSelection(list);
  const auto listed = [&](int s) {
    const RecordView r = image.record(s);
    return r.inUse() && (importType == 0 || (importType == 1 && r.kind() == 0x80) ||
                         (importType == 2 && r.kind() == 0x00));
  };
  // The row expected next: rows must follow slot order without gaps. With type 1 and slots 0
  // (0x80), 1 (0x00) and 4 (0x80) in use, rows 0 and 1 must hold slots 0 and 4, and k ends at 2.
  int k = 0;
  for (int s = 0; s < ForceLayout::kSlotCount; ++s) {
    if (!listed(s)) continue;
    FUZZ_CHECK(k < list.count() && list.slotAt(k) == s,
               QStringLiteral("slot %1 not listed, type %2: %3")
                   .arg(s)
                   .arg(importType)
                   .arg(listText(list)));
    FUZZ_CHECK(list.at(k).name == nameOf(image.record(s)), QString::number(s));
    ++k;
  }
  // The loop finds missing or misplaced rows; this finds surplus ones at the end.
  FUZZ_CHECK(k == list.count(), QStringLiteral("type %1: %2").arg(importType).arg(listText(list)));
}
