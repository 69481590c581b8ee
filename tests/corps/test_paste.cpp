// Paste of records into the template and unit lists, with the add's rules.
#include <QTest>

#include "SampleData.h"
#include "corps/Messages.h"
#include "support/EditorHarness.h"
#include "support/Fixtures.h"

using namespace SampleData::Unit;

namespace {

// `templates` and `units` records with a member in consecutive slots, then
// `bare` units without members, which count nowhere.
ForceFile corpsOf(int templates, int units, int bare = 0) {
  // One running slot number spans the three loops, so the records fill slots from 0 without gaps:
  // corpsOf(2, 2) puts templates in 0 and 1 and units in 2 and 3, and corpsOf(3, 3) leaves 6 as
  // the lowest free slot. The tests count on these numbers.
  QMap<int, QByteArray> r;
  int s = 0;
  for (int i = 0; i < templates; ++i, ++s)
    r[s] = Fixtures::templateRecord("t" + QByteArray::number(i), {{kTank}}, 100 + s);
  for (int i = 0; i < units; ++i, ++s)
    r[s] = Fixtures::unitRecord("u" + QByteArray::number(i), {{kTank}}, 100 + s);
  for (int i = 0; i < bare; ++i) r[s++] = Fixtures::unitRecord("b" + QByteArray::number(i), {});
  return Fixtures::force(r);
}

// The records come out the same whichever list they are meant for, so the kind has to be set by
// the paste. Their last argument starts at 300, above the 100 to 259 that corpsOf gives to 160
// slots.
QList<QByteArray> pasted(int n) {
  QList<QByteArray> records;
  for (int i = 0; i < n; ++i)
    records << Fixtures::record("p" + QByteArray::number(i), 0x01, {{kFighter}}, 300 + i);
  return records;
}

// Slots in the order the list shows them, not sorted, so a comparison checks placement in the list
// and choice of slot together.
QList<int> slotsOf(const RecordList& list) {
  QList<int> s;
  for (const RecordEntry& e : list.entries()) s << e.slot;
  return s;
}

}  // namespace

// Qt Test runs the private slots as tests and feeds each one the rows of its `_data` partner. Each
// test builds its own harness, so no corps, selection or undo step carries over.
class TestPaste : public QObject {
  Q_OBJECT

 private slots:
  void pastesBelowTheSelectionWithTheListsKind_data();
  void pastesBelowTheSelectionWithTheListsKind();
  void takesTheLowestFreeSlots();
  void refusals_data();
  void refusals();
  void undoTakesBackTheWholePaste();
  void copyGivesTheSelectedRecord();
};

void TestPaste::pastesBelowTheSelectionWithTheListsKind_data() {
  QTest::addColumn<bool>("toTemplates");
  QTest::addColumn<int>("count");
  QTest::newRow("one template") << true << 1;
  QTest::newRow("three templates") << true << 3;
  QTest::newRow("one unit") << false << 1;
  QTest::newRow("three units") << false << 3;
}

void TestPaste::pastesBelowTheSelectionWithTheListsKind() {
  QFETCH(bool, toTemplates);
  QFETCH(int, count);
  EditorHarness h;
  QVERIFY(h.load(corpsOf(3, 3)));
  const RecordSource target = toTemplates ? RecordSource::Templates : RecordSource::Units;
  if (toTemplates) {
    h.clickTemplate(0);
  } else {
    h.clickUnit(0);
  }
  const QList<QByteArray> records = pasted(count);
  QVERIFY(h.editor.pasteRecords(target, records));

  const RecordList& list = toTemplates ? h.editor.templateList() : h.editor.unitList();
  QCOMPARE(list.count(), 3 + count);
  for (int i = 0; i < count; ++i) {
    // In order just below the selected first entry, in the free slots 6 on.
    QCOMPARE(list.at(1 + i).name, "p" + QByteArray::number(i));
    QCOMPARE(list.slotAt(1 + i), 6 + i);
    // Byte for byte what was pasted, the kind byte apart.
    QByteArray expected = records[i];
    // The kind byte is set from the target list before comparing, so a change to another byte of
    // the record still fails.
    expected[UnitRecord::kKind] = char(UnitRecord::kindByte(toTemplates));
    QCOMPARE(h.editor.force().record(6 + i).bytes().toByteArray(), expected);
  }
  QCOMPARE(list.selection(), count);  // the last one pasted
  QCOMPARE(h.display.lists[target].selection(), count);
  const CorpsCounts& counts = h.editor.counts();
  // Each pasted record has a member, so it counts towards the total.
  QCOMPARE(toTemplates ? counts.templateTotal : counts.unitTotal, 3 + count);
  QVERIFY(h.display.messages.isEmpty());
}

