// The game's two reference files as start-up reads them, every lookup on
// them and the record sums over members that name every catalogue index.
//
// Input: the first 912 bytes are prokind.dat, the rest UNITINFO.DAT; a
// shorter part gives a short file.
#include <QDir>

#include "FuzzSupport.h"
#include "SampleFiles.h"
#include "corps/ForceTexts.h"
#include "corps/StepwiseEditor.h"
#include "gamedata/GameFileLayout.h"
#include "gamedata/GameFolder.h"
#include "io/ByteOrder.h"
#include "support/ScriptedPrompts.h"

namespace {

// Slots 0 to 5 hold spread indexes, slot 6 the edge indexes and slot 7 no members.
constexpr int kSumSlots = 8;

// Records whose members name catalogue indexes spread over the catalogue
// from `seed` on, then the indexes at the edges, then no member at all.
QString sumCorps(int seed) {
  ForceFile image;
  for (int s = 0; s < kSumSlots; ++s) {
    QByteArray r = BuildBlankRecord();
    ByteOrder::writeU8(r, UnitRecord::kSlotMark, 0);
    static constexpr int kEdges[UnitRecord::kMemberCount] = {0, 1999, 2000, 0xFFFE, 0xFFFF, 1};
    for (int k = 0; k < UnitRecord::kMemberCount && s < kSumSlots - 1; ++k) {
      // Steps of 57 keep the 36 indexes of slots 0 to 5 distinct. Slot 2, member 3 is number 15,
      // so it names 855 with seed 0 and 1855 with seed 1000.
      const int index = s == kSumSlots - 2 ? kEdges[k] : (seed + (s * 6 + k) * 57) % 2000;
      ByteOrder::writeU16(r, UnitRecord::memberOffset(k) + MemberSlot::kUnitIndex,
                          std::uint16_t(index));
    }
    image.setRecord(s, r);
  }
  const QString path = scratchPath(QStringLiteral("sums%1.prm").arg(seed));
  writeScratchFile(path, image.bytes());
  return path;
}

// A second reading of the two files, straight from their bytes with the field offsets and the
// limit of 2000 written out as numbers, so that the lookups are not checked against their own
// code. An index outside 0 to 1999, or an empty catalogue, gives an empty name or -1.
struct Oracle {
  QByteArray catalog;  // empty when the file is short
  QByteArray kinds;

