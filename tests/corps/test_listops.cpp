// The template and unit list operations, the slot allocation, the limits
// and the recount, with the panes and counts they show.
#include <QTest>

#include "SampleData.h"
#include "corps/ForceTexts.h"
#include "corps/Messages.h"
#include "support/EditorHarness.h"
#include "support/Fixtures.h"
#include "unitinfo/BuildUnitInfo.h"

using Fixtures::sjis;
using namespace SampleData::Unit;

namespace {

// Twelve double-byte characters fill the name field completely, so reading this name must stop at
// 24 bytes without finding a NUL.
const QByteArray kLongRecordName = sjis(QStringLiteral("二十四バイトのひな型名前"));  // 24 bytes

// Four templates in slots 0..3 and four units in slots 4..7; the unit in
// slot 6 has kind byte 0x01. Every uninterpreted byte is random.
ForceFile baseCorps() {
  // The tests rely on this layout: a template's index equals its slot, a unit's index is its slot
  // minus 4, and slot 8 is the lowest free one.
  QMap<int, QByteArray> r;
  r[0] = Fixtures::templateRecord("T0", {{kFighter, 1}, {kBomber, 0}}, 11);
  r[1] = Fixtures::templateRecord("T1", {{kTank}}, 12);
  r[2] = Fixtures::templateRecord("T2", {{kFrigate}, {kTransport}}, 13);
  r[3] = Fixtures::templateRecord(kLongRecordName, {{SampleData::Unit::kLongName}}, 14);
  r[4] = Fixtures::unitRecord("U0", {{kFighter}}, 15);
  r[5] = Fixtures::unitRecord("U1", {{kTank}, {kTransport}}, 16);
  r[6] = Fixtures::record("U2", 0x01, {{kFrigate}}, 17);
  r[7] = Fixtures::unitRecord("U3", {{kGunship}}, 18);
  return Fixtures::force(r, "Base", 3, 19);
}

// `templates` and `units` records with a member, then `bareTemplates` and
// `bareUnits` records without one, in consecutive slots.
ForceFile corpsOf(int templates, int units, int bareTemplates = 0, int bareUnits = 0) {
  // Lists follow slot order after a load, so bare records stand behind the ones with members in
  // their list. In corpsOf(79, 1, 5, 1), template indexes 0 to 78 have members and 79 to 83 are
  // bare, although u0 occupies slot 79 in between.
  QMap<int, QByteArray> r;
  int s = 0;
  for (int i = 0; i < templates; ++i)
    r[s++] = Fixtures::templateRecord("t" + QByteArray::number(i), {{kTank}});
  for (int i = 0; i < units; ++i)
    r[s++] = Fixtures::unitRecord("u" + QByteArray::number(i), {{kTank}});
  for (int i = 0; i < bareTemplates; ++i)
    r[s++] = Fixtures::templateRecord("bt" + QByteArray::number(i), {});
  for (int i = 0; i < bareUnits; ++i)
    r[s++] = Fixtures::unitRecord("bu" + QByteArray::number(i), {});
  return Fixtures::force(r);
}

// The operation of that name, a rename with its pane's name box.
bool run(EditorHarness& h, const QString& op) {
  // Looks the name up in the table of list operations and takes the name box from the row's
  // target. The box is passed for operations other than a rename too, and a misspelt name ends the
  // program instead of passing as a refusal.
  for (const ListOperationRow& row : listOperations()) {
    if (op != QLatin1String(row.name)) continue;
    const QByteArray& box =
        row.target == RecordSource::Templates ? h.display.templateName : h.display.unitName;
    return h.editor.run(row.id, box);
  }
  qFatal("unknown operation %s", qPrintable(op));
}

// Works on its own copy, so the source record can still be compared after the call.
QByteArray withKind(QByteArray record, std::uint8_t kind) {
  record[UnitRecord::kKind] = char(kind);
  return record;
}

QList<QByteArray> names(const RecordList& list) {
  QList<QByteArray> n;
  for (const RecordEntry& e : list.entries()) n << e.name;
  return n;
}

QList<int> slotsOf(const RecordList& list) {
  QList<int> s;
  for (const RecordEntry& e : list.entries()) s << e.slot;
  return s;
}

// The window shows exactly the editor's lists.
void verifyMirror(const EditorHarness& h) {
  QCOMPARE(h.display.lists.value(RecordSource::Templates).entries(),
           h.editor.templateList().entries());
  QCOMPARE(h.display.lists.value(RecordSource::Templates).selection(),
           h.editor.templateList().selection());
  QCOMPARE(h.display.lists.value(RecordSource::Units).entries(), h.editor.unitList().entries());
  QCOMPARE(h.display.lists.value(RecordSource::Units).selection(), h.editor.unitList().selection());
}

// What a pane shows for a slot of the corps image.
PaneTexts paneOf(const EditorHarness& h, int slot) {
  // The price is asked for through Templates and the capacity through Units for one and the same
  // slot. Both refer to the corps image, so the helper serves either pane.
  return {h.editor.force().record(slot).name(),
          ForceTexts::price(h.editor.RecordPrice(RecordSource::Templates, slot)),
          QString::number(h.editor.RecordBoardingCapacity(RecordSource::Units, slot))};
}

// Two lists are equal when entries and selection agree. It stands before Snapshot because the
// defaulted comparison there needs it for the three lists.
bool operator==(const RecordList& a, const RecordList& b) {
  return a.entries() == b.entries() && a.selection() == b.selection();
}

// The state that a refused operation must not touch. The lists are held by value, so the copy
// keeps the old entries and selections while the editor's own lists change.
struct Snapshot {
  QByteArray image;
  RecordList templates, units, imports;
  int templateCount, unitCount;
  bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const EditorHarness& h) {
  return {h.editor.force().bytes(), h.editor.templateList(),  h.editor.unitList(),
          h.editor.importList(),    h.editor.templateCount(), h.editor.unitCount()};
}

}  // namespace

// Each test sets up its own harness, so the order of declaration, in which Qt Test runs them,
// carries no meaning. Slots ending in _data supply the rows for the slot of the same name.
class TestListOps : public QObject {
  Q_OBJECT

 private slots:
  void messageTexts_data();
  void messageTexts();
  void loadBuildsListsAndCounts();
  void recountCategories();
  void addAndDuplicate_data();
  void addAndDuplicate();
  void paneTextsOfNewRecords();
  void refusals_data();
  void refusals();
  void limit_data();
  void limit();
  void allSlotsFullBelowTheLimit_data();
  void allSlotsFullBelowTheLimit();
  void lowestFreeSlotIsReused();
  void kindByteOfCopies_data();
  void kindByteOfCopies();
  void copyRecordToSlot();
  void deleteOne_data();
  void deleteOne();
  void deleteAll_data();
  void deleteAll();
  void rename_data();
  void rename();
  void renameKeepsEverythingElse();
  void selection();
  void withoutCatalog();
  void bareRecordsAndTheLimit();
  void editsAreSavedInListOrder();
};