void TestPaste::takesTheLowestFreeSlots() {
  EditorHarness h;
  QVERIFY(h.load(corpsOf(2, 2)));
  h.clickTemplate(0);
  QVERIFY(h.editor.DeleteTemplate());  // frees slot 0
  QVERIFY(h.editor.pasteRecords(RecordSource::Units, pasted(2)));
  // Slot 1 still holds the second template, so the two records take 0 and then 4. With no unit
  // clicked they follow the existing units in the list, even though slot 0 is the lowest.
  QCOMPARE(slotsOf(h.editor.unitList()), (QList<int>{2, 3, 0, 4}));
}

void TestPaste::refusals_data() {
  QTest::addColumn<int>("templates");
  QTest::addColumn<int>("units");
  QTest::addColumn<int>("bare");
  QTest::addColumn<int>("count");
  QTest::addColumn<QString>("message");
  // A single record at the limit of 80 gets the plain limit message; several get the one that
  // names how many were pasted and how many fit.
  QTest::newRow("one at the limit") << 80 << 0 << 0 << 1 << Messages::templateLimit();
  QTest::newRow("several past the limit")
      << 78 << 0 << 0 << 3 << Messages::pasteWontFit(true, 3, 2);
  QTest::newRow("several at the limit") << 80 << 0 << 0 << 2 << Messages::pasteWontFit(true, 2, 0);
  // Records without members take slots but count nowhere.
  QTest::newRow("several past the free slots")
      << 10 << 0 << 148 << 3 << Messages::pasteWontFit(true, 3, 2);
  // 10 templates and 150 bare units fill all 160 slots. The template count is far below 80, so
  // even a single record gets the message about room, with 0 left.
  QTest::newRow("one past the free slots")
      << 10 << 0 << 150 << 1 << Messages::pasteWontFit(true, 1, 0);
}

void TestPaste::refusals() {
  QFETCH(int, templates);
  QFETCH(int, units);
  QFETCH(int, bare);
  QFETCH(int, count);
  QFETCH(QString, message);
  EditorHarness h;
  QVERIFY(h.load(corpsOf(templates, units, bare)));
  const QByteArray before = h.editor.force().bytes();
  QVERIFY(!h.editor.pasteRecords(RecordSource::Templates, pasted(count)));
  // A refusal is all or nothing: with room for two of three records, none goes in.
  QCOMPARE(h.editor.force().bytes(), before);
  QCOMPARE(h.editor.templateList().count(), templates);
  QCOMPARE(h.display.messages.size(), 1);
  QCOMPARE(h.display.messages[0].text, message);
  QCOMPARE(h.display.messages[0].icon, MessageIcon::Exclamation);
  // A refused paste must not leave an empty undo step behind.
  QVERIFY(!h.editor.canUndo());
}

void TestPaste::undoTakesBackTheWholePaste() {
  EditorHarness h;
  QVERIFY(h.load(corpsOf(2, 2)));
  const QByteArray before = h.editor.force().bytes();
  QVERIFY(h.editor.pasteRecords(RecordSource::Templates, pasted(3)));
  QVERIFY(h.editor.undo());
  QCOMPARE(h.editor.force().bytes(), before);
  QCOMPARE(h.editor.templateList().count(), 2);
  // One undo emptied the history, so the three records went in as a single step.
  QVERIFY(!h.editor.canUndo());
  QVERIFY(h.editor.redo());
  QCOMPARE(h.editor.templateList().count(), 5);
}

void TestPaste::copyGivesTheSelectedRecord() {
  EditorHarness h;
  QVERIFY(h.editor.selectedRecord(RecordSource::Templates).isEmpty());  // nothing loaded
  const ForceFile corps = corpsOf(2, 2);
  QVERIFY(h.load(corps));
  QVERIFY(h.editor.selectedRecord(RecordSource::Units).isEmpty());  // nothing selected
  h.clickUnit(1);
  // The second unit is row 1 of its list but slot 3 of the corps, after two templates and the
  // first unit.
  QCOMPARE(h.editor.selectedRecord(RecordSource::Units), corps.record(3).bytes().toByteArray());
  QVERIFY(h.readImport(corpsOf(1, 0)));
  h.clickImport(0);
  QCOMPARE(h.editor.selectedRecord(RecordSource::Imports),
           corpsOf(1, 0).record(0).bytes().toByteArray());
}

QTEST_GUILESS_MAIN(TestPaste)
#include "test_paste.moc"
