// The unit information of every source and slot, and every formation view.
//
// Input: records of 418 bytes (the last one completed from a blank record).
// Record i goes to slot i of the corps file and to slot 159 - i of the
// import file; the other slots are blank.
#include "FuzzSupport.h"
#include "SampleFiles.h"
#include "corps/StepwiseEditor.h"
#include "io/ByteOrder.h"
#include "unitinfo/BuildUnitInfo.h"
#include "unitinfo/UnitInfo.h"

namespace {

// The reader is taken by value and each call gets a new one, so both images are built from the
// start of the same input. What lies outside the records comes from the first sample corps.
QByteArray imageOf(InputReader in, bool reversed) {
  ForceFile image(sampleFiles().corps[0]);
  const QByteArray blank = BuildBlankRecord();
  for (int i = 0; i < ForceLayout::kSlotCount; ++i) {
    QByteArray r = in.bytes(UnitRecord::kSize);
    // Fills up a record the input cut short. With 500 bytes of input, record 0 takes 418 and
    // record 1 takes 82, followed by bytes 82 to 417 of the blank record. A whole record gets
    // nothing appended.
    r.append(blank.mid(r.size()));
    // Mirroring usually puts different records at the same slot number of the two files, so that
    // information built from the wrong image shows up.
    image.setRecord(reversed ? ForceLayout::kSlotCount - 1 - i : i, r);
  }
  return image.bytes();
}

// Adds up in 64 bits, so large capacities cannot overflow the expected total. Absent members and
// negative capacities add nothing: 5, -1 and 7 give 12.
std::int64_t expectedSum(const RecordView& r, const UnitCatalog& c, bool boarding) {
  std::int64_t sum = 0;
  for (int k = 0; k < UnitRecord::kMemberCount; ++k) {
    if (!r.hasMember(k)) continue;
    const int v = boarding ? c.CatalogBoardingCapacity(r.unitIndex(k))
                           : c.CatalogLoadingCapacity(r.unitIndex(k));
    if (v >= 0) sum += v;
  }
  return sum;
}

void checkFormations(const QByteArray& record) {
  // Goes one number past each end of the valid range 0 to 3; -1 and 4 must give a default view.
  for (int f = -1; f <= 4; ++f) {
    const FormationView view = GetFormationView(record, f);
    if (f < 0 || f > 3) {
      FUZZ_CHECK(view == FormationView(), QString::number(f));
      continue;
    }
    const int block = UnitRecord::formationOffset(f);
    for (int i = 0; i < 6; ++i) {
      const int v = ByteOrder::readU8(record, block + FormationSlot::kVanguard + i);
      // A stored 0xFF shows as 0 and other values as one more: 0 becomes 1, and 254 becomes 255.
      FUZZ_CHECK(view.positions[i] == (v == 0xFF ? 0 : v + 1),
                 QStringLiteral("%1 %2").arg(f).arg(i));
    }
    FUZZ_CHECK(view.orderMode == ByteOrder::readU8(record, block + FormationSlot::kOrderMode),
               QString::number(f));
  }
  // A copy that is not a whole record has no formation to show.
  FUZZ_CHECK(GetFormationView(record.left(UnitRecord::kSize - 1), 0) == FormationView(), QString());
}

void checkInfo(const ForceEditor& editor, RecordSource source, int slot) {
  const std::optional<UnitInfoData> info = BuildUnitInfo(editor, source, slot);
  // Without a loaded catalog no slot has information, whatever the source. The early return below
  // also keeps numbers such as -1 and 160 away from image.record().
  const bool exists =
      editor.gameData().catalog.isLoaded() && slot >= 0 && slot < ForceLayout::kSlotCount;
  FUZZ_CHECK(info.has_value() == exists, QString::number(slot));
  if (!exists) return;
  // Templates and Units both read the open corps; only Imports reads the other image.
  const ForceFile& image = source == RecordSource::Imports ? editor.importImage() : editor.force();
  const RecordView r = image.record(slot);
  const UnitCatalog& c = editor.gameData().catalog;
  FUZZ_CHECK(info->recordCopy == r.bytes().toByteArray(), QString::number(slot));
  FUZZ_CHECK(info->recordName == ByteOrder::readText(r.bytes(), 0, 24), QString::number(slot));
  FUZZ_CHECK(!info->title.isEmpty(), QString());
  for (int k = 0; k < UnitRecord::kMemberCount; ++k) {
    const MemberRow& row = info->members[k];
    const int m = UnitRecord::memberOffset(k);
    const int index = ByteOrder::readU16(r.bytes(), m);
    const QString where = QStringLiteral("slot %1 member %2").arg(slot).arg(k);
    // 0xFFFF marks a member that is not there, shown with armament 0. A present member shows its
    // stored byte plus one, so 0 becomes 1 and the two cases stay apart.
    if (index == 0xFFFF) {
      FUZZ_CHECK(row.name.isEmpty() && row.armament == 0, where);
    } else {
      FUZZ_CHECK(row.name == c.CatalogName(index), where);
      FUZZ_CHECK(row.armament == ByteOrder::readU8(r.bytes(), m + MemberSlot::kArmament) + 1,
                 where);
    }
    // Compared for absent members as well: these four bytes are passed on as stored, whatever the
    // index says.
    FUZZ_CHECK(row.vanguardAttack == r.memberByte(k, MemberSlot::kVanguardAttack) &&
                   row.rearguardAttack == r.memberByte(k, MemberSlot::kRearguardAttack) &&
                   row.vanguardDefence == r.memberByte(k, MemberSlot::kVanguardDefence) &&
                   row.rearguardDefence == r.memberByte(k, MemberSlot::kRearguardDefence),
               where);
  }
  FUZZ_CHECK(info->boardingTotal == QString::number(expectedSum(r, c, true)),
             QString::number(slot));
  FUZZ_CHECK(info->loadingTotal == QString::number(expectedSum(r, c, false)),
             QString::number(slot));
  for (int f = 0; f < UnitRecord::kFormationCount; ++f) {
    FUZZ_CHECK(info->formationNames[f] ==
                   ByteOrder::readText(r.bytes(), UnitRecord::formationOffset(f), 16),
               QString::number(f));
  }
  FUZZ_CHECK(info->selectedFormation == ByteOrder::readU8(r.bytes(), UnitRecord::kActiveFormation),
             QString::number(slot));
  // The copy was found equal to the record above, so the formations are checked on the data the
  // information carries.
  checkFormations(info->recordCopy);
}

// Every source at the slots the input filled, one blank slot beyond them
// and the two numbers just outside the slots.
void checkAll(const GameData& gameData, const QString& corps, const QString& import, int filled) {
  FuzzDisplay display;
  MemorySettingsStore settings;
  NoSyncFileSystem fs;
  StepwiseEditor editor(display, settings, gameData, fs);
  editor.setPathMembers(corps);
  FUZZ_CHECK(editor.LoadForceFile(), display.lastMessage);
  FUZZ_CHECK(editor.readImportFile(import), display.lastMessage);
  for (const RecordSource source :
       {RecordSource::Templates, RecordSource::Units, RecordSource::Imports}) {
    checkInfo(editor, source, -1);
    checkInfo(editor, source, ForceLayout::kSlotCount);
    // The bound is inclusive to take in one blank slot. With filled at 2, the corps is checked at
    // slots 0, 1 and 2 and the import file at 159, 158 and 157; the second condition stops inputs
    // that fill every slot.
    for (int i = 0; i <= filled && i < ForceLayout::kSlotCount; ++i)
      checkInfo(editor, source,
                source == RecordSource::Imports ? ForceLayout::kSlotCount - 1 - i : i);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString corps = scratchPath(QStringLiteral("info.prm"));
  const QString import = scratchPath(QStringLiteral("info-import.prm"));
  writeScratchFile(corps, imageOf(InputReader(data, size), false));
  writeScratchFile(import, imageOf(InputReader(data, size), true));
  // Rounds up, so a partial last record counts: 500 bytes give 917 / 418 = 2, 836 bytes also give
  // 2, and an empty input gives 0.
  const int filled = int((size + UnitRecord::kSize - 1) / UnitRecord::kSize);
  checkAll(sampleFiles().gameData, corps, import, filled);
  // A count of 0 still checks one slot of each source, beside the two numbers outside the range.
  checkAll(sampleFiles().noGameData, corps, import, 0);
  return 0;
}