void TestListOps::messageTexts_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("expected");
  // The expected texts are narrow literals decoded as UTF-8, written out here separately from
  // Messages, so a changed wording in the program fails its row.
  const auto row = [](const char* name, const QString& text, const char* expected) {
    QTest::newRow(name) << text << QString::fromUtf8(expected);
  };
  row("templateNotSelected", Messages::templateNotSelected(), "ひな型が選択されていません");
  row("unitNotSelected", Messages::unitNotSelected(), "部隊が選択されていません");
  row("noTemplates", Messages::noTemplates(), "ひな型が登録されていません");
  row("noUnits", Messages::noUnits(), "部隊が登録されていません");
  row("enterName", Messages::enterName(), "名前を入力してください");
  row("templateLimit", Messages::templateLimit(), "８０以上のひな型を登録できません");
  row("unitLimit", Messages::unitLimit(), "８０部隊以上登録できません");
  row("templateAddFailed", Messages::templateAddFailed(), "ひな型の登録に失敗しました");
  row("unitAddFailed", Messages::unitAddFailed(), "部隊の登録に失敗しました");
  row("templateDuplicateFailed", Messages::templateDuplicateFailed(), "ひな型の複製に失敗しました");
  row("unitDuplicateFailed", Messages::unitDuplicateFailed(), "部隊の複製に失敗しました");
  row("templateDeleteFailed", Messages::templateDeleteFailed(), "ひな型の削除に失敗しました");
  row("unitDeleteFailed", Messages::unitDeleteFailed(), "部隊の削除に失敗しました");
  row("confirmDeleteAllTemplates", questionText(Question::ConfirmDeleteAllTemplates),
      "全てのひな型を削除します");
  row("confirmDeleteAllUnits", questionText(Question::ConfirmDeleteAllUnits),
      "全ての部隊を削除します");
  row("importTemplateNotSelected", Messages::importTemplateNotSelected(),
      "インポートするひな型が選択されていません");
  row("importUnitNotSelected", Messages::importUnitNotSelected(),
      "インポートする部隊が選択されていません");
  row("importAllRefused", Messages::importAllRefused(), "全て追加できないので処理を中止します");
  row("cannotOpenForce", Messages::cannotOpenForce(), "軍団ファイルをオープンできません");
}

void TestListOps::messageTexts() {
  QFETCH(QString, text);
  QFETCH(QString, expected);
  QCOMPARE(text, expected);
  // The digits of the limits are the double-byte "８０".
  if (expected.contains(QChar(0xFF18))) QVERIFY(!text.contains(QLatin1String("80")));
}

void TestListOps::loadBuildsListsAndCounts() {
  EditorHarness h;
  QVERIFY(h.load(baseCorps()));
  QCOMPARE(names(h.editor.templateList()), (QList<QByteArray>{"T0", "T1", "T2", kLongRecordName}));
  QCOMPARE(slotsOf(h.editor.templateList()), (QList<int>{0, 1, 2, 3}));
  QCOMPARE(names(h.editor.unitList()), (QList<QByteArray>{"U0", "U1", "U2", "U3"}));
  QCOMPARE(slotsOf(h.editor.unitList()), (QList<int>{4, 5, 6, 7}));
  QCOMPARE(h.editor.templateCount(), 4);
  QCOMPARE(h.editor.unitCount(), 4);
  verifyMirror(h);
  // T0 fighter, T3 long-range bomber: air; T1 land; T2 sea.
  // U0 air, U1 land, U2 sea, U3 helicopter.
  QCOMPARE(h.display.counts.air, QStringLiteral("2/1"));
  QCOMPARE(h.display.counts.heli, QStringLiteral("0/1"));
  QCOMPARE(h.display.counts.land, QStringLiteral("1/1"));
  QCOMPARE(h.display.counts.sea, QStringLiteral("1/1"));
  QCOMPARE(h.display.counts.undersea, QStringLiteral("0/0"));
  QCOMPARE(h.display.counts.total, QStringLiteral("4/4"));
  // Loading selects nothing, so both panes start empty.
  QCOMPARE(h.display.templatePane, PaneTexts());
  QCOMPARE(h.display.unitPane, PaneTexts());
}

// Separates three things: being listed, being counted in the total and being counted in a
// category. A record needs a slot for the first, a member other than 0xFFFF for the second and a
// member with a known category for the third.
void TestListOps::recountCategories() {
  EditorHarness h;
  QMap<int, QByteArray> r;
  // The first present member decides, whatever follows.
  r[0] = Fixtures::templateRecord("a", {{0xFFFF}, {kSubmarine}, {kFighter}});
  r[1] = Fixtures::templateRecord("b", {{2000}, {kFighter}});  // no box, but counted
  r[2] = Fixtures::templateRecord("c", {{kDepot}});            // category 9
  r[3] = Fixtures::templateRecord("d", {});                    // not counted at all
  r[4] = Fixtures::unitRecord("e", {{kBomber}});               // category 1: air
  r[5] = Fixtures::record("f", 0x7F, {{kGunship}});            // any kind but 0x80 is a unit
  // Six times 0xFFFF means six empty places, so this unit is listed but not counted, just like a
  // record built without members.
  r[6] = Fixtures::unitRecord("g", {{0xFFFF}, {0xFFFF}, {0xFFFF}, {0xFFFF}, {0xFFFF}, {0xFFFF}});
  // 65534 is one below the empty mark and thus a member. It raises the total but finds no
  // category.
  r[7] = Fixtures::unitRecord("h", {{65534}});
  QVERIFY(h.load(Fixtures::force(r)));
  const CorpsCounts& c = h.editor.counts();
  // Record "a" skips the empty first place and is decided by the submarine in the second; the
  // fighter after it does not matter, so the air count stays 0.
  QCOMPARE(c.templates[4], 1);
  QCOMPARE(c.templates[0], 0);
  // "a", "b" and "c" count; "d" has no members.
  QCOMPARE(c.templateTotal, 3);
  QCOMPARE(c.units[0], 1);
  QCOMPARE(c.units[1], 1);
  // "e", "f" and "h" count; "g" has only empty places.
  QCOMPARE(c.unitTotal, 3);
  QCOMPARE(h.display.counts.air, QStringLiteral("0/1"));
  QCOMPARE(h.display.counts.heli, QStringLiteral("0/1"));
  QCOMPARE(h.display.counts.undersea, QStringLiteral("1/0"));
  QCOMPARE(h.display.counts.total, QStringLiteral("3/3"));
  QCOMPARE(h.editor.templateList().count(), 4);  // listed all the same
  QCOMPARE(h.editor.unitList().count(), 4);
}

