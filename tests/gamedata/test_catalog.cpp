// The unit catalogue, the production-kind table, the record sums and the
// texts of the corps information boxes and panes.
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "SampleData.h"
#include "corps/ForceTexts.h"
#include "gamedata/GameFileLayout.h"
#include "io/ByteOrder.h"
#include "support/EditorHarness.h"
#include "support/Fixtures.h"

using Fixtures::sjis;

namespace {

// The sample catalogue with entries 100..105 at the largest price and the
// largest capacities, so that six of them overflow 32 bits.
QByteArray bigCatalog() {
  // Starts from the sample catalogue and overwrites single fields in place, so other entries keep
  // their sample values. Six prices of 2147483647 add up to 12884901882, and six capacities of 255
  // to 1530, the sums the recordSums rows expect.
  QByteArray image = SampleData::unitCatalog();
  for (int i = 100; i <= 105; ++i) {
    const int e = UnitCatalogLayout::entryOffset(i);
    ByteOrder::writeI32(image, e + UnitCatalogEntry::kPrice, 0x7FFFFFFF);
    ByteOrder::writeU8(image, e + UnitCatalogEntry::kLoadingCapacity, 255);
    ByteOrder::writeU8(image, e + UnitCatalogEntry::kBoardingCapacity, 255);
    ByteOrder::writeU8(image, e + UnitCatalogEntry::kCategory, 4);
  }
  return image;
}

// Only the unit index of each member is given here; the other fields of Fixtures::Member keep
// their defaults. The order of the indexes is kept.
QList<Fixtures::Member> members(std::initializer_list<int> indexes) {
  QList<Fixtures::Member> list;
  for (int i : indexes) list.append(Fixtures::Member{i});
  return list;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared. A slot with the suffix _data
// fills the table first, then the slot without it runs once per row and picks its values by column
// name through QFETCH, so a renamed column must be renamed in both.
class TestCatalog : public QObject {
  Q_OBJECT

 private slots:
  void lookups_data();
  void lookups();
  void lookupsWhileUnloaded();
  void priceIsLittleEndianAtAnOddOffset();
  void loadFromFile_data();
  void loadFromFile();
  void recordSums_data();
  void recordSums();
  void recordSumsWithoutCatalog();
  void productionKindNames();
  void productionKindLoad_data();
  void productionKindLoad();
  void builtInProductionTypes_data();
  void builtInProductionTypes();
  void productionTypesFromTable_data();
  void productionTypesFromTable();
  void productionTypeShownOnLoad();
  void priceTexts_data();
  void priceTexts();
  void countTexts();
};

// The rows go through normal entries first and then the limits of the index. The last valid index
// is 1999; anything outside 0..1999 must give an empty name and -1 for each number.
void TestCatalog::lookups_data() {
  QTest::addColumn<int>("index");
  QTest::addColumn<QByteArray>("name");
  QTest::addColumn<int>("category");
  QTest::addColumn<int>("price");
  QTest::addColumn<int>("loading");
  QTest::addColumn<int>("boarding");

  using namespace SampleData::Unit;
  QTest::newRow("first entry") << kFighter << sjis(QStringLiteral("疾風戦闘機")) << 0 << 1200 << 0
                               << 0;
  QTest::newRow("transport") << kTransport << sjis(QStringLiteral("装甲輸送車")) << 3 << 400 << 1
                             << 6;
  QTest::newRow("frigate") << kFrigate << sjis(QStringLiteral("護衛艦ナミ")) << 4 << 2500 << 6 << 2;
  QTest::newRow("no category") << kDepot << sjis(QStringLiteral("補給基地")) << 9 << 2000 << 30
                               << 0;
  // A stored negative price comes back unchanged. A caller therefore can't take every negative
  // price as a sign of a bad index; only -1 is what a failed lookup returns.
  QTest::newRow("negative price") << kNegativePrice << sjis(QStringLiteral("試作兵器ゼロ")) << 3
                                  << -500 << 0 << 0;
  // Twelve characters of two bytes each in Shift-JIS make 24 bytes, and the name must come back
  // whole.
  QTest::newRow("24-byte name") << kLongName << sjis(QStringLiteral("超長距離戦略爆撃機改二型"))
                                << 1 << 9000 << 16 << 0;
  // An entry in range but without a name differs from an index out of range: the category is 255
  // and the numbers are 0, not -1.
  QTest::newRow("last entry 1999") << 1999 << QByteArray() << 255 << 0 << 0 << 0;
  QTest::newRow("2000") << 2000 << QByteArray() << -1 << -1 << -1 << -1;
  QTest::newRow("-1") << -1 << QByteArray() << -1 << -1 << -1 << -1;
  QTest::newRow("65534") << 65534 << QByteArray() << -1 << -1 << -1 << -1;
  QTest::newRow("0xFFFF") << 0xFFFF << QByteArray() << -1 << -1 << -1 << -1;
}

void TestCatalog::lookups() {
  QFETCH(int, index);
  QFETCH(QByteArray, name);
  QFETCH(int, category);
  QFETCH(int, price);
  QFETCH(int, loading);
  QFETCH(int, boarding);

  UnitCatalog catalog;
  catalog.setImage(SampleData::unitCatalog());
  // Checked before the lookups, because an image that was refused would make the out-of-range rows
  // pass for the wrong reason.
  QVERIFY(catalog.isLoaded());
  QCOMPARE(catalog.CatalogName(index), name);
  QCOMPARE(catalog.CatalogCategory(index), category);
  QCOMPARE(catalog.CatalogPrice(index), price);
  QCOMPARE(catalog.CatalogLoadingCapacity(index), loading);
  QCOMPARE(catalog.CatalogBoardingCapacity(index), boarding);
}

void TestCatalog::lookupsWhileUnloaded() {
  UnitCatalog catalog;
  QVERIFY(!catalog.isLoaded());
  // These indexes are all valid in a loaded catalogue, so the -1 here comes from the missing image
  // and not from the range check.
  for (int index : {0, 1, 24, 1999}) {
    QCOMPARE(catalog.CatalogName(index), QByteArray());
    QCOMPARE(catalog.CatalogCategory(index), -1);
    QCOMPARE(catalog.CatalogPrice(index), -1);
    QCOMPARE(catalog.CatalogLoadingCapacity(index), -1);
    QCOMPARE(catalog.CatalogBoardingCapacity(index), -1);
  }
  catalog.setImage(SampleData::unitCatalog());
  // After unload() the catalogue must answer as if nothing had ever been set. Entry 0 has category
  // 0 in the sample, so -1 shows that the image is really gone.
  catalog.unload();
  QCOMPARE(catalog.CatalogCategory(0), -1);
}

void TestCatalog::priceIsLittleEndianAtAnOddOffset() {
  QByteArray image = SampleData::unitCatalog();
  const int e = UnitCatalogLayout::entryOffset(7);
  // The bytes are written one at a time instead of through ByteOrder, so the test does not lean on
  // the code that writes prices elsewhere. 78 56 34 12 must read as 0x12345678; read in the
  // opposite order it would be 0x78563412.
  const char bytes[4] = {char(0x78), char(0x56), char(0x34), char(0x12)};
  for (int i = 0; i < 4; ++i) image[e + UnitCatalogEntry::kPrice + i] = bytes[i];
  const int f = UnitCatalogLayout::entryOffset(8);
  // Writes 00 00 00 80, which is 0x80000000. Only the sign bit is set, so the price must come out
  // as the smallest 32-bit integer and not as a positive number.
  for (int i = 0; i < 4; ++i) image[f + UnitCatalogEntry::kPrice + i] = char(i == 3 ? 0x80 : 0);
  UnitCatalog catalog;
  catalog.setImage(image);
  QCOMPARE(catalog.CatalogPrice(7), 0x12345678);
  QCOMPARE(catalog.CatalogPrice(8), std::numeric_limits<std::int32_t>::min());
}

void TestCatalog::loadFromFile_data() {
  QTest::addColumn<int>("size");  // -1: a folder of that name, -2: no file
  QTest::addColumn<bool>("loaded");
  QTest::newRow("whole file") << UnitCatalogLayout::kFileSize << true;
  // A file may be longer than the layout needs; the extra bytes do not matter. One byte less than
  // kFileSize is already refused.
  QTest::newRow("longer file") << UnitCatalogLayout::kFileSize + 100 << true;
  QTest::newRow("one byte short") << UnitCatalogLayout::kFileSize - 1 << false;
  QTest::newRow("empty") << 0 << false;
  QTest::newRow("folder") << -1 << false;
  QTest::newRow("missing") << -2 << false;
}

void TestCatalog::loadFromFile() {
  QFETCH(int, size);
  QFETCH(bool, loaded);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("UNITINFO.DAT"));
  QByteArray image = SampleData::unitCatalog();
  if (size >= 0) {
    QByteArray bytes = image;
    // resize() cuts the image when size is smaller and pads it with 'x' when it is larger, so one
    // call serves the short, empty and long rows. For -2 neither branch runs and the path stays
    // unused.
    bytes.resize(size, 'x');
    Fixtures::writeFile(path, bytes);
  } else if (size == -1) {
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("UNITINFO.DAT")));
  }
  UnitCatalog catalog;
  catalog.setImage(image);  // a failed load also drops what was there
  catalog.load(FileSystem::platform(), path);
  QCOMPARE(catalog.isLoaded(), loaded);
  if (loaded) {
    QCOMPARE(catalog.CatalogName(SampleData::Unit::kLongName),
             sjis(QStringLiteral("超長距離戦略爆撃機改二型")));
    // The image set before the load holds the same data, so these values show that the catalogue
    // is usable after loading, not which of the two images they come from.
    QCOMPARE(catalog.CatalogPrice(SampleData::Unit::kNegativePrice), -500);
  } else {
    // Entry 0 has category 0 in the image set above. Getting -1 proves that the failed load did
    // not leave that image in place.
    QCOMPARE(catalog.CatalogCategory(0), -1);
  }
}

