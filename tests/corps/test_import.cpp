// Import from another corps file.
#include <QDir>
#include <QTest>
#include <numeric>

#include "SampleData.h"
#include "corps/ForceTexts.h"
#include "corps/Messages.h"
#include "settings/Settings.h"
#include "support/EditorHarness.h"
#include "support/FaultyFileSystem.h"
#include "support/Fixtures.h"

using namespace SampleData::Unit;

namespace {

// The second file: records of every kind, with free slots between them.
ForceFile importCorps() {
  // Slots 1, 4, 7, 8 and 13 to 158 stay free, so list index and slot differ: index 1 is slot 2,
  // index 4 is slot 6 and index 9 is slot 159. The tests below use both numbers, so a record added
  // here shifts the indexes they click.
  QMap<int, QByteArray> r;
  r[0] = Fixtures::templateRecord("iT0", {{kFighter}}, 31);
  r[2] = Fixtures::unitRecord("iU0", {{kTank}, {kTransport}}, 32);
  // Kinds 0x01 and 0x81 lie outside the two values that import types 1 and 2 select, so slots 3
  // and 6 are listed only under type 0.
  r[3] = Fixtures::record("iX1", 0x01, {{kFrigate}}, 33);
  r[5] = Fixtures::templateRecord("iT1", {{kSubmarine}}, 34);
  r[6] = Fixtures::record("iX81", 0x81, {{kGunship}}, 35);
  r[9] = Fixtures::unitRecord("iU1", {{kBomber}}, 36);
  // Slots 10 and 11 share a name and a member, so their list entries can be told apart only by
  // slot, and the records by the remaining bytes.
  r[10] = Fixtures::unitRecord("same", {{kTank}}, 37);
  r[11] = Fixtures::templateRecord("same", {{kTank}}, 38);
  r[12] = Fixtures::unitRecord("bare", {}, 39);
  // The last slot, with twelve double-byte characters that fill the 24-byte name field and leave
  // no room for a closing NUL.
  r[159] = Fixtures::templateRecord(Fixtures::sjis(QStringLiteral("二十四バイトのひな型名前")),
                                    {{kLongName}}, 40);
  return Fixtures::force(r, "Import", 5, 41);
}

// `templates` and `units` records with a member in consecutive slots.
ForceFile corpsOf(int templates, int units, int bare = 0) {
  // The slot number runs on through the three loops: corpsOf(5, 3) puts t0 to t4 in slots 0 to 4
  // and u0 to u2 in slots 5 to 7, which makes slot 8 the lowest free one. The three arguments may
  // add up to at most 160; corpsOf(80, 80) fills the corps.
  QMap<int, QByteArray> r;
  int s = 0;
  for (int i = 0; i < templates; ++i, ++s)
    r[s] = Fixtures::templateRecord("t" + QByteArray::number(i), {{kTank}}, 100 + s);
  for (int i = 0; i < units; ++i, ++s)
    r[s] = Fixtures::unitRecord("u" + QByteArray::number(i), {{kTank}}, 100 + s);
  // Bare units take a slot and a list entry but do not raise the unit count, so a test can use up
  // the slots while both counts stay far below 80.
  for (int i = 0; i < bare; ++i) r[s++] = Fixtures::unitRecord("b" + QByteArray::number(i), {});
  return Fixtures::force(r);
}

// An import file of `n` units with members.
ForceFile unitsFile(int n) {
  QMap<int, QByteArray> r;
  // Only odd slots are used: n0 is in slot 1, n1 in slot 3, so record i is found again at 2 * i +
  // 1. With slot 159 as the last one, n can be at most 80.
  for (int i = 0; i < n; ++i)
    r[2 * i + 1] = Fixtures::unitRecord("n" + QByteArray::number(i), {{kFighter}}, 200 + i);
  return Fixtures::force(r);
}

// The slots come in list order, which need not be ascending once an entry has been inserted in the
// middle.
QList<int> slotsOf(const RecordList& list) {
  QList<int> s;
  for (const RecordEntry& e : list.entries()) s << e.slot;
  return s;
}

QList<QByteArray> names(const RecordList& list) {
  QList<QByteArray> n;
  for (const RecordEntry& e : list.entries()) n << e.name;
  return n;
}

// toByteArray copies the bytes, so the result stays valid after a temporary such as importCorps()
// is gone.
QByteArray recordOf(const ForceFile& f, int slot) { return f.record(slot).bytes().toByteArray(); }

// The record is passed by value, so the caller's bytes keep their kind. It serves in both
// directions: to predict an imported record, and to undo the kind change before comparing a copy
// with its source.
QByteArray withKind(QByteArray record, std::uint8_t kind) {
  record[UnitRecord::kKind] = char(kind);
  return record;
}

// What a refused or failed import has to leave alone: both file images, the three lists and their
// selections. The defaulted comparison checks member by member, so a member added here is compared
// without further edits.
struct Snapshot {
  QByteArray image, importImage;
  QList<RecordEntry> templates, units, imports;
  int templateSelection, unitSelection, importSelection;
  bool operator==(const Snapshot&) const = default;
};

// The values fill the members by position. The three lists share one type and the three selections
// are all int, so a swapped pair would compile and go unnoticed; keep this order in step with the
// declaration.
Snapshot snapshot(const EditorHarness& h) {
  const ForceEditor& e = h.editor;
  return {e.force().bytes(),        e.importImage().bytes(),   e.templateList().entries(),
          e.unitList().entries(),   e.importList().entries(),  e.templateList().selection(),
          e.unitList().selection(), e.importList().selection()};
}

// Compares what the display was last given with what the editor holds, which catches a change that
// was made but not shown. A failing QCOMPARE returns only from this helper: the calling test is
// marked as failed but runs on.
void verifyMirror(const EditorHarness& h) {
  for (RecordSource id : {RecordSource::Templates, RecordSource::Units, RecordSource::Imports}) {
    const RecordList& list = id == RecordSource::Templates ? h.editor.templateList()
                             : id == RecordSource::Units   ? h.editor.unitList()
                                                           : h.editor.importList();
    QCOMPARE(h.display.lists.value(id).entries(), list.entries());
    QCOMPARE(h.display.lists.value(id).selection(), list.selection());
  }
}

}  // namespace

