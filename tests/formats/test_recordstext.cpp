// The records text: written and read back byte for byte, edited as build
// reads an edit, and every text that is not records refused with a reason.
#include <QTest>

#include "corps/ForceLayout.h"
#include "formats/ForceJson.h"
#include "formats/JsonReader.h"
#include "formats/RecordsText.h"
#include "io/ByteOrder.h"
#include "support/Fixtures.h"

namespace {

// Records whose uninterpreted bytes are noise, one with bytes after its
// name's NUL and one whose name does not decode.
QList<QByteArray> noisyRecords() {
  // The name takes 4 bytes in Shift-JIS, so its NUL is at offset 4 and the byte set at offset 20
  // lies behind it. Code that copies the name only up to the NUL would lose that byte.
  QByteArray stale = Fixtures::unitRecord(Fixtures::sjis(QStringLiteral("部隊")), {{3}, {7}}, 11);
  stale[UnitRecord::kName + 20] = 'x';
  // The last byte of the third name, 0x81, is the first half of a two-byte Shift-JIS character
  // with no second half, so the name cannot travel as text alone.
  return {Fixtures::templateRecord(Fixtures::sjis(QStringLiteral("航空打撃群")), {{0}}, 7), stale,
          Fixtures::record(QByteArray("\x85\xb5\x81", 3), 0x01, {{2}}, 5)};
}

// The JSON of `records` with the first record's object changed by `edit`.
QByteArray editedText(const std::function<QString(QString)>& edit) {
  // The edit receives the whole text, first line included, and a replace in it changes every
  // match. An edit that matches nothing leaves valid records, which refusals() reports as a
  // failure because it expects none.
  return edit(RecordsText::write({noisyRecords().first()})).toUtf8();
}

}  // namespace

// The tests write records to text with RecordsText::write, change that text as a user might and
// read it again with RecordsText::read. Accepted texts must give back the exact record bytes;
// refused ones must give no records and a reason in Japanese. An edited name is also sent through
// the ForceJson export and build, so that both ways of reading an edit stay the same.
class TestRecordsText : public QObject {
  Q_OBJECT

 private slots:
  void roundTripKeepsEveryByte();
  void firstLineSaysWhatItIs();
  void readsWithoutTheFirstLineAndWithSlots();
  void editedNameReadsAsBuildReadsIt();
  void refusals_data();
  void refusals();
  void notJsonIsMalformedWithItsLine();
};

void TestRecordsText::roundTripKeepsEveryByte() {
  const QList<QByteArray> records = noisyRecords();
  const RecordsText::Read read = RecordsText::read(RecordsText::write(records).toUtf8());
  QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
  QCOMPARE(read.records, records);
}

void TestRecordsText::firstLineSaysWhatItIs() {
  const QString text = RecordsText::write(noisyRecords());
  const QString first = text.section(QLatin1Char('\n'), 0, 0);
  // The count comes from noisyRecords(), which returns three records, so a record added there
  // changes this text.
  QVERIFY(first.contains(QStringLiteral("3 件")));
  QVERIFY(first.contains(QStringLiteral("Trevok")));
  QVERIFY(first.contains(QStringLiteral("trevok-cli copy --text")));
  QVERIFY(RecordsText::claimsToBe(text));
  // Being JSON of this program is not enough: the format name of a whole corps file must not be
  // taken for records.
  QVERIFY(!RecordsText::claimsToBe(QStringLiteral("{\"format\": \"trevok-corps\"}")));
}

void TestRecordsText::readsWithoutTheFirstLineAndWithSlots() {
  // A player may leave out the first line; a record cut from an export
  // brings its "slot", which says nothing here.
  const QByteArray record = noisyRecords().first();
  QString text = RecordsText::write({record});
  // Section 1 onwards is everything after the first newline, so the text now begins with the JSON
  // itself.
  text = text.section(QLatin1Char('\n'), 1);
  text.insert(text.indexOf(QStringLiteral("\"name\"")), QStringLiteral("\"slot\": 42, "));
  // The three bytes in front are the UTF-8 byte order mark that some editors add on saving; the
  // reader has to skip it before the JSON.
  const RecordsText::Read read = RecordsText::read("\xef\xbb\xbf" + text.toUtf8());
  QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
  QCOMPARE(read.records, QList<QByteArray>{record});
}

void TestRecordsText::editedNameReadsAsBuildReadsIt() {
  // Both names have five characters of two bytes each, so the new name covers exactly the 10 bytes
  // of the old one.
  const QByteArray record = noisyRecords().first();
  const QString oldName = QStringLiteral("\"text\": \"航空打撃群\"");
  const QString newName = QStringLiteral("\"text\": \"新しい名前\"");
  const RecordsText::Read read =
      RecordsText::read(editedText([&](QString t) { return t.replace(oldName, newName); }));
  QVERIFY2(read.error.isEmpty(), qPrintable(read.error));

  // The same edit in a whole corps file's export, through build.
  const ForceFile image = Fixtures::force({{5, record}});
  const QString exported = ForceJson::exportForce(image).toText().replace(oldName, newName);
  const ForceJson::Built built = ForceJson::buildForce(exported.toUtf8());
  QVERIFY2(built.image, qPrintable(built.error));
  // value(0) gives an empty array when the list is empty, so a failed read shows as a difference
  // and not as a crash.
  QCOMPARE(read.records.value(0), built.image->record(5).bytes().toByteArray());
  // The two paths could agree on a wrong result, so the name bytes are also compared with the
  // expected Shift-JIS text.
  QCOMPARE(ByteOrder::readText(read.records.value(0), UnitRecord::kName, UnitRecord::kNameWidth),
           Fixtures::sjis(QStringLiteral("新しい名前")));
}

