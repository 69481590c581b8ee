// export and build: the round trip and what build refuses.
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTest>

#include "CliRunner.h"
#include "corps/Messages.h"
#include "formats/ForceJson.h"
#include "support/Fixtures.h"
#include "text/ShiftJis.h"

using Fixtures::readFile;
using Fixtures::sjis;
using Fixtures::writeFile;

namespace {

// Images that reach every kind of byte: noise in the uninterpreted fields,
// names that fill their field or do not decode, bytes after a NUL, odd
// kinds, unused slots that are not blank.
QList<QPair<QString, QByteArray>> fixtureImages() {
  // Each entry pairs a row name with a full file image. The position counts as well as the name:
  // other tests take the "noise" image as fixtureImages()[1], so a new entry goes after it.
  QList<QPair<QString, QByteArray>> images;
  images.append({QStringLiteral("all blank"), Fixtures::force({}).bytes()});
  QMap<int, QByteArray> records;
  // Members are {unit index, armament}: {4, 2} comes back in exportNamesEveryField as members[1]
  // with unitIndex 4 and armament 2.
  records[0] = Fixtures::templateRecord(sjis(QStringLiteral("第一ひな型")), {{0}, {4, 2}}, 7);
  // The noise image uses slots 0, 3, 9 and 20, so a position in the exported "records" list is not
  // a slot number: records[1] is slot 3 and records[3] is slot 20. Paths and messages in the tests
  // below rest on this.
  records[3] = Fixtures::unitRecord("ABCDEFGHIJKLMNOPQRSTUVWX", {{8}}, 11);
  records[9] = Fixtures::record("\x81\xff\x85", 0x01, {{2000}}, 13);  // no Shift-JIS
  QByteArray afterNul = Fixtures::unitRecord("a", {{1}}, 17);
  // The name starts at the record's first byte, so byte 5 lies four bytes past the end of "a".
  // Only the raw form can carry it through a round trip.
  afterNul[5] = 'z';  // a byte after the name's NUL
  records[20] = afterNul;
  images.append({QStringLiteral("noise"), Fixtures::force(records, "\x82", 40, 5).bytes()});
  QByteArray unreachable = Fixtures::force(records).bytes();
  // Slot 50 is not among the records above, so the export must list it as unused and still carry
  // its bytes, or this 'x' would be lost.
  unreachable[ForceLayout::slotOffset(50) + 100] = 'x';  // an unused slot, not blank
  images.append({QStringLiteral("unused slot with data"), unreachable});
  images.append({QStringLiteral("all 0xFF"), QByteArray(ForceLayout::kFileSize, '\xff')});
  images.append({QStringLiteral("all zero"), QByteArray(ForceLayout::kFileSize, '\0')});
  // The fixed seed gives the same four images on each run, so a failing row can be repeated.
  QRandomGenerator rng(2024);
  for (int i = 0; i < 4; ++i) {
    QByteArray random(ForceLayout::kFileSize, '\0');
    for (char& c : random) c = char(rng.bounded(256));
    images.append({QStringLiteral("random %1").arg(i), random});
  }
  return images;
}

// build's image, or nothing with the reason in `error`.
std::optional<ForceFile> build(const QByteArray& json, QString& error) {
  // Calls the library directly, without the command line, so a test can look at the image in
  // memory.
  ForceJson::Built built = ForceJson::buildForce(json);
  // Overwritten on success too, so a text left from an earlier call does not survive in the
  // caller's variable.
  error = built.error;
  return built.image;
}

// Reads the export with Qt's own JSON parser, which gives the tests an object to edit. QJsonObject
// keeps its keys sorted, so what is written from it later need not have the export's key order,
// and build has to accept that.
QJsonObject exported(const QByteArray& image) {
  return QJsonDocument::fromJson(
             ForceJson::exportForce(ForceFile(QByteArrayView(image))).toText().toUtf8())
      .object();
}

// Sets a value at a path of object keys and array indexes.
QJsonValue setAt(QJsonValue node, QStringList path, const QJsonValue& value) {
  // The end of the recursion: with no path left, the value takes the node's place. The path is
  // passed by value, so takeFirst() on the next line shortens only this call's copy. For
  // {"records", "1", "kind"} the calls go through the top object, the array and its element 1, and
  // then set "kind".
  if (path.isEmpty()) return value;
  const QString key = path.takeFirst();
  bool isIndex = false;
  const int index = key.toInt(&isIndex);
  // A step that reads as a number is always taken as an array index, so an object key made of
  // digits cannot be reached with this helper.
  if (isIndex) {
    QJsonArray a = node.toArray();
    // Qt's JSON containers are values: the changed child has to be assigned back into its parent
    // at each level, or the edit would stay in a copy. The index must already exist in the array.
    a[index] = setAt(a[index], path, value);
    return a;
  }
  QJsonObject o = node.toObject();
  // A key that is not there yet is added, which is how the tests plant unknown keys.
  o[key] = setAt(o[key], path, value);
  return o;
}

}  // namespace