// Qt Test runs the private slots in the order of declaration, and once per row where a slot of the
// same name ending in _data exists. Each test builds its own EditorHarness, so none depends on
// what an earlier one left behind.
class TestImport : public QObject {
  Q_OBJECT

 private slots:
  void importType_data();
  void importType();
  void importTypeIsReadAtEachImport();
  void nothingLoadedReadsNothing();
  void filesThatCannotBeOpened_data();
  void filesThatCannotBeOpened();
  void readError();
  void longerFileIsRead();
  void singleImport_data();
  void singleImport();
  void singleImportFromTheButtons();
  void singleImportRefusals_data();
  void singleImportRefusals();
  void singleImportWithoutFreeSlot();
  void sameEntryTwice();
  void bareRecordDoesNotCount();
  void importAll_data();
  void importAll();
  void importWhole_data();
  void importWhole();
  void importAllRunBelowTheSelection_data();
  void importAllRunBelowTheSelection();
  void importAllRunsOutOfSlots();
  void importAllButtonsGuard();
  void loadingEmptiesTheImportList();
  void importedRecordsAreSavedInListOrder();
};

// Because -1 marks the row that leaves the setting unwritten, the negative value tried is -2.
void TestImport::importType_data() {
  QTest::addColumn<int>("importType");  // -1: not stored
  QTest::addColumn<QList<int>>("listed");
  const QList<int> all = {0, 2, 3, 5, 6, 9, 10, 11, 12, 159};
  QTest::newRow("not stored: 0") << -1 << all;
  QTest::newRow("0: every record") << 0 << all;
  // Slot 6 has the high bit set too, but its kind is 0x81: the whole byte must equal 0x80.
  QTest::newRow("1: kind 0x80 only") << 1 << QList<int>{0, 5, 11, 159};
  // Slot 3 with kind 0x01 is left out here as well, although loading a corps puts such a record
  // among the units.
  QTest::newRow("2: kind 0x00 only") << 2 << QList<int>{2, 9, 10, 12};
  QTest::newRow("3: none") << 3 << QList<int>{};
  QTest::newRow("5: none") << 5 << QList<int>{};
  QTest::newRow("-2: none") << -2 << QList<int>{};
}

// Loads a corps first, since an import file is refused without one. It then checks the two halves
// of a read: the import list is filtered by type, and the corps stays as it was.
void TestImport::importType() {
  QFETCH(int, importType);
  QFETCH(QList<int>, listed);
  EditorHarness h;
  if (importType != -1) h.settings.WriteProfileInt(Settings::kImportType, importType);
  QVERIFY(h.load(corpsOf(2, 2)));
  const QByteArray corps = h.editor.force().bytes();
  h.display.clearLog();
  QVERIFY(h.readImport(importCorps()));
  QCOMPARE(slotsOf(h.editor.importList()), listed);
  // An entry's slot is a position in the import file, not in the corps, so the name is looked up
  // there.
  for (const RecordEntry& e : h.editor.importList().entries())
    QCOMPARE(e.name, importCorps().record(e.slot).name());
  QVERIFY(!h.editor.importList().hasSelection());
  // The type filters the list only. The full image is kept even when nothing is listed, as under
  // types 3, 5 and -2.
  QCOMPARE(h.editor.importImage().bytes(), importCorps().bytes());
  // Nothing of the corps changes.
  QCOMPARE(h.editor.force().bytes(), corps);
  QCOMPARE(h.editor.templateList().count(), 2);
  QCOMPARE(h.editor.forcePath(), h.path("corps.prm"));
  QVERIFY(h.display.messages.isEmpty());
  // One display call covers the whole read. Panes and counts describe the corps, so they are not
  // refreshed.
  QCOMPARE(h.display.calls, QStringList{"list"});
  verifyMirror(h);
}

