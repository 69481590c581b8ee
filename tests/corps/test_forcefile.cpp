/*
 * Pins down the byte layout of a corps file: a 310-byte header followed by 160 records of 418
 * bytes. The tests build a record or a whole image, change it through ForceFile or ByteOrder, and
 * compare raw offsets with what RecordView and the readers return. Offsets are written as plain
 * numbers here, so a change of a layout constant in the code shows up as a failure instead of
 * moving the expectation along with it.
 */
#include <QTest>

#include "corps/ForceFile.h"
#include "io/ByteOrder.h"
#include "support/Fixtures.h"

class TestForceFile : public QObject {
  Q_OBJECT

 private slots:
  void blankRecordBytes_data();
  void blankRecordBytes();
  void blankRecordIsEmptyAndNamesItsFormations();
  void slotTestReadsOnlyTheFirstMarkByte_data();
  void slotTestReadsOnlyTheFirstMarkByte();
  void usedSlotsWalksTheRecordsInSlotOrder_data();
  void usedSlotsWalksTheRecordsInSlotOrder();
  void kindTest_data();
  void kindTest();
  void readsTextFields_data();
  void readsTextFields();
  void writesTextFields_data();
  void writesTextFields();
  void slotsAreAddressedFromTheHeader();
  void littleEndianFields();
};

// Every byte of a blank record, range by range.
void TestForceFile::blankRecordBytes_data() {
  // Both ends of a range are inclusive, so "name" from 0 to 23 covers 24 bytes.
  QTest::addColumn<int>("first");
  QTest::addColumn<int>("last");
  QTest::addColumn<int>("value");
  QTest::newRow("name") << 0 << 23 << 0x00;
  QTest::newRow("slot mark") << 24 << 27 << 0xFF;
  QTest::newRow("lead, kind, pad") << 28 << 33 << 0x00;
  // Six members of 30 bytes start at 34 and end at 34 + 180 = 214, where the formations begin.
  for (int k = 0; k < 6; ++k) {
    const int m = 34 + 30 * k;
    QTest::addRow("member %d index", k) << m << m + 1 << 0xFF;
    QTest::addRow("member %d body", k) << m + 2 << m + 21 << 0x00;
    QTest::addRow("member %d behaviours", k) << m + 22 << m + 25 << 0xFF;
    QTest::addRow("member %d tail", k) << m + 26 << m + 29 << 0x00;
  }
  // Four formations of 28 bytes run from 214 to 325. The first six bytes of each hold its default
  // name and are checked in blankRecordIsEmptyAndNamesItsFormations.
  for (int f = 0; f < 4; ++f) {
    const int b = 214 + 28 * f;
    QTest::addRow("formation %d name padding", f) << b + 6 << b + 15 << 0x00;
    QTest::addRow("formation %d positions", f) << b + 16 << b + 21 << 0xFF;
    QTest::addRow("formation %d order mode", f) << b + 22 << b + 22 << 0x00;
    QTest::addRow("formation %d tail", f) << b + 23 << b + 26 << 0x32;
    QTest::addRow("formation %d pad", f) << b + 27 << b + 27 << 0x00;
  }
  QTest::newRow("active formation and 327..329") << 326 << 329 << 0x00;
  QTest::newRow("330..331") << 330 << 331 << 0xFF;
  QTest::newRow("332..333") << 332 << 333 << 0x00;
  QTest::newRow("334..357") << 334 << 357 << 0xFF;
  QTest::newRow("358..367") << 358 << 367 << 0x00;
  QTest::newRow("368..379") << 368 << 379 << 0xFF;
  QTest::newRow("380..417") << 380 << 417 << 0x00;
}

void TestForceFile::blankRecordBytes() {
  QFETCH(int, first);
  QFETCH(int, last);
  QFETCH(int, value);
  const QByteArray blank = BuildBlankRecord();
  QCOMPARE(blank.size(), 418);
  // Both sides become unsigned, since a plain char holding 0xFF may compare as -1.
  for (int i = first; i <= last; ++i) QCOMPARE(quint8(blank[i]), quint8(value));
}

