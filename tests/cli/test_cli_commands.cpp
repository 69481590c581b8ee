// info, list, check, copy, diff and the tool's usage, through the library
// and once through the program itself.
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include "CliRunner.h"
#include "support/Fixtures.h"

using Fixtures::readFile;
using Fixtures::sjis;
using Fixtures::writeFile;

namespace {

// Builds a corps file with the templates T0, T1 and so on from slot 0 and the units U0, U1 and so
// on straight after them. withRecords(2, 2) puts T0 and T1 in slots 0 and 1, U0 and U1 in slots 2
// and 3. Each template has one member with unit index 0, each unit one with index 8. The file has
// 160 slots, so the two numbers together must not exceed that.
QByteArray withRecords(int templates, int units) {
  QMap<int, QByteArray> records;
  int slot = 0;
  for (int i = 0; i < templates; ++i)
    records[slot++] = Fixtures::templateRecord("T" + QByteArray::number(i), {{0}});
  for (int i = 0; i < units; ++i)
    records[slot++] = Fixtures::unitRecord("U" + QByteArray::number(i), {{8}});
  return Fixtures::force(records).bytes();
}

}  // namespace

// Most tests hand an argument list to CliRunner, which calls runCli() in this process and returns
// the status with both outputs. Across the tests, status 0 means done with nothing to report; 1
// means findings, differences or a copy that was refused; 2 means wrong usage or input that cannot
// be read. The runner's sample.prm is the common input: 4 templates, 5 units, and one unit of an
// odd kind in slot 6. The last test starts the real program instead.
class TestCliCommands : public QObject {
  Q_OBJECT

 private slots:
  void infoShowsTheForm();
  void listShowsThePanes_data();
  void listShowsThePanes();
  void check_data();
  void check();
  void checkJson();
  void copy_data();
  void copy();
  void copyDryRunWritesNothing();
  void diff();
  void usage_data();
  void usage();
  void gameFolderOnEveryCommand_data();
  void gameFolderOnEveryCommand();
  void dashReadsStandardInput();
  void gameFolderFromTheStoredSetting();
  void gameFolderSearched_data();
  void gameFolderSearched();
  void theProgramRuns();
};

void TestCliCommands::infoShowsTheForm() {
  CliRunner runner;
  const CliRunner::Result r =
      runner.run({"info", "--game", runner.game(), runner.user("sample.prm")});
  QCOMPARE(r.status, 0);
  const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  QCOMPARE(lines.size(), 11);
  QCOMPARE(lines[0], QStringLiteral("軍団名\t東部方面軍"));
  QCOMPARE(lines[2], QStringLiteral("航空\t2/1"));
  // The total counts 4 units while the unit list two lines further down has 5. These are separate
  // counts, and one cannot be derived from the other.
  QCOMPARE(lines[7], QStringLiteral("合計\t4/4"));
  QCOMPARE(lines[8], QStringLiteral("ひな型\t4"));
  QCOMPARE(lines[9], QStringLiteral("部隊\t5"));
  // 4 templates and 5 units take 9 of the 160 slots, which leaves 151.
  QCOMPARE(lines[10], QStringLiteral("空きスロット\t151"));

  const QJsonObject json =
      QJsonDocument::fromJson(
          runner.run({"info", "--json", "--game", runner.game(), runner.user("sample.prm")})
              .out.toUtf8())
          .object();
  QCOMPARE(json["forceName"]["text"].toString(), QStringLiteral("東部方面軍"));
  QCOMPARE(json["counts"]["air"]["templates"].toInt(), 2);
  QCOMPARE(json["counts"]["total"]["units"].toInt(), 4);
  QCOMPARE(json["freeSlots"].toInt(), 151);
  // Keys stand in the documented order.
  const QByteArray text = runner.run({"info", "--json", runner.user("sample.prm")}).out.toUtf8();
  // The order is checked on the raw text, because QJsonObject sorts its keys and a parsed document
  // no longer shows how they were written.
  QVERIFY(text.indexOf("\"forceName\"") < text.indexOf("\"productionKind\""));
  QVERIFY(text.indexOf("\"counts\"") < text.indexOf("\"freeSlots\""));
}

// The fields of a line are list, position from 1, slot from 0, kind, name, price and one more
// number. Without the catalogue the last two read 不明, and the rest of the line stays the same.
void TestCliCommands::listShowsThePanes_data() {
  QTest::addColumn<bool>("withGame");
  QTest::addColumn<QString>("firstLine");
  QTest::addColumn<QString>("oddKindLine");
  QTest::newRow("with the catalogue")
      << true << QStringLiteral("ひな型\t1\t0\t0x80\t航空打撃群\t4200/5460\t0")
      << QStringLiteral("部隊\t3\t6\t0x01\t旧式部隊\t2500/3250\t2");
  QTest::newRow("without") << false << QStringLiteral("ひな型\t1\t0\t0x80\t航空打撃群\t不明\t不明")
                           << QStringLiteral("部隊\t3\t6\t0x01\t旧式部隊\t不明\t不明");
}