// The setting takes effect at the next read: the four templates of type 1 stay listed until the
// file is read again under type 2, which lists slots 2, 9, 10 and 12.
void TestImport::importTypeIsReadAtEachImport() {
  EditorHarness h;
  QVERIFY(h.load(corpsOf(1, 1)));
  h.settings.WriteProfileInt(Settings::kImportType, 1);
  QVERIFY(h.readImport(importCorps()));
  QCOMPARE(h.editor.importList().count(), 4);
  h.settings.WriteProfileInt(Settings::kImportType, 2);
  QCOMPARE(h.editor.importList().count(), 4);  // not rebuilt by the change
  QVERIFY(h.readImport(importCorps()));
  QCOMPARE(names(h.editor.importList()), (QList<QByteArray>{"iU0", "iU1", "same", "bare"}));
  // A file without templates lists nothing under type 1.
  h.settings.WriteProfileInt(Settings::kImportType, 1);
  QVERIFY(h.readImport(unitsFile(3)));
  // The read succeeds although no record passes the filter, and the entries of the previous import
  // file are gone.
  QVERIFY(h.editor.importList().isEmpty());
}

void TestImport::nothingLoadedReadsNothing() {
  EditorHarness h;
  // A complete file is put in place, so the refusal comes from the corps that is not loaded and
  // not from the file. It is silent: no message, no list call.
  Fixtures::writeFile(h.path("import.prm"), importCorps().bytes());
  QVERIFY(!h.editor.readImportFile(h.path("import.prm")));
  QVERIFY(h.editor.importList().isEmpty());
  QVERIFY(h.display.calls.isEmpty());
  // Nor do the four buttons.
  h.editor.OnImportTemplate();
  h.editor.OnImportUnit();
  h.editor.OnImportAllTemplates();
  h.editor.OnImportAllUnits();
  QVERIFY(h.display.calls.isEmpty());
}

void TestImport::filesThatCannotBeOpened_data() {
  QTest::addColumn<QString>("kind");
  QTest::newRow("missing") << "missing";
  QTest::newRow("folder") << "folder";
  QTest::newRow("one byte short") << "short";
  QTest::newRow("empty") << "empty";
}

void TestImport::filesThatCannotBeOpened() {
  QFETCH(QString, kind);
  EditorHarness h;
  QVERIFY(h.load(corpsOf(1, 1)));
  QVERIFY(h.readImport(importCorps()));
  h.clickImport(2);
  // An earlier import with a selected entry is part of the snapshot, so the test also shows that a
  // failed read keeps the old import list usable.
  const Snapshot before = snapshot(h);
  const QString path = h.path("bad.prm");
  // The missing case has no branch: nothing is created at the path.
  if (kind == "folder") {
    QVERIFY(QDir(h.dir.path()).mkdir("bad.prm"));
  } else if (kind == "short") {
    // A single absent byte is enough for the refusal, while extra bytes are accepted, as
    // longerFileIsRead shows.
    Fixtures::writeFile(path, unitsFile(1).bytes().chopped(1));
  } else if (kind == "empty") {
    Fixtures::writeFile(path, {});
  }
  h.display.clearLog();
  QVERIFY(!h.editor.readImportFile(path));
  QCOMPARE(h.display.messages.size(), 1);
  // Only the first line of the message is fixed text; the path is looked for in the whole text and
  // is written with the platform's separators.
  QCOMPARE(h.display.messages[0].text.section(u'\n', 0, 0),
           QStringLiteral("軍団ファイルをオープンできません"));
  QVERIFY(h.display.messages[0].text.contains(QDir::toNativeSeparators(path)));
  QCOMPARE(h.display.messages[0].icon, MessageIcon::Stop);
  QCOMPARE(h.display.calls, QStringList{"message"});
  QVERIFY(snapshot(h) == before);
}

void TestImport::readError() {
  // The harness works through this file system, so it is declared first and thereby destroyed
  // last.
  FaultyFileSystem fs;
  EditorHarness h(true, fs);
  QVERIFY(h.load(corpsOf(1, 1)));
  QVERIFY(h.readImport(importCorps()));
  const Snapshot before = snapshot(h);
  Fixtures::writeFile(h.path("other.prm"), unitsFile(2).bytes());
  // The failure is armed after both files have been loaded; armed earlier it would hit one of
  // those reads instead.
  fs.failAt(FaultyFileSystem::Op::Read, 0);
  h.display.clearLog();
  QVERIFY(!h.editor.readImportFile(h.path("other.prm")));
  // Confirms that the injected failure was reached, as a refusal for some other reason would also
  // return false.
  QVERIFY(fs.failed());
  QCOMPARE(h.display.messages.size(), 1);
  // The file opens here and fails while being read, so the text differs from the one for files
  // that cannot be opened.
  QCOMPARE(h.display.messages[0].text,
           Messages::readError(h.path("other.prm"), QStringLiteral("injected read failure")));
  QCOMPARE(h.display.messages[0].icon, MessageIcon::Stop);
  QVERIFY(snapshot(h) == before);
}

void TestImport::longerFileIsRead() {
  EditorHarness h;
  QVERIFY(h.load(corpsOf(1, 1)));
  // The 50 trailing bytes are dropped: the stored image equals the file without them, and the list
  // has just the two units.
  Fixtures::writeFile(h.path("long.prm"), unitsFile(2).bytes() + QByteArray(50, 'x'));
  QVERIFY(h.editor.readImportFile(h.path("long.prm")));
  QCOMPARE(h.editor.importList().count(), 2);
  QCOMPARE(h.editor.importImage().bytes(), unitsFile(2).bytes());
}

