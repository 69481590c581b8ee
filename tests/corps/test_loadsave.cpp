/*
 * Checks loading and saving of a corps file of 67190 bytes through the real editor, with a
 * recording window and a file system that can be told to fail. A typical test builds an image with
 * Fixtures, writes it to a temporary folder, opens it through a Bench and then compares the saved
 * bytes, the window state and the editor's memory. The path has to be set before a load or a save,
 * because neither call takes one. Tests share no state: each builds its own Bench, and so its own
 * folder.
 */
#include <sys/stat.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "corps/StepwiseEditor.h"
#include "settings/Settings.h"
#include "support/FaultyFileSystem.h"
#include "support/Fixtures.h"
#include "support/RecordingDisplay.h"
#include "text/ShiftJis.h"

using Fixtures::readFile;
using Fixtures::sjis;
using Fixtures::writeFile;

namespace {

// An editor over a folder of its own, with a recording window.
struct Bench {
  // Members are destroyed in reverse order, so the folder is removed only after the editor is
  // gone.
  QTemporaryDir dir;
  RecordingDisplay display;
  MemorySettingsStore settings;
  GameData gameData;
  FaultyFileSystem fs;
  // Declared last because its initializer binds to the four members above, which must be
  // constructed before it and outlive it.
  StepwiseEditor editor{display, settings, gameData, fs};

  QString path(const QString& name) const { return dir.filePath(name); }
  // The path members are changed before the load is tried, so after a failed open the editor still
  // points at the file that was refused.
  bool open(const QString& file) {
    editor.setPathMembers(file);
    return editor.LoadForceFile();
  }
  // Imitates the user typing: the text is put in the recorded box and the editor is told about it.
  // Names are raw bytes, not QString, so that invalid Shift-JIS can be entered too.
  void typeForceName(const QByteArray& name) {
    display.forceName = name;
    editor.typeForceName(name);
  }
  // Reads what the window was last given, not the editor's own lists. A source with no list yields
  // an empty result.
  QList<int> slotsIn(RecordSource id) const {
    QList<int> result;
    const RecordList list = display.lists.value(id);
    for (const RecordEntry& e : list.entries()) result << e.slot;
    return result;
  }
};

// The file is a 310-byte header followed by 160 records of 418 bytes: 310 + 160 * 418 = 67190.
// Slot 3, for example, starts at 310 + 1254 = 1564. A slot past the end gives an empty array,
// which then fails the comparison.
QByteArray recordAt(const QByteArray& file, int slot) { return file.mid(310 + 418 * slot, 418); }

}  // namespace

// QtTest runs the private slots as tests. A slot ending in _data fills the table for the test of
// the same name, which then runs once per row.
class TestLoadSave : public QObject {
  Q_OBJECT

 private slots:
  void loadListsTemplatesAndUnitsInSlotOrder();
  void loadRefusesWhatIsNotACompleteCorpsFile_data();
  void loadRefusesWhatIsNotACompleteCorpsFile();
  void loadReportsAReadError();
  void loadIgnoresBytesBeyondTheImage();
  void loadEmptiesTheImportList();
  void saveWithoutEditsKeepsEveryByte();
  void savePacksRecordsTemplatesFirst();
  void saveNameBox_data();
  void saveNameBox();
  void backupFollowsTheSetting_data();
  void backupFollowsTheSetting();
  void backupHoldsThePreviousSave();
  void noBackupWhenTheFileIsNew();
  void noBackupWhenTheFileIsItsOwnBackup();
  void saveKeepsTheFilePermissions();
  void failedSaveChangesNothing();
  void pathMembers_data();
  void pathMembers();
  void japanesePaths();
};