void TestCliCommands::listShowsThePanes() {
  QFETCH(bool, withGame);
  QFETCH(QString, firstLine);
  QFETCH(QString, oddKindLine);
  CliRunner runner;
  QStringList args{"list", runner.user("sample.prm")};
  // Without --game the stored folder counts; make it one without the game.
  runner.settings.WriteProfileString(QStringLiteral("ZentrovaInstallDir"), runner.path("none/"));
  // The stored folder above is wrong in both rows, so the row with --game also shows that the
  // option wins over the setting.
  if (withGame) args << "--game" << runner.game();
  const CliRunner::Result r = runner.run(args);
  QCOMPARE(r.status, 0);
  const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  QCOMPARE(lines.size(), 9);
  QCOMPARE(lines[0], firstLine);
  QCOMPARE(lines[6], oddKindLine);
  // Goes in right after the command name, so the second run has otherwise the same arguments.
  args.insert(1, QStringLiteral("--json"));
  const QJsonObject json = QJsonDocument::fromJson(runner.run(args).out.toUtf8()).object();
  QCOMPARE(json["templates"].toArray().size(), 4);
  QCOMPARE(json["units"][2]["kind"].toInt(), 1);
  QCOMPARE(json["units"][2]["position"].toInt(), 3);
  // The JSON must carry the same price text as the table. Section 5, counted from 0, is the price
  // field of the expected line, "2500/3250" or 不明. The array index 2 and the position 3 name the
  // same unit.
  QCOMPARE(json["units"][2]["price"].toString(), oddKindLine.section(QLatin1Char('\t'), 5, 5));
}

// Each damaged row starts from a file without findings and changes one thing, so that exactly one
// line is expected. Slots are reported from 0, members from 1.
void TestCliCommands::check_data() {
  QTest::addColumn<QByteArray>("file");
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("output");
  const QByteArray clean = withRecords(2, 2);
  QTest::newRow("clean") << clean << 0 << QString();
  // 67190 - 10 = 67180 bytes. The size is the only finding: a file of the wrong length is not
  // reported slot by slot as well.
  QTest::newRow("short") << clean.chopped(10) << 1
                         << QStringLiteral(
                                "ファイル\tsize\tファイルの大きさが 67180 "
                                "バイトです（軍団ファイルは 67190 バイト）\n");
  QTest::newRow("long") << clean + "x" << 1
                        << QStringLiteral(
                               "ファイル\tsize\tファイルの大きさが 67191 "
                               "バイトです（軍団ファイルは 67190 バイト）\n");
  QByteArray oddKind = clean;
  // Slot 2 holds U0, the first unit. 0x01 is neither of the two known kinds, so the record is
  // reported but still listed among the units.
  oddKind[ForceLayout::slotOffset(2) + UnitRecord::kKind] = 0x01;
  QTest::newRow("kind")
      << oddKind << 1
      << QStringLiteral(
             "スロット 2\tkind\tkind 0x01 "
             "はひな型（0x80）でも部隊（0x00）でもありません。部隊の一覧に入ります\n");
  QTest::newRow("81 templates") << withRecords(81, 0) << 1
                                << QStringLiteral(
                                       "ファイル\tlimit\tひな型が 81 あります（８０まで）\n");
  QTest::newRow("81 units") << withRecords(0, 81) << 1
                            << QStringLiteral("ファイル\tlimit\t部隊が 81 あります（８０まで）\n");
  // Exactly at both limits, with all 160 slots in use: 80 is allowed and 81 is not.
  QTest::newRow("80 of each") << withRecords(80, 80) << 0 << QString();
  QByteArray badName = clean;
  // In code page 932 the byte 0x81 opens a two-byte character and 0xff cannot be its second byte,
  // so the name cannot be decoded. The report shows the raw bytes instead.
  badName[ForceLayout::slotOffset(1)] = '\x81';
  badName[ForceLayout::slotOffset(1) + 1] = '\xff';
  QTest::newRow("name") << badName << 1
                        << QStringLiteral(
                               "スロット 1\tname\t名前をコードページ932で読めません（81ff）\n");
  QByteArray badIndex = clean;
  // The index is stored low byte first: d0 07 is 0x07d0, which is 2000.
  badIndex[ForceLayout::slotOffset(0) + UnitRecord::memberOffset(0)] = '\xd0';
  badIndex[ForceLayout::slotOffset(0) + UnitRecord::memberOffset(0) + 1] = '\x07';
  QTest::newRow("unit index 2000") << badIndex << 1
                                   << QStringLiteral(
                                          "スロット 0\tunitIndex\tメンバー 1 のユニット番号 2000 "
                                          "は UNITINFO.DAT にありません\n");
  QByteArray unreachable = clean;
  // Only slots 0 to 3 are in use. One byte changes inside the free slot 100 and its free mark
  // stays, which makes content that no list shows.
  unreachable[ForceLayout::slotOffset(100) + 200] = 'x';
  QTest::newRow("unreachable") << unreachable << 1
                               << QStringLiteral(
                                      "スロット "
                                      "100\tunreachable\t空きの印があるのに空きレコードではありませ"
                                      "ん。どの一覧にも入らず、エディタで保存すると消えます\n");
}

void TestCliCommands::check() {
  QFETCH(QByteArray, file);
  QFETCH(int, status);
  QFETCH(QString, output);
  CliRunner runner;
  const QString path = runner.path(QStringLiteral("c.prm"));
  writeFile(path, file);
  // --game is needed here for the row with unit index 2000, since indexes are checked only against
  // a catalogue.
  const CliRunner::Result r = runner.run({"check", "--game", runner.game(), path});
  // The output is compared before the status, so a failing row shows the findings and not just a
  // number.
  QCOMPARE(r.out, output);
  QCOMPARE(r.status, status);
  QVERIFY(r.err.isEmpty());
  QCOMPARE(readFile(path), file);  // check writes nothing
}