// The import indexes cover different source kinds: 0 is a template, 1 a unit, 2 the 0x01 record
// and 9 the record in the last slot.
void TestImport::singleImport_data() {
  QTest::addColumn<bool>("asTemplate");
  QTest::addColumn<int>("importIndex");
  QTest::addColumn<int>("insertAt");
  QTest::addColumn<int>("expectedIndex");
  for (bool asTemplate : {true, false}) {
    const char* kind = asTemplate ? "template" : "unit";
    QTest::addRow("%s: end", kind) << asTemplate << 1 << -1 << 5;
    QTest::addRow("%s: start", kind) << asTemplate << 0 << 0 << 0;
    QTest::addRow("%s: fourth", kind) << asTemplate << 2 << 3 << 3;
    // An insert position beyond the end is not an error. With five entries in the target list, 17
    // ends up as index 5, the same place as -1.
    QTest::addRow("%s: past the end", kind) << asTemplate << 9 << 17 << 5;
  }
}

// Imports one entry into a corps with slots 0 to 9 in use. The expected list is the old one with a
// single entry inserted, so a reordered or renumbered neighbour fails the comparison as well.
void TestImport::singleImport() {
  QFETCH(bool, asTemplate);
  QFETCH(int, importIndex);
  QFETCH(int, insertAt);
  QFETCH(int, expectedIndex);
  EditorHarness h;
  QVERIFY(h.load(corpsOf(5, 5)));
  QVERIFY(h.readImport(importCorps()));
  h.clickImport(4);
  const Snapshot before = snapshot(h);
  // Converts the list index to a slot of the import file, for example 2 to slot 3; the record
  // comparison below needs the slot.
  const int sourceSlot = h.editor.importList().slotAt(importIndex);
  h.display.clearLog();

  QVERIFY(asTemplate ? h.editor.ImportAsTemplate(importIndex, insertAt)
                     : h.editor.ImportAsUnit(importIndex, insertAt));

  const RecordList& target = asTemplate ? h.editor.templateList() : h.editor.unitList();
  const std::uint8_t kind = asTemplate ? UnitRecord::kTemplateKind : UnitRecord::kUnitKind;
  const int newSlot = 10;  // the lowest free slot
  QList<RecordEntry> expected = asTemplate ? before.templates : before.units;
  expected.insert(expectedIndex, {importCorps().record(sourceSlot).name(), newSlot});
  QCOMPARE(target.entries(), expected);
  QCOMPARE(target.selection(), expectedIndex);
  // A byte-for-byte copy but for the kind byte; the slot marker comes along.
  QCOMPARE(recordOf(h.editor.force(), newSlot),
           withKind(recordOf(importCorps(), sourceSlot), kind));
  // The import side stays as it was.
  QCOMPARE(h.editor.importImage().bytes(), before.importImage);
  QCOMPARE(h.editor.importList().entries(), before.imports);
  QCOMPARE(h.editor.importList().selection(), 4);
  QCOMPARE(asTemplate ? h.editor.unitList().entries() : h.editor.templateList().entries(),
           asTemplate ? before.units : before.templates);
  // The count rises by one because the four source records used here have members; a bare record
  // would leave it as it was.
  QCOMPARE(h.editor.templateCount(), asTemplate ? 6 : 5);
  QCOMPARE(h.editor.unitCount(), asTemplate ? 5 : 6);
  QCOMPARE(h.display.calls,
           (QStringList{"list", "counts", asTemplate ? "templatePane" : "unitPane"}));
  const PaneTexts pane = asTemplate ? h.display.templatePane : h.display.unitPane;
  QCOMPARE(pane.name, importCorps().record(sourceSlot).name());
  // Templates is passed for a unit as well: the price depends on the slot in the corps image,
  // which both lists share.
  QCOMPARE(pane.price, ForceTexts::price(h.editor.RecordPrice(RecordSource::Templates, newSlot)));
  verifyMirror(h);
}

// The buttons take the entry from the import list's selection and the position from the target
// list's selection. Slots 0 to 7 are in use at the start, so the three imports land in slots 8, 9
// and 10.
void TestImport::singleImportFromTheButtons() {
  EditorHarness h;
  QVERIFY(h.load(corpsOf(5, 3)));
  QVERIFY(h.readImport(importCorps()));
  h.clickImport(1);  // iU0, slot 2
  h.clickTemplate(2);
  h.editor.OnImportTemplate();  // below the third template: fourth
  QCOMPARE(h.editor.templateList().at(3), (RecordEntry{"iU0", 8}));
  QCOMPARE(h.editor.templateList().selection(), 3);
  QCOMPARE(h.editor.force().record(8).kind(), UnitRecord::kTemplateKind);
  // With nothing selected in the unit list, at its end.
  h.clickImport(0);
  h.editor.OnImportUnit();
  QCOMPARE(h.editor.unitList().count(), 4);
  QCOMPARE(h.editor.unitList().at(3), (RecordEntry{"iT0", 9}));
  QCOMPARE(h.editor.unitList().selection(), 3);
  QCOMPARE(h.display.unitPane.name, QByteArray("iT0"));
  h.clickUnit(0);
  h.clickImport(9);  // the 24-byte name
  // Unit 0 is selected, so the record goes to index 1; the name keeps its 24 bytes.
  h.editor.OnImportUnit();
  QCOMPARE(h.editor.unitList().at(1).slot, 10);
  QCOMPARE(h.editor.unitList().at(1).name.size(), 24);
  QVERIFY(h.display.messages.isEmpty());
}