void TestForceFile::blankRecordIsEmptyAndNamesItsFormations() {
  const QByteArray blank = BuildBlankRecord();
  const RecordView view(blank);
  QVERIFY(!view.inUse());
  QCOMPARE(blank.mid(214, 6), QByteArray("Type-A"));
  QCOMPARE(blank.mid(242, 6), QByteArray("Type-B"));
  QCOMPARE(blank.mid(270, 6), QByteArray("Type-C"));
  QCOMPARE(blank.mid(298, 6), QByteArray("Type-D"));
  // The name field is padded with zeros, so the reader must stop after the six characters.
  for (int f = 0; f < 4; ++f) QCOMPARE(view.formationName(f), QByteArray("Type-") + char('A' + f));
  for (int k = 0; k < 6; ++k) QVERIFY(!view.hasMember(k));
}

void TestForceFile::slotTestReadsOnlyTheFirstMarkByte_data() {
  QTest::addColumn<QByteArray>("mark");
  QTest::addColumn<bool>("inUse");
  QTest::newRow("all 0xFF") << QByteArray("\xFF\xFF\xFF\xFF") << false;
  // The length is given because the text contains a NUL, at which the constructor would otherwise
  // stop and leave a mark of one byte.
  QTest::newRow("first 0xFF, others not") << QByteArray("\xFF\x00\x01\x02", 4) << false;
  QTest::newRow("first not 0xFF, others 0xFF") << QByteArray("\x00\xFF\xFF\xFF", 4) << true;
  QTest::newRow("first 0xFE") << QByteArray("\xFE\xFF\xFF\xFF") << true;
}

void TestForceFile::slotTestReadsOnlyTheFirstMarkByte() {
  QFETCH(QByteArray, mark);
  QFETCH(bool, inUse);
  QByteArray record = BuildBlankRecord();
  // Four bytes replace four, so the record keeps its size and the fields after the mark stay in
  // place.
  record.replace(24, 4, mark);
  QCOMPARE(RecordView(record).inUse(), inUse);
  ForceFile image;
  image.setRecord(7, record);
  // The image and the view of a single record must agree on what counts as used.
  QCOMPARE(image.slotInUse(7), inUse);
}

void TestForceFile::usedSlotsWalksTheRecordsInSlotOrder_data() {
  QTest::addColumn<QList<int>>("used");
  QTest::newRow("none") << QList<int>{};
  // 0 and 159 are the two ends of the slot range, where a walk that starts late or stops early
  // would lose a record.
  QTest::newRow("first and last") << QList<int>{0, 159};
  QTest::newRow("gaps") << QList<int>{3, 4, 90};
  QList<int> all(ForceLayout::kSlotCount);
  for (int s = 0; s < ForceLayout::kSlotCount; ++s) all[s] = s;
  QTest::newRow("all") << all;
}

void TestForceFile::usedSlotsWalksTheRecordsInSlotOrder() {
  QFETCH(QList<int>, used);
  QMap<int, QByteArray> records;
  for (const int s : used) records.insert(s, Fixtures::unitRecord("U"));
  const ForceFile image = Fixtures::force(records);
  QList<int> walked;
  for (const int slot : image.usedSlots()) walked << slot;
  QCOMPARE(walked, used);
}

void TestForceFile::kindTest_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<bool>("isTemplate");
  QTest::newRow("0x80 template") << 0x80 << true;
  QTest::newRow("0x00 unit") << 0x00 << false;
  QTest::newRow("0x01 unit") << 0x01 << false;
  // 0x81 has the top bit set as 0x80 does, yet is no template: the whole byte is compared, not a
  // bit.
  QTest::newRow("0x81 unit") << 0x81 << false;
  QTest::newRow("0xFF unit") << 0xFF << false;
}

void TestForceFile::kindTest() {
  QFETCH(int, kind);
  QFETCH(bool, isTemplate);
  const QByteArray record = Fixtures::record("x", quint8(kind));
  QCOMPARE(RecordView(record).isTemplate(), isTemplate);
  QCOMPARE(int(RecordView(record).kind()), kind);
}