// The position depends on the target list alone: one below its selection, or the end when nothing
// is selected. For a duplicate the target is the source's own list, so the copy follows its
// source. Source slots of units are the index plus 4.
void TestListOps::addAndDuplicate_data() {
  QTest::addColumn<QString>("op");
  QTest::addColumn<int>("templateSelection");
  QTest::addColumn<int>("unitSelection");
  QTest::addColumn<bool>("intoUnits");
  QTest::addColumn<int>("sourceSlot");
  QTest::addColumn<int>("expectedIndex");

  QTest::newRow("template to units, none selected")
      << "AddTemplateToUnits" << 1 << -1 << true << 1 << 4;
  QTest::newRow("template to units, second of four selected")
      << "AddTemplateToUnits" << 0 << 1 << true << 0 << 2;
  QTest::newRow("template to units, last selected")
      << "AddTemplateToUnits" << 3 << 3 << true << 3 << 4;
  QTest::newRow("template to units, first selected")
      << "AddTemplateToUnits" << 2 << 0 << true << 2 << 1;
  QTest::newRow("unit to templates, none selected")
      << "AddUnitToTemplates" << -1 << 2 << false << 6 << 4;
  QTest::newRow("unit to templates, first selected")
      << "AddUnitToTemplates" << 0 << 3 << false << 7 << 1;
  QTest::newRow("unit to templates, third selected")
      << "AddUnitToTemplates" << 2 << 0 << false << 4 << 3;
  QTest::newRow("duplicate first template") << "DuplicateTemplate" << 0 << -1 << false << 0 << 1;
  QTest::newRow("duplicate last template") << "DuplicateTemplate" << 3 << 2 << false << 3 << 4;
  QTest::newRow("duplicate second unit") << "DuplicateUnit" << -1 << 1 << true << 5 << 2;
  QTest::newRow("duplicate last unit") << "DuplicateUnit" << 1 << 3 << true << 7 << 4;
}

// Checks one copy operation from several sides: the target list, the other list, the new record,
// the rest of the image, the counts and the display calls. Both panes are saved first, because
// only the target's pane may change.
void TestListOps::addAndDuplicate() {
  QFETCH(QString, op);
  QFETCH(int, templateSelection);
  QFETCH(int, unitSelection);
  QFETCH(bool, intoUnits);
  QFETCH(int, sourceSlot);
  QFETCH(int, expectedIndex);

  EditorHarness h;
  QVERIFY(h.load(baseCorps()));
  if (templateSelection >= 0) h.clickTemplate(templateSelection);
  if (unitSelection >= 0) h.clickUnit(unitSelection);
  const Snapshot before = snapshot(h);
  const PaneTexts templatePane = h.display.templatePane;
  const PaneTexts unitPane = h.display.unitPane;
  h.display.clearLog();

  QVERIFY(run(h, op));

  const RecordList& target = intoUnits ? h.editor.unitList() : h.editor.templateList();
  const RecordList& beforeTarget = intoUnits ? before.units : before.templates;
  const RecordList& other = intoUnits ? h.editor.templateList() : h.editor.unitList();
  const RecordList& beforeOther = intoUnits ? before.templates : before.units;
  const std::uint8_t kind = intoUnits ? UnitRecord::kUnitKind : UnitRecord::kTemplateKind;
  const int newSlot = 8;  // the lowest free slot

  // The new entry stands at insertAt with the source's name, and is selected.
  QList<RecordEntry> expected = beforeTarget.entries();
  // The source record is cut from the image saved before the operation; taken from the live image,
  // a damaged source would be compared with itself.
  const QByteArray source =
      before.image.mid(ForceLayout::slotOffset(sourceSlot), UnitRecord::kSize);
  expected.insert(expectedIndex, {RecordView(source).name(), newSlot});
  QCOMPARE(target.entries(), expected);
  QCOMPARE(target.at(expectedIndex).name, h.editor.force().record(sourceSlot).name());
  QCOMPARE(target.selection(), expectedIndex);
  // The other list and the source's selection stay as they were.
  QVERIFY(other == beforeOther);
  // A duplicate stands directly below its source, so the entry above it must still refer to the
  // source slot.
  if (op.startsWith("Duplicate")) QCOMPARE(target.slotAt(expectedIndex - 1), sourceSlot);

  // The copy equals the source but for the kind byte; the source is unchanged.
  QCOMPARE(h.editor.force().record(newSlot).bytes().toByteArray(), withKind(source, kind));
  QCOMPARE(h.editor.force().record(sourceSlot).bytes().toByteArray(), source);
  // No other byte of the image changed.
  QByteArray image = h.editor.force().bytes();
  // Puts the old bytes back into slot 8. If the images are then equal, the operation wrote to no
  // other slot and not to the data around the slots.
  image.replace(ForceLayout::slotOffset(newSlot), UnitRecord::kSize,
                before.image.mid(ForceLayout::slotOffset(newSlot), UnitRecord::kSize));
  QCOMPARE(image, before.image);

  QCOMPARE(h.editor.templateCount(), before.templateCount + (intoUnits ? 0 : 1));
  QCOMPARE(h.editor.unitCount(), before.unitCount + (intoUnits ? 1 : 0));
  QCOMPARE(h.display.counts.total,
           QStringLiteral("%1/%2").arg(h.editor.templateCount()).arg(h.editor.unitCount()));
  verifyMirror(h);
  QVERIFY(h.display.messages.isEmpty());
  // The order is fixed: list, counts, then the pane of the new entry.
  QCOMPARE(h.display.calls,
           (QStringList{"list", "counts", intoUnits ? "unitPane" : "templatePane"}));
  if (intoUnits) {
    QCOMPARE(h.display.unitPane, paneOf(h, newSlot));
    QCOMPARE(h.display.templatePane, templatePane);
  } else {
    QCOMPARE(h.display.templatePane, paneOf(h, newSlot));
    QCOMPARE(h.display.unitPane, unitPane);
  }
}