void TestImport::singleImportRefusals_data() {
  QTest::addColumn<bool>("asTemplate");
  QTest::addColumn<QString>("setup");
  QTest::addColumn<QString>("message");  // empty: nothing shown
  for (bool t : {true, false}) {
    const char* kind = t ? "template" : "unit";
    QTest::addRow("%s: no import entry selected", kind)
        << t << "no selection"
        << (t ? QStringLiteral("インポートするひな型が選択されていません")
              : QStringLiteral("インポートする部隊が選択されていません"));
    // With 80 templates and 80 units the 160 slots are full too, so this row also shows that the
    // limit is reported before the lack of a slot is noticed.
    QTest::addRow("%s: at 80", kind)
        << t << "at 80" << (t ? Messages::templateLimit() : Messages::unitLimit());
    QTest::addRow("%s: import list empty", kind) << t << "empty import list" << QString();
  }
}

// Uses the button handlers, which report a missing selection or a full list with a message but
// stay silent when the import list is empty.
void TestImport::singleImportRefusals() {
  QFETCH(bool, asTemplate);
  QFETCH(QString, setup);
  QFETCH(QString, message);
  EditorHarness h;
  QVERIFY(h.load(setup == "at 80" ? corpsOf(80, 80) : corpsOf(2, 2)));
  if (setup == "empty import list") {
    // Type 7 selects no kind, so the file is read but its list is empty. The setting must be
    // written before readImport, which is when it is read.
    h.settings.WriteProfileInt(Settings::kImportType, 7);
  }
  QVERIFY(h.readImport(importCorps()));
  if (setup == "at 80") h.clickImport(0);
  const Snapshot before = snapshot(h);
  h.display.clearLog();
  asTemplate ? h.editor.OnImportTemplate() : h.editor.OnImportUnit();
  if (message.isEmpty()) {
    QVERIFY(h.display.calls.isEmpty());
  } else {
    QCOMPARE(h.display.messages.size(), 1);
    QCOMPARE(h.display.messages[0].text, message);
    QCOMPARE(h.display.messages[0].icon, MessageIcon::Exclamation);
    QCOMPARE(h.display.calls, QStringList{"message"});
  }
  QVERIFY(snapshot(h) == before);

  // An import index that does not name an entry gives the failure message.
  if (setup == "no selection") {
    h.display.clearLog();
    // Calling the functions directly skips the selection check of the buttons. Both 99 and -1 lie
    // outside the ten entries and end in the registration failure text.
    QVERIFY(!(asTemplate ? h.editor.ImportAsTemplate(99, -1) : h.editor.ImportAsUnit(-1, -1)));
    QCOMPARE(h.display.messages.size(), 1);
    QCOMPARE(h.display.messages[0].text, asTemplate ? QStringLiteral("ひな型の登録に失敗しました")
                                                    : QStringLiteral("部隊の登録に失敗しました"));
    QCOMPARE(h.display.messages[0].icon, MessageIcon::Exclamation);
    QVERIFY(snapshot(h) == before);
  }
}

// 40 templates, 40 units and 80 bare units fill the 160 slots while both counts are 40. The limit
// therefore does not apply, and the import fails without a message.
void TestImport::singleImportWithoutFreeSlot() {
  EditorHarness h;
  QVERIFY(h.load(corpsOf(40, 40, 80)));
  QVERIFY(h.readImport(importCorps()));
  h.clickImport(0);
  const Snapshot before = snapshot(h);
  h.display.clearLog();
  h.editor.OnImportTemplate();
  h.editor.OnImportUnit();
  QVERIFY(!h.editor.ImportAsTemplate(0, -1));
  QVERIFY(h.display.calls.isEmpty());
  QVERIFY(snapshot(h) == before);
}

// Importing does not use up the entry. Slots 0 and 1 are taken, so the two template copies get
// slots 2 and 3 and the unit copy gets slot 4.
void TestImport::sameEntryTwice() {
  EditorHarness h;
  QVERIFY(h.load(corpsOf(1, 1)));
  QVERIFY(h.readImport(importCorps()));
  // "same" as a unit and "same" as a template: both listed under one name.
  QCOMPARE(h.editor.importList().at(6).name, QByteArray("same"));
  QCOMPARE(h.editor.importList().at(7).name, QByteArray("same"));
  h.clickImport(6);
  h.editor.OnImportTemplate();
  h.editor.OnImportTemplate();
  h.clickImport(7);
  h.editor.OnImportUnit();
  QCOMPARE(names(h.editor.templateList()), (QList<QByteArray>{"t0", "same", "same"}));
  QCOMPARE(slotsOf(h.editor.templateList()), (QList<int>{0, 2, 3}));
  QCOMPARE(slotsOf(h.editor.unitList()), (QList<int>{1, 4}));
  // Setting the kind back to that of the source must give the source record again, which proves
  // which of the two records named "same" was copied.
  QCOMPARE(withKind(recordOf(h.editor.force(), 3), 0), recordOf(importCorps(), 10));
  QCOMPARE(withKind(recordOf(h.editor.force(), 4), 0x80), recordOf(importCorps(), 11));
}