void TestCatalog::recordSums_data() {
  QTest::addColumn<QList<int>>("indexes");
  QTest::addColumn<qint64>("price");
  QTest::addColumn<qint64>("boarding");
  QTest::addColumn<qint64>("loading");

  using namespace SampleData::Unit;
  QTest::newRow("no members") << QList<int>{} << qint64(0) << qint64(0) << qint64(0);
  QTest::newRow("one member") << QList<int>{kFrigate} << qint64(2500) << qint64(2) << qint64(6);
  // 0xFFFF stands for an absent member and is skipped without ending the sum: 400 + 2500 = 2900
  // for the price, 6 + 2 = 8 boarding and 1 + 6 = 7 loading.
  QTest::newRow("absent between") << QList<int>{kTransport, 0xFFFF, kFrigate} << qint64(2900)
                                  << qint64(8) << qint64(7);
  // The tank costs 1000 and the other entry -500. The sum stays at 1000 instead of falling to 500.
  QTest::newRow("negative price adds nothing")
      << QList<int>{kTank, kNegativePrice} << qint64(1000) << qint64(0) << qint64(0);
  // The lookup returns -1 for both bad indexes. If that were added as it is, the price would be
  // 1198 instead of 1200.
  QTest::newRow("index 2000 and up add nothing")
      << QList<int>{2000, 65534, kFighter} << qint64(1200) << qint64(0) << qint64(0);
  // In 32 bits this sum would wrap around to -6, so the row fails if any step of the addition is
  // narrower than 64 bits.
  QTest::newRow("six of the largest price")
      << QList<int>{100, 101, 102, 103, 104, 105} << qint64(12884901882LL) << qint64(1530)
      << qint64(1530);
  QTest::newRow("all absent") << QList<int>{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}
                              << qint64(0) << qint64(0) << qint64(0);
}