void TestCliCommands::checkJson() {
  CliRunner runner;
  CliRunner::Result r = runner.run({"check", "--json", runner.user("sample.prm")});
  QCOMPARE(r.status, 1);
  const QJsonArray findings =
      QJsonDocument::fromJson(r.out.toUtf8()).object()["findings"].toArray();
  QCOMPARE(findings.size(), 1);
  QCOMPARE(findings[0]["code"].toString(), QStringLiteral("kind"));
  // The sample's odd unit is its only finding. Slot 6 is the same record that list shows as unit
  // 3.
  QCOMPARE(findings[0]["slot"].toInt(), 6);
  // Without --game the unit indexes are not looked at; a missing file is a
  // read error.
  r = runner.run({"check", runner.path("missing.prm")});
  QCOMPARE(r.status, 2);
  QCOMPARE(r.err.section(QLatin1Char('\n'), 0, 0),
           QStringLiteral("軍団ファイルをオープンできません"));
  QVERIFY(r.err.contains(QDir::toNativeSeparators(runner.path("missing.prm"))));
}

// In every row the source has T0 to T2 in slots 0 to 2 and U0, U1 in slots 3 and 4, unless the row
// builds its own. Positions on the command line count from 1 within a list, so --template 3 is T2.
// An output line gives list, position, slot and name of a record as it now stands in the target.
// Refused rows expect the target's own lists back unchanged.
void TestCliCommands::copy_data() {
  QTest::addColumn<QByteArray>("source");
  QTest::addColumn<QByteArray>("target");
  QTest::addColumn<QStringList>("options");
  QTest::addColumn<int>("importType");
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("out");
  QTest::addColumn<QString>("err");
  QTest::addColumn<QByteArrayList>("templatesAfter");
  QTest::addColumn<QByteArrayList>("unitsAfter");
  const QByteArray src = withRecords(3, 2);
  const QByteArray dst = withRecords(1, 1);
  // The target has T0 in slot 0 and U0 in slot 1, so T2 goes to slot 2 as unit 2 and T0 to slot 3
  // as unit 3. The order is that of the command line, not that of the source.
  QTest::newRow("two templates as units, in the order given")
      << src << dst << QStringList{"--template", "3", "--template", "1", "--as", "unit"} << 0 << 0
      << QStringLiteral("部隊\t2\t2\tT2\n部隊\t3\t3\tT0\n") << QString() << QByteArrayList{"T0"}
      << QByteArrayList{"U0", "T2", "T0"};
  QTest::newRow("a unit as a template")
      << src << dst << QStringList{"--unit", "2", "--as", "template"} << 0 << 0
      << QStringLiteral("ひな型\t2\t2\tU1\n") << QString() << QByteArrayList{"T0", "U1"}
      << QByteArrayList{"U0"};
  // The target already has a U0. A second one is added beside it: equal names are neither merged
  // nor refused.
  QTest::newRow("all units") << src << dst << QStringList{"--all-units", "--as", "unit"} << 0 << 0
                             << QStringLiteral("部隊\t2\t2\tU0\n部隊\t3\t3\tU1\n") << QString()
                             << QByteArrayList{"T0"} << QByteArrayList{"U0", "U0", "U1"};
  QTest::newRow("ImportType 2 leaves templates out")
      << src << dst << QStringList{"--template", "1", "--as", "template"} << 2 << 1 << QString()
      << QStringLiteral(
             "SRC のひな型 1 は ImportType の設定によりインポートできません。何も写していません")
      << QByteArrayList{"T0"} << QByteArrayList{"U0"};
  // --unit and --template together are refused as wrong usage, with status 2, so ImportType does
  // not come into it. The rows where ImportType is the reason give status 1.
  QTest::newRow("one of two left out by ImportType: nothing copied")
      << src << dst << QStringList{"--unit", "1", "--template", "1", "--as", "unit"} << 2 << 2
      << QString()
      << QStringLiteral(
             "--template、--unit、--all-templates、--all-units のどれか一つを指定してください")
      << QByteArrayList{"T0"} << QByteArrayList{"U0"};
  // All three templates are left out, and the message names the first of them.
  QTest::newRow("every template left out by ImportType")
      << src << dst << QStringList{"--all-templates", "--as", "unit"} << 2 << 1 << QString()
      << QStringLiteral(
             "SRC のひな型 1 は ImportType の設定によりインポートできません。"
             "何も写していません")
      << QByteArrayList{"T0"} << QByteArrayList{"U0"};
  QTest::newRow("a source without units")
      << withRecords(2, 0) << dst << QStringList{"--all-units", "--as", "unit"} << 0 << 1
      << QString() << QStringLiteral("SRC に写す部隊がありません。何も写していません")
      << QByteArrayList{"T0"} << QByteArrayList{"U0"};
  QTest::newRow("past the source's list")
      << src << dst << QStringList{"--template", "4", "--as", "template"} << 0 << 1 << QString()
      << QStringLiteral("SRC にひな型 4 はありません。何も写していません") << QByteArrayList{"T0"}
      << QByteArrayList{"U0"};
  // The names of withRecords(80, 0) in slot order. Later rows reuse the list, shortened or with
  // names added.
  QByteArrayList eighty;
  for (int i = 0; i < 80; ++i) eighty << "T" + QByteArray::number(i);
  // 80 + 1 is over the limit. A single record too many gets a different first line from several
  // records that do not all fit.
  QTest::newRow("the 80 limit")
      << src << withRecords(80, 0) << QStringList{"--template", "1", "--as", "template"} << 0 << 1
      << QString()
      << QStringLiteral(
             "８０以上のひな型を登録できません\n"
             "ひな型は 80、加えるのは 1 で、８０を超えます。何も写していません")
      << eighty << QByteArrayList{};
  // 79 + 3 = 82. One would still fit, but the copy is all or nothing and the target keeps its 79.
  QTest::newRow("all that cannot all fit")
      << src << withRecords(79, 0) << QStringList{"--all-templates", "--as", "template"} << 0 << 1
      << QString()
      << QStringLiteral(
             "全て追加できないので処理を中止します\n"
             "ひな型は 79、加えるのは 3 で、８０を超えます。何も写していません")
      << eighty.first(79) << QByteArrayList{};
  // The first would fit: it is not added alone.
  QTest::newRow("two chosen, room for one")
      << src << withRecords(79, 0)
      << QStringList{"--template", "1", "--template", "2", "--as", "template"} << 0 << 1
      << QString()
      << QStringLiteral(
             "全て追加できないので処理を中止します\n"
             "ひな型は 79、加えるのは 2 で、８０を超えます。何も写していません")
      << eighty.first(79) << QByteArrayList{};
  // The limit counts records as the editor does: one without members counts
  // nowhere.
  QMap<int, QByteArray> records;
  // The template in slot 40 has no members. The file lists 81 templates, but only 80 of them count
  // towards the limit.
  for (int i = 0; i < 81; ++i)
    records[i] = Fixtures::templateRecord(
        "T" + QByteArray::number(i),
        i == 40 ? QList<Fixtures::Member>{} : QList<Fixtures::Member>{{0}});
  const QByteArray eightyOneWithABare = Fixtures::force(records).bytes();
  // Taking slot 80 out leaves T0 to T79: 80 listed, 79 counted. The file with 81 must be built
  // before this line, as both come from the same map.
  records.remove(80);
  const QByteArray eightyWithABare = Fixtures::force(records).bytes();
  // 79 counted + 1 = 80, which is allowed. The new record is the 81st in the list and goes to slot
  // 80, so position and slot differ here.
  QTest::newRow("80 listed, one without members")
      << src << eightyWithABare << QStringList{"--template", "1", "--as", "template"} << 0 << 0
      << QStringLiteral("ひな型\t81\t80\tT0\n") << QString() << eighty + QByteArrayList{"T0"}
      << QByteArrayList{};
  QByteArrayList eightyOne = eighty;
  eightyOne << "T80";
  // 80 counted + 1 = 81, so it is refused, and the message gives the counted 80 and not the listed
  // 81.
  QTest::newRow("81 listed, one without members")
      << src << eightyOneWithABare << QStringList{"--template", "1", "--as", "template"} << 0 << 1
      << QString()
      << QStringLiteral(
             "８０以上のひな型を登録できません\n"
             "ひな型は 80、加えるのは 1 で、８０を超えます。何も写していません")
      << eightyOne << QByteArrayList{};
  QByteArrayList sixty, hundred;
  for (int i = 0; i < 60; ++i) sixty << "T" + QByteArray::number(i);
  for (int i = 0; i < 100; ++i) hundred << "U" + QByteArray::number(i);
  // 60 + 100 fills all 160 slots while 60 + 1 templates stay below the limit, so the lack of a
  // slot is the only reason left to refuse.
  QTest::newRow("no free slot")
      << src << withRecords(60, 100) << QStringList{"--template", "1", "--as", "template"} << 0 << 1
      << QString()
      << QStringLiteral("DST の空きスロットは 0 で、1 件を加えられません。何も写していません")
      << sixty << hundred;
}