void TestImport::bareRecordDoesNotCount() {
  EditorHarness h;
  QVERIFY(h.load(corpsOf(1, 1)));
  QVERIFY(h.readImport(importCorps()));
  h.clickImport(8);  // "bare"
  h.editor.OnImportUnit();
  // The list grows to two entries while the count stays at one, since the count skips records
  // without members.
  QCOMPARE(h.editor.unitList().count(), 2);
  QCOMPARE(h.editor.unitCount(), 1);
  QCOMPARE(h.display.counts.total, QStringLiteral("1/1"));
}

// The limit is 80. With IsAllImport 1, or no stored value, 79 + 3 is refused as a whole; with 0 or
// 2 the walk adds one entry and stops. 70 + 10 lands exactly on 80 and is accepted.
void TestImport::importAll_data() {
  QTest::addColumn<bool>("asTemplates");
  QTest::addColumn<int>("count");
  QTest::addColumn<int>("entries");
  QTest::addColumn<int>("isAllImport");  // -1: not stored
  QTest::addColumn<int>("added");
  QTest::addColumn<bool>("result");
  QTest::addColumn<QString>("message");
  const QString refused = QStringLiteral("全て追加できないので処理を中止します");
  for (bool t : {true, false}) {
    const char* kind = t ? "templates" : "units";
    QTest::addRow("%s: 77 + 3, IsAllImport 1", kind) << t << 77 << 3 << 1 << 3 << true << QString();
    QTest::addRow("%s: 77 + 3, IsAllImport 0", kind) << t << 77 << 3 << 0 << 3 << true << QString();
    QTest::addRow("%s: 79 + 3, IsAllImport 1", kind) << t << 79 << 3 << 1 << 0 << false << refused;
    QTest::addRow("%s: 79 + 3, not stored", kind) << t << 79 << 3 << -1 << 0 << false << refused;
    QTest::addRow("%s: 79 + 3, IsAllImport 0", kind) << t << 79 << 3 << 0 << 1 << true << QString();
    QTest::addRow("%s: 79 + 3, IsAllImport 2", kind) << t << 79 << 3 << 2 << 1 << true << QString();
    // Nothing fits, yet the result is true and no message appears: a walk that adds nothing is not
    // a failure.
    QTest::addRow("%s: 80, IsAllImport 0", kind) << t << 80 << 3 << 0 << 0 << true << QString();
    QTest::addRow("%s: 80, IsAllImport 1", kind) << t << 80 << 3 << 1 << 0 << false << refused;
    QTest::addRow("%s: 70 + 10, IsAllImport 1", kind)
        << t << 70 << 10 << 1 << 10 << true << QString();
    QTest::addRow("%s: 0 + 0", kind) << t << 0 << 0 << 1 << 0 << true << QString();
  }
}

// The source is a file of units, so the template rows also check that the kind byte is rewritten
// for each copied record.
void TestImport::importAll() {
  QFETCH(bool, asTemplates);
  QFETCH(int, count);
  QFETCH(int, entries);
  QFETCH(int, isAllImport);
  QFETCH(int, added);
  QFETCH(bool, result);
  QFETCH(QString, message);
  EditorHarness h;
  if (isAllImport != -1) h.settings.WriteProfileInt(Settings::kIsAllImport, isAllImport);
  QVERIFY(h.load(asTemplates ? corpsOf(count, 1) : corpsOf(1, count)));
  QVERIFY(h.readImport(unitsFile(entries)));
  const Snapshot before = snapshot(h);
  h.display.clearLog();

  QCOMPARE(asTemplates ? h.editor.ImportAllAsTemplates(-1) : h.editor.ImportAllAsUnits(-1), result);

  const RecordList& target = asTemplates ? h.editor.templateList() : h.editor.unitList();
  QCOMPARE(target.count(), count + added);
  QCOMPARE(asTemplates ? h.editor.templateCount() : h.editor.unitCount(), count + added);
  if (message.isEmpty()) {
    QVERIFY(h.display.messages.isEmpty());
  } else {
    QCOMPARE(h.display.messages.size(), 1);
    QCOMPARE(h.display.messages[0].text, message);
    QCOMPARE(h.display.messages[0].icon, MessageIcon::Information);
  }
  // Covers the refusal, the walk without room and the empty import list. Here even the list and
  // count calls are absent, because nothing changed.
  if (added == 0) {
    QVERIFY(snapshot(h) == before);
    QCOMPARE(h.display.calls, message.isEmpty() ? QStringList() : QStringList{"message"});
    return;
  }
  // The first entries of the import list, in its order, at the end; the
  // last one selected and shown.
  const std::uint8_t kind = asTemplates ? UnitRecord::kTemplateKind : UnitRecord::kUnitKind;
  for (int i = 0; i < added; ++i) {
    const RecordEntry& e = target.at(count + i);
    QCOMPARE(e.name, "n" + QByteArray::number(i));
    QCOMPARE(recordOf(h.editor.force(), e.slot),
             withKind(recordOf(unitsFile(entries), 2 * i + 1), kind));
  }
  QCOMPARE(target.selection(), count + added - 1);
  QCOMPARE(h.display.calls,
           (QStringList{"list", "counts", asTemplates ? "templatePane" : "unitPane"}));
  QCOMPARE((asTemplates ? h.display.templatePane : h.display.unitPane).name,
           "n" + QByteArray::number(added - 1));
  QCOMPARE(h.editor.importList().entries(), before.imports);
  verifyMirror(h);
}

