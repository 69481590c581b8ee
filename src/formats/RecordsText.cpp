/*
 * Converts records to a text that can be pasted and back again. write() puts a heading line before
 * a JSON object with the keys format, version and records; read() drops that heading, parses the
 * rest, checks the top level and then has each record built and checked. Reading is all or
 * nothing: the first problem returns a Read with only the error, and no records from before it.
 */
#include "formats/RecordsText.h"

#include "corps/ForceFile.h"
#include "corps/ForceLayout.h"
#include "formats/ForceJson.h"
#include "formats/JsonReader.h"

namespace RecordsText {
namespace {

// claimsToBe() spells this name in a literal of its own, so the two must change together.
const QString kFormatName = QStringLiteral("trevok-records");
constexpr int kVersion = 1;

Read refused(const QString& error, bool malformed = false) {
  Read read;
  read.error = error;
  read.malformed = malformed;
  return read;
}

// The text with its first line emptied when no object or array starts
// there; the line break stays, so the reader's line numbers are the text's
// own.
QByteArray withoutHeading(QByteArray text) {
  // The UTF-8 byte order mark goes first, since it would hide a brace or bracket that opens the
  // text.
  if (text.startsWith("\xef\xbb\xbf")) text.remove(0, 3);
  const QByteArray start = text.trimmed();
  if (start.startsWith('{') || start.startsWith('[')) return text;
  const qsizetype end = text.indexOf('\n');
  return end < 0 ? QByteArray() : text.mid(end);
}

}  // namespace

QString write(const QList<QByteArray>& records) {
  JsonValue root = JsonValue::object();
  root.insert(QStringLiteral("format"), kFormatName);
  root.insert(QStringLiteral("version"), kVersion);
  JsonValue list = JsonValue::array();
  for (const QByteArray& record : records) {
    JsonValue object = JsonValue::object();
    // The loop below starts at index 1, so it relies on the slot being the first key that
    // recordJson() gives.
    const JsonValue withSlot = ForceJson::recordJson(RecordView(record), 0);
    // The slot it stood in means nothing where it goes.
    for (std::size_t i = 1; i < withSlot.keys().size(); ++i)
      object.insert(withSlot.keys()[i], withSlot[qsizetype(i)]);
    list.append(object);
  }
  root.insert(QStringLiteral("records"), list);
  return QStringLiteral(
             "Zentrova の軍団のひな型・部隊 %1 件（Trevok の「貼り付け」か "
             "trevok-cli copy --text で読めます）\n")
             .arg(records.size()) +
         root.toText() + QLatin1Char('\n');
}

Read read(const QByteArray& utf8) {
  if (utf8.size() > kMaxBytes)
    return refused(QStringLiteral("文字が長すぎます（%1 バイト、読めるのは %2 バイトまで）")
                       .arg(utf8.size())
                       .arg(kMaxBytes));
  const JsonReadResult json = readJson(withoutHeading(utf8));
  // A duplicate key is refused without the malformed mark, because such a text is still JSON.
  if (!json.error.isEmpty()) return refused(json.error, !json.duplicateKey);
  const JsonValue& root = json.value;
  if (!root.isObject()) return refused(QStringLiteral("JSON の最上位がオブジェクトではありません"));
  // A missing key needs no test of its own: value() then gives an undefined value, whose string is
  // empty and whose number is the -1 passed here, and neither matches.
  if (root.value(QLatin1String("format")).toString() != kFormatName ||
      root.value(QLatin1String("version")).toDouble(-1) != kVersion)
    return refused(
        QStringLiteral("%1 形式のバージョン %2 ではありません").arg(kFormatName).arg(kVersion));
  for (const QString& key : root.keys()) {
    if (key != QLatin1String("format") && key != QLatin1String("version") &&
        key != QLatin1String("records"))
      return refused(QStringLiteral("最上位の %1: 知らないキーです").arg(key));
  }
  const JsonValue& list = root.value(QLatin1String("records"));
  if (!list.isArray()) return refused(QStringLiteral("最上位の records: 配列ではありません"));
  if (list.size() == 0) return refused(QStringLiteral("最上位の records: 空です"));
  if (list.size() > kMaxRecords)
    return refused(QStringLiteral("最上位の records: %1 件を超えています（%2 件）")
                       .arg(kMaxRecords)
                       .arg(list.size()));
  Read read;
  for (qsizetype i = 0; i < list.size(); ++i) {
    const QString where = QStringLiteral("records[%1]").arg(i);
    ForceJson::BuiltRecord built = ForceJson::buildRecord(list[i], where);
    if (!built.bytes) return refused(built.error);
    // A record can be built without error and still carry the mark of an empty slot, but callers
    // are promised records in use.
    if (!RecordView(*built.bytes).inUse())
      return refused(
          QStringLiteral("%1 の slotMark: 最初のバイトが ff で、空きスロットの印です").arg(where));
    read.records << *built.bytes;
  }
  return read;
}

bool claimsToBe(const QString& text) {
  // The size here counts UTF-16 units, never more than the UTF-8 bytes read() counts, so no text
  // short enough for read() is turned away. The quotes are part of the search, so the bare name in
  // a sentence does not match.
  return text.size() <= kMaxBytes && text.contains(QLatin1String("\"trevok-records\""));
}

QString notRecords(const QString& why) {
  return QStringLiteral("貼り付ける内容は、ひな型や部隊ではありません。") + QLatin1Char('\n') + why;
}

}  // namespace RecordsText