// Qt Test runs each private slot as a test and calls a slot named with _data first to fill the
// rows that QFETCH reads. The tests work at two levels: some call ForceJson directly through
// build() and exported(), others run whole commands through CliRunner and check status, messages
// and files.
class TestCliJson : public QObject {
  Q_OBJECT

 private slots:
  void roundTripGivesBackEveryByte_data();
  void roundTripGivesBackEveryByte();
  void commandsRoundTripTheSampleFolder();
  void exportNamesEveryField();
  void editedTextIsEncoded_data();
  void editedTextIsEncoded();
  void buildRefuses_data();
  void buildRefuses();
  void buildReadsJsonStrictly_data();
  void buildReadsJsonStrictly();
  void buildRefusesAnOversizedFile();
  void buildLeavesOutSlotsBlank();
  void buildKeepsTheEditorsBackup();
  void exportRefusesAShortFile();
};

// The rows hold the files' bytes, not their paths, so nothing of this local runner is needed once
// the rows are filled.
void TestCliJson::roundTripGivesBackEveryByte_data() {
  QTest::addColumn<QByteArray>("image");
  CliRunner runner;
  for (const QString& name : {QStringLiteral("sample.prm"), QStringLiteral("templates80.prm"),
                              QStringLiteral("小隊.prm")})
    QTest::newRow(qPrintable(name)) << readFile(runner.user(name));
  for (const auto& [name, image] : fixtureImages()) QTest::newRow(qPrintable(name)) << image;
}

void TestCliJson::roundTripGivesBackEveryByte() {
  QFETCH(QByteArray, image);
  QString error;
  const std::optional<ForceFile> built =
      build(ForceJson::exportForce(ForceFile(QByteArrayView(image))).toText().toUtf8(), error);
  // Has to come before the comparison: it leaves the test with build's reason when there is no
  // image, and built-> would otherwise read an empty optional.
  QVERIFY2(built, qPrintable(error));
  QCOMPARE(built->bytes().toHex(), image.toHex());
}

void TestCliJson::commandsRoundTripTheSampleFolder() {
  CliRunner runner;
  for (const QString& name : {QStringLiteral("sample.prm"), QStringLiteral("templates80.prm"),
                              QStringLiteral("小隊.prm")}) {
    const QString json = runner.path(name + QStringLiteral(".json"));
    const QString copy = runner.path(name);
    QCOMPARE(runner.run({"export", runner.user(name), "-o", json}).status, 0);
    const CliRunner::Result built = runner.run({"build", json, "-o", copy});
    QCOMPARE(built.status, 0);
    // A build that succeeds prints nothing to standard error, not even a note.
    QVERIFY(built.err.isEmpty());
    QCOMPARE(readFile(copy), readFile(runner.user(name)));
    // Without -o the JSON goes to standard output, the same text.
    QCOMPARE(runner.run({"export", runner.user(name)}).out.toUtf8(), readFile(json));
  }
}

