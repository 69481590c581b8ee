/*
 * Collects each result in one JSON object and prints it when the result ends. beginResult starts a
 * fresh object, writeResult or writeError adds keys to it, and endResult sends it to the output,
 * so nothing appears until that last call. Whether the result is one of several, remembered from
 * beginResult, decides the layout: a batch gives one line per file with its path, a single result
 * is indented and has no path.
 */
#include "cli/JsonFormatter.h"

#include "formats/ForceJson.h"

namespace {

// The order must match the indexes of CorpsCounts::templates and units, because writeResult pairs
// key i with count i.
const char* const kCountKeys[] = {"air", "heli", "land", "sea", "undersea"};

// Any negative slot stands for no slot and becomes null, while slot 0 is a real one and stays the
// number 0.
JsonValue slotOrNull(int slot) { return slot < 0 ? JsonValue() : JsonValue(slot); }

}  // namespace

void JsonFormatter::beginResult(const QString& path, bool oneOfSeveral) {
  m_object = JsonValue::object();
  m_several = oneOfSeveral;
  if (m_several) m_object.insert(QStringLiteral("path"), path);
}

void JsonFormatter::endResult(bool failed) {
  // A lone failed file prints no JSON, as its error is already on the error stream. In a batch it
  // still gets its line with path and error, so three files of which one fails give three lines.
  if (!failed || m_several)
    m_out.json(m_object, m_several ? Output::JsonLayout::OneLine : Output::JsonLayout::Indented);
}

void JsonFormatter::writeError(const QString& message) {
  m_object.insert(QStringLiteral("error"), message);
}

void JsonFormatter::writeResult(const ForceSummary& summary) {
  m_object.insert(QStringLiteral("forceName"), ForceJson::textField(summary.forceNameField));
  m_object.insert(QStringLiteral("productionKind"), summary.productionKind);
  m_object.insert(QStringLiteral("productionType"), summary.productionType);
  const CorpsCounts& counts = summary.counts;
  auto pair = [](int t, int u) {
    return JsonValue::object()
        .insert(QStringLiteral("templates"), t)
        .insert(QStringLiteral("units"), u);
  };
  JsonValue boxes = JsonValue::object();
  // The bound is the length of kCountKeys and has to change together with it.
  for (int i = 0; i < 5; ++i)
    boxes.insert(QLatin1String(kCountKeys[i]), pair(counts.templates[i], counts.units[i]));
  // The totals come from the counts as given; they are not summed from the five boxes here.
  boxes.insert(QStringLiteral("total"), pair(counts.templateTotal, counts.unitTotal));
  m_object.insert(QStringLiteral("counts"), boxes);
  m_object.insert(QStringLiteral("templates"), summary.templates);
  m_object.insert(QStringLiteral("units"), summary.units);
  m_object.insert(QStringLiteral("freeSlots"), summary.freeSlots);
}

void JsonFormatter::writeResult(const ForceListing& listing) {
  // The flat listing is gone through once per list, which splits it into two arrays and keeps the
  // order within each. A list with no entries still gets its key, with an empty array.
  for (const RecordSource id : {RecordSource::Templates, RecordSource::Units}) {
    JsonValue entries = JsonValue::array();
    for (const ListedRecord& r : listing) {
      if (r.list != id) continue;
      // Positions are printed from 1 and slots from 0, so the first template of a file has
      // position 1 even if it sits in slot 0.
      entries.append(JsonValue::object()
                         .insert(QStringLiteral("position"), r.position + 1)
                         .insert(QStringLiteral("slot"), r.slot)
                         .insert(QStringLiteral("kind"), r.kind)
                         .insert(QStringLiteral("name"), ForceJson::textField(r.nameField))
                         .insert(QStringLiteral("price"), r.pane.price)
                         .insert(QStringLiteral("boarding"), r.pane.boarding));
    }
    m_object.insert(
        id == RecordSource::Templates ? QStringLiteral("templates") : QStringLiteral("units"),
        entries);
  }
}

void JsonFormatter::writeResult(const QList<Finding>& findings) {
  JsonValue list = JsonValue::array();
  for (const Finding& f : findings)
    list.append(JsonValue::object()
                    .insert(QStringLiteral("code"), f.code)
                    .insert(QStringLiteral("slot"), slotOrNull(f.slot))
                    .insert(QStringLiteral("message"), f.message));
  m_object.insert(QStringLiteral("findings"), list);
}

// The values go in as the JSON made for each side, so numbers stay numbers and are not turned into
// display text.
void JsonFormatter::writeResult(const QList<Difference>& differences) {
  JsonValue list = JsonValue::array();
  for (const Difference& d : differences)
    list.append(JsonValue::object()
                    .insert(QStringLiteral("slot"), slotOrNull(d.slot))
                    .insert(QStringLiteral("field"), d.field)
                    .insert(QStringLiteral("a"), d.aJson)
                    .insert(QStringLiteral("b"), d.bJson));
  m_object.insert(QStringLiteral("differences"), list);
}