void TestCliCommands::copy() {
  QFETCH(QByteArray, source);
  QFETCH(QByteArray, target);
  QFETCH(QStringList, options);
  QFETCH(int, importType);
  QFETCH(int, status);
  QFETCH(QString, out);
  QFETCH(QString, err);
  QFETCH(QByteArrayList, templatesAfter);
  QFETCH(QByteArrayList, unitsAfter);
  CliRunner runner;
  // The setting goes into the runner's own store in memory, where the command reads it in place of
  // the user's settings.
  runner.settings.WriteProfileInt(QStringLiteral("ImportType"), importType);
  const QString src = runner.path("src.prm");
  const QString dst = runner.path("dst.prm");
  writeFile(src, source);
  writeFile(dst, target);
  const CliRunner::Result r = runner.run(QStringList{"copy", src, dst} + options);
  // Compared first, so that a failing row shows the tool's message. trimmed() drops the line end,
  // which the expected texts leave out.
  QCOMPARE(r.err.trimmed(), err);
  QCOMPARE(r.out, out);
  QCOMPARE(r.status, status);
  QCOMPARE(readFile(src), source);
  const ForceFile after(QByteArrayView(readFile(dst)));
  QByteArrayList templates, units;
  // Walking the slots upwards gives each list in the order the expected names are written in.
  // Whatever is in use and not a template goes to the units.
  for (int s = 0; s < ForceLayout::kSlotCount; ++s) {
    if (after.slotInUse(s))
      (after.record(s).isTemplate() ? templates : units) << after.record(s).name();
  }
  QCOMPARE(templates, templatesAfter);
  QCOMPARE(units, unitsAfter);
  // A copy that saved keeps the previous file as the .bak.
  QCOMPARE(QFile::exists(runner.path("dst.bak")), !out.isEmpty());
  // The backup must be the old target byte for byte, not a file written anew from what was read.
  if (!out.isEmpty()) QCOMPARE(readFile(runner.path("dst.bak")), target);
}