void TestLoadSave::loadListsTemplatesAndUnitsInSlotOrder() {
  Bench b;
  const QString file = b.path("corps.prm");
  // The slots have gaps and the kinds are mixed, so the lists must carry the original slot numbers
  // and not a running index. The record of kind 0x01 in slot 5 is expected among the units.
  const ForceFile image = Fixtures::force({{0, Fixtures::unitRecord("u0")},
                                           {3, Fixtures::templateRecord("t3")},
                                           {5, Fixtures::record("u5", 0x01, {{1}})},
                                           {9, Fixtures::unitRecord(QByteArray(24, 'N'))}},
                                          sjis("東部方面軍"), 3);
  writeFile(file, image.bytes());
  QVERIFY(b.open(file));

  QVERIFY(b.editor.forceLoaded());
  QCOMPARE(b.slotsIn(RecordSource::Templates), QList<int>({3}));
  QCOMPARE(b.slotsIn(RecordSource::Units), QList<int>({0, 5, 9}));
  // A name of 24 bytes fills its field and leaves no room for a terminating zero, so it must be
  // read by length.
  QCOMPARE(b.display.lists.value(RecordSource::Units).at(2).name, QByteArray(24, 'N'));
  QCOMPARE(b.display.lists.value(RecordSource::Templates).at(0).name, QByteArray("t3"));
  QVERIFY(!b.display.lists.value(RecordSource::Templates).hasSelection());
  QVERIFY(!b.display.lists.value(RecordSource::Units).hasSelection());
  QCOMPARE(b.display.forceName, sjis("東部方面軍"));
  QCOMPARE(b.display.productionType, QStringLiteral("ドイツ"));
  // One template and three units are loaded.
  QCOMPARE(b.display.counts.total, QStringLiteral("1/3"));
  QCOMPARE(b.display.templatePane, PaneTexts());
  QCOMPARE(b.display.unitPane, PaneTexts());
  QVERIFY(b.display.messages.isEmpty());
}

void TestLoadSave::loadRefusesWhatIsNotACompleteCorpsFile_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("reason");
  const QString missing = QStringLiteral("ファイルがありません");
  const QString notRegular = QStringLiteral("通常のファイルではありません");
  QTest::newRow("missing") << "missing" << missing;
  QTest::newRow("one byte short")
      << "short" << QStringLiteral("ファイルが短すぎます（67189 バイト、67190 バイト必要です）");
  QTest::newRow("empty") << "empty"
                         << QStringLiteral(
                                "ファイルが短すぎます（0 バイト、67190 バイト必要です）");
  QTest::newRow("folder") << "folder" << notRegular;
  QTest::newRow("named pipe") << "fifo" << notRegular;
  // A file where a folder should be is no missing file.
  QTest::newRow("path through a file")
      << "through-file" << QStringLiteral("パスの途中がフォルダではありません");
}

void TestLoadSave::loadRefusesWhatIsNotACompleteCorpsFile() {
  QFETCH(QString, kind);
  QFETCH(QString, reason);
  Bench b;
  // A good corps is loaded first, so that the refusal can be shown to leave it in place.
  const QString good = b.path("good.prm");
  writeFile(good, Fixtures::force({{4, Fixtures::templateRecord("keep")}}, "Old").bytes());
  QVERIFY(b.open(good));
  b.display.clearLog();

  // For the row "missing" none of the branches applies and the path simply does not exist.
  QString bad = b.path("bad.prm");
  // One byte less than the 67190 required, which pins the exact limit.
  if (kind == "short") writeFile(bad, QByteArray(67189, '\x11'));
  if (kind == "empty") writeFile(bad, QByteArray());
  if (kind == "folder") QVERIFY(QDir(b.dir.path()).mkdir("bad.prm"));
  if (kind == "fifo") TREVOK_MAKE_FIFO(bad);
  // The parent of this path is the regular file good.prm, so the lookup fails on the way and not
  // at the last name.
  if (kind == "through-file") bad = good + "/inner.prm";

  QVERIFY(!b.open(bad));
  QCOMPARE(b.display.messages.size(), 1);
  // The message is a fixed first line, then the file and the reason on a second line.
  const QStringList lines = b.display.messages[0].text.split(u'\n');
  QCOMPARE(lines.size(), 2);
  QCOMPARE(lines[0], QStringLiteral("軍団ファイルをオープンできません"));
  // The file and the reason, in Japanese for what no system call reports.
  QCOMPARE(lines[1],
           QStringLiteral("ファイル「%1」: %2").arg(QDir::toNativeSeparators(bad), reason));
  QCOMPARE(b.display.messages[0].icon, MessageIcon::Stop);
  // Nothing but the message reached the window, and the old corps stays saveable.
  QCOMPARE(b.display.calls, QStringList({"message"}));
  QCOMPARE(b.editor.templateList().count(), 1);
  // The failed open left the bad path set, so the good one must be restored before saving. The
  // template loaded from slot 4 is then found in slot 0, because a save packs the records.
  b.editor.setPathMembers(good);
  QVERIFY(b.editor.SaveForceFile());
  QCOMPARE(recordAt(readFile(good), 0), Fixtures::templateRecord("keep"));
}