// The second count is of units without members, which take slots but do not count toward the
// limit.
void TestImport::importWhole_data() {
  QTest::addColumn<int>("units");  // with members, after one template
  QTest::addColumn<int>("bare");   // units without members after them
  QTest::addColumn<int>("entries");
  QTest::addColumn<int>("isAllImport");
  QTest::addColumn<ForceEditor::WholeImport>("result");
  using R = ForceEditor::WholeImport;
  QTest::newRow("77 + 3") << 77 << 0 << 3 << 1 << R::Added;
  QTest::newRow("79 + 3") << 79 << 0 << 3 << 1 << R::OverLimit;
  // The walk of IsAllImport 0 would add one: the whole request or nothing.
  QTest::newRow("79 + 3, IsAllImport 0") << 79 << 0 << 3 << 0 << R::OverLimit;
  QTest::newRow("80 listed, one without members: room for one") << 79 << 1 << 1 << 1 << R::Added;
  QTest::newRow("80 with members and two without") << 80 << 2 << 1 << 1 << R::OverLimit;
  // One template, 40 units and 118 bare units use 159 slots. The limit would allow 42 units, so
  // the missing slot is what decides.
  QTest::newRow("one free slot for two") << 40 << 118 << 2 << 1 << R::NoFreeSlots;
}

// importWhole adds the requested entries together or not at all, whatever IsAllImport says. It
// reports the outcome through its result alone: the display gets no message on either refusal.
void TestImport::importWhole() {
  QFETCH(int, units);
  QFETCH(int, bare);
  QFETCH(int, entries);
  QFETCH(int, isAllImport);
  QFETCH(ForceEditor::WholeImport, result);
  EditorHarness h;
  h.settings.WriteProfileInt(Settings::kIsAllImport, isAllImport);
  QVERIFY(h.load(corpsOf(1, units, bare)));
  QVERIFY(h.readImport(unitsFile(entries)));
  const Snapshot before = snapshot(h);
  h.display.clearLog();
  // The request is a list of import indexes, here 0 to entries - 1, which is the complete import
  // list.
  QList<int> all(entries);
  std::iota(all.begin(), all.end(), 0);

  QCOMPARE(h.editor.importWhole(RecordSource::Units, all, RecordList::kNone), result);

  if (result != ForceEditor::WholeImport::Added) {
    QVERIFY(snapshot(h) == before);
    QVERIFY(h.display.calls.isEmpty());
    return;
  }
  const RecordList& list = h.editor.unitList();
  QCOMPARE(list.count(), units + bare + entries);
  for (int i = 0; i < entries; ++i)
    QCOMPARE(list.at(units + bare + i).name, "n" + QByteArray::number(i));
  QVERIFY(h.display.messages.isEmpty());
}

void TestImport::importAllRunBelowTheSelection_data() {
  QTest::addColumn<bool>("asTemplates");
  QTest::addColumn<int>("selected");  // -1: nothing selected
  QTest::newRow("templates, third of five") << true << 2;
  QTest::newRow("templates, last of five") << true << 4;
  QTest::newRow("templates, none") << true << -1;
  QTest::newRow("units, first of five") << false << 0;
  QTest::newRow("units, none") << false << -1;
}

void TestImport::importAllRunBelowTheSelection() {
  QFETCH(bool, asTemplates);
  QFETCH(int, selected);
  EditorHarness h;
  QVERIFY(h.load(corpsOf(5, 5)));
  QVERIFY(h.readImport(unitsFile(3)));
  if (selected >= 0) asTemplates ? h.clickTemplate(selected) : h.clickUnit(selected);
  asTemplates ? h.editor.OnImportAllTemplates() : h.editor.OnImportAllUnits();
  const RecordList& target = asTemplates ? h.editor.templateList() : h.editor.unitList();
  const QByteArray p = asTemplates ? "t" : "u";
  QList<QByteArray> expected = {p + "0", p + "1", p + "2", p + "3", p + "4"};
  const int at = selected < 0 ? 5 : selected + 1;
  // Inserting in reverse order at a fixed index leaves n0, n1, n2 in sequence. With the third
  // template selected, at is 3, the run covers indexes 3 to 5 and the selection ends on 5.
  expected.insert(at, "n2");
  expected.insert(at, "n1");
  expected.insert(at, "n0");
  QCOMPARE(names(target), expected);
  QCOMPARE(target.selection(), at + 2);
  QCOMPARE(slotsOf(target).mid(at, 3), (QList<int>{10, 11, 12}));
}

