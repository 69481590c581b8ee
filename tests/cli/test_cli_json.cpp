// export and build: the round trip and what build refuses.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTest>

#include "CliRunner.h"
#include "cli/CorpsJson.h"
#include "support/Fixtures.h"
#include "text/ShiftJis.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

using Fixtures::readFile;
using Fixtures::sjis;
using Fixtures::writeFile;

namespace {

// Images that reach every kind of byte: noise in the uninterpreted fields,
// names that fill their field or do not decode, bytes after a NUL, odd
// kinds, unused slots that are not blank.
QList<QPair<QString, QByteArray>> fixtureImages() {
  QList<QPair<QString, QByteArray>> images;
  images.append({QStringLiteral("all blank"), Fixtures::force({}).bytes()});
  QMap<int, QByteArray> records;
  records[0] = Fixtures::templateRecord(sjis(QStringLiteral("第一ひな型")), {{0}, {4, 2}}, 7);
  records[3] = Fixtures::unitRecord("ABCDEFGHIJKLMNOPQRSTUVWX", {{8}}, 11);
  records[9] = Fixtures::record("\x81\xff\x85", 0x01, {{2000}}, 13);  // no Shift-JIS
  QByteArray afterNul = Fixtures::unitRecord("a", {{1}}, 17);
  afterNul[5] = 'z';  // a byte after the name's NUL
  records[20] = afterNul;
  images.append({QStringLiteral("noise"), Fixtures::force(records, "\x82", 40, 5).bytes()});
  QByteArray unreachable = Fixtures::force(records).bytes();
  unreachable[ForceLayout::slotOffset(50) + 100] = 'x';  // an unused slot, not blank
  images.append({QStringLiteral("unused slot with data"), unreachable});
  images.append({QStringLiteral("all 0xFF"), QByteArray(ForceLayout::kFileSize, '\xff')});
  images.append({QStringLiteral("all zero"), QByteArray(ForceLayout::kFileSize, '\0')});
  QRandomGenerator rng(2024);
  for (int i = 0; i < 4; ++i) {
    QByteArray random(ForceLayout::kFileSize, '\0');
    for (char& c : random) c = char(rng.bounded(256));
    images.append({QStringLiteral("random %1").arg(i), random});
  }
  return images;
}

QJsonObject exported(const QByteArray& image) {
  return QJsonDocument::fromJson(
             CorpsJson::exportCorps(ForceFile(QByteArrayView(image))).toText().toUtf8())
      .object();
}

// Sets a value at a path of object keys and array indexes.
QJsonValue setAt(QJsonValue node, QStringList path, const QJsonValue& value) {
  if (path.isEmpty()) return value;
  const QString key = path.takeFirst();
  bool isIndex = false;
  const int index = key.toInt(&isIndex);
  if (isIndex) {
    QJsonArray a = node.toArray();
    a[index] = setAt(a[index], path, value);
    return a;
  }
  QJsonObject o = node.toObject();
  o[key] = setAt(o[key], path, value);
  return o;
}

}  // namespace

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
  void buildLeavesOutSlotsBlank();
  void buildKeepsTheEditorsBackup();
  void buildLeavesASpecialFileAlone_data();
  void buildLeavesASpecialFileAlone();
  void exportRefusesAShortFile();
};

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
  const std::optional<ForceFile> built = CorpsJson::buildCorps(
      CorpsJson::exportCorps(ForceFile(QByteArrayView(image))).toText().toUtf8(), error);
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
  QCOMPARE(header.keys().size(), 5);
  QCOMPARE(header["productionKind"].toInt(), 40);
  QCOMPARE(header["forceName"]["raw"].toString().size(), 48);
  const QJsonArray records = root["records"].toArray();
  QCOMPARE(records.size(), 4);
  const QJsonObject first = records[0].toObject();
  QCOMPARE(first["slot"].toInt(), 0);
  QCOMPARE(first["name"]["text"].toString(), QStringLiteral("第一ひな型"));
  QCOMPARE(first["kind"].toInt(), 0x80);
  QCOMPARE(first["members"][1]["unitIndex"].toInt(), 4);
  QCOMPARE(first["members"][1]["armament"].toInt(), 2);
  QCOMPARE(first["formations"][0]["name"]["text"].toString(), QStringLiteral("Type-A"));
  QCOMPARE(first["formations"][0]["vanguard"].toArray().size(), 3);
  QCOMPARE(first["recordTail"].toString().size(), 2 * 91);
  // The bytes after a NUL stand in the raw form only.
  const QJsonObject afterNul = records[3].toObject();
  QCOMPARE(afterNul["name"]["text"].toString(), QStringLiteral("a"));
  QVERIFY(afterNul["name"]["raw"].toString().startsWith(QStringLiteral("61000000007a")));
  const QJsonArray unused = root["unusedSlots"].toArray();
  QCOMPARE(unused.size(), 156);
  QCOMPARE(unused[0].toObject()["blank"].toBool(), true);
  QVERIFY(!unused[0].toObject().contains(QStringLiteral("bytes")));
}