void TestLoadSave::loadReportsAReadError() {
  Bench b;
  const QString file = b.path("corps.prm");
  writeFile(file, Fixtures::force({}).bytes());
  // Operations are numbered from 0, so this fails the first read. The file itself is complete,
  // which leaves the injected fault as the only cause of the refusal.
  b.fs.failAt(FaultyFileSystem::Op::Read, 0);
  QVERIFY(!b.open(file));
  // Nothing was loaded before in this Bench, so a failed load must not leave the editor claiming
  // to hold a corps.
  QVERIFY(!b.editor.forceLoaded());
  QCOMPARE(b.display.messages.size(), 1);
  QVERIFY(b.display.messages[0].text.contains(QDir::toNativeSeparators(file)));
  QVERIFY(b.display.messages[0].text.contains("injected read failure"));
  QCOMPARE(b.display.messages[0].icon, MessageIcon::Stop);
}

void TestLoadSave::loadIgnoresBytesBeyondTheImage() {
  Bench b;
  const QString file = b.path("long.prm");
  const QByteArray image = Fixtures::force({{0, Fixtures::unitRecord("u")}}).bytes();
  // The file has 67690 bytes. Only a file that is too short is refused; here the first 67190 bytes
  // become the image and the rest is dropped.
  writeFile(file, image + QByteArray(500, '\x00'));
  QVERIFY(b.open(file));
  QCOMPARE(b.editor.force().bytes(), image);
}

void TestLoadSave::loadEmptiesTheImportList() {
  Bench b;
  const QString file = b.path("corps.prm");
  writeFile(file, Fixtures::force({{0, Fixtures::unitRecord("u")}}).bytes());
  QVERIFY(b.open(file));
  // The stale entry is planted in the window only, so the second load has to send an empty import
  // list even though the editor's own list had nothing in it.
  b.display.lists[RecordSource::Imports].append({"stale", 1});
  QVERIFY(b.open(file));
  QVERIFY(b.display.lists.value(RecordSource::Imports).isEmpty());
  QVERIFY(b.editor.importList().isEmpty());
}

void TestLoadSave::saveWithoutEditsKeepsEveryByte() {
  // Packed as the editor writes it, with random bytes in every field the
  // editor does not interpret, names that are not valid Shift-JIS included.
  QMap<int, QByteArray> records;
  // Templates come first, then units, with no gap between them. Packing therefore moves nothing,
  // and any byte that differs after the save was changed by the save itself.
  records[0] = Fixtures::templateRecord("\xED\x40\xFA\x5C", {{3}, {5}}, 11);
  records[1] = Fixtures::templateRecord(QByteArray(24, 'T'), {{0}}, 12);
  records[2] = Fixtures::unitRecord("\x85\x40 bad", {{1}}, 13);
  records[3] = Fixtures::record("kind 1", 0x01, {{2}}, 14);
  records[4] = Fixtures::unitRecord("", {}, 15);
  const QByteArray image = Fixtures::force(records, "\x87\x90\x81\xE0", 77, 99).bytes();

  Bench b;
  b.settings.WriteProfileInt(Settings::kIsBackup, 0);
  const QString file = b.path("corps.prm");
  writeFile(file, image);
  QVERIFY(b.open(file));
  QVERIFY(b.editor.SaveForceFile());
  QCOMPARE(readFile(file), image);
  QCOMPARE(b.editor.force().bytes(), image);
}