void TestCliCommands::copyDryRunWritesNothing() {
  CliRunner runner;
  const QString dst = runner.path("dst.prm");
  writeFile(dst, withRecords(1, 1));
  const CliRunner::Result r = runner.run(
      {"copy", runner.user("sample.prm"), dst, "--all-templates", "--as", "template", "--dry-run"});
  QCOMPARE(r.status, 0);
  // One line for each of the sample's four templates, the same report a real copy prints. The
  // target uses slots 0 and 1, so the first line promises position 2 in slot 2.
  QCOMPARE(r.out.count(QLatin1Char('\n')), 4);
  QVERIFY(r.out.startsWith(QStringLiteral("ひな型\t2\t2\t航空打撃群\n")));
  QCOMPARE(readFile(dst), withRecords(1, 1));
  QVERIFY(!QFile::exists(runner.path("dst.bak")));
}

void TestCliCommands::diff() {
  CliRunner runner;
  const QString a = runner.path("a.prm");
  const QString b = runner.path("b.prm");
  QByteArray bytes = withRecords(1, 1);
  writeFile(a, bytes);
  writeFile(b, bytes);
  CliRunner::Result r = runner.run({"diff", a, b});
  QCOMPARE(r.status, 0);
  QVERIFY(r.out.isEmpty());

  bytes[ForceLayout::slotOffset(1) + UnitRecord::memberOffset(0)] = 9;  // unit index 8 -> 9
  // The name is "T0", so its NUL is byte 2, and byte 5 lies in the unused rest of the 24-byte
  // field. The text is the same in both files, so the difference can show only as name.raw, with
  // 71 ('q') as the sixth byte.
  bytes[ForceLayout::slotOffset(0) + 5] = 'q';                          // after the name's NUL
  // Slot 2 is free in the first file. A record present on one side only is reported as a whole and
  // not field by field.
  bytes.replace(ForceLayout::slotOffset(2), UnitRecord::kSize,
                Fixtures::unitRecord(sjis(QStringLiteral("新部隊"))));
  writeFile(b, bytes);
  r = runner.run({"diff", a, b});
  QCOMPARE(r.status, 1);
  // The edits above were made in the order slot 1, 0, 2. The report is sorted by slot.
  QCOMPARE(r.out, QStringLiteral(
                      "スロット 0\tname.raw\t543000000000000000000000000000000000000000000000 → "
                      "543000000071000000000000000000000000000000000000\n"
                      "スロット 1\tmembers[0].unitIndex\t8 → 9\n"
                      "スロット 2\trecord\t（なし） → \"新部隊\"（部隊）\n"));
  // Runs the command anew on each call, so it also serves after a.prm and b.prm have been
  // rewritten below.
  auto differences = [&runner, &a, &b] {
    return QJsonDocument::fromJson(runner.run({"diff", "--json", a, b}).out.toUtf8())
        .object()["differences"]
        .toArray();
  };
  const QJsonArray json = differences();
  // The values are export's own: numbers, hex strings, records as objects.
  QCOMPARE(json.size(), 3);
  QCOMPARE(json[0]["field"].toString(), QStringLiteral("name.raw"));
  QCOMPARE(json[0]["b"].toString(),
           QStringLiteral("543000000071000000000000000000000000000000000000"));
  QCOMPARE(json[1]["field"].toString(), QStringLiteral("members[0].unitIndex"));
  QCOMPARE(json[1]["a"], QJsonValue(8));
  QCOMPARE(json[1]["b"], QJsonValue(9));
  // A free slot is null in the JSON, while the other side holds the complete record as an object.
  QVERIFY(json[2]["a"].isNull());
  QCOMPARE(json[2]["b"]["slot"].toInt(), 2);
  QCOMPARE(json[2]["b"]["name"]["text"].toString(), QStringLiteral("新部隊"));

  // Renamed, a formation moved, and bytes past the end of a corps file.
  QByteArray c = bytes;
  // 旧部 takes 4 bytes and the two NULs cover the rest of the old 6-byte name. With nothing left
  // behind the new end, the change is reported as name.text; leftover bytes would make a raw
  // difference.
  c.replace(ForceLayout::slotOffset(2), 6, sjis(QStringLiteral("旧部")) + QByteArray(2, '\0'));
  // Only the vanguard's byte changes, from 255 to 4, and the report shows all three numbers of
  // that field.
  c[ForceLayout::slotOffset(1) + UnitRecord::formationOffset(0) + FormationSlot::kVanguard] = 4;
  writeFile(a, bytes + "extra");
  writeFile(b, c);
  r = runner.run({"diff", a, b});
  QCOMPARE(r.status, 1);
  // The five extra bytes make 67190 + 5 = 67195. They are reported once, as a size, and the slots
  // are still compared.
  QCOMPARE(r.out,
           QStringLiteral("ファイル\tfileSize\t67195 → 67190\n"
                          "スロット 1\tformations[0].vanguard\t[255, 255, 255] → [4, 255, 255]\n"
                          "スロット 2\tname.text\t\"新部隊\" → \"旧部\"\n"));
  const QJsonArray changed = differences();
  QCOMPARE(changed.size(), 3);
  // A difference in the file as a whole belongs to no slot, so slot is null and not 0, which would
  // be the first record.
  QVERIFY(changed[0]["slot"].isNull());
  QCOMPARE(changed[0]["a"], QJsonValue(67195));
  QCOMPARE(changed[1]["b"], QJsonValue(QJsonArray{4, 255, 255}));
  QCOMPARE(changed[2]["a"], QJsonValue(QStringLiteral("新部隊")));
}