void TestCliJson::editedTextIsEncoded_data() {
  QTest::addColumn<QStringList>("path");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("offset");
  QTest::addColumn<int>("width");
  QTest::newRow("corps name") << QStringList{"header", "forceName", "text"}
                              << QStringLiteral("新しい軍団") << ForceHeader::kForceName
                              << ForceHeader::kForceNameWidth;
  QTest::newRow("record name, raw left stale")
      << QStringList{"records", "1", "name", "text"} << QStringLiteral("ＡＢ～")
      << ForceLayout::slotOffset(3) << UnitRecord::kNameWidth;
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
  const std::optional<ForceFile> built =
      CorpsJson::buildCorps(QJsonDocument(edited.toObject()).toJson(), error);
  QVERIFY2(built, qPrintable(error));
  QByteArray expected = *ShiftJis::encode(text);
  expected.resize(width, '\0');
  QCOMPARE(built->bytes().mid(offset, width).toHex(), expected.toHex());
  // Nothing else moved.
  QByteArray rest = built->bytes();
  rest.replace(offset, width, image.mid(offset, width));
  QCOMPARE(rest, image);
}

void TestCliJson::buildRefuses_data() {
  QTest::addColumn<QStringList>("path");
  QTest::addColumn<QJsonValue>("value");
  QTest::addColumn<QString>("message");
  QTest::newRow("text code page 932 lacks")
      << QStringList{"records", "0", "name", "text"} << QJsonValue(QStringLiteral("名前😀"))
      << QStringLiteral("スロット 0 の name.text: 文字コード932で表せない文字があります");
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
  QTest::newRow("fraction")
      << QStringList{"records", "0", "activeFormation"} << QJsonValue(1.5)
      << QStringLiteral("スロット 0 の activeFormation: 0 から 255 までの整数ではありません");
  QTest::newRow("position array too short")
      << QStringList{"records", "0", "formations", "1", "vanguard"} << QJsonValue(QJsonArray{1, 2})
      << QStringLiteral("スロット 0 の formations[1].vanguard: 3 個の整数の配列ではありません");
  QTest::newRow("hex one byte short")
      << QStringList{"records", "0", "recordTail"} << QJsonValue(QString(180, QLatin1Char('0')))
      << QStringLiteral("スロット 0 の recordTail: 91 バイトの16進数ではありません");
  QTest::newRow("hex not hex") << QStringList{"header", "headerTail"}
                               << QJsonValue(QStringLiteral("00000000zz"))
                               << QStringLiteral(
                                      "ヘッダー の headerTail: 5 バイトの16進数ではありません");
  QTest::newRow("field missing") << QStringList{"records", "0", "members", "0"}
                                 << QJsonValue(QJsonObject{})
                                 << QStringLiteral(
                                        "スロット 0 の members[0].unitIndex: 値がありません");
  QTest::newRow("slot taken twice")
      << QStringList{"records", "1", "slot"} << QJsonValue(0)
      << QStringLiteral("records[1] の slot: スロット 0 が重複しています");
  QTest::newRow("slot past the file")
      << QStringList{"unusedSlots", "0", "slot"} << QJsonValue(160)
      << QStringLiteral("unusedSlots[0] の slot: 0 から 159 までの整数ではありません");
  QTest::newRow("other version") << QStringList{"version"} << QJsonValue(2)
                                 << QStringLiteral(
                                        "trevok-corps 形式のバージョン 1 ではありません");
}

void TestCliJson::buildRefuses() {
  QFETCH(QStringList, path);
  QFETCH(QJsonValue, value);
  QFETCH(QString, message);
  CliRunner runner;
  const QJsonValue edited = setAt(exported(fixtureImages()[1].second), path, value);
  const QString json = runner.path(QStringLiteral("in.json"));
  writeFile(json, QJsonDocument(edited.toObject()).toJson());
  const QString out = runner.path(QStringLiteral("out.prm"));
  const CliRunner::Result r = runner.run({"build", json, "-o", out});
  QCOMPARE(r.status, 1);
  QCOMPARE(r.err.trimmed(), message);
  QVERIFY(!QFile::exists(out));
}

void TestCliJson::buildLeavesOutSlotsBlank() {
  QJsonObject root = exported(fixtureImages()[1].second);
  root["unusedSlots"] = QJsonArray();
  QJsonArray records = root["records"].toArray();
  records.removeAt(1);
  root["records"] = records;
  QString error;
  const std::optional<ForceFile> built = CorpsJson::buildCorps(QJsonDocument(root).toJson(), error);
  QVERIFY2(built, qPrintable(error));
  QCOMPARE(built->record(3).bytes(), QByteArrayView(BuildBlankRecord()));
  QCOMPARE(built->record(0).bytes(),
           ForceFile(QByteArrayView(fixtureImages()[1].second)).record(0).bytes());

  QVERIFY(!CorpsJson::buildCorps("{ not json", error));
  QVERIFY(error.startsWith(QStringLiteral("JSON を読み込めません")));
}