void TestLoadSave::savePacksRecordsTemplatesFirst() {
  // The last argument differs for each record, so that a mix-up of two records shows in their
  // contents as well as in their names.
  const QByteArray u0 = Fixtures::unitRecord("u0", {{1}}, 1);
  const QByteArray t3 = Fixtures::templateRecord("t3", {{1}}, 2);
  const QByteArray u5 = Fixtures::unitRecord("u5", {{1}}, 3);
  const QByteArray t159 = Fixtures::templateRecord("t159", {{1}}, 4);
  // Only the first five bytes change, so the record keeps its length and still counts as empty.
  QByteArray garbage = BuildBlankRecord();
  garbage.replace(0, 5, "stale");  // an empty slot's leftovers are not saved
  // Slot 159 is the last one: its record ends at 310 + 160 * 418 = 67190, the end of the file.
  const ForceFile image = Fixtures::force({{0, u0}, {3, t3}, {5, u5}, {7, garbage}, {159, t159}});

  Bench b;
  const QString file = b.path("corps.prm");
  writeFile(file, image.bytes());
  QVERIFY(b.open(file));
  QVERIFY(b.editor.SaveForceFile());
  const QByteArray saved = readFile(file);
  QCOMPARE(saved.size(), 67190);
  QCOMPARE(saved.left(310), image.bytes().left(310));
  // Templates from slots 3 and 159 move to 0 and 1, then units from slots 0 and 5 move to 2 and 3.
  // Within each kind the slot order is kept.
  QCOMPARE(recordAt(saved, 0), t3);
  QCOMPARE(recordAt(saved, 1), t159);
  QCOMPARE(recordAt(saved, 2), u0);
  QCOMPARE(recordAt(saved, 3), u5);
  // The other 156 slots must be true blank records, slot 7 with its leftovers included.
  for (int s = 4; s < 160; ++s) QCOMPARE(recordAt(saved, s), BuildBlankRecord());
  // The image in memory keeps its slots.
  QCOMPARE(b.editor.force().bytes(), image.bytes());
}

void TestLoadSave::saveNameBox_data() {
  QTest::addColumn<QByteArray>("typed");
  QTest::addColumn<QByteArray>("field");
  QTest::addColumn<QByteArray>("boxAfter");
  const QByteArray defaultName = sjis("名も無き最強兵団");
  // The default name has 8 double-byte characters, 16 bytes, so 8 zeros fill up the 24-byte field.
  QTest::newRow("empty box takes the default name")
      << QByteArray() << defaultName + QByteArray(8, '\0') << defaultName;
  // Twelve double-byte characters make exactly 24 bytes, so nothing is cut and no zero follows.
  QTest::newRow("24-byte name fills the field")
      << sjis("第一第二第三第四第五第六") << sjis("第一第二第三第四第五第六")
      << sjis("第一第二第三第四第五第六");
  // 23 single bytes plus one double-byte character make 25. A plain cut at 24 would keep half of
  // the last character, so the name stops at 23 and a zero fills the field.
  QTest::newRow("longer name is cut before a double-byte character")
      << QByteArray(23, 'a') + sjis("あ") << QByteArray(23, 'a') + QByteArray(1, '\0')
      << QByteArray(23, 'a');
  // The last byte, 0x82, is a lead byte with no partner. It stays, because the name fits the field
  // and nothing has to be cut.
  QTest::newRow("invalid bytes are written as they are")
      << QByteArray("\xFF\x85\x40\x82") << QByteArray("\xFF\x85\x40\x82").leftJustified(24, '\0')
      << QByteArray("\xFF\x85\x40\x82");
  QTest::newRow("short name is padded with zeros")
      << QByteArray("abc") << QByteArray("abc").leftJustified(24, '\0') << QByteArray("abc");
}