// Only the start of the error output is given, since more text may follow the message. The rows
// with status 0 have no error text and expect output instead.
void TestCliCommands::usage_data() {
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("errStart");
  QTest::newRow("nothing") << QStringList{} << 2 << QStringLiteral("コマンドを指定してください");
  QTest::newRow("unknown command")
      << QStringList{"frob"} << 2 << QStringLiteral("不明なコマンドです: frob");
  QTest::newRow("missing file") << QStringList{"info"} << 2
                                << QStringLiteral("引数は 1 個以上です");
  QTest::newRow("two files for export")
      << QStringList{"export", "a", "b"} << 2 << QStringLiteral("引数は 1 個です");
  QTest::newRow("one file for diff")
      << QStringList{"diff", "a"} << 2 << QStringLiteral("引数は 2 個です");
  QTest::newRow("unknown option") << QStringList{"list", "--frob", "f"} << 2
                                  << QStringLiteral("不明なオプションです: --frob\n");
  QTest::newRow("value missing") << QStringList{"list", "f", "--game"} << 2
                                 << QStringLiteral(
                                        "オプション --game の後に DIR を指定してください\n");
  QTest::newRow("value given to a switch")
      << QStringList{"list", "--json=yes", "f"} << 2
      << QStringLiteral("オプション --json は値をとりません\n");
  QTest::newRow("help is no command")
      << QStringList{"help"} << 2 << QStringLiteral("不明なコマンドです: help");
  QTest::newRow("build without -o")
      << QStringList{"build", "in.json"} << 2
      << QStringLiteral("-o で書き出す軍団ファイルを指定してください");
  QTest::newRow("copy without --as")
      << QStringList{"copy", "a", "b", "--all-units"} << 2
      << QStringLiteral("--as には template か unit を指定してください");
  QTest::newRow("copy with two choices")
      << QStringList{"copy", "a", "b", "--all-units", "--unit", "1", "--as", "unit"} << 2
      << QStringLiteral(
             "--template、--unit、--all-templates、--all-units のどれか一つを指定してください");
  QTest::newRow("copy position 0") << QStringList{"copy", "a", "b", "--unit", "0", "--as", "unit"}
                                   << 2 << QStringLiteral("位置は 1 からの整数です: 0");
  // Standard input can be read only once, so the second "-" would find nothing left.
  QTest::newRow("standard input twice") << QStringList{"diff", "-", "-"} << 2
                                        << QStringLiteral("標準入力（-）は一度しか読めません\n");
  QTest::newRow("copy onto standard input")
      << QStringList{"copy", "a", "-", "--unit", "1", "--as", "unit"} << 2
      << QStringLiteral("DST は保存するファイルなので、- （標準入力）にはできません\n");
  QTest::newRow("tool help") << QStringList{"--help"} << 0 << QString();
  QTest::newRow("command help") << QStringList{"copy", "--help"} << 0 << QString();
  QTest::newRow("version") << QStringList{"--version"} << 0 << QString();
}

void TestCliCommands::usage() {
  QFETCH(QStringList, args);
  QFETCH(int, status);
  QFETCH(QString, errStart);
  CliRunner runner;
  const CliRunner::Result r = runner.run(args);
  QCOMPARE(r.status, status);
  QVERIFY2(r.err.startsWith(errStart), qPrintable(r.err));
  // Every string starts with an empty one, so the check above says nothing for these rows. That
  // the error output is empty has to be checked here.
  if (status == 0) {
    QVERIFY(r.err.isEmpty());
    QVERIFY(!r.out.isEmpty());
    // Every help names the exit statuses.
    if (args.last() == QLatin1String("--help"))
      QVERIFY(r.out.contains(QStringLiteral("終了ステータス")));
  }
}

// "@" marks a file in the sample's User folder. The real path is known only once the test has made
// its runner, which then replaces the mark. build writes to "-", standard output, so that its
// result can be compared.
void TestCliCommands::gameFolderOnEveryCommand_data() {
  QTest::addColumn<QStringList>("args");
  QTest::newRow("export") << QStringList{"export", "@sample.prm"};
  QTest::newRow("build") << QStringList{"build", "@sample.json", "-o", "-"};
  QTest::newRow("diff") << QStringList{"diff", "@sample.prm", "@小隊.prm"};
}

