// The unit information of one record.
#include <QTest>

#include "SampleData.h"
#include "io/ByteOrder.h"
#include "support/EditorHarness.h"
#include "support/Fixtures.h"
#include "unitinfo/BuildUnitInfo.h"
#include "unitinfo/UnitInfo.h"

using Fixtures::sjis;
using namespace SampleData::Unit;

namespace {

// `field` is a byte offset inside the member's slot. The value is narrowed to one byte, so an
// `int` of 0xFF is stored as 255. The caller's array is changed in place.
void setMemberByte(QByteArray& r, int member, int field, int value) {
  ByteOrder::writeU8(r, UnitRecord::memberOffset(member) + field, std::uint8_t(value));
}

// `f` counts from 0. Callers reach the six position bytes by adding 0 to 5 to `kVanguard`, so
// those bytes must stay next to each other in that order.
void setFormationByte(QByteArray& r, int f, int field, int value) {
  ByteOrder::writeU8(r, UnitRecord::formationOffset(f) + field, std::uint8_t(value));
}

// A record with three members at rows 1, 3 and 6 and set formations.
QByteArray detailedRecord() {
  // Each pair is a catalog index and an armament byte. Row 2 has no member but keeps armament 7,
  // and row 4 has index 2000, which gives no name; both check that the builder does not mix up the
  // two cases.
  QByteArray r = Fixtures::unitRecord(
      "Detail", {{kTransport, 0}, {0xFFFF, 7}, {kFrigate, 2}, {2000, 4}, {0xFFFF}, {kLongName, 9}},
      77);
  // The columns are vanguard attack, rearguard attack, vanguard defence and rearguard defence, the
  // same order in which `MemberRow` lists them. A change here must be repeated in the expected
  // rows of the test.
  const int actions[6][4] = {
      {0, 1, 0, 1}, {2, 2, 1, 0}, {1, 0, 1, 1}, {3, 0xFF, 2, 0xFF}, {0xFF, 0xFF, 0xFF, 0xFF},
      {2, 1, 0, 0}};
  for (int k = 0; k < 6; ++k) {
    setMemberByte(r, k, MemberSlot::kVanguardAttack, actions[k][0]);
    setMemberByte(r, k, MemberSlot::kRearguardAttack, actions[k][1]);
    setMemberByte(r, k, MemberSlot::kVanguardDefence, actions[k][2]);
    setMemberByte(r, k, MemberSlot::kRearguardDefence, actions[k][3]);
  }
  // Stored positions count members from 0 and use 0xFF for empty, while the view counts from 1 and
  // uses 0. These bytes therefore read back as 1, 2, 3, 0, 6, 4.
  const int positions[6] = {0, 1, 2, 0xFF, 5, 3};
  for (int i = 0; i < 6; ++i) setFormationByte(r, 2, FormationSlot::kVanguard + i, positions[i]);
  setFormationByte(r, 2, FormationSlot::kOrderMode, 1);
  // 7 is neither Manual (0) nor Auto (1). It is here so that a test can see an unknown order mode
  // come back unchanged.
  setFormationByte(r, 3, FormationSlot::kOrderMode, 7);
  // Formations 0 and 2 get no name of their own, so formation 0 must still read as the default
  // "Type-A" beside the named ones.
  ByteOrder::writeText(r, UnitRecord::formationOffset(1) + FormationSlot::kName,
                       FormationSlot::kNameWidth, sjis(QStringLiteral("守りの陣")));
  ByteOrder::writeText(r, UnitRecord::formationOffset(3) + FormationSlot::kName,
                       FormationSlot::kNameWidth, "SixteenBytesName");
  ByteOrder::writeU8(r, UnitRecord::kActiveFormation, 2);
  return r;
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in `_data` supplies the rows for the
// slot of the same name without that ending.
class TestUnitInfo : public QObject {
  Q_OBJECT

 private slots:
  void blankRecord();
  void detailedRecord();
  void titlesBySource();
  void sameSlotDifferentSources();
  void fullNames();
  void formationViews_data();
  void formationViews();
  void formationOutsideTheFour();
  void activeFormationOutsideTheFourIsKept();
  void copyIsTakenWhenBuilt();
  void nothingWithoutCatalog();
  void choiceTexts();
  void storedBytesHoldTheirCodes_data();
  void storedBytesHoldTheirCodes();
};

void TestUnitInfo::blankRecord() {
  EditorHarness h;
  // The force is loaded without any records, so slot 17, like every other slot, is free.
  QVERIFY(h.load(Fixtures::force({})));
  // A free slot holds the blank record; the slot is not checked.
  const auto info = BuildUnitInfo(h.editor, RecordSource::Units, 17);
  QVERIFY(info);
  QCOMPARE(info->recordName, QByteArray());
  for (const MemberRow& row : info->members) QCOMPARE(row, MemberRow{});
  for (const MemberRow& row : info->members) {
    // The loop above only shows that the rows equal a default `MemberRow`. These checks fix the
    // actual values, so a changed default cannot pass by changing both sides together.
    QCOMPARE(row.armament, 0);
    QCOMPARE(row.vanguardAttack, 0xFF);
    QCOMPARE(row.rearguardDefence, 0xFF);
  }
  QCOMPARE(info->boardingTotal, QStringLiteral("0"));
  QCOMPARE(info->loadingTotal, QStringLiteral("0"));
  QCOMPARE(info->formationNames,
           (std::array<QByteArray, 4>{"Type-A", "Type-B", "Type-C", "Type-D"}));
  QCOMPARE(info->selectedFormation, 0);
  QCOMPARE(info->recordCopy, BuildBlankRecord());
  // A default `FormationView` must therefore stay equal to what a blank record's bytes decode to.
  for (int f = 0; f < 4; ++f) QCOMPARE(GetFormationView(info->recordCopy, f), FormationView{});
}

void TestUnitInfo::detailedRecord() {
  EditorHarness h;
  // The leading `::` is needed: inside this class the plain name means the test slot, which
  // returns nothing, and not the helper that builds the record.
  QVERIFY(h.load(Fixtures::force({{4, ::detailedRecord()}})));
  const auto info = BuildUnitInfo(h.editor, RecordSource::Units, 4);
  QVERIFY(info);
  QCOMPARE(info->title, QStringLiteral("部隊情報"));
  QCOMPARE(info->recordName, QByteArray("Detail"));
  // A present member shows its armament byte plus one, so 0 becomes 1 and 9 becomes 10. An absent
  // member shows 0 whatever its byte holds, but its four action bytes are still passed on as
  // stored.
  const MemberRow expected[6] = {
      {sjis(QStringLiteral("装甲輸送車")), 1, 0, 1, 0, 1},
      {QByteArray(), 0, 2, 2, 1, 0},  // absent although its armament byte is 7
      {sjis(QStringLiteral("護衛艦ナミ")), 3, 1, 0, 1, 1},
      {QByteArray(), 5, 3, 0xFF, 2, 0xFF},  // index 2000: no name, armament + 1
      {QByteArray(), 0, 0xFF, 0xFF, 0xFF, 0xFF},
      {sjis(QStringLiteral("超長距離戦略爆撃機改二型")), 10, 2, 1, 0, 0},
  };
  for (int k = 0; k < 6; ++k) QCOMPARE(info->members[k], expected[k]);
  // Twelve characters of two bytes each: the name must arrive whole, with nothing cut from its
  // end.
  QCOMPARE(info->members[5].name.size(), 24);
  // Boarding: transport 6 + frigate 2; loading: 1 + 6 + 16.
  QCOMPARE(info->boardingTotal, QStringLiteral("8"));
  QCOMPARE(info->loadingTotal, QStringLiteral("23"));
  QCOMPARE(info->formationNames[0], QByteArray("Type-A"));
  QCOMPARE(info->formationNames[1], sjis(QStringLiteral("守りの陣")));
  QCOMPARE(info->formationNames[3], QByteArray("SixteenBytesName"));  // all 16 bytes
  QCOMPARE(info->selectedFormation, 2);
  QCOMPARE(info->recordCopy, h.editor.force().record(4).bytes().toByteArray());
}

// The title follows the source asked for and not the kind of record. Slot 0 of the loaded force
// holds a template record, yet asking for it as a unit gives the unit title.
void TestUnitInfo::titlesBySource() {
  EditorHarness h;
  QVERIFY(h.load(Fixtures::force({{0, Fixtures::templateRecord("T")}})));
  QVERIFY(h.readImport(Fixtures::force({{0, Fixtures::unitRecord("I")}})));
  QCOMPARE(BuildUnitInfo(h.editor, RecordSource::Templates, 0)->title,
           QStringLiteral("ひな型情報"));
  QCOMPARE(BuildUnitInfo(h.editor, RecordSource::Units, 0)->title, QStringLiteral("部隊情報"));
  QCOMPARE(BuildUnitInfo(h.editor, RecordSource::Imports, 0)->title,
           QStringLiteral("インポート部隊情報"));
}

void TestUnitInfo::sameSlotDifferentSources() {
  EditorHarness h;
  // Both images use slot 5 with different contents, so a builder that read the wrong image would
  // show up in the name, the members and the totals.
  QVERIFY(
      h.load(Fixtures::force({{5, Fixtures::unitRecord("corps", {{kFighter}, {kTransport}})}})));
  QVERIFY(h.readImport(
      Fixtures::force({{5, Fixtures::unitRecord("import", {{kFrigate}, {kFrigate}, {kBomber}})}})));
  const auto corps = BuildUnitInfo(h.editor, RecordSource::Units, 5);
  const auto imported = BuildUnitInfo(h.editor, RecordSource::Imports, 5);
  // Both results are dereferenced below. A failed `QVERIFY` returns from the test here, before an
  // empty result could be used.
  QVERIFY(corps && imported);
  QCOMPARE(corps->recordName, QByteArray("corps"));
  QCOMPARE(imported->recordName, QByteArray("import"));
  QCOMPARE(corps->members[0].name, sjis(QStringLiteral("疾風戦闘機")));
  QCOMPARE(imported->members[0].name, sjis(QStringLiteral("護衛艦ナミ")));
  // The transport alone accounts for the 6, so the fighter adds nothing. In the import, two
  // frigates at 2 each make 4, and the bomber adds nothing.
  QCOMPARE(corps->boardingTotal, QStringLiteral("6"));
  QCOMPARE(imported->boardingTotal, QStringLiteral("4"));
  QCOMPARE(imported->loadingTotal, QStringLiteral("16"));
  QCOMPARE(imported->recordCopy, h.editor.importImage().record(5).bytes().toByteArray());
  QVERIFY(corps->recordCopy != imported->recordCopy);
}

void TestUnitInfo::fullNames() {
  // Twelve two-byte characters fill 24 bytes, the longest record name tested here.
  const QByteArray name24 = sjis(QStringLiteral("二十四バイトのひな型名前"));
  QCOMPARE(name24.size(), 24);
  QByteArray r = Fixtures::templateRecord(name24, {{kTank}});
  // A 16-byte formation name followed directly by the position bytes.
  ByteOrder::writeText(r, UnitRecord::formationOffset(0) + FormationSlot::kName,
                       FormationSlot::kNameWidth, sjis(QStringLiteral("十六バイトの陣形")));
  EditorHarness h;
  QVERIFY(h.load(Fixtures::force({{0, r}})));
  const auto info = BuildUnitInfo(h.editor, RecordSource::Templates, 0);
  QCOMPARE(info->recordName, name24);
  QCOMPARE(info->formationNames[0], sjis(QStringLiteral("十六バイトの陣形")));
  // With all 16 bytes in use no terminator follows, so the reader must stop at the field's width.
  // Otherwise the position bytes would be read as part of the name.
  QCOMPARE(info->formationNames[0].size(), 16);
}

void TestUnitInfo::formationViews_data() {
  QTest::addColumn<QList<int>>("bytes");
  QTest::addColumn<int>("order");
  QTest::addColumn<QList<int>>("positions");
  // Each stored byte goes up by one, and 0xFF becomes 0 for an empty position: 5 gives 6, 3 gives
  // 4.
  QTest::newRow("mixed positions")
      << QList<int>{0, 1, 2, 0xFF, 5, 3} << 0 << QList<int>{1, 2, 3, 0, 6, 4};
  QTest::newRow("all empty, auto")
      << QList<int>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF} << 1 << QList<int>{0, 0, 0, 0, 0, 0};
  // The view does not check that a member number is one of the six. 6 becomes 7, 0xFE becomes
  // 0xFF, and the same member may stand in two positions. Order mode 9 is kept too.
  QTest::newRow("out-of-range member numbers")
      << QList<int>{6, 0xFE, 0, 0, 4, 0xFF} << 9 << QList<int>{7, 0xFF, 1, 1, 5, 0};
}

void TestUnitInfo::formationViews() {
  QFETCH(QList<int>, bytes);
  QFETCH(int, order);
  QFETCH(QList<int>, positions);
  for (int f = 0; f < 4; ++f) {
    // Each round starts from a fresh blank record, so the check on the other three formations is
    // not disturbed by bytes set in an earlier round.
    QByteArray r = BuildBlankRecord();
    for (int i = 0; i < 6; ++i) setFormationByte(r, f, FormationSlot::kVanguard + i, bytes[i]);
    setFormationByte(r, f, FormationSlot::kOrderMode, order);
    const FormationView view = GetFormationView(r, f);
    for (int i = 0; i < 6; ++i) QCOMPARE(view.positions[i], positions[i]);
    QCOMPARE(view.orderMode, std::uint8_t(order));
    // The other formations are untouched.
    for (int g = 0; g < 4; ++g)
      if (g != f) QCOMPARE(GetFormationView(r, g), FormationView{});
  }
}

void TestUnitInfo::formationOutsideTheFour() {
  QByteArray r = ::detailedRecord();
  // An index outside 0 to 3 gives the default view, so callers may pass an unchecked active
  // formation number.
  for (int f : {-1, 4, 255}) QCOMPARE(GetFormationView(r, f), FormationView{});
  // An array with no bytes also gives the default view, although index 0 itself is valid.
  QCOMPARE(GetFormationView(QByteArray(), 0), FormationView{});
  const FormationView third = GetFormationView(r, 2);
  QCOMPARE(third.positions, (std::array<int, 6>{1, 2, 3, 0, 6, 4}));
  QCOMPARE(third.orderMode, std::uint8_t(OrderMode::Auto));
  QCOMPARE(GetFormationView(r, 3).orderMode, 7);  // as stored
}

void TestUnitInfo::activeFormationOutsideTheFourIsKept() {
  QByteArray r = Fixtures::unitRecord("x", {{kTank}});
  ByteOrder::writeU8(r, UnitRecord::kActiveFormation, 7);
  EditorHarness h;
  QVERIFY(h.load(Fixtures::force({{0, r}})));
  // The number is passed on as stored, neither clamped nor reset to 0, so whoever uses
  // `selectedFormation` as an index must check its range first.
  QCOMPARE(BuildUnitInfo(h.editor, RecordSource::Units, 0)->selectedFormation, 7);
  // 255 must come back as 255, not as -1. The second load replaces the force that held 7.
  ByteOrder::writeU8(r, UnitRecord::kActiveFormation, 255);
  QVERIFY(h.load(Fixtures::force({{0, r}})));
  QCOMPARE(BuildUnitInfo(h.editor, RecordSource::Units, 0)->selectedFormation, 255);
}

void TestUnitInfo::copyIsTakenWhenBuilt() {
  EditorHarness h;
  QVERIFY(h.load(Fixtures::force({{0, ::detailedRecord()}})));
  const auto info = BuildUnitInfo(h.editor, RecordSource::Units, 0);
  const QByteArray copy = info->recordCopy;
  // The rename works on the selected unit and takes its text from the display, so the click and
  // the new name both have to come before `RenameUnit`.
  h.clickUnit(0);
  h.display.unitName = "renamed";
  QVERIFY(h.editor.RenameUnit(h.display.unitName));
  QCOMPARE(info->recordCopy, copy);
  // `copy` may share its bytes with `recordCopy`, so comparing those two is not enough. The
  // literal name shows that the record's bytes were not tied to the force.
  QCOMPARE(RecordView(info->recordCopy).name(), QByteArray("Detail"));
  // Building reads only: the image is as before but for the rename.
  QCOMPARE(h.editor.force().record(0).name(), QByteArray("renamed"));
  // Slots outside 0..159 have no record.
  QVERIFY(!BuildUnitInfo(h.editor, RecordSource::Units, 160));
  QVERIFY(!BuildUnitInfo(h.editor, RecordSource::Imports, -1));
}

void TestUnitInfo::nothingWithoutCatalog() {
  EditorHarness h(false);
  QVERIFY(h.load(Fixtures::force({{0, ::detailedRecord()}})));
  QVERIFY(h.readImport(Fixtures::force({{0, ::detailedRecord()}})));
  // Loading may log calls of its own. After clearing, an empty log shows that the three failed
  // builds called nothing on the display.
  h.display.clearLog();
  for (RecordSource s : {RecordSource::Templates, RecordSource::Units, RecordSource::Imports})
    QVERIFY(!BuildUnitInfo(h.editor, s, 0));
  QVERIFY(h.display.calls.isEmpty());
}

void TestUnitInfo::choiceTexts() {
  QStringList attackActionTexts, defenceActionTexts;
  for (const AttackAction action : kAttackActions) attackActionTexts << choiceText(action);
  for (const DefenceAction action : kDefenceActions) defenceActionTexts << choiceText(action);
  // The lists are compared in order, so this fixes both the wording and the sequence in which the
  // choices are listed.
  QCOMPARE(attackActionTexts,
           (QStringList{QStringLiteral("攻撃"), QStringLiteral("要撃"), QStringLiteral("回避")}));
  QCOMPARE(defenceActionTexts, (QStringList{QStringLiteral("迎撃"), QStringLiteral("回避")}));
  // These numbers are the bytes kept in a record, so renumbering the enum would change the meaning
  // of existing files.
  QCOMPARE(std::uint8_t(OrderMode::Manual), 0);
  QCOMPARE(std::uint8_t(OrderMode::Auto), 1);
}

void TestUnitInfo::storedBytesHoldTheirCodes_data() {
  QTest::addColumn<int>("stored");
  QTest::addColumn<int>("attack");  // the code's place in value order, -1 for none
  QTest::addColumn<int>("defence");
  QTest::addColumn<int>("order");
  QTest::newRow("0") << 0 << 0 << 0 << 0;
  QTest::newRow("1") << 1 << 1 << 1 << 1;
  // There are three attack codes but only two defence codes and two order modes, so 2 has a
  // meaning in the first list alone.
  QTest::newRow("2: an attack only") << 2 << 2 << -1 << -1;
  QTest::newRow("3: none") << 3 << -1 << -1 << -1;
  QTest::newRow("0xFF, a blank record's: none") << 0xFF << -1 << -1 << -1;
}

void TestUnitInfo::storedBytesHoldTheirCodes() {
  QFETCH(int, stored);
  QFETCH(int, attack);
  QFETCH(int, defence);
  QFETCH(int, order);
  // A generic lambda serves all three lists, whose codes have different types. Place 2 in the
  // attack list gives its third code, and -1 gives an empty optional.
  const auto expected = [](const auto& codes, int place) {
    return place < 0 ? std::nullopt : std::optional(codes[place]);
  };
  QCOMPARE(storedCode(kAttackActions, std::uint8_t(stored)), expected(kAttackActions, attack));
  QCOMPARE(storedCode(kDefenceActions, std::uint8_t(stored)), expected(kDefenceActions, defence));
  QCOMPARE(storedCode(kOrderModes, std::uint8_t(stored)), expected(kOrderModes, order));
}

QTEST_GUILESS_MAIN(TestUnitInfo)
#include "test_unitinfo.moc"