  int offset(int index, int field) const { return UnitCatalogLayout::entryOffset(index) + field; }
  bool valid(int index) const { return !catalog.isEmpty() && index >= 0 && index < 2000; }
  QByteArray name(int index) const {
    return valid(index) ? ByteOrder::readText(catalog, offset(index, 0), 24) : QByteArray();
  }
  int category(int index) const {
    return valid(index) ? ByteOrder::readU8(catalog, offset(index, 25)) : -1;
  }
  std::int32_t price(int index) const {
    return valid(index) ? ByteOrder::readI32(catalog, offset(index, 114)) : -1;
  }
  int loading(int index) const {
    return valid(index) ? ByteOrder::readU8(catalog, offset(index, 118)) : -1;
  }
  int boarding(int index) const {
    return valid(index) ? ByteOrder::readU8(catalog, offset(index, 120)) : -1;
  }
};

void checkLookups(const GameData& data, const Oracle& o) {
  const UnitCatalog& c = data.catalog;
  FUZZ_CHECK(c.isLoaded() == !o.catalog.isEmpty(), QString());
  // Runs two past each end of the valid range 0 to 1999, so both limits are crossed.
  for (int i = -2; i <= 2001; ++i) {
    FUZZ_CHECK(c.CatalogName(i) == o.name(i), QString::number(i));
    FUZZ_CHECK(c.CatalogCategory(i) == o.category(i), QString::number(i));
    FUZZ_CHECK(c.CatalogPrice(i) == o.price(i), QString::number(i));
    FUZZ_CHECK(c.CatalogLoadingCapacity(i) == o.loading(i), QString::number(i));
    FUZZ_CHECK(c.CatalogBoardingCapacity(i) == o.boarding(i), QString::number(i));
  }
  // Indexes far outside the range. 0x10000 and -0x10000 would both become the valid index 0 if a
  // lookup cut them to 16 bits.
  for (const int i : {0xFFFE, 0xFFFF, 0x10000, -0x10000}) {
    FUZZ_CHECK(c.CatalogName(i).isEmpty() && c.CatalogCategory(i) == -1 &&
                   c.CatalogPrice(i) == -1 && c.CatalogLoadingCapacity(i) == -1 &&
                   c.CatalogBoardingCapacity(i) == -1,
               QString::number(i));
  }

  const ProductionKindTable& t = data.productionKinds;
  FUZZ_CHECK(t.isLoaded() == !o.kinds.isEmpty(), QString());
  // Only 0 to 31 have a name in the table. The range goes on past 255, so a kind cut to 8 bits
  // would show: 256 would come back as 0.
  for (int k = -2; k <= 300; ++k) {
    const bool named = !o.kinds.isEmpty() && k >= 0 && k < 32;
    const QByteArray expected =
        named ? ByteOrder::readText(o.kinds, ProductionKindLayout::entryOffset(k) + 4, 24)
              : QByteArray();
    FUZZ_CHECK(t.ProductionKindName(k) == expected, QString::number(k));
    const QString shown = ForceTexts::productionType(k, t);
    // Below 32 the text is only asked for, not compared; from 32 on it must be the unknown text,
    // whether or not the table is loaded.
    if (k >= 32) FUZZ_CHECK(shown == ForceTexts::unknown(), QString::number(k));
  }
}

// A record sum as the lookups define it: present members only, each result
// below 0 adding nothing.
template <typename Field>
std::int64_t expectedSum(const ForceFile& image, int slot, Field field) {
  // Prices are 32-bit, and six of the largest add up to 12884901882, so the sum needs 64 bits.
  std::int64_t sum = 0;
  const RecordView r = image.record(slot);
  for (int k = 0; k < UnitRecord::kMemberCount; ++k) {
    if (!r.hasMember(k)) continue;
    const std::int64_t v = field(r.unitIndex(k));
    if (v >= 0) sum += v;
  }
  return sum;
}

// Loads both files into a real editor and compares its three record sums with expectedSum, slot by
// slot. The two files are made with different seeds, so a sum taken from the wrong image shows up
// in slots 0 to 5.
void checkSums(const GameData& data, const Oracle& o, const QString& corps, const QString& import) {
  FuzzDisplay display;
  MemorySettingsStore settings;
  NoSyncFileSystem fs;
  StepwiseEditor editor(display, settings, data, fs);
  editor.setPathMembers(corps);
  FUZZ_CHECK(editor.LoadForceFile(), display.lastMessage);
  FUZZ_CHECK(editor.readImportFile(import), display.lastMessage);
  const auto price = [&o](int i) { return o.price(i); };
  const auto boarding = [&o](int i) { return o.boarding(i); };
  const auto loading = [&o](int i) { return o.loading(i); };
  for (const RecordSource source :
       {RecordSource::Templates, RecordSource::Units, RecordSource::Imports}) {
    // Templates and Units both number their slots in the corps image; only Imports reads the other
    // one.
    const ForceFile& image =
        source == RecordSource::Imports ? editor.importImage() : editor.force();
    // Goes one slot past those sumCorps filled, to cover a record left as ForceFile made it.
    for (int s = 0; s <= kSumSlots; ++s) {
      FUZZ_CHECK(editor.RecordPrice(source, s) == expectedSum(image, s, price), QString::number(s));
      FUZZ_CHECK(editor.RecordBoardingCapacity(source, s) == expectedSum(image, s, boarding),
                 QString::number(s));
      FUZZ_CHECK(editor.RecordLoadingCapacity(source, s) == expectedSum(image, s, loading),
                 QString::number(s));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The corps files do not depend on the input, so they are written once per process; the two game
  // files are written again for each input.
  static const QString corpsA = sumCorps(0);
  static const QString corpsB = sumCorps(1000);
  static const QString folder = scratchPath(QStringLiteral("game/"));
  QDir().mkpath(folder);

  InputReader in(data, size);
  // The order matters: rest() takes what this read leaves. An input of 912 bytes or fewer
  // therefore gives an empty catalogue.
  const QByteArray kinds = in.bytes(ProductionKindLayout::kFileSize);
  const QByteArray catalog = in.rest();
  writeScratchFile(folder + QStringLiteral("prokind.dat"), kinds);
  writeScratchFile(folder + QStringLiteral("UNITINFO.DAT"), catalog);

  GameData game;
  game.installFolder = folder;
  ScriptedPrompts prompts;  // declines to look for the folder
  NoSyncFileSystem fs;
  loadGameData(game, prompts, fs, GameSearchPlaces{});
  // A cut catalogue makes the folder count as not found, and the prompts
  // decline; a cut prokind.dat only leaves its table unloaded.
  const bool whole = catalog.size() >= UnitCatalogLayout::kFileSize;
  FUZZ_CHECK(game.folderKnown == whole && game.installFolder == (whole ? folder : QString()),
             game.installFolder);

  Oracle oracle;
  if (whole) {
    // A longer catalogue still counts as whole, and the bytes past the layout's size are left out
    // of the comparison.
    oracle.catalog = catalog.left(UnitCatalogLayout::kFileSize);
    // Filled only when the catalogue is whole: without a known folder neither table may be loaded,
    // even if prokind.dat is complete.
    if (kinds.size() >= ProductionKindLayout::kFileSize) oracle.kinds = kinds;
  }
  checkLookups(game, oracle);
  // Also run with nothing loaded: each lookup then gives -1, so every expected sum is 0.
  checkSums(game, oracle, corpsA, corpsB);
  return 0;
}