void TestCliJson::exportNamesEveryField() {
  const QJsonObject root = exported(fixtureImages()[1].second);
  QCOMPARE(root["format"].toString(), QStringLiteral("trevok-corps"));
  QCOMPARE(root["version"].toInt(), 1);
  const QJsonObject header = root["header"].toObject();
  // Counting the keys makes the test fail when a header field is added or dropped without a change
  // here.
  QCOMPARE(header.keys().size(), 5);
  QCOMPARE(header["productionKind"].toInt(), 40);
  // Raw bytes are written as two hex digits each, so the 24 bytes of the force name give 48
  // characters.
  QCOMPARE(header["forceName"]["raw"].toString().size(), 48);
  const QJsonArray records = root["records"].toArray();
  // Only used slots are listed here, in slot order; the other slots go to "unusedSlots".
  QCOMPARE(records.size(), 4);
  const QJsonObject first = records[0].toObject();
  QCOMPARE(first["slot"].toInt(), 0);
  QCOMPARE(first["name"]["text"].toString(), QStringLiteral("第一ひな型"));
  QCOMPARE(first["kind"].toInt(), 0x80);
  QCOMPARE(first["members"][1]["unitIndex"].toInt(), 4);
  QCOMPARE(first["members"][1]["armament"].toInt(), 2);
  QCOMPARE(first["formations"][0]["name"]["text"].toString(), QStringLiteral("Type-A"));
  QCOMPARE(first["formations"][0]["vanguard"].toArray().size(), 3);
  // 91 bytes at two hex digits each, 182 characters. buildRefuses shows the other side: 180 digits
  // are refused.
  QCOMPARE(first["recordTail"].toString().size(), 2 * 91);
  // The bytes after a NUL stand in the raw form only.
  const QJsonObject afterNul = records[3].toObject();
  QCOMPARE(afterNul["name"]["text"].toString(), QStringLiteral("a"));
  // 61 is "a", then come four zero bytes, then 7a, the 'z' that fixtureImages puts at byte 5.
  QVERIFY(afterNul["name"]["raw"].toString().startsWith(QStringLiteral("61000000007a")));
  const QJsonArray unused = root["unusedSlots"].toArray();
  // 160 slots less the 4 used ones.
  QCOMPARE(unused.size(), 156);
  // The first unused slot is slot 1, as slot 0 holds a record. A blank slot is described by the
  // flag alone and its bytes are left out.
  QCOMPARE(unused[0].toObject()["blank"].toBool(), true);
  QVERIFY(!unused[0].toObject().contains(QStringLiteral("bytes")));
}

// Each row names one text to edit in the noise image's export, and the byte range of the image
// where its encoded form must turn up.
void TestCliJson::editedTextIsEncoded_data() {
  QTest::addColumn<QStringList>("path");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("offset");
  QTest::addColumn<int>("width");
  // Five characters of two bytes each give 10 bytes; the rest of the field must be filled with
  // NULs.
  QTest::newRow("corps name") << QStringList{"header", "forceName", "text"}
                              << QStringLiteral("新しい軍団") << ForceHeader::kForceName
                              << ForceHeader::kForceNameWidth;
  // The export holds both "raw" and "text", and only the text is edited here, so the two disagree.
  // The edited text must win, while an untouched text must leave the raw bytes in force, or the
  // round trip would lose bytes after a NUL.
  QTest::newRow("record name, raw left stale")
      << QStringList{"records", "1", "name", "text"} << QStringLiteral("ＡＢ～")
      << ForceLayout::slotOffset(3) << UnitRecord::kNameWidth;
  // Eight characters of two bytes each make 16 bytes. The formation's offset counts from the start
  // of its record, so the slot's offset is added to it.
  QTest::newRow("formation name, 16 bytes")
      << QStringList{"records", "0", "formations", "2", "name", "text"}
      << QStringLiteral("陣形陣形陣形陣形")
      << ForceLayout::slotOffset(0) + UnitRecord::formationOffset(2) << FormationSlot::kNameWidth;
}

void TestCliJson::editedTextIsEncoded() {
  QFETCH(QStringList, path);
  QFETCH(QString, text);
  QFETCH(int, offset);
  QFETCH(int, width);
  const QByteArray image = fixtureImages()[1].second;
  const QJsonValue edited = setAt(exported(image), path, text);
  QString error;
  const std::optional<ForceFile> built = build(QJsonDocument(edited.toObject()).toJson(), error);
  QVERIFY2(built, qPrintable(error));
  // The dereference needs a text that code page 932 can hold; a row with any other text belongs in
  // buildRefuses_data.
  QByteArray expected = *ShiftJis::encode(text);
  // Pads with NULs up to the field's width. It would also cut a longer text, so the rows must fit
  // their fields.
  expected.resize(width, '\0');
  QCOMPARE(built->bytes().mid(offset, width).toHex(), expected.toHex());
  // Nothing else moved.
  QByteArray rest = built->bytes();
  // Puts the old bytes back into the edited range. If the result equals the old image, build
  // changed no byte outside that range.
  rest.replace(offset, width, image.mid(offset, width));
  QCOMPARE(rest, image);
}