void TestImport::importAllRunsOutOfSlots() {
  // Two free slots, four entries that fit under the limit: the walk ends
  // when the slots run out.
  EditorHarness h;
  h.settings.WriteProfileInt(Settings::kIsAllImport, 1);
  // 10 templates, 10 units and 138 bare units use 158 slots. The check of IsAllImport 1 looks at
  // the limit, where 10 + 4 is fine, and not at the slots.
  QVERIFY(h.load(corpsOf(10, 10, 138)));
  QVERIFY(h.readImport(unitsFile(4)));
  h.clickUnit(0);
  // A run cut short still returns true: n0 and n1 are kept, and the last one added is selected at
  // index 2.
  QVERIFY(h.editor.ImportAllAsUnits(1));
  QCOMPARE(names(h.editor.unitList()).mid(0, 4), (QList<QByteArray>{"u0", "n0", "n1", "u1"}));
  QCOMPARE(h.editor.unitList().selection(), 2);
  QCOMPARE(h.editor.FindFreeSlot(), -1);
  QCOMPARE(h.display.unitPane.name, QByteArray("n1"));
  // Nothing left: nothing added, no message.
  h.display.clearLog();
  QVERIFY(h.editor.ImportAllAsTemplates(-1));
  QVERIFY(h.display.calls.isEmpty());
}

void TestImport::importAllButtonsGuard() {
  EditorHarness h;
  QVERIFY(h.load(corpsOf(80, 2)));
  h.settings.WriteProfileInt(Settings::kIsAllImport, 0);
  QVERIFY(h.readImport(unitsFile(3)));
  const Snapshot before = snapshot(h);
  h.display.clearLog();
  // At 80 with IsAllImport 0: nothing and no message; the single import
  // shows the limit.
  h.editor.OnImportAllTemplates();
  QVERIFY(h.display.calls.isEmpty());
  h.clickImport(0);
  h.editor.OnImportTemplate();
  QCOMPARE(h.display.messages.size(), 1);
  QCOMPARE(h.display.messages[0].text, Messages::templateLimit());
  // Only the corps image is compared, since the click on the import list has changed its
  // selection.
  QCOMPARE(h.editor.force().bytes(), before.image);
  // With the import list empty the buttons do nothing.
  h.settings.WriteProfileInt(Settings::kImportType, 1);
  // The file holds units only, so type 1 leaves the import list empty and the four buttons find
  // nothing to act on.
  QVERIFY(h.readImport(unitsFile(3)));
  h.display.clearLog();
  h.editor.OnImportAllTemplates();
  h.editor.OnImportAllUnits();
  h.editor.OnImportTemplate();
  h.editor.OnImportUnit();
  QVERIFY(h.display.calls.isEmpty());
}

void TestImport::loadingEmptiesTheImportList() {
  EditorHarness h;
  QVERIFY(h.load(corpsOf(2, 2)));
  QVERIFY(h.readImport(importCorps()));
  // Selecting an entry first makes sure that loading another corps has a selection to drop along
  // with the entries.
  h.clickImport(1);
  QVERIFY(!h.editor.importList().isEmpty());
  QVERIFY(h.load(corpsOf(3, 3), "other.prm"));
  QVERIFY(h.editor.importList().isEmpty());
  QVERIFY(!h.editor.importList().hasSelection());
  verifyMirror(h);
  h.display.clearLog();
  h.editor.OnImportTemplate();
  h.editor.OnImportUnit();
  h.editor.OnImportAllTemplates();
  h.editor.OnImportAllUnits();
  QVERIFY(h.display.calls.isEmpty());
  QCOMPARE(h.editor.templateList().count(), 3);
}

// In memory the imported record is in slot 7, the first one after five templates and two units,
// though it stands fourth in the list. Saving writes the records in list order, so after the
// reload it is in slot 3.
void TestImport::importedRecordsAreSavedInListOrder() {
  EditorHarness h;
  h.settings.WriteProfileInt(Settings::kIsBackup, 0);
  QVERIFY(h.load(corpsOf(5, 2)));
  QVERIFY(h.readImport(importCorps()));
  h.clickTemplate(2);
  h.clickImport(1);
  h.editor.OnImportTemplate();
  QVERIFY(h.editor.SaveForceFile());
  h.editor.setPathMembers(h.path("corps.prm"));
  QVERIFY(h.editor.LoadForceFile());
  QCOMPARE(names(h.editor.templateList()),
           (QList<QByteArray>{"t0", "t1", "t2", "iU0", "t3", "t4"}));
  QCOMPARE(withKind(recordOf(h.editor.force(), 3), 0), recordOf(importCorps(), 2));
}

// Q_OBJECT is used in a source file, so the generated code has to be included after the class.
QTEST_GUILESS_MAIN(TestImport)
#include "test_import.moc"