void TestForceFile::readsTextFields_data() {
  QTest::addColumn<QByteArray>("field");
  QTest::addColumn<QByteArray>("text");
  // The explicit length 7 keeps the bytes behind the NUL in the field, so the cut is made by the
  // reader and not by the constructor.
  QTest::newRow("cut at the first NUL") << QByteArray("abc\0def", 7) << QByteArray("abc");
  QTest::newRow("first byte NUL") << QByteArray("\0abc", 4) << QByteArray();
  QTest::newRow("full field has no terminator")
      << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWX") << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWX");
  QTest::newRow("bytes that are not Shift-JIS are kept")
      << QByteArray("\xED\x40\x85\x40") << QByteArray("\xED\x40\x85\x40");
}

void TestForceFile::readsTextFields() {
  QFETCH(QByteArray, field);
  QFETCH(QByteArray, text);
  // The field is followed by bytes that must never be read into it.
  QByteArray bytes = field.leftJustified(24, '\0') + "TAIL";
  QCOMPARE(ByteOrder::readText(bytes, 0, 24), text);
}

void TestForceFile::writesTextFields_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QByteArray>("field");
  QTest::newRow("short text padded with zeros")
      << QByteArray("abc") << QByteArray("abc").leftJustified(24, '\0');
  QTest::newRow("24 bytes fill the field")
      << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWX") << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWX");
  QTest::newRow("longer text is cut at the width")
      << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ") << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWX");
  QTest::newRow("empty text clears the field") << QByteArray() << QByteArray(24, '\0');
}

void TestForceFile::writesTextFields() {
  QFETCH(QByteArray, text);
  QFETCH(QByteArray, field);
  // Filler on both sides of the field: 2 bytes before, 24 for the field, 4 after. A write that is
  // too long or misplaced changes one of the 0x77 bytes.
  QByteArray bytes(30, '\x77');
  ByteOrder::writeText(bytes, 2, 24, text);
  QCOMPARE(bytes.mid(2, 24), field);
  QCOMPARE(bytes.left(2), QByteArray(2, '\x77'));
  QCOMPARE(bytes.mid(26), QByteArray(4, '\x77'));
}

void TestForceFile::slotsAreAddressedFromTheHeader() {
  ForceFile image;
  // 310 + 160 * 418 = 67190.
  QCOMPARE(image.bytes().size(), 67190);
  const QByteArray record = Fixtures::unitRecord("last", {{3}}, 42);
  image.setRecord(159, record);
  // Slot 159 starts at 66772 and its 418 bytes reach the end of the image, so mid without a length
  // returns just this record.
  QCOMPARE(image.bytes().mid(310 + 418 * 159), record);
  image.setForceName("Corps");
  QCOMPARE(image.bytes().mid(16, 24), QByteArray("Corps").leftJustified(24, '\0'));
  image.setKind(159, 0x80);
  // The kind is byte 31 of a record.
  QCOMPARE(quint8(image.bytes()[310 + 418 * 159 + 31]), quint8(0x80));
  image.setRecordName(159, "renamed");
  QCOMPARE(image.record(159).name(), QByteArray("renamed"));
  // Everything behind the 24-byte name must be as it was, except the kind set above: byte 31 of
  // the record is index 7 once the name is cut off.
  QCOMPARE(image.record(159).bytes().sliced(24).toByteArray(),
           record.mid(24).replace(7, 1, "\x80"));
}

void TestForceFile::littleEndianFields() {
  QByteArray bytes("\x34\x12\xFE\xFF\xFF\xFF", 6);
  QCOMPARE(ByteOrder::readU16(bytes, 0), quint16(0x1234));
  QCOMPARE(ByteOrder::readI32(bytes, 2), qint32(-2));
  // Offset 1 takes the bytes 12 FE FF FF, which read from the low end give 0xFFFFFE12. The odd
  // offset also shows that fields need no alignment.
  QCOMPARE(ByteOrder::readI32(bytes, 1), qint32(0xFFFFFE12));
  ByteOrder::writeI32(bytes, 1, -1000);
  QCOMPARE(ByteOrder::readI32(bytes, 1), qint32(-1000));
}

QTEST_GUILESS_MAIN(TestForceFile)
#include "test_forcefile.moc"