void TestLoadSave::saveNameBox() {
  QFETCH(QByteArray, typed);
  QFETCH(QByteArray, field);
  QFETCH(QByteArray, boxAfter);
  Bench b;
  const QString file = b.path("corps.prm");
  writeFile(file, Fixtures::force({}, "Old name", 0, 5).bytes());
  QVERIFY(b.open(file));
  b.typeForceName(typed);
  QVERIFY(b.editor.SaveForceFile());
  // The name field lies in the header at offset 16 and is 24 bytes long.
  QCOMPARE(readFile(file).mid(16, 24), field);
  // The save also updates the box, so it shows the default or shortened name that was actually
  // written.
  QCOMPARE(b.display.forceName, boxAfter);
  // The header in memory keeps the name read at load time.
  QCOMPARE(b.editor.force().forceName(), QByteArray("Old name"));
}

void TestLoadSave::backupFollowsTheSetting_data() {
  QTest::addColumn<QVariant>("isBackup");
  QTest::addColumn<bool>("backup");
  QTest::newRow("absent means on") << QVariant() << true;
  QTest::newRow("1") << QVariant(1) << true;
  QTest::newRow("0") << QVariant(0) << false;
  // Only 1, or a value that is absent or unreadable as a number, turns the backup on; other
  // numbers do not count as true.
  QTest::newRow("7 counts as off") << QVariant(7) << false;
  QTest::newRow("not a number counts as absent") << QVariant("yes") << true;
}

void TestLoadSave::backupFollowsTheSetting() {
  QFETCH(QVariant, isBackup);
  QFETCH(bool, backup);
  Bench b;
  // An invalid QVariant stands for a setting that was never written, so the store is left empty.
  // The other rows are stored as a number or as text, depending on the type of the variant.
  if (isBackup.isValid()) {
    if (isBackup.typeId() == QMetaType::Int)
      b.settings.WriteProfileInt(Settings::kIsBackup, isBackup.toInt());
    else
      b.settings.WriteProfileString(Settings::kIsBackup, isBackup.toString());
  }
  const QString file = b.path("abc.prm");
  const QByteArray previous = Fixtures::force({{0, Fixtures::unitRecord("u")}}, "Previous").bytes();
  writeFile(file, previous);
  QVERIFY(b.open(file));
  b.typeForceName("Next");
  QVERIFY(b.editor.SaveForceFile());
  QCOMPARE(QFile::exists(b.path("abc.bak")), backup);
  // The backup must hold the old file byte for byte, not the image about to be written.
  if (backup) QCOMPARE(readFile(b.path("abc.bak")), previous);
  QCOMPARE(readFile(file).mid(16, 4), QByteArray("Next"));
  QCOMPARE(QDir(b.dir.path()).entryList(QDir::Files).size(), backup ? 2 : 1);
}

void TestLoadSave::backupHoldsThePreviousSave() {
  Bench b;
  const QString file = b.path("abc.prm");
  writeFile(file, Fixtures::force({}, "First").bytes());
  writeFile(b.path("abc.bak"), "an older backup");
  QVERIFY(b.open(file));
  b.typeForceName("Second");
  QVERIFY(b.editor.SaveForceFile());
  const QByteArray afterFirstSave = readFile(file);
  b.typeForceName("Third");
  QVERIFY(b.editor.SaveForceFile());
  // The second save must replace the backup made by the first. The expected content is the file
  // named "Second", neither the original nor the older backup.
  QCOMPARE(readFile(b.path("abc.bak")), afterFirstSave);
  QCOMPARE(readFile(file).mid(16, 5), QByteArray("Third"));
}

void TestLoadSave::noBackupWhenTheFileIsNew() {
  Bench b;
  const QString file = b.path("abc.prm");
  writeFile(file, Fixtures::force({}).bytes());
  QVERIFY(b.open(file));
  // This file has the name a backup of "new" would get. As "new" does not exist yet, there is
  // nothing to back up, and the save must not overwrite or remove it.
  writeFile(b.path("new.bak"), "keep me");
  b.editor.setPathMembers(b.path("new"));  // no extension
  QVERIFY(b.editor.SaveForceFile());
  QCOMPARE(readFile(b.path("new")).size(), 67190);
  QCOMPARE(readFile(b.path("new.bak")), QByteArray("keep me"));
}