// Each row makes one edit to the noise image's export and gives the exact message build must
// print. Messages name a record by its slot, not by its place in the list, so an edit at
// records[1] is reported for slot 3.
void TestCliJson::buildRefuses_data() {
  QTest::addColumn<QStringList>("path");
  QTest::addColumn<QJsonValue>("value");
  QTest::addColumn<QString>("message");
  QTest::newRow("text code page 932 lacks")
      << QStringList{"records", "0", "name", "text"} << QJsonValue(QStringLiteral("名前😀"))
      << QStringLiteral("スロット 0 の name.text: 文字コード932で表せない文字があります");
  // Fourteen kana of two bytes each are 28 bytes against a limit of 24. The limit counts encoded
  // bytes, not characters.
  QTest::newRow("text past its width")
      << QStringList{"header", "forceName", "text"}
      << QJsonValue(QStringLiteral("あいうえおかきくけこさしすせ"))
      << QStringLiteral("ヘッダー の forceName.text: 24 バイトを超えています（28 バイト）");
  QTest::newRow("kind 256") << QStringList{"records", "1", "kind"} << QJsonValue(256)
                            << QStringLiteral(
                                   "スロット 3 の kind: 0 から 255 までの整数ではありません");
  QTest::newRow("unit index past 16 bits")
      << QStringList{"records", "0", "members", "5", "unitIndex"} << QJsonValue(65536)
      << QStringLiteral(
             "スロット 0 の members[5].unitIndex: 0 から 65535 までの整数ではありません");
  QTest::newRow("negative")
      << QStringList{"header", "productionKind"} << QJsonValue(-1)
      << QStringLiteral("ヘッダー の productionKind: 0 から 255 までの整数ではありません");
  // A number with a fraction is refused, neither rounded nor cut to 1.
  QTest::newRow("fraction")
      << QStringList{"records", "0", "activeFormation"} << QJsonValue(1.5)
      << QStringLiteral("スロット 0 の activeFormation: 0 から 255 までの整数ではありません");
  QTest::newRow("position array too short")
      << QStringList{"records", "0", "formations", "1", "vanguard"} << QJsonValue(QJsonArray{1, 2})
      << QStringLiteral("スロット 0 の formations[1].vanguard: 3 個の整数の配列ではありません");
  QTest::newRow("hex one byte short")
      << QStringList{"records", "0", "recordTail"} << QJsonValue(QString(180, QLatin1Char('0')))
      << QStringLiteral("スロット 0 の recordTail: 91 バイトの16進数ではありません");
  // Ten characters are the right length for 5 bytes, so only the digits themselves can be the
  // reason for the refusal.
  QTest::newRow("hex not hex") << QStringList{"header", "headerTail"}
                               << QJsonValue(QStringLiteral("00000000zz"))
                               << QStringLiteral(
                                      "ヘッダー の headerTail: 5 バイトの16進数ではありません");
  // The whole member is replaced by an empty object; the message names the first field found
  // missing.
  QTest::newRow("field missing") << QStringList{"records", "0", "members", "0"}
                                 << QJsonValue(QJsonObject{})
                                 << QStringLiteral(
                                        "スロット 0 の members[0].unitIndex: 値がありません");
  // Record 1 is moved onto slot 0, which record 0 already holds. Here the message names the list
  // position, since the slot number is the very thing in dispute.
  QTest::newRow("slot taken twice")
      << QStringList{"records", "1", "slot"} << QJsonValue(0)
      << QStringLiteral("records[1] の slot: スロット 0 が重複しています");
  // Slots run from 0 to 159, so 160 is the first number past the end.
  QTest::newRow("slot past the file")
      << QStringList{"unusedSlots", "0", "slot"} << QJsonValue(160)
      << QStringLiteral("unusedSlots[0] の slot: 0 から 159 までの整数ではありません");
  QTest::newRow("other version") << QStringList{"version"} << QJsonValue(2)
                                 << QStringLiteral(
                                        "trevok-corps 形式のバージョン 1 ではありません");
  // A list that is missing or of another type would erase every record.
  const QJsonValue missing(QJsonValue::Undefined);
  // Undefined takes the key out of the object, while the null in the next rows keeps the key with
  // a value of the wrong type. The two cases get different messages.
  QTest::newRow("records missing")
      << QStringList{"records"} << missing << QStringLiteral("最上位 の records: 値がありません");
  for (const auto& [name, value] :
       {std::pair{"null", QJsonValue()}, std::pair{"a string", QJsonValue(QStringLiteral("x"))},
        std::pair{"an object", QJsonValue(QJsonObject{})}}) {
    QTest::addRow("records %s", name) << QStringList{"records"} << value
                                      << QStringLiteral("最上位 の records: 配列ではありません");
    QTest::addRow("unusedSlots %s", name)
        << QStringList{"unusedSlots"} << value
        << QStringLiteral("最上位 の unusedSlots: 配列ではありません");
  }
  QTest::newRow("header missing") << QStringList{"header"} << missing
                                  << QStringLiteral("最上位 の header: 値がありません");
  QTest::newRow("header not an object") << QStringList{"header"} << QJsonValue(1)
                                        << QStringLiteral("ヘッダー: オブジェクトではありません");
  // Without an object there is no slot to read, so the message falls back on the list position.
  QTest::newRow("record not an object") << QStringList{"records", "1"} << QJsonValue(3)
                                        << QStringLiteral("records[1]: オブジェクトではありません");
  QTest::newRow("text with NUL")
      << QStringList{"records", "0", "name", "text"} << QJsonValue(QStringLiteral("ab\u0000c"))
      << QStringLiteral(
             "スロット 0 の name.text: NUL 文字（U+0000）は書けません（名前はそこで終わります）");
  // A misspelt key would silently do nothing.
  QTest::newRow("unknown key at the top") << QStringList{"kinds"} << QJsonValue(1)
                                          << QStringLiteral("最上位 の kinds: 知らないキーです");
  QTest::newRow("unknown key in a record")
      << QStringList{"records", "0", "kinds"} << QJsonValue(128)
      << QStringLiteral("スロット 0 の kinds: 知らないキーです");
  // Keys are compared with their case. The real unitIndex is still present, so the extra key is
  // the only thing wrong.
  QTest::newRow("unknown key in a member")
      << QStringList{"records", "0", "members", "2", "unitindex"} << QJsonValue(3)
      << QStringLiteral("スロット 0 の members[2].unitindex: 知らないキーです");
  QTest::newRow("unknown key, not ASCII") << QStringList{"records", "0", "名前"} << QJsonValue(1)
                                          << QStringLiteral("スロット 0 の 名前: 知らないキーです");
  // A key that only looks known: shown as JSON writes it, never as "kind".
  QTest::newRow("unknown key with a NUL")
      << QStringList{"records", "0", QStringLiteral("kind") + QChar(0)} << QJsonValue(128)
      << QStringLiteral("スロット 0 の kind\\u0000: 知らないキーです");
  // This key holds a real backslash followed by u0000 as plain characters. JSON doubles the
  // backslash, so the message differs from that of the NUL row above and the two keys cannot be
  // confused.
  QTest::newRow("unknown key with a backslash")
      << QStringList{"records", "0", QStringLiteral("kind\\u0000")} << QJsonValue(128)
      << QStringLiteral("スロット 0 の kind\\\\u0000: 知らないキーです");
  QTest::newRow("unknown key in a text")
      << QStringList{"header", "forceName", "txt"} << QJsonValue(QStringLiteral("a"))
      << QStringLiteral("ヘッダー の forceName.txt: 知らないキーです");
  QTest::newRow("unknown key in an unused slot")
      << QStringList{"unusedSlots", "0", "byte"} << QJsonValue(QStringLiteral("00"))
      << QStringLiteral("スロット 1 の byte: 知らないキーです");
  // The number 1 does not pass for true.
  QTest::newRow("blank not true or false")
      << QStringList{"unusedSlots", "0", "blank"} << QJsonValue(1)
      << QStringLiteral("スロット 1 の blank: true か false ではありません");
}