void TestCatalog::recordSums() {
  QFETCH(QList<int>, indexes);
  QFETCH(qint64, price);
  QFETCH(qint64, boarding);
  QFETCH(qint64, loading);

  EditorHarness h;
  // Replaces the catalogue before the records are loaded and shown, so the sums and the pane both
  // work from the enlarged prices.
  h.gameData.catalog.setImage(bigCatalog());
  QList<Fixtures::Member> list;
  for (int i : indexes) list.append(Fixtures::Member{i});
  // Slot 5 of the corps holds the record as a template, slot 6 as a unit;
  // slot 5 of the import image holds another record.
  QVERIFY(h.load(Fixtures::force(
      {{5, Fixtures::templateRecord("T", list)}, {6, Fixtures::unitRecord("U", list)}})));
  // Slot 5 of the import image holds a single bomber on purpose: if a lookup went to the wrong
  // image, its price of 1800 would show up in place of the row's sum. Slot 6 holds the same
  // members as the corps.
  QVERIFY(h.readImport(
      Fixtures::force({{5, Fixtures::unitRecord("I", members({SampleData::Unit::kBomber}))},
                       {6, Fixtures::unitRecord("J", list)}})));

  // Both sources are asked for both slots, four combinations in all. The sums must be the same
  // whether the record in the slot is a template or a unit, and whichever of the two sources is
  // named.
  for (RecordSource source : {RecordSource::Templates, RecordSource::Units}) {
    for (int slot : {5, 6}) {
      QCOMPARE(h.editor.RecordPrice(source, slot), price);
      QCOMPARE(h.editor.RecordBoardingCapacity(source, slot), boarding);
      QCOMPARE(h.editor.RecordLoadingCapacity(source, slot), loading);
    }
  }
  // The import source has to read its own image, where slot 5 is the lone bomber.
  QCOMPARE(h.editor.RecordPrice(RecordSource::Imports, 5), 1800);
  QCOMPARE(h.editor.RecordLoadingCapacity(RecordSource::Imports, 5), 4);
  QCOMPARE(h.editor.RecordPrice(RecordSource::Imports, 6), price);
  QCOMPARE(h.editor.RecordBoardingCapacity(RecordSource::Imports, 6), boarding);
  QCOMPARE(h.editor.RecordLoadingCapacity(RecordSource::Imports, 6), loading);

  // The pane shows the 64-bit sum.
  h.clickTemplate(0);
  // The expected text is built with ForceTexts::price from the 64-bit value, so this checks that
  // the pane is handed the full sum. The format itself is pinned down by priceTexts.
  QCOMPARE(h.display.templatePane.price, ForceTexts::price(price));
  QCOMPARE(h.display.templatePane.boarding, QString::number(boarding));
}