// Fixes the pane texts as literals, while paneOf computes them with the editor's own functions. In
// both examples the second price is 1.3 times the first: 3000 gives 3900 and 2900 gives 3770.
void TestListOps::paneTextsOfNewRecords() {
  EditorHarness h;
  QVERIFY(h.load(baseCorps()));
  h.clickTemplate(0);  // fighter 1200 + bomber 1800
  QCOMPARE(h.display.templatePane, (PaneTexts{"T0", "3000/3900", "0"}));
  // The copy in the unit list shows the same texts as the template, since only the kind byte
  // differs.
  QVERIFY(h.editor.AddTemplateToUnits());
  QCOMPARE(h.display.unitPane, (PaneTexts{"T0", "3000/3900", "0"}));
  h.clickTemplate(2);  // frigate 2500 boards 2 + transport 400 boards 6
  QCOMPARE(h.display.templatePane, (PaneTexts{"T2", "2900/3770", "8"}));
  QVERIFY(h.editor.DuplicateTemplate());
  QCOMPARE(h.display.templatePane, (PaneTexts{"T2", "2900/3770", "8"}));
  QCOMPARE(h.editor.templateList().selection(), 3);
}

void TestListOps::refusals_data() {
  QTest::addColumn<QString>("setup");
  QTest::addColumn<QString>("op");
  QTest::addColumn<QString>("message");

  const QString tNone = Messages::templateNotSelected();
  const QString uNone = Messages::unitNotSelected();
  // With no corps loaded there can be no selection either, so both setups give the same message.
  for (const char* setup : {"nothing loaded", "nothing selected"}) {
    for (const char* op :
         {"AddTemplateToUnits", "DuplicateTemplate", "DeleteTemplate", "RenameTemplate"})
      QTest::addRow("%s: %s", setup, op) << setup << op << tNone;
    for (const char* op : {"AddUnitToTemplates", "DuplicateUnit", "DeleteUnit", "RenameUnit"})
      QTest::addRow("%s: %s", setup, op) << setup << op << uNone;
  }
  QTest::newRow("nothing loaded: DeleteAllTemplates")
      << "nothing loaded"
      << "DeleteAllTemplates" << Messages::noTemplates();
  QTest::newRow("nothing loaded: DeleteAllUnits") << "nothing loaded"
                                                  << "DeleteAllUnits" << Messages::noUnits();
  QTest::newRow("empty lists: DeleteAllTemplates")
      << "empty corps"
      << "DeleteAllTemplates" << Messages::noTemplates();
  QTest::newRow("empty lists: DeleteAllUnits") << "empty corps"
                                               << "DeleteAllUnits" << Messages::noUnits();
  // Delete-all goes by the count, not by the length of the list: three bare templates are listed,
  // but the count is 0 and the answer is that none are registered.
  QTest::newRow("bare templates: DeleteAllTemplates")
      << "bare records"
      << "DeleteAllTemplates" << Messages::noTemplates();
  QTest::newRow("bare units: DeleteAllUnits") << "bare records"
                                              << "DeleteAllUnits" << Messages::noUnits();
  QTest::newRow("empty name: RenameTemplate") << "selected, empty names"
                                              << "RenameTemplate" << Messages::enterName();
  QTest::newRow("empty name: RenameUnit") << "selected, empty names"
                                          << "RenameUnit" << Messages::enterName();
  // A NUL ends the name, so a name that begins with one is treated as empty in spite of the bytes
  // behind it.
  QTest::newRow("name that starts with NUL: RenameTemplate")
      << "selected, NUL names"
      << "RenameTemplate" << Messages::enterName();
  QTest::newRow("80 units: AddTemplateToUnits") << "80 units"
                                                << "AddTemplateToUnits" << Messages::unitLimit();
  QTest::newRow("80 units: DuplicateUnit") << "80 units"
                                           << "DuplicateUnit" << Messages::unitLimit();
  QTest::newRow("80 templates: AddUnitToTemplates")
      << "80 templates"
      << "AddUnitToTemplates" << Messages::templateLimit();
  QTest::newRow("80 templates: DuplicateTemplate")
      << "80 templates"
      << "DuplicateTemplate" << Messages::templateLimit();
  // The selection is checked before the limit.
  QTest::newRow("80 units, no template selected: AddTemplateToUnits")
      << "80 units, nothing selected"
      << "AddTemplateToUnits" << tNone;
  QTest::newRow("80 units, no unit selected: DuplicateUnit") << "80 units, nothing selected"
                                                             << "DuplicateUnit" << uNone;
}

// The setup "nothing loaded" matches no branch and leaves the harness without a corps. Whatever
// the reason, a refusal shows exactly one message and leaves lists, counts, image and panes alone.
void TestListOps::refusals() {
  QFETCH(QString, setup);
  QFETCH(QString, op);
  QFETCH(QString, message);

  EditorHarness h;
  if (setup == "nothing selected") {
    QVERIFY(h.load(baseCorps()));
  } else if (setup == "empty corps") {
    QVERIFY(h.load(Fixtures::force({})));
  } else if (setup == "bare records") {
    QVERIFY(h.load(corpsOf(0, 0, 3, 3)));
    // Both lists get a selection, so the missing members are what makes delete-all refuse.
    h.clickTemplate(0);
    h.clickUnit(0);
  } else if (setup == "selected, empty names") {
    QVERIFY(h.load(baseCorps()));
    h.clickTemplate(1);
    h.clickUnit(1);
    h.display.templateName.clear();
    h.display.unitName.clear();
  } else if (setup == "selected, NUL names") {
    QVERIFY(h.load(baseCorps()));
    h.clickTemplate(1);
    h.clickUnit(1);
    // The length is given because a plain literal would be read only up to its first NUL and give
    // an empty array.
    h.display.templateName = QByteArray("\0abc", 4);
    h.display.unitName = QByteArray("\0abc", 4);
  } else if (setup.startsWith("80 units")) {
    // Also matches "80 units, nothing selected"; the inner check then leaves out the clicks, so
    // limit and missing selection apply together.
    QVERIFY(h.load(corpsOf(1, 80)));
    if (!setup.endsWith("nothing selected")) {
      h.clickTemplate(0);
      h.clickUnit(5);
    }
  } else if (setup == "80 templates") {
    QVERIFY(h.load(corpsOf(80, 1)));
    h.clickTemplate(7);
    h.clickUnit(0);
  }
  const Snapshot before = snapshot(h);
  const PaneTexts templatePane = h.display.templatePane;
  const PaneTexts unitPane = h.display.unitPane;
  h.display.clearLog();

  QVERIFY(!run(h, op));

  QCOMPARE(h.display.messages.size(), 1);
  QCOMPARE(h.display.messages[0].text, message);
  QCOMPARE(h.display.messages[0].icon, MessageIcon::Exclamation);
  QCOMPARE(h.display.calls, QStringList{"message"});
  // Delete-all refuses before it asks for confirmation.
  QVERIFY(h.display.questions.isEmpty());
  QVERIFY(snapshot(h) == before);
  QCOMPARE(h.display.templatePane, templatePane);
  QCOMPARE(h.display.unitPane, unitPane);
}