void TestCliJson::buildRefuses() {
  QFETCH(QStringList, path);
  QFETCH(QJsonValue, value);
  QFETCH(QString, message);
  CliRunner runner;
  // The edit is made on the parsed export and written out again, so the file is always well-formed
  // JSON and build can only object to its content.
  const QJsonValue edited = setAt(exported(fixtureImages()[1].second), path, value);
  const QString json = runner.path(QStringLiteral("in.json"));
  writeFile(json, QJsonDocument(edited.toObject()).toJson());
  const QString out = runner.path(QStringLiteral("out.prm"));
  const CliRunner::Result r = runner.run({"build", json, "-o", out});
  // Status 1 means the JSON was read but its content refused; 2 is kept for input that cannot be
  // read.
  QCOMPARE(r.status, 1);
  QCOMPARE(r.err.trimmed(), message);
  // A refused build must leave no output file behind.
  QVERIFY(!QFile::exists(out));
}

// The rows are raw bytes, because Qt's JSON writer could not produce most of these broken texts.
void TestCliJson::buildReadsJsonStrictly_data() {
  QTest::addColumn<QByteArray>("json");
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("message");
  // Text that is not JSON is a read error (2); JSON that breaks the form's
  // rules is refused (1). Places are lines and characters, not bytes.
  QTest::newRow("empty") << QByteArray() << 2
                         << QStringLiteral("JSON の 1 行 1 文字目: 値がないまま終わっています");
  // The text is 11 characters long, so the place given is the one just past its end.
  QTest::newRow("cut short") << QByteArray("{\"format\": ") << 2
                             << QStringLiteral(
                                    "JSON の 1 行 12 文字目: 値がないまま終わっています");
  QTest::newRow("garbage after the value")
      << QByteArray("{} x") << 2
      << QStringLiteral("JSON の 1 行 4 文字目: 値の後に余分な文字があります");
  QTest::newRow("characters, not bytes")
      << QByteArray("{\n  \"\xe3\x81\x82\xe3\x81\x84\": tru }") << 2
      << QStringLiteral("JSON の 2 行 9 文字目: 値がありません");
  QTest::newRow("not UTF-8") << QByteArray("{\"a\xff\": 1}") << 2
                             << QStringLiteral(
                                    "JSON の 1 行 3 文字目: UTF-8 ではないバイトがあります");
  QTest::newRow("control character in a string")
      << QByteArray("{\"a\tb\": 1}") << 2
      << QStringLiteral(
             "JSON の 1 行 4 文字目: 文字列の中に制御文字があります（\\n などと書きます）");
  QTest::newRow("too deep") << QByteArray(100, '[') + QByteArray(100, ']') << 2
                            << QStringLiteral("JSON の 1 行 66 文字目: 入れ子が深すぎます");
  // 64 levels are read (the top is then no object); the 65th is refused.
  QTest::newRow("64 levels") << QByteArray(64, '[') + QByteArray(64, ']') << 1
                             << QStringLiteral("JSON の最上位がオブジェクトではありません");
  // The 65th bracket is character 65 and the place given is the one after it, 66. That is also why
  // the row with 100 brackets reports 66: reading stops there.
  QTest::newRow("65 levels") << QByteArray(65, '[') + QByteArray(65, ']') << 2
                             << QStringLiteral("JSON の 1 行 66 文字目: 入れ子が深すぎます");
  // Objects count towards the depth like arrays. Each {"a": is 5 characters, so the 65th brace is
  // character 64 * 5 + 1 = 321, and the place after it is 322.
  QTest::newRow("65 objects") << QByteArray("{\"a\":").repeated(65) + "1" + QByteArray(65, '}') << 2
                              << QStringLiteral("JSON の 1 行 322 文字目: 入れ子が深すぎます");
  QTest::newRow("an array at the top")
      << QByteArray("[1]") << 1 << QStringLiteral("JSON の最上位がオブジェクトではありません");
  QTest::newRow("a key twice") << QByteArray("{\"format\": \"trevok-corps\",\n \"format\": \"x\"}")
                               << 1
                               << QStringLiteral(
                                      "JSON の 2 行 2 文字目: キー「format」が二度あります");
}