// Taken by every command, so one --game fits a whole script: where the
// output does not depend on it, it is checked and changes nothing.
void TestCliCommands::gameFolderOnEveryCommand() {
  QFETCH(QStringList, args);
  CliRunner runner;
  // Makes the sample.json that the build row reads. It is made for the other rows too, where it is
  // not used.
  QCOMPARE(
      runner.run({"export", runner.user("sample.prm"), "-o", runner.user("sample.json")}).status,
      0);
  for (QString& a : args) {
    if (a.startsWith(QLatin1Char('@'))) a = runner.user(a.mid(1));
  }
  const CliRunner::Result without = runner.run(args);
  // diff compares two different files and so ends with 1. Only 2 would mean that the command
  // itself failed.
  QVERIFY2(without.status <= 1, qPrintable(without.err));
  const CliRunner::Result with = runner.run(args + QStringList{"--game", runner.game()});
  QCOMPARE(with.status, without.status);
  // Bytes and not text, because build puts a binary corps file on standard output and decoding it
  // as UTF-8 would lose information.
  QCOMPARE(with.outBytes, without.outBytes);
  QCOMPARE(with.err, without.err);
  // The folder is checked even where the command has no use for it: a wrong --game gives status 2
  // and no output.
  const CliRunner::Result none = runner.run(args + QStringList{"--game", runner.path("none")});
  QCOMPARE(none.status, 2);
  QCOMPARE(none.err, QStringLiteral("「%1」にゲームのデータ（UNITINFO.DAT）がありません\n")
                         .arg(runner.path("none")));
  QVERIFY(none.out.isEmpty());
  QVERIFY(runner.run({args[0], "--help"})
              .out.contains(QStringLiteral("info、list、check、copy が使います")));
}

void TestCliCommands::dashReadsStandardInput() {
  CliRunner runner;
  const QString sample = runner.user("sample.prm");
  const QString small = runner.user("小隊.prm");
  // Every run opens a new buffer over these bytes, so the same input can be read from the start in
  // each of the runs below.
  runner.input = readFile(sample);
  const CliRunner::Result exported = runner.run({"export", "-"});
  QCOMPARE(exported.status, 0);
  // Equal bytes also mean that the export does not mention where its input came from.
  QCOMPARE(exported.outBytes, runner.run({"export", sample}).outBytes);

  // In a batch the line names "-", as given.
  const CliRunner::Result batch = runner.run({"info", "--json", small, "-"});
  QCOMPARE(batch.status, 0);
  const QStringList lines = batch.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // In a batch each file gives one line holding one JSON object, in the order of the arguments, so
  // standard input is the second.
  QCOMPARE(lines.size(), 2);
  const QJsonObject fromInput = QJsonDocument::fromJson(lines[1].toUtf8()).object();
  QCOMPARE(fromInput["path"].toString(), QStringLiteral("-"));
  QCOMPARE(fromInput["freeSlots"].toInt(), 151);

  const CliRunner::Result same = runner.run({"diff", "-", sample});
  QCOMPARE(same.status, 0);
  QVERIFY(same.out.isEmpty());

  // build reads its JSON from standard input.
  runner.input = exported.outBytes;
  const QString built = runner.path("built.prm");
  QCOMPARE(runner.run({"build", "-", "-o", built}).status, 0);
  // Export followed by build must give the file back byte for byte, including what the texts do
  // not show.
  QCOMPARE(readFile(built), readFile(sample));

  // copy takes its source from standard input.
  runner.input = readFile(sample);
  const QString dst = runner.path("dst.prm");
  writeFile(dst, readFile(small));
  const CliRunner::Result copied =
      runner.run({"copy", "-", dst, "--template", "1", "--as", "template"});
  QCOMPARE(copied.status, 0);
  QVERIFY2(copied.out.contains(QStringLiteral("航空打撃群")), qPrintable(copied.err));

  // Nothing on standard input is an empty file, named as such.
  runner.input.clear();
  const CliRunner::Result empty = runner.run({"info", "-"});
  QCOMPARE(empty.status, 2);
  QVERIFY2(empty.err.contains(QStringLiteral("ファイルが短すぎます（0 バイト")),
           qPrintable(empty.err));
}

void TestCliCommands::gameFolderFromTheStoredSetting() {
  CliRunner runner;
  // The stored folder ends in a slash while the folders given with --game do not. Both forms must
  // work.
  runner.settings.WriteProfileString(QStringLiteral("ZentrovaInstallDir"), runner.game() + "/");
  const CliRunner::Result r = runner.run({"list", runner.user("sample.prm")});
  QVERIFY(r.out.startsWith(QStringLiteral("ひな型\t1\t0\t0x80\t航空打撃群\t4200/5460\t0\n")));
  // A --game folder without the game's files is an error: the checks and
  // prices that need it would be left out without a word.
  for (const char* command : {"list", "info", "check", "copy"}) {
    QStringList args{command, "--game", runner.path("none"), runner.user("sample.prm")};
    // copy also needs a target, a choice of records and --as. Without them it would stop with a
    // usage error before the game folder matters, and the message compared below would be a
    // different one.
    if (args[0] == QLatin1String("copy"))
      args << runner.user("小隊.prm") << "--all-units"
           << "--as"
           << "unit";
    const CliRunner::Result none = runner.run(args);
    QCOMPARE(none.status, 2);
    QCOMPARE(none.err, QStringLiteral("「%1」にゲームのデータ（UNITINFO.DAT）がありません\n")
                           .arg(runner.path("none")));
    QVERIFY(none.out.isEmpty());
  }
  // A cut catalogue is no missing one: the message says what is wrong.
  const QString cut = runner.path("cut");
  QVERIFY(QDir().mkpath(cut));
  // The file exists but holds 1000 bytes where 276016 are needed, so the message must name the
  // file and both sizes instead of calling the data missing.
  writeFile(cut + "/UNITINFO.DAT", QByteArray(1000, '\0'));
  const CliRunner::Result cutRun = runner.run({"info", "--game", cut, runner.user("sample.prm")});
  QCOMPARE(cutRun.status, 2);
  QCOMPARE(cutRun.err,
           QStringLiteral("「%1」のゲームのデータを使えません\n%1/UNITINFO.DAT: "
                          "ファイルが短すぎます（1000 バイト、276016 バイト必要です）\n")
               .arg(cut));
}