void TestListOps::limit_data() {
  QTest::addColumn<QString>("op");
  QTest::addColumn<bool>("intoUnits");
  QTest::newRow("AddTemplateToUnits") << "AddTemplateToUnits" << true;
  QTest::newRow("DuplicateUnit") << "DuplicateUnit" << true;
  QTest::newRow("AddUnitToTemplates") << "AddUnitToTemplates" << false;
  QTest::newRow("DuplicateTemplate") << "DuplicateTemplate" << false;
}

void TestListOps::limit() {
  QFETCH(QString, op);
  QFETCH(bool, intoUnits);
  // 79 of the target kind: the first succeeds and reaches 80, the second is
  // refused although 79 slots are free.
  EditorHarness h;
  QVERIFY(h.load(intoUnits ? corpsOf(2, 79) : corpsOf(79, 2)));
  // One selection in each list satisfies the selection check of the four operations. It also holds
  // for the second run, as the first one selects the new entry and keeps the other list's
  // selection.
  h.clickTemplate(0);
  h.clickUnit(0);
  QVERIFY(run(h, op));
  QCOMPARE(intoUnits ? h.editor.unitCount() : h.editor.templateCount(), 80);
  QVERIFY(h.display.messages.isEmpty());
  // A free slot is left, so the refusal that follows can come only from the limit.
  QVERIFY(h.editor.FindFreeSlot() >= 0);

  const Snapshot before = snapshot(h);
  QVERIFY(!run(h, op));
  QCOMPARE(h.display.messages.size(), 1);
  QCOMPARE(h.display.messages[0].text,
           intoUnits ? Messages::unitLimit() : Messages::templateLimit());
  QCOMPARE(h.display.messages[0].icon, MessageIcon::Exclamation);
  QVERIFY(snapshot(h) == before);
  QCOMPARE(intoUnits ? h.editor.unitList().count() : h.editor.templateList().count(), 80);
}

// The same four operations apply; the test does not fetch the second column.
void TestListOps::allSlotsFullBelowTheLimit_data() { limit_data(); }

void TestListOps::allSlotsFullBelowTheLimit() {
  QFETCH(QString, op);
  // 60 + 20 bare templates, 60 + 20 bare units: all 160 slots in use, both
  // counts 60.
  EditorHarness h;
  QVERIFY(h.load(corpsOf(60, 60, 20, 20)));
  QCOMPARE(h.editor.templateCount(), 60);
  QCOMPARE(h.editor.unitCount(), 60);
  QCOMPARE(h.editor.FindFreeSlot(), -1);
  // A selected entry in each list takes the selection message out of play, so the full corps is
  // the only obstacle.
  h.clickTemplate(3);
  h.clickUnit(4);
  const Snapshot before = snapshot(h);
  h.display.clearLog();
  QVERIFY(!run(h, op));
  QVERIFY(h.display.calls.isEmpty());  // nothing shown, not even a message
  QVERIFY(snapshot(h) == before);
}

void TestListOps::lowestFreeSlotIsReused() {
  EditorHarness h;
  ForceFile corps = baseCorps();
  // Slots 9 to 12 are filled and slot 8 stays a gap, so a search that starts behind the last
  // record would give 13 instead of 8.
  for (int s = 9; s < 13; ++s)
    corps.setRecord(s, Fixtures::unitRecord("X" + QByteArray::number(s), {{kTank}}));
  QVERIFY(h.load(corps));
  QCOMPARE(h.editor.FindFreeSlot(), 8);

  h.clickTemplate(1);
  QVERIFY(h.editor.DeleteTemplate());  // frees slot 1
  QCOMPARE(h.editor.FindFreeSlot(), 1);
  QCOMPARE(h.editor.templateList().selection(), 1);  // now T2
  h.clickUnit(0);
  QVERIFY(h.editor.AddTemplateToUnits());
  // Slot 1 again, placed by insertAt, not by slot.
  QCOMPARE(h.editor.unitList().at(1), (RecordEntry{"T2", 1}));
  QCOMPARE(h.editor.force().record(1).kind(), UnitRecord::kUnitKind);
  QCOMPARE(h.editor.FindFreeSlot(), 8);
  // The unit list now reads U0, T2 in slot 1, T2 in slot 8, U1, U2, U3, followed by the four X
  // units. That puts U3 at index 5 for the click below.
  QVERIFY(h.editor.DuplicateUnit());
  QCOMPARE(h.editor.unitList().at(2), (RecordEntry{"T2", 8}));
  QCOMPARE(h.editor.FindFreeSlot(), 13);

  // Two freed slots: the lower one first.
  h.clickUnit(5);  // U3, slot 7
  QVERIFY(h.editor.DeleteUnit());
  h.clickTemplate(0);  // T0, slot 0
  QVERIFY(h.editor.DeleteTemplate());
  QCOMPARE(h.editor.FindFreeSlot(), 0);
  h.clickTemplate(0);
  // Slots 0 and 7 are free at this point. The copy of T2 takes slot 0 and leaves 7 as the next
  // one.
  QVERIFY(h.editor.DuplicateTemplate());
  QCOMPARE(h.editor.templateList().at(1).slot, 0);
  QCOMPARE(h.editor.FindFreeSlot(), 7);
}

void TestListOps::kindByteOfCopies_data() {
  QTest::addColumn<QString>("op");
  QTest::addColumn<int>("kind");
  QTest::newRow("duplicate a 0x01 unit") << "DuplicateUnit" << 0x00;
  QTest::newRow("0x01 unit to templates") << "AddUnitToTemplates" << 0x80;
}

// A copy does not inherit an unusual kind: it gets 0x00 or 0x80 according to the list it enters,
// while the source keeps 0x01.
void TestListOps::kindByteOfCopies() {
  QFETCH(QString, op);
  QFETCH(int, kind);
  EditorHarness h;
  QVERIFY(h.load(baseCorps()));
  h.clickUnit(2);  // slot 6, kind 0x01
  QCOMPARE(h.editor.force().record(6).kind(), 0x01);
  const QByteArray source = h.editor.force().record(6).bytes().toByteArray();
  QVERIFY(run(h, op));
  const QByteArray copy = h.editor.force().record(8).bytes().toByteArray();
  QCOMPARE(std::uint8_t(copy[UnitRecord::kKind]), std::uint8_t(kind));
  QCOMPARE(copy, withKind(source, std::uint8_t(kind)));
  QCOMPARE(h.editor.force().record(6).bytes().toByteArray(), source);
}