void TestCliJson::buildReadsJsonStrictly() {
  QFETCH(QByteArray, json);
  QFETCH(int, status);
  QFETCH(QString, message);
  CliRunner runner;
  const QString in = runner.path(QStringLiteral("in.json"));
  writeFile(in, json);
  const QString out = runner.path(QStringLiteral("out.prm"));
  const CliRunner::Result r = runner.run({"build", in, "-o", out});
  // Compared before the status, so a failing row shows what build said and not just a number.
  QCOMPARE(r.err.trimmed(), message);
  QCOMPARE(r.status, status);
  QVERIFY(!QFile::exists(out));
}

void TestCliJson::buildRefusesAnOversizedFile() {
  CliRunner runner;
  const QString in = runner.path(QStringLiteral("big.json"));
  QFile big(in);
  QVERIFY(big.open(QIODevice::WriteOnly));
  // One byte over the limit of 64 MiB, the smallest size that has to be refused.
  QVERIFY(big.resize(64 * 1024 * 1024 + 1));  // sparse: no time spent writing
  big.close();
  const CliRunner::Result r = runner.run({"build", in, "-o", runner.path("out.prm")});
  QCOMPARE(r.status, 2);
  QCOMPARE(r.err, QStringLiteral("ファイル「%1」は 64 MiB を超えているため、読み込みません\n")
                      .arg(Messages::shownPath(in)));
}