void TestLoadSave::noBackupWhenTheFileIsItsOwnBackup() {
  Bench b;
  // Folder, title and ".bak" give the file's own path here, so a backup would have the same target
  // as the save.
  const QString file = b.path("abc.bak");
  writeFile(file, Fixtures::force({}, "Before").bytes());
  QVERIFY(b.open(file));
  b.typeForceName("After");
  QVERIFY(b.editor.SaveForceFile());
  QVERIFY(b.display.messages.isEmpty());
  QCOMPARE(readFile(file).mid(16, 5), QByteArray("After"));
  QCOMPARE(QDir(b.dir.path()).entryList(QDir::Files), QStringList({"abc.bak"}));
}

void TestLoadSave::saveKeepsTheFilePermissions() {
#ifdef Q_OS_WIN
  QSKIP(
      "Linux only: a Windows file has no group or other permission bits, only the read-only "
      "attribute (test_windows_platform)");
#endif
  Bench b;
  const QString file = b.path("abc.prm");
  writeFile(file, Fixtures::force({}).bytes());
  // Differs from usual default modes by having group read but no access for others. A save that
  // replaces the file by a new one has to carry these bits over.
  const auto perms = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
  QVERIFY(QFile::setPermissions(file, perms));
  QVERIFY(b.open(file));
  QVERIFY(b.editor.SaveForceFile());
  // The mask keeps the owner, group and other bits. It drops the 0x0700 group, in which Qt repeats
  // the rights of the current user and which would spoil the comparison.
  QCOMPARE(QFile::permissions(file) & 0x7077, perms);
  QCOMPARE(QFile::permissions(b.path("abc.bak")) & 0x7077, perms);
}

// Every file operation of a save, made to fail in turn, leaves the corps
// file, its backup and the editor as they were, and no stray file behind.
void TestLoadSave::failedSaveChangesNothing() {
  using Op = FaultyFileSystem::Op;
  // The clean run is repeated for both cases, since an existing backup may change how many file
  // operations a save needs.
  for (const bool olderBackup : {false, true}) {
    // A clean run counts the calls that can fail.
    QMap<Op, int> calls;
    {
      Bench b;
      writeFile(b.path("abc.prm"), Fixtures::force({}).bytes());
      if (olderBackup) writeFile(b.path("abc.bak"), "older");
      QVERIFY(b.open(b.path("abc.prm")));
      // Forgets the operations of the load, so that only those of the save are counted and logged.
      b.fs.reset();
      QVERIFY(b.editor.SaveForceFile());
      // The corps file is replaced in one rename: it is never moved away or removed.
      const QString target = b.path("abc.prm");
      for (const QString& call : b.fs.log) {
        QVERIFY2(!call.startsWith("rename " + target + " ->"), qPrintable(call));
        QVERIFY2(call != "remove " + target, qPrintable(call));
      }
      for (Op op : {Op::Open, Op::Create, Op::Read, Op::Write, Op::Flush, Op::Rename})
        calls[op] = b.fs.count(op);
    }
    // With two renames or more, the loop below fails one after an earlier one has succeeded, which
    // is when finished work must be undone. It also keeps the loop from passing with nothing to
    // fail.
    QVERIFY(calls[Op::Rename] >= 2);
    for (auto it = calls.cbegin(); it != calls.cend(); ++it) {
      for (int n = 0; n < it.value(); ++n) {
        const QString what = QStringLiteral("%1 #%2, older backup %3")
                                 .arg(FaultyFileSystem::name(it.key()))
                                 .arg(n)
                                 .arg(olderBackup);
        // A fresh Bench for each failure point, so that one failed save cannot influence the next.
        Bench b;
        const QByteArray previous =
            Fixtures::force({{2, Fixtures::unitRecord("u", {{1}}, 8)}}, "Prev").bytes();
        writeFile(b.path("abc.prm"), previous);
        if (olderBackup) writeFile(b.path("abc.bak"), "older");
        QVERIFY(b.open(b.path("abc.prm")));
        const QByteArray before = b.editor.force().bytes();
        const QStringList filesBefore = QDir(b.dir.path()).entryList(QDir::Files);
        b.display.clearLog();
        b.typeForceName("New name");
        // Set after the load, which has to succeed before the save can be tested.
        b.fs.failAt(it.key(), n);

        QVERIFY2(!b.editor.SaveForceFile(), qPrintable(what));
        // Proves that the injected fault was reached; without this, a save refused for some other
        // reason would pass as well.
        QVERIFY2(b.fs.failed(), qPrintable(what));
        QCOMPARE(readFile(b.path("abc.prm")), previous);
        if (olderBackup) QCOMPARE(readFile(b.path("abc.bak")), QByteArray("older"));
        // Without an older backup this also demands that no new abc.bak is left behind.
        QCOMPARE(QDir(b.dir.path()).entryList(QDir::Files), filesBefore);
        QCOMPARE(b.editor.force().bytes(), before);
        QCOMPARE(b.display.messages.size(), 1);
        QCOMPARE(b.display.messages[0].icon, MessageIcon::Stop);
        // The typed name stays in the box, so the user can try the save again without entering it
        // once more.
        QCOMPARE(b.display.forceName, QByteArray("New name"));
      }
    }
  }
}