// The target slot comes first, then the source slot, then the kind for the copy. The four refused
// calls must leave the image untouched.
void TestListOps::copyRecordToSlot() {
  EditorHarness h;
  QVERIFY(h.load(baseCorps()));
  const QByteArray before = h.editor.force().bytes();
  QVERIFY(!h.editor.CopyRecordToSlot(20, 30, 0x00));  // free source
  QVERIFY(!h.editor.CopyRecordToSlot(2, 1, 0x00));    // target in use
  QVERIFY(!h.editor.CopyRecordToSlot(160, 1, 0x00));
  QVERIFY(!h.editor.CopyRecordToSlot(20, -1, 0x00));
  QCOMPARE(h.editor.force().bytes(), before);
  // Slot 1 already holds a template, so with kind 0x80 the copy is equal to the source in every
  // byte.
  QVERIFY(h.editor.CopyRecordToSlot(159, 1, 0x80));
  QCOMPARE(h.editor.force().record(159).bytes().toByteArray(),
           h.editor.force().record(1).bytes().toByteArray());
  h.editor.ClearSlot(159);
  QCOMPARE(h.editor.force().record(159).bytes().toByteArray(), BuildBlankRecord());
  // A cleared slot equals one that was never used, so copying and clearing bring back the image
  // from before.
  QCOMPARE(h.editor.force().bytes(), before);
}

// The selection stays on the index, where the next entry has moved up. Deleting the last of four,
// index 3, moves it to 2, and deleting the only entry leaves none.
void TestListOps::deleteOne_data() {
  QTest::addColumn<bool>("units");
  QTest::addColumn<int>("entries");
  QTest::addColumn<int>("index");
  QTest::addColumn<int>("expectedSelection");
  for (bool units : {false, true}) {
    const char* kind = units ? "unit" : "template";
    QTest::addRow("%s: first of four", kind) << units << 4 << 0 << 0;
    QTest::addRow("%s: second of four", kind) << units << 4 << 1 << 1;
    QTest::addRow("%s: last of four", kind) << units << 4 << 3 << 2;
    QTest::addRow("%s: the only one", kind) << units << 1 << 0 << -1;
  }
}

void TestListOps::deleteOne() {
  QFETCH(bool, units);
  QFETCH(int, entries);
  QFETCH(int, index);
  QFETCH(int, expectedSelection);
  EditorHarness h;
  ForceFile corps = baseCorps();
  // Blanks the records beyond the wanted number in both halves: with one entry, slots 0 and 4
  // remain, and with four the loop does not run.
  for (int s = entries; s < 4; ++s) {
    corps.setRecord(s, BuildBlankRecord());
    corps.setRecord(4 + s, BuildBlankRecord());
  }
  QVERIFY(h.load(corps));
  units ? h.clickUnit(index) : h.clickTemplate(index);
  const Snapshot before = snapshot(h);
  const RecordList& list = units ? h.editor.unitList() : h.editor.templateList();
  // The slot must be read before the deletion; afterwards the same index names the next entry or
  // none.
  const int slot = list.slotAt(index);
  const PaneTexts otherPane = units ? h.display.templatePane : h.display.unitPane;
  h.display.clearLog();

  QVERIFY(units ? h.editor.DeleteUnit() : h.editor.DeleteTemplate());

  QList<RecordEntry> expected = (units ? before.units : before.templates).entries();
  expected.removeAt(index);
  QCOMPARE(list.entries(), expected);
  QCOMPARE(list.selection(), expectedSelection);
  QCOMPARE(h.editor.force().record(slot).bytes().toByteArray(), BuildBlankRecord());
  QCOMPARE(units ? h.editor.unitCount() : h.editor.templateCount(), entries - 1);
  QVERIFY((units ? h.editor.templateList() : h.editor.unitList()) ==
          (units ? before.templates : before.units));
  verifyMirror(h);
  QVERIFY(h.display.messages.isEmpty());
  QVERIFY(h.display.questions.isEmpty());
  QCOMPARE(h.display.calls, (QStringList{"list", "counts", units ? "unitPane" : "templatePane"}));
  const PaneTexts pane = units ? h.display.unitPane : h.display.templatePane;
  // The pane follows the new selection and is emptied when the list has no entry left.
  QCOMPARE(pane, expectedSelection < 0 ? PaneTexts() : paneOf(h, list.slotAt(expectedSelection)));
  QCOMPARE(units ? h.display.templatePane : h.display.unitPane, otherPane);
}

void TestListOps::deleteAll_data() {
  QTest::addColumn<bool>("units");
  QTest::addColumn<bool>("ok");
  QTest::newRow("templates, OK") << false << true;
  QTest::newRow("templates, Cancel") << false << false;
  QTest::newRow("units, OK") << true << true;
  QTest::newRow("units, Cancel") << true << false;
}

// The answer is queued before the call and decides the result: true after deleting, false when the
// question is cancelled.
void TestListOps::deleteAll() {
  QFETCH(bool, units);
  QFETCH(bool, ok);
  EditorHarness h;
  QVERIFY(h.load(baseCorps()));
  h.clickTemplate(2);
  h.clickUnit(1);
  const Snapshot before = snapshot(h);
  const PaneTexts templatePane = h.display.templatePane;
  const PaneTexts unitPane = h.display.unitPane;
  h.display.clearLog();
  h.display.answers = {ok};

  QCOMPARE(units ? h.editor.DeleteAllUnits() : h.editor.DeleteAllTemplates(), ok);

  QCOMPARE(h.display.questions,
           QStringList{units ? questionText(Question::ConfirmDeleteAllUnits)
                             : questionText(Question::ConfirmDeleteAllTemplates)});
  QCOMPARE(h.display.questionIds, QList<Question>{units ? Question::ConfirmDeleteAllUnits
                                                        : Question::ConfirmDeleteAllTemplates});
  QVERIFY(h.display.messages.isEmpty());
  if (!ok) {
    // After Cancel the question is the only trace: the image, the lists and the selections are
    // unchanged.
    QVERIFY(snapshot(h) == before);
    QCOMPARE(h.display.calls, QStringList{"ask"});
    return;
  }
  const RecordList& cleared = units ? h.editor.unitList() : h.editor.templateList();
  QVERIFY(cleared.isEmpty());
  QVERIFY(!cleared.hasSelection());
  // The slots come from the snapshot, as the cleared list no longer has them; each must be free
  // again.
  for (const RecordEntry& e : (units ? before.units : before.templates).entries())
    QVERIFY(!h.editor.force().slotInUse(e.slot));
  // The records of the other list are compared with the bytes at the same offsets of the saved
  // image, so a deletion that went too far shows up here.
  for (const RecordEntry& e : (units ? before.templates : before.units).entries())
    QCOMPARE(
        h.editor.force().record(e.slot).bytes(),
        QByteArrayView(before.image).sliced(ForceLayout::slotOffset(e.slot), UnitRecord::kSize));
  QVERIFY((units ? h.editor.templateList() : h.editor.unitList()) ==
          (units ? before.templates : before.units));
  QCOMPARE(h.display.counts.total, units ? QStringLiteral("4/0") : QStringLiteral("0/4"));
  QCOMPARE(h.display.calls,
           (QStringList{"ask", "list", "counts", units ? "unitPane" : "templatePane"}));
  QCOMPARE(units ? h.display.unitPane : h.display.templatePane, PaneTexts());
  QCOMPARE(units ? h.display.templatePane : h.display.unitPane, units ? templatePane : unitPane);
  verifyMirror(h);
}