void TestRecordsText::refusals_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QString>("reason");
  // The lambda keeps only the pointers. That is enough because the edit runs before editedText
  // returns, while the literals and markKey are still alive.
  const auto edit = [](const char* from, const char* to) {
    return editedText([from, to](QString t) {
      return t.replace(QString::fromUtf8(from), QString::fromUtf8(to));
    });
  };
  // The text is one byte over the limit and all blanks. The length has to be the reason given, so
  // it must be checked before the text is parsed as JSON.
  QTest::newRow("too long") << QByteArray(RecordsText::kMaxBytes + 1, ' ') << "長すぎます";
  QTest::newRow("kind a string") << edit("\"kind\": 128", "\"kind\": \"128\"")
                                 << "records[0] の kind: 0 から 255";
  QTest::newRow("kind too large") << edit("\"kind\": 128", "\"kind\": 256") << "0 から 255";
  // The slot mark is taken from the record itself, as hex, so that the search text below matches
  // what write() produced. Its 4 bytes give eight lower-case digits.
  const QByteArray mark =
      noisyRecords()
          .first()
          .mid(UnitRecord::kSlotMark, UnitRecord::kRecordLead - UnitRecord::kSlotMark)
          .toHex();
  const QByteArray markKey = "\"slotMark\": \"" + mark + '"';
  QTest::newRow("name a number") << edit("\"text\": \"航空打撃群\"", "\"text\": 5")
                                 << "records[0] の name.text: 文字列ではありません";
  QTest::newRow("hex of odd length") << edit(markKey.constData(), "\"slotMark\": \"0\"")
                                     << "records[0] の slotMark: 4 バイトの16進数";
  QTest::newRow("unknown key") << edit("\"kind\"", "\"kinds\"") << "kinds: 知らないキー";
  QTest::newRow("empty slot mark")
      << edit(markKey.constData(), "\"slotMark\": \"ff000000\"") << "slotMark: 最初のバイトが ff";
  // The slot has no effect on the record, as the test with 42 shows, but its range is still
  // checked: 160 is refused.
  QTest::newRow("slot out of range")
      << edit("\"slotMark\"", "\"slot\": 160, \"slotMark\"") << "records[0] の slot";
  QTest::newRow("another program's JSON")
      << QByteArray("{\"type\": \"FeatureCollection\", \"features\": []}")
      << "trevok-records 形式のバージョン 1 ではありません";
  QTest::newRow("a whole corps file")
      << ForceJson::exportForce(Fixtures::force({{0, noisyRecords().first()}})).toText().toUtf8()
      << "trevok-records 形式";
  QTest::newRow("another version") << edit("\"version\": 1", "\"version\": 2") << "バージョン 1";
  QTest::newRow("top level an array")
      << QByteArray("[1, 2]") << "最上位がオブジェクトではありません";
  QTest::newRow("records not an array")
      << QByteArray("{\"format\": \"trevok-records\", \"version\": 1, \"records\": {}}")
      << "records: 配列ではありません";
  QTest::newRow("no records")
      << QByteArray("{\"format\": \"trevok-records\", \"version\": 1, \"records\": []}")
      << "records: 空です";
  QTest::newRow("extra top-level key")
      << edit("\"version\": 1", "\"version\": 1, \"x\": 0") << "x: 知らないキー";
  // A repeated key is refused, so neither 128 nor 0 is silently chosen.
  QTest::newRow("a key twice") << edit("\"kind\": 128", "\"kind\": 128, \"kind\": 0") << "kind";
  QByteArray many = "{\"format\": \"trevok-records\", \"version\": 1, \"records\": [";
  // The loop runs to kMaxRecords inclusive and so writes one object too many. An empty object is
  // no valid record either, so the count has to be checked before the objects are read.
  for (int i = 0; i <= RecordsText::kMaxRecords; ++i) many += i ? ", {}" : "{}";
  QTest::newRow("more than 160") << many + "]}"
                                 << "160 件を超えています";
  QTest::newRow("a plain sentence") << QByteArray("hello\nこんにちは") << "JSON の 2 行";
}

void TestRecordsText::refusals() {
  QFETCH(QByteArray, text);
  QFETCH(QString, reason);
  const RecordsText::Read read = RecordsText::read(text);
  // A refusal is complete: even when only one field is bad, no record is handed out.
  QVERIFY(read.records.isEmpty());
  QVERIFY2(read.error.contains(reason), qPrintable(read.error));
}

void TestRecordsText::notJsonIsMalformedWithItsLine() {
  // Line numbers count the first line too, so they match the text shown.
  const QByteArray text =
      RecordsText::write(noisyRecords()).toUtf8().replace("\"kind\": 128,", "\"kind\": ,");
  const RecordsText::Read read = RecordsText::read(text);
  QVERIFY(read.malformed);
  const int line = int(text.left(text.indexOf("\"kind\": ,")).count('\n')) + 1;
  QVERIFY2(read.error.contains(QStringLiteral("JSON の %1 行").arg(line)), qPrintable(read.error));
  // 1.5 is a wrong kind but correct JSON, so malformed stays false. The flag tells text that does
  // not parse from text with unsuitable values.
  QVERIFY(!RecordsText::read(editedText([](QString t) {
             return t.replace(QStringLiteral("\"kind\": 128"), QStringLiteral("\"kind\": 1.5"));
           })).malformed);
}

QTEST_GUILESS_MAIN(TestRecordsText)
#include "test_recordstext.moc"