void TestCatalog::recordSumsWithoutCatalog() {
  EditorHarness h(false);
  QVERIFY(h.load(Fixtures::force(
      {{0, Fixtures::templateRecord("T", members({SampleData::Unit::kFrigate}))}})));
  // A single lookup without a catalogue gives -1, yet the sum must be 0, so the failed lookup may
  // not be added in.
  QCOMPARE(h.editor.RecordPrice(RecordSource::Templates, 0), 0);
  QCOMPARE(h.editor.RecordBoardingCapacity(RecordSource::Units, 0), 0);
  QCOMPARE(h.editor.RecordLoadingCapacity(RecordSource::Templates, 0), 0);
  h.clickTemplate(0);
  // The pane does not show the sum of 0 but the word for "unknown", so missing data can't be
  // mistaken for a record that costs nothing. The record's name needs no catalogue and still
  // appears.
  QCOMPARE(h.display.templatePane,
           (PaneTexts{"T", QStringLiteral("不明"), QStringLiteral("不明")}));
}

void TestCatalog::productionKindNames() {
  QByteArray image = SampleData::productionKinds();
  const QByteArray full = sjis(QStringLiteral("二十四バイトの生産種別名"));
  // Guards the test data: the name must fill its field exactly, or the check for a missing
  // terminator further down would prove nothing.
  QCOMPARE(full.size(), 24);
  ByteOrder::writeText(image, ProductionKindLayout::entryOffset(5) + ProductionKindEntry::kName,
                       ProductionKindEntry::kNameWidth, full);
  ProductionKindTable table;
  // An unloaded table answers with an empty name instead of failing.
  QCOMPARE(table.ProductionKindName(0), QByteArray());
  table.setImage(image);
  QVERIFY(table.isLoaded());
  QCOMPARE(table.ProductionKindName(0), sjis(QStringLiteral("アルデン")));
  QCOMPARE(table.ProductionKindName(13), sjis(QStringLiteral("少年兵団")));
  // 31 is the last valid kind; 32 and -1 below lie just outside and give an empty name.
  QCOMPARE(table.ProductionKindName(31), sjis(QStringLiteral("未知の勢力")));
  QCOMPARE(table.ProductionKindName(5), full);  // no terminator, all 24 bytes
  QCOMPARE(table.ProductionKindName(32), QByteArray());
  QCOMPARE(table.ProductionKindName(-1), QByteArray());
  table.unload();
  QVERIFY(!table.isLoaded());
}