void TestCliJson::buildLeavesOutSlotsBlank() {
  QJsonObject root = exported(fixtureImages()[1].second);
  // An empty list, not a missing key: the key has to be there and be an array.
  root["unusedSlots"] = QJsonArray();
  QJsonArray records = root["records"].toArray();
  // Position 1 in the list is slot 3, so afterwards that slot appears in neither list and must
  // come out blank.
  records.removeAt(1);
  // toArray() gave a copy, so the shortened list has to be stored back.
  root["records"] = records;
  QString error;
  const std::optional<ForceFile> built = build(QJsonDocument(root).toJson(), error);
  QVERIFY2(built, qPrintable(error));
  QCOMPARE(built->record(3).bytes(), QByteArrayView(BuildBlankRecord()));
  QCOMPARE(built->record(0).bytes(),
           ForceFile(QByteArrayView(fixtureImages()[1].second)).record(0).bytes());

  // After the brace and a space, the third character is where a quoted key should start. No image
  // comes back, and the error is set anew.
  QVERIFY(!build("{ not json", error));
  QCOMPARE(error, QStringLiteral("JSON の 1 行 3 文字目: キーの文字列がありません"));
}

void TestCliJson::buildKeepsTheEditorsBackup() {
  CliRunner runner;
  const QString target = runner.path(QStringLiteral("corps.prm"));
  // An image without records differs from the sample, so the backup and the new file cannot be
  // mistaken for each other.
  const QByteArray before = Fixtures::force({}).bytes();
  writeFile(target, before);
  const QString json = runner.path(QStringLiteral("in.json"));
  QCOMPARE(runner.run({"export", runner.user("sample.prm"), "-o", json}).status, 0);
  QCOMPARE(runner.run({"build", json, "-o", target}).status, 0);
  // The backup takes the target's name with .bak in place of .prm and holds what the target held
  // before the build.
  QCOMPARE(readFile(runner.path(QStringLiteral("corps.bak"))), before);
  QCOMPARE(readFile(target), readFile(runner.user("sample.prm")));

  // IsBackup 0 keeps none; a folder in the way of the target fails with the
  // editor's message.
  QFile::remove(runner.path(QStringLiteral("corps.bak")));
  runner.settings.WriteProfileInt(QStringLiteral("IsBackup"), 0);
  QCOMPARE(runner.run({"build", json, "-o", target}).status, 0);
  // This proves something only because the backup from the first build was removed above.
  QVERIFY(!QFile::exists(runner.path(QStringLiteral("corps.bak"))));
  QDir(runner.dir.path()).mkdir(QStringLiteral("folder.prm"));
  const CliRunner::Result r = runner.run({"build", json, "-o", runner.path("folder.prm")});
  QCOMPARE(r.status, 2);
  QVERIFY2(r.err.contains(QStringLiteral("保存を中止しました")), qPrintable(r.err));
}

void TestCliJson::exportRefusesAShortFile() {
  CliRunner runner;
  const QString shortFile = runner.path(QStringLiteral("short.prm"));
  // One byte less than a full image is already too short to be read.
  writeFile(shortFile, Fixtures::force({}).bytes().chopped(1));
  const CliRunner::Result r = runner.run({"export", shortFile});
  QCOMPARE(r.status, 2);
  // Only the first line is the fixed message; the path is looked for separately in the whole text.
  QCOMPARE(r.err.section(QLatin1Char('\n'), 0, 0),
           QStringLiteral("軍団ファイルをオープンできません"));
  QVERIFY(r.err.contains(QDir::toNativeSeparators(shortFile)));
  // A failed export writes no part of the JSON, so a script reading standard output gets nothing
  // to misread.
  QVERIFY(r.out.isEmpty());
  const CliRunner::Result missing =
      runner.run({"build", runner.path("none.json"), "-o", shortFile});
  // A missing input file counts as a read error for build too, hence 2 and not 1.
  QCOMPARE(missing.status, 2);
}

// Runs the tests under a QCoreApplication, without a GUI. The .moc include below is needed because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCliJson)
#include "test_cli_json.moc"