// The paths are only taken apart as text, so they need not exist. The folder keeps its final
// slash, and only the last extension is removed: a.b.prm has the title a.b.
void TestLoadSave::pathMembers_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("fileName");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("folder");
  QTest::addColumn<QString>("backup");
  QTest::newRow("prm") << "/data/corps/abc.prm"
                       << "abc.prm"
                       << "abc"
                       << "/data/corps/"
                       << "/data/corps/abc.bak";
  QTest::newRow("no extension") << "/data/abc"
                                << "abc"
                                << "abc"
                                << "/data/"
                                << "/data/abc.bak";
  QTest::newRow("two dots") << "/data/a.b.prm"
                            << "a.b.prm"
                            << "a.b"
                            << "/data/"
                            << "/data/a.b.bak";
  QTest::newRow("japanese") << "/データ/軍団.prm"
                            << "軍団.prm"
                            << "軍団"
                            << "/データ/"
                            << "/データ/軍団.bak";
}

void TestLoadSave::pathMembers() {
  QFETCH(QString, path);
  QFETCH(QString, fileName);
  QFETCH(QString, title);
  QFETCH(QString, folder);
  QFETCH(QString, backup);
  Bench b;
  b.editor.setPathMembers(path);
  QCOMPARE(b.editor.forcePath(), path);
  QCOMPARE(b.editor.forceFileName(), fileName);
  QCOMPARE(b.editor.forceFileTitle(), title);
  QCOMPARE(b.editor.forceFolder(), folder);
  // The backup path is put together here from the folder and the title, so the check covers how
  // the two fit together.
  QCOMPARE(b.editor.forceFolder() + b.editor.forceFileTitle() + ".bak", backup);
}

void TestLoadSave::japanesePaths() {
  Bench b;
  QVERIFY(QDir(b.dir.path()).mkdir("軍団データ"));
  const QString file = b.path("軍団データ/東部方面軍.prm");
  // A single record already in slot 0 is not moved by packing, so the saved file and its backup
  // must both equal the original image.
  const QByteArray image = Fixtures::force({{0, Fixtures::templateRecord("t", {{1}}, 3)}}).bytes();
  writeFile(file, image);
  QVERIFY(b.open(file));
  QVERIFY(b.editor.SaveForceFile());
  QCOMPARE(readFile(file), image);
  QCOMPARE(readFile(b.path("軍団データ/東部方面軍.bak")), image);
}

QTEST_GUILESS_MAIN(TestLoadSave)
#include "test_loadsave.moc"