void TestCatalog::productionKindLoad_data() {
  QTest::addColumn<int>("size");
  QTest::addColumn<bool>("loaded");
  QTest::newRow("whole") << ProductionKindLayout::kFileSize << true;
  QTest::newRow("longer") << ProductionKindLayout::kFileSize + 1 << true;
  QTest::newRow("short") << ProductionKindLayout::kFileSize - 1 << false;
  QTest::newRow("missing") << -1 << false;
}

void TestCatalog::productionKindLoad() {
  QFETCH(int, size);
  QFETCH(bool, loaded);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("prokind.dat"));
  if (size >= 0) {
    QByteArray bytes = SampleData::productionKinds();
    bytes.resize(size, 'x');
    Fixtures::writeFile(path, bytes);
  }
  ProductionKindTable table;
  // Loaded beforehand so that a failed load can be seen to clear the table: the name of kind 1
  // must then be empty.
  table.setImage(SampleData::productionKinds());
  table.load(FileSystem::platform(), path);
  QCOMPARE(table.isLoaded(), loaded);
  QCOMPARE(table.ProductionKindName(1), loaded ? sjis(QStringLiteral("ボリス")) : QByteArray());
}

void TestCatalog::builtInProductionTypes_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("text");
  const char16_t* const names[] = {u"アメリカ",   u"イギリス", u"フランス", u"ドイツ",
                                   u"イスラエル", u"ロシア",   u"日本",     u"中国"};
  for (int k = 0; k < 8; ++k) QTest::addRow("%d", k) << k << QString::fromUtf16(names[k]);
  // Kinds 8 to 12 lie between the named ones but have no name of their own, so they give the word
  // for "unknown".
  for (int k = 8; k <= 12; ++k) QTest::addRow("%d", k) << k << QStringLiteral("不明");
  QTest::newRow("13") << 13 << QStringLiteral("リトルリーグ");
  QTest::newRow("14") << 14 << QStringLiteral("マイナーリーグ");
  QTest::newRow("15") << 15 << QStringLiteral("メジャーリーグ");
  // 16 and 31 are valid in a loaded table but have no built-in name; 32, 40 and 255 are outside
  // the table as well.
  for (int k : {16, 31, 32, 40, 255}) QTest::addRow("%d", k) << k << QStringLiteral("不明");
}

void TestCatalog::builtInProductionTypes() {
  QFETCH(int, kind);
  QFETCH(QString, text);
  // A default-constructed table is not loaded, which is what makes productionType fall back to the
  // built-in names.
  QCOMPARE(ForceTexts::productionType(kind, ProductionKindTable()), text);
}

void TestCatalog::productionTypesFromTable_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("text");
  QTest::newRow("0") << 0 << QStringLiteral("アルデン");
  QTest::newRow("3") << 3 << QStringLiteral("ドラヴィア");
  // Kind 13 also has a built-in name, as has kind 3, but the loaded table wins. Kind 31 has a name
  // only here. From 32 on there is no entry, and the text is "unknown" again.
  QTest::newRow("13") << 13 << QStringLiteral("少年兵団");
  QTest::newRow("31") << 31 << QStringLiteral("未知の勢力");
  QTest::newRow("32") << 32 << QStringLiteral("不明");
  QTest::newRow("40") << 40 << QStringLiteral("不明");
  QTest::newRow("255") << 255 << QStringLiteral("不明");
}

void TestCatalog::productionTypesFromTable() {
  QFETCH(int, kind);
  QFETCH(QString, text);
  ProductionKindTable table;
  table.setImage(SampleData::productionKinds());
  QCOMPARE(ForceTexts::productionType(kind, table), text);
}