// The name field has 24 bytes. Longer input is cut there, and input that ends earlier leaves the
// rest as NUL bytes.
void TestListOps::rename_data() {
  QTest::addColumn<bool>("units");
  QTest::addColumn<QByteArray>("typed");
  QTest::addColumn<QByteArray>("stored");
  for (bool units : {false, true}) {
    const char* kind = units ? "unit" : "template";
    QTest::addRow("%s: 3 bytes", kind) << units << QByteArray("abc") << QByteArray("abc");
    QTest::addRow("%s: 1 byte", kind) << units << QByteArray("z") << QByteArray("z");
    QTest::addRow("%s: 24 bytes of double-byte text", kind)
        << units << kLongRecordName << kLongRecordName;
    // The bytes are stored as typed: a rename does not check or convert the encoding.
    QTest::addRow("%s: bytes that are not Shift-JIS", kind)
        << units << QByteArray("\x81\xFF\xA0x") << QByteArray("\x81\xFF\xA0x");
    // 26 letters are cut to the first 24, which end with x.
    QTest::addRow("%s: more than 24 bytes", kind)
        << units << QByteArray("abcdefghijklmnopqrstuvwxyz")
        << QByteArray("abcdefghijklmnopqrstuvwx");
    // The two-byte character would occupy bytes 24 and 25, so it is dropped whole and 23 bytes
    // remain. The literal is split because a b directly after the hex escape would be read as
    // another hex digit.
    QTest::addRow("%s: more than 24 bytes, cut before a double-byte character", kind)
        << units
        << QByteArray(23, 'a') +
               "\x82\xA0"
               "b"
        << QByteArray(23, 'a');
    // The input is exactly 24 bytes long and needs no cut, so its final byte stays although
    // nothing follows it.
    QTest::addRow("%s: a lone lead byte as the 24th byte is a character", kind)
        << units << QByteArray(23, 'a') + "\x82" << QByteArray(23, 'a') + "\x82";
    // The record keeps what its field reads back, so the list must too.
    QTest::addRow("%s: a NUL byte ends the name", kind)
        << units << QByteArray("ab\0cd", 5) << QByteArray("ab");
  }
}

// The list entry and the record must both hold the stored form of the name, not the typed one.
void TestListOps::rename() {
  QFETCH(bool, units);
  QFETCH(QByteArray, typed);
  QFETCH(QByteArray, stored);
  EditorHarness h;
  QVERIFY(h.load(baseCorps()));
  const int index = 3;  // the 24-byte name, or U3
  units ? h.clickUnit(index) : h.clickTemplate(index);
  const RecordList& list = units ? h.editor.unitList() : h.editor.templateList();
  const int slot = list.slotAt(index);
  const Snapshot before = snapshot(h);
  (units ? h.display.unitName : h.display.templateName) = typed;
  h.display.clearLog();

  QVERIFY(units ? h.editor.RenameUnit(h.display.unitName)
                : h.editor.RenameTemplate(h.display.templateName));

  QCOMPARE(list.at(index), (RecordEntry{stored, slot}));
  QCOMPARE(list.selection(), index);
  QCOMPARE(list.count(), 4);
  QCOMPARE(h.editor.force().record(slot).name(), stored);
  // The field holds the name and NUL bytes up to 24, or the name alone.
  const QByteArray field = h.editor.force().record(slot).bytes().first(24).toByteArray();
  // The template starts with a 24-byte name, so a shorter one passes only if the leftover bytes
  // are cleared. For a stored name of 24 bytes the padding is empty.
  QCOMPARE(field, stored + QByteArray(24 - stored.size(), '\0'));
  // Nothing else: no other byte, no count, no pane.
  QByteArray image = h.editor.force().bytes();
  // Restores the old name field in the copy; the images must then match, so the rename wrote
  // nothing outside those 24 bytes.
  image.replace(ForceLayout::slotOffset(slot), 24,
                before.image.mid(ForceLayout::slotOffset(slot), 24));
  QCOMPARE(image, before.image);
  // A new name changes neither members nor counts, so only the list is shown again.
  QCOMPARE(h.display.calls, QStringList{"list"});
  verifyMirror(h);
  QCOMPARE(h.editor.templateCount(), before.templateCount);
}

void TestListOps::renameKeepsEverythingElse() {
  EditorHarness h;
  QVERIFY(h.load(baseCorps()));
  h.clickTemplate(0);
  const PaneTexts pane = h.display.templatePane;
  h.display.templateName = "NEW";
  QVERIFY(h.editor.RenameTemplate(h.display.templateName));
  // The pane still shows T0 although the list already has the new name; it is filled again at the
  // next selection.
  QCOMPARE(h.display.templatePane, pane);  // not refreshed
  // Names may repeat, in and across the lists.
  h.clickTemplate(1);
  h.display.templateName = "NEW";
  QVERIFY(h.editor.RenameTemplate(h.display.templateName));
  h.clickUnit(0);
  h.display.unitName = "NEW";
  QVERIFY(h.editor.RenameUnit(h.display.unitName));
  QCOMPARE(names(h.editor.templateList()),
           (QList<QByteArray>{"NEW", "NEW", "T2", kLongRecordName}));
  QCOMPARE(names(h.editor.unitList()), (QList<QByteArray>{"NEW", "U1", "U2", "U3"}));
  // A typed name is lost by selecting another entry before renaming.
  h.display.unitName = "LOST";
  // Selecting an entry fills the name box with that entry's name and overwrites what was typed.
  // The rename itself happens only when RenameUnit is called.
  h.clickUnit(1);
  QCOMPARE(h.display.unitName, QByteArray("U1"));
}