void TestCliCommands::gameFolderSearched_data() {
  QTest::addColumn<int>("copies");
  QTest::newRow("one copy: taken") << 1;
  QTest::newRow("two copies: none taken, both named") << 2;
}

// With the stored folder gone, the places where players keep the game are
// searched; the command line asks nothing and so never takes a guess.
void TestCliCommands::gameFolderSearched() {
#ifdef Q_OS_WIN
  QSKIP("Linux only: the search below the home folder (Windows: test_windows_platform)");
#endif
  QFETCH(int, copies);
  CliRunner runner;
  const QString home = runner.path("home");
  // One folder in the default Wine prefix and one in a Lutris game's own prefix, both below the
  // home folder that the test sets. Two different kinds of place let the messages be told apart.
  const QStringList folders{home + "/.wine/drive_c/Program Files/Halvorsk Game/Zentrova/",
                            home + "/Games/z/drive_c/Program Files/Halvorsk Game/Zentrova/"};
  QString error;
  for (int i = 0; i < copies; ++i)
    QVERIFY2(SampleData::writeGameFolder(folders[i], error), qPrintable(error));
  // Points to a folder that does not exist, so that the search starts at all: a stored folder with
  // the game in it would be used directly.
  runner.settings.WriteProfileString(QStringLiteral("ZentrovaInstallDir"), runner.path("gone/"));
  const QByteArray oldHome = qgetenv("HOME");
  qputenv("HOME", QFile::encodeName(home));
  const CliRunner::Result r = runner.run({"list", runner.user("sample.prm")});
  // A folder named with --game is the only one looked at.
  const CliRunner::Result named =
      runner.run({"list", "--game", runner.path("none"), runner.user("sample.prm")});
  // Restored before the first check on the results, since a failing check returns and would leave
  // the changed home folder to later tests.
  qputenv("HOME", oldHome);
  // The home folder holds a complete copy at this point, yet a wrong --game must not fall back to
  // it.
  QCOMPARE(named.status, 2);
  QVERIFY(named.out.isEmpty());
  // Two copies are no error either. The list still comes out with status 0, its prices reading 不明,
  // and the error output names both folders and the option that settles the choice.
  QCOMPARE(r.status, 0);
  if (copies == 1) {
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    QVERIFY(r.out.startsWith(QStringLiteral("ひな型\t1\t0\t0x80\t航空打撃群\t4200/5460\t0\n")));
  } else {
    QVERIFY2(r.err.contains(QStringLiteral("--game")), qPrintable(r.err));
    QVERIFY(r.err.contains(folders[0] + QStringLiteral(" (Wine プレフィックス)")));
    QVERIFY(r.err.contains(folders[1] + QStringLiteral(" (Lutris)")));
    QVERIFY(r.out.contains(QStringLiteral("不明")));
  }
}

// Covers what the runs in this process cannot: the program's own start, its real output streams
// and its exit code. The runner lends only its folder here; its settings and input do not reach
// the child process.
void TestCliCommands::theProgramRuns() {
  CliRunner runner;
  QProcess process;
  process.start(QStringLiteral(TREVOK_CLI_PATH),
                {"export", runner.user("小隊.prm"), "-o", runner.path("s.json")});
  // Waits up to 30 seconds. The exit code is valid only after the process has finished, and the
  // same QProcess can be started again only then.
  QVERIFY(process.waitForFinished(30000));
  QCOMPARE(process.exitCode(), 0);
  process.start(QStringLiteral(TREVOK_CLI_PATH),
                {"build", runner.path("s.json"), "-o", runner.path("s.prm")});
  QVERIFY(process.waitForFinished(30000));
  QCOMPARE(process.exitCode(), 0);
  // Export and build in two separate processes, joined by the JSON file alone, must reproduce the
  // corps file exactly.
  QCOMPARE(readFile(runner.path("s.prm")), readFile(runner.user("小隊.prm")));
  process.start(QStringLiteral(TREVOK_CLI_PATH), {"info", runner.path("none.prm")});
  QVERIFY(process.waitForFinished(30000));
  QCOMPARE(process.exitCode(), 2);
  const QString refusal = QString::fromUtf8(process.readAllStandardError());
  QCOMPARE(refusal.section(QLatin1Char('\n'), 0, 0),
           QStringLiteral("軍団ファイルをオープンできません"));
  QVERIFY(refusal.contains(QDir::toNativeSeparators(runner.path("none.prm"))));
  process.start(QStringLiteral(TREVOK_CLI_PATH), {"--version"});
  QVERIFY(process.waitForFinished(30000));
  // Only the start is compared, which leaves the line end open, as it differs between platforms.
  // TREVOK_VERSION has to be a string literal for the two to join.
  QVERIFY(process.readAllStandardOutput().startsWith("trevok-cli " TREVOK_VERSION));
}

// The guiless main creates a QCoreApplication only, so these tests run without a display.
QTEST_GUILESS_MAIN(TestCliCommands)
#include "test_cli_commands.moc"