void TestCatalog::productionTypeShownOnLoad() {
  EditorHarness h;
  QVERIFY(h.load(Fixtures::force({}, "C", 3)));
  // No table has been set yet, so kind 3 shows its built-in name.
  QCOMPARE(h.display.productionType, QStringLiteral("ドイツ"));
  h.gameData.productionKinds.setImage(SampleData::productionKinds());
  // The corps is loaded again after the table is set, and the text expected next is the one for
  // the new kind taken from that table.
  QVERIFY(h.load(Fixtures::force({}, "C", 31)));
  QCOMPARE(h.display.productionType, QStringLiteral("未知の勢力"));
  QVERIFY(h.load(Fixtures::force({}, "C", 32)));
  QCOMPARE(h.display.productionType, QStringLiteral("不明"));
}

void TestCatalog::priceTexts_data() {
  QTest::addColumn<qint64>("price");
  QTest::addColumn<QString>("text");
  // The second number is the price plus three times a tenth of it, with the tenth cut to a whole
  // number first: 1234 / 10 = 123, 123 * 3 = 369, 1234 + 369 = 1603. Multiplying by 1.3 directly
  // would give 1604.
  QTest::newRow("1234") << qint64(1234) << QStringLiteral("1234/1603");
  QTest::newRow("9") << qint64(9) << QStringLiteral("9/9");
  QTest::newRow("10") << qint64(10) << QStringLiteral("10/13");
  // 19 / 10 is 1, so only 3 is added. Below 10 the tenth is 0 and both numbers are equal.
  QTest::newRow("19") << qint64(19) << QStringLiteral("19/22");
  QTest::newRow("0") << qint64(0) << QStringLiteral("0/0");
  QTest::newRow("-1") << qint64(-1) << QStringLiteral("-1/-1");
  QTest::newRow("-10") << qint64(-10) << QStringLiteral("-10/-13");
  // -15 / 10 gives -1, so the result is -15 - 3 = -18. Rounding down would give -2 and so -21.
  QTest::newRow("-15 rounds toward zero") << qint64(-15) << QStringLiteral("-15/-18");
  // The second number no longer fits in 32 bits, so the calculation has to be done in 64.
  QTest::newRow("int32 max") << qint64(2147483647) << QStringLiteral("2147483647/2791728739");
  QTest::newRow("int32 min") << qint64(-2147483648LL) << QStringLiteral("-2147483648/-2791728740");
  QTest::newRow("six int32 max") << qint64(12884901882LL)
                                 << QStringLiteral("12884901882/16750372446");
}

void TestCatalog::priceTexts() {
  QFETCH(qint64, price);
  QFETCH(QString, text);
  QCOMPARE(ForceTexts::price(price), text);
}

void TestCatalog::countTexts() {
  CorpsCounts c;
  const int t[5] = {2, 0, 7, 1, 3};
  const int u[5] = {1, 4, 0, 80, 5};
  // Index 0 to 4 stands for air, heli, land, sea and undersea in that order, as the checks below
  // show. Each text is "templates/units".
  for (int i = 0; i < 5; ++i) {
    c.templates[i] = t[i];
    c.units[i] = u[i];
  }
  c.templateTotal = 13;
  // The five unit counts add up to 90, not 95. The expected "13/95" therefore shows that the total
  // is taken from its own field and not summed again.
  c.unitTotal = 95;
  const CountTexts texts = ForceTexts::counts(c);
  QCOMPARE(texts.air, QStringLiteral("2/1"));
  QCOMPARE(texts.heli, QStringLiteral("0/4"));
  QCOMPARE(texts.land, QStringLiteral("7/0"));
  QCOMPARE(texts.sea, QStringLiteral("1/80"));
  QCOMPARE(texts.undersea, QStringLiteral("3/5"));
  QCOMPARE(texts.total, QStringLiteral("13/95"));
  QCOMPARE(ForceTexts::counts(CorpsCounts()).total, QStringLiteral("0/0"));
}

// Runs the tests with a QCoreApplication, so no display is needed. The .moc file has to be
// included after it because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestCatalog)
#include "test_catalog.moc"