void TestListOps::selection() {
  EditorHarness h;
  QVERIFY(h.load(baseCorps()));
  h.display.clearLog();
  h.clickTemplate(2);
  QCOMPARE(h.editor.templateList().selection(), 2);
  QCOMPARE(h.display.templatePane, paneOf(h, 2));
  QCOMPARE(h.display.calls, QStringList{"templatePane"});
  h.clickUnit(3);
  // Index 3 of the unit list is slot 7, because the units begin at slot 4.
  QCOMPARE(h.display.unitPane, paneOf(h, 7));
  QCOMPARE(h.display.unitPane.boarding, QStringLiteral("0"));

  // A notification without a selection: nothing selected now, pane kept.
  const PaneTexts pane = h.display.templatePane;
  h.display.clearLog();
  h.clickTemplate(-1);
  QVERIFY(!h.editor.templateList().hasSelection());
  QCOMPARE(h.display.templatePane, pane);
  QVERIFY(h.display.calls.isEmpty());
  // An index outside the list clears the selection, just like -1, and shows nothing.
  h.editor.SelectUnit(99);
  QVERIFY(!h.editor.unitList().hasSelection());
  QVERIFY(h.display.calls.isEmpty());

  // The import list's selection shows no pane.
  QVERIFY(h.readImport(baseCorps()));
  h.display.clearLog();
  h.clickImport(5);
  QCOMPARE(h.editor.importList().selection(), 5);
  QVERIFY(h.display.calls.isEmpty());
  h.editor.noteImportSelection(-1);
  QVERIFY(!h.editor.importList().hasSelection());
}

// Passing false sets up the harness without a catalog. Totals only need to know whether a record
// has members, so they still work; categories, prices and capacities depend on the catalog and
// read 0/0 or 不明.
void TestListOps::withoutCatalog() {
  EditorHarness h(false);
  QVERIFY(h.load(baseCorps()));
  for (const QString& box : {h.display.counts.air, h.display.counts.heli, h.display.counts.land,
                             h.display.counts.sea, h.display.counts.undersea})
    QCOMPARE(box, QStringLiteral("0/0"));
  QCOMPARE(h.display.counts.total, QStringLiteral("4/4"));
  h.clickTemplate(0);
  QCOMPARE(h.display.templatePane, (PaneTexts{"T0", "不明", "不明"}));
  QVERIFY(h.editor.AddTemplateToUnits());
  QCOMPARE(h.display.unitPane, (PaneTexts{"T0", "不明", "不明"}));
  // The copied unit raises the total, but without a catalog it has no category and the air box
  // stays at 0/0.
  QCOMPARE(h.display.counts.total, QStringLiteral("4/5"));
  QCOMPARE(h.display.counts.air, QStringLiteral("0/0"));
  QVERIFY(!BuildUnitInfo(h.editor, RecordSource::Templates, 0));

  // The limit still works.
  EditorHarness full(false);
  // The limit rests on the total, so it applies without a catalog as well.
  QVERIFY(full.load(corpsOf(1, 80)));
  full.clickTemplate(0);
  QVERIFY(!full.editor.AddTemplateToUnits());
  QCOMPARE(full.display.messages.size(), 1);
  QCOMPARE(full.display.messages[0].text, Messages::unitLimit());
}

void TestListOps::bareRecordsAndTheLimit() {
  // Records without members do not count toward the limit: 80 counted
  // templates plus bare ones, and adding a bare record does not raise it.
  EditorHarness h;
  // 79 templates have members and five are bare, which makes 84 entries in the list and a count of
  // 79. Index 80 is therefore the second bare one.
  QVERIFY(h.load(corpsOf(79, 1, 5, 1)));
  QCOMPARE(h.editor.templateCount(), 79);
  QCOMPARE(h.editor.templateList().count(), 84);
  h.clickTemplate(80);  // a bare template
  QVERIFY(h.editor.DuplicateTemplate());
  QCOMPARE(h.editor.templateCount(), 79);
  QCOMPARE(h.editor.templateList().count(), 85);
  // A template with members brings the count from 79 to 80, and the next duplicate is refused. The
  // 86 entries in the list have no say in it.
  h.clickTemplate(0);
  QVERIFY(h.editor.DuplicateTemplate());
  QCOMPARE(h.editor.templateCount(), 80);
  QVERIFY(!h.editor.DuplicateTemplate());
  QCOMPARE(h.display.messages.last().text, Messages::templateLimit());
  // A bare unit list answers delete-all with the not-registered message.
  QVERIFY(h.load(corpsOf(1, 0, 0, 3)));
  h.display.clearLog();
  QVERIFY(!h.editor.DeleteAllUnits());
  QCOMPARE(h.display.messages[0].text, Messages::noUnits());
  // The three bare units are still there: the refusal deletes nothing.
  QCOMPARE(h.editor.unitList().count(), 3);
}

// Before saving, the templates stand in slots 0, 3, 1, 2 and the units in slots 4, 5, 8, 6, 7. A
// file written by slot would bring the lists back in another order, so the reload shows that list
// order decides.
void TestListOps::editsAreSavedInListOrder() {
  EditorHarness h;
  h.settings.WriteProfileInt("IsBackup", 0);
  QVERIFY(h.load(baseCorps()));
  h.clickTemplate(0);
  h.clickUnit(1);
  QVERIFY(h.editor.AddTemplateToUnits());  // unit list: U0 U1 T0 U2 U3
  h.clickTemplate(3);
  QVERIFY(h.editor.DeleteTemplate());  // templates: T0 T1 T2
  h.clickTemplate(0);
  QVERIFY(h.editor.DuplicateTemplate());  // T0 T0 T1 T2
  h.clickTemplate(2);
  h.display.templateName = "renamed";
  QVERIFY(h.editor.RenameTemplate(h.display.templateName));  // T0 T0 renamed T2
  // The names are taken before saving, so the comparison after the reload does not depend on lists
  // that LoadForceFile has rebuilt.
  const QList<QByteArray> templates = names(h.editor.templateList());
  const QList<QByteArray> units = names(h.editor.unitList());
  QVERIFY(h.editor.SaveForceFile());
  // Points the editor at the corps file in the harness folder before it loads again.
  h.editor.setPathMembers(h.path("corps.prm"));
  QVERIFY(h.editor.LoadForceFile());
  QCOMPARE(names(h.editor.templateList()), templates);
  QCOMPARE(names(h.editor.unitList()), units);
  // The saved file has no gaps: the four templates come first in slots 0 to 3, followed by the
  // five units in slots 4 to 8.
  QCOMPARE(slotsOf(h.editor.templateList()), (QList<int>{0, 1, 2, 3}));
  QCOMPARE(slotsOf(h.editor.unitList()), (QList<int>{4, 5, 6, 7, 8}));
  QCOMPARE(templates, (QList<QByteArray>{"T0", "T0", "renamed", "T2"}));
  QCOMPARE(units, (QList<QByteArray>{"U0", "U1", "T0", "U2", "U3"}));
}

// The tests need no window, so the main function without a GUI is enough; the generated code for
// Q_OBJECT follows because the class is declared in this source file.
QTEST_GUILESS_MAIN(TestListOps)
#include "test_listops.moc"