void TestCliJson::buildKeepsTheEditorsBackup() {
  CliRunner runner;
  const QString target = runner.path(QStringLiteral("corps.prm"));
  const QByteArray before = Fixtures::force({}).bytes();
  writeFile(target, before);
  const QString json = runner.path(QStringLiteral("in.json"));
  QCOMPARE(runner.run({"export", runner.user("sample.prm"), "-o", json}).status, 0);
  QCOMPARE(runner.run({"build", json, "-o", target}).status, 0);
  QCOMPARE(readFile(runner.path(QStringLiteral("corps.bak"))), before);
  QCOMPARE(readFile(target), readFile(runner.user("sample.prm")));

  // IsBackup 0 keeps none; a folder in the way of the target fails with the
  // editor's message.
  QFile::remove(runner.path(QStringLiteral("corps.bak")));
  runner.settings.WriteProfileInt(QStringLiteral("IsBackup"), 0);
  QCOMPARE(runner.run({"build", json, "-o", target}).status, 0);
  QVERIFY(!QFile::exists(runner.path(QStringLiteral("corps.bak"))));
  QDir(runner.dir.path()).mkdir(QStringLiteral("folder.prm"));
  const CliRunner::Result r = runner.run({"build", json, "-o", runner.path("folder.prm")});
  QCOMPARE(r.status, 2);
  QVERIFY2(r.err.contains(QStringLiteral("保存を中止しました")), qPrintable(r.err));
}

void TestCliJson::buildLeavesASpecialFileAlone_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<bool>("throughLink");
  QTest::addColumn<QString>("named");
  QTest::newRow("named pipe") << "pipe" << false << "名前付きパイプ";
  QTest::newRow("device node") << "device" << false << "デバイス";
  QTest::newRow("link to a named pipe") << "pipe" << true << "名前付きパイプ";
}

void TestCliJson::buildLeavesASpecialFileAlone() {
#ifdef Q_OS_UNIX
  QFETCH(QString, kind);
  QFETCH(bool, throughLink);
  QFETCH(QString, named);
  CliRunner runner;
  const QString special = runner.path(QStringLiteral("special"));
  const QByteArray name = QFile::encodeName(special);
  if (kind == "pipe") QCOMPARE(mkfifo(name.constData(), 0600), 0);
  // The numbers of the null device: writing there would do no harm either.
  if (kind == "device" && mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
    QSKIP("no device node can be made here");
  const QString out = throughLink ? runner.path(QStringLiteral("link.prm")) : special;
  if (throughLink) QVERIFY(QFile::link(QStringLiteral("special"), out));
  const QString json = runner.path(QStringLiteral("in.json"));
  QCOMPARE(runner.run({"export", runner.user("sample.prm"), "-o", json}).status, 0);

  const CliRunner::Result r = runner.run({"build", json, "-o", out});
  QCOMPARE(r.status, 2);
  QVERIFY2(r.err.contains(special) && r.err.contains(named), qPrintable(r.err));
  struct stat st {};
  QCOMPARE(::lstat(name.constData(), &st), 0);
  QVERIFY(kind == "pipe" ? S_ISFIFO(st.st_mode) : S_ISCHR(st.st_mode));
  if (throughLink) QVERIFY(QFileInfo(out).isSymLink());
  QCOMPARE(QDir(runner.dir.path())
               .entryList({"special*", "link*"}, QDir::AllEntries | QDir::System)
               .size(),
           throughLink ? 2 : 1);
#else
  QSKIP("named pipes and device nodes are the system's of Unix");
#endif
}

void TestCliJson::exportRefusesAShortFile() {
  CliRunner runner;
  const QString shortFile = runner.path(QStringLiteral("short.prm"));
  writeFile(shortFile, Fixtures::force({}).bytes().chopped(1));
  const CliRunner::Result r = runner.run({"export", shortFile});
  QCOMPARE(r.status, 2);
  QCOMPARE(r.err.section(QLatin1Char('\n'), 0, 0),
           QStringLiteral("軍団ファイルをオープンできません"));
  QVERIFY(r.err.contains(shortFile));
  QVERIFY(r.out.isEmpty());
  const CliRunner::Result missing =
      runner.run({"build", runner.path("none.json"), "-o", shortFile});
  QCOMPARE(missing.status, 2);
}

QTEST_GUILESS_MAIN(TestCliJson)
#include "test_cli_json.moc"
