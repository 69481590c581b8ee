/*
 * Builds a small game folder out of invented tables: two data files, an empty program file and
 * three corps files. Names are turned into Shift-JIS and written at the offsets of the game's file
 * layouts. Records are built one by one, gathered into a force image and then passed through the
 * editor's own load and save, so the corps files on disk are the editor's output. The two data
 * images can also be had in memory, without touching the disk. Steps that write return false at
 * the first failure and leave the reason in the error text.
 */
#include "SampleData.h"

#include <QDir>
#include <QFile>

#include "corps/StepwiseEditor.h"
#include "gamedata/GameFileLayout.h"
#include "io/ByteOrder.h"
#include "settings/Settings.h"
#include "support/NullDisplay.h"
#include "text/ShiftJis.h"

namespace SampleData {
namespace {

// The price is stored as a signed 32-bit number, so a negative one survives. Category, loading and
// boarding get one byte each and must stay within 0..255.
struct UnitType {
  const char16_t* name;
  int category;
  int price;
  int loading;
  int boarding;
};

// Invented unit types; index in this table is the catalogue index.
const UnitType kUnitTypes[] = {
    {u"疾風戦闘機", 0, 1200, 0, 0},
    {u"雷鳴爆撃機", 1, 1800, 4, 0},
    {u"哨戒機カモメ", 1, 900, 2, 0},
    {u"空中給油機", 0, 1500, 8, 0},
    {u"攻撃ヘリ蜂", 2, 1100, 0, 0},
    {u"輸送ヘリ鷺", 2, 800, 2, 4},
    {u"偵察ヘリ燕", 2, 500, 0, 1},
    {u"対潜ヘリ鵜", 2, 950, 1, 0},
    {u"主力戦車イワオ", 3, 1000, 0, 0},
    {u"軽戦車コマ", 3, 600, 0, 0},
    {u"装甲輸送車", 3, 400, 1, 6},
    {u"自走砲ツチ", 3, 750, 0, 0},
    {u"歩兵小隊", 3, 120, 0, 0},
    {u"対空車両", 3, 680, 0, 0},
    {u"護衛艦ナミ", 4, 2500, 6, 2},
    {u"巡洋艦アラシ", 4, 4200, 10, 4},
    {u"揚陸艦ハマ", 4, 3100, 12, 20},
    {u"高速艇", 4, 300, 0, 1},
    {u"潜水艦シズク", 5, 3300, 4, 0},
    {u"小型潜航艇", 5, 700, 0, 0},
    {u"深海調査艇", 5, 450, 0, 2},
    {u"機雷敷設艇", 5, 520, 2, 0},
    {u"補給基地", 9, 2000, 30, 0},
    {u"試作兵器ゼロ", 3, -500, 0, 0},
    {u"超長距離戦略爆撃機改二型", 1, 9000, 16, 0},  // 24 bytes
    {u"司令部車両", 7, 850, 0, 3},
    {u"レーダー車", 3, 640, 0, 0},
    {u"野戦病院", 8, 300, 0, 10},
    {u"工兵部隊", 3, 210, 0, 0},
    {u"ミサイル艇", 4, 1300, 0, 0},
    {u"早期警戒機", 0, 2600, 0, 0},
    {u"ステルス戦闘機", 0, 5200, 0, 0},
};

// The place in this table is the number a corps file stores. productionKinds reads one name per
// catalogue entry, so the table must be at least as long as kEntryCount.
const char16_t* const kProductionKinds[32] = {
    u"アルデン", u"ボリス",   u"カスティル", u"ドラヴィア", u"エルミナ", u"フェルス", u"ガルニア",
    u"ヘイズ",   u"イオニア", u"ヤルヴァ",   u"ケストル",   u"ルミエ",   u"モルダ",   u"少年兵団",
    u"青年兵団", u"精鋭兵団", u"北方連合",   u"南方連合",   u"東方同盟", u"西方同盟", u"島嶼国",
    u"砂漠の民", u"山岳の民", u"森の民",     u"傭兵団",     u"海賊連合", u"自由都市", u"中立国",
    u"辺境伯領", u"旧帝国",   u"新共和国",   u"未知の勢力",
};

// The result is taken without a check, so every text passed in must have a Shift-JIS form.
QByteArray sjis(const char16_t* text) { return ShiftJis::encode(QString::fromUtf16(text)).value(); }

// The unit is an index into the table of unit types. The armament is stored as given and counts
// from 0.
struct Member {
  int unit;
  int armament;
};

// Starts from a blank record, so members, places and names not written here keep their blank
// values. The caller may give no members, and at most the six that a record holds.
QByteArray makeRecord(const char16_t* name, std::uint8_t kind,
                      std::initializer_list<Member> members, int activeFormation = 0) {
  QByteArray r = BuildBlankRecord();
  ByteOrder::writeText(r, UnitRecord::kName, UnitRecord::kNameWidth, sjis(name));
  ByteOrder::writeU8(r, UnitRecord::kSlotMark, 0x00);
  ByteOrder::writeU8(r, UnitRecord::kKind, kind);
  int k = 0;
  for (const Member& m : members) {
    const int b = UnitRecord::memberOffset(k);
    ByteOrder::writeU16(r, b + MemberSlot::kUnitIndex, std::uint16_t(m.unit));
    ByteOrder::writeU8(r, b + MemberSlot::kArmament, std::uint8_t(m.armament));
    // The remainders spread the actions while keeping them valid, 0..2 for attack and 0..1 for
    // defence. Member 2, for example, gets attacks 2 and 0 and defences 0 and 1.
    ByteOrder::writeU8(r, b + MemberSlot::kVanguardAttack, std::uint8_t(k % 3));
    ByteOrder::writeU8(r, b + MemberSlot::kRearguardAttack, std::uint8_t((k + 1) % 3));
    ByteOrder::writeU8(r, b + MemberSlot::kVanguardDefence, std::uint8_t(k % 2));
    ByteOrder::writeU8(r, b + MemberSlot::kRearguardDefence, std::uint8_t((k + 1) % 2));
    ++k;
  }
  // Formation 0 puts the first members forward, formation 1 holds them back.
  const int f0 = UnitRecord::formationOffset(0);
  const int f1 = UnitRecord::formationOffset(1);
  // With four members, formation 0 has 0, 1 and 2 in the vanguard and 3 in the rearguard, while
  // formation 1 has 0, 1 and 2 in the rearguard. Members past the third have no place in formation
  // 1.
  for (int i = 0; i < k && i < 3; ++i) {
    ByteOrder::writeU8(r, f0 + FormationSlot::kVanguard + i, std::uint8_t(i));
    ByteOrder::writeU8(r, f1 + FormationSlot::kRearguard + i, std::uint8_t(i));
  }
  for (int i = 3; i < k; ++i)
    ByteOrder::writeU8(r, f0 + FormationSlot::kRearguard + i - 3, std::uint8_t(i));
  ByteOrder::writeText(r, f1 + FormationSlot::kName, FormationSlot::kNameWidth, sjis(u"守りの陣"));
  ByteOrder::writeU8(r, f1 + FormationSlot::kOrderMode, 1);
  ByteOrder::writeU8(r, UnitRecord::kActiveFormation, std::uint8_t(activeFormation));
  return r;
}

// Records fill the slots from 0 in list order, and the slots after them get the blank record, as
// zero bytes would not mean an empty slot.
QByteArray makeForce(const char16_t* name, int productionKind, const QList<QByteArray>& records) {
  QByteArray bytes(ForceLayout::kFileSize, '\0');
  ByteOrder::writeText(bytes, ForceHeader::kForceName, ForceHeader::kForceNameWidth, sjis(name));
  ByteOrder::writeU8(bytes, ForceHeader::kProductionKind, std::uint8_t(productionKind));
  // The header is written before the image is made from these bytes, and the result is read back
  // from the image, which holds the records.
  ForceFile image(bytes);
  const QByteArray blank = BuildBlankRecord();
  for (int s = 0; s < ForceLayout::kSlotCount; ++s)
    image.setRecord(s, s < records.size() ? records[s] : blank);
  return image.bytes();
}

// Writes a corps file the way the editor does: the image is loaded and then
// saved by the editor's own load and save.
bool saveThroughEditor(const QString& path, const QByteArray& image, QString& error) {
  const QString seed = path + QStringLiteral(".seed");
  {
    // The inner block closes the file, so its contents are written out before the editor opens it.
    QFile f(seed);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(image) != image.size()) {
      error = seed + QStringLiteral(": ") + f.errorString();
      return false;
    }
  }
  NullDisplay display;  // the tool writes files it built itself
  MemorySettingsStore settings;
  // No backup, so that building over an existing folder adds no further files to it.
  settings.WriteProfileInt(Settings::kIsBackup, 0);
  GameData gameData;
  StepwiseEditor editor(display, settings, gameData);
  editor.setPathMembers(seed);
  const bool loaded = editor.LoadForceFile();
  // The path is switched between load and save: the editor reads the seed and writes the real
  // file.
  editor.setPathMembers(path);
  const bool saved = loaded && editor.SaveForceFile();
  // The seed is removed whether or not the save worked.
  QFile::remove(seed);
  if (!saved) error = path + QStringLiteral(": ") + display.lastMessage;
  return saved;
}

// A short write counts as a failure. Empty data succeeds with 0 bytes written, which is how the
// empty program file is made.
bool writeBytes(const QString& path, const QByteArray& bytes, QString& error) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size())
    return true;
  error = path + QStringLiteral(": ") + f.errorString();
  return false;
}

}  // namespace

QByteArray unitCatalog() {
  using namespace UnitCatalogLayout;
  using namespace UnitCatalogEntry;
  QByteArray image(kFileSize, '\0');
  ByteOrder::writeText(image, 0, kHeaderSize, "ZTV-UNITINFO");
  for (int i = 0; i < kEntryCount; ++i) {
    const int e = entryOffset(i);
    // Entries past the named ones are unused: no name, no category.
    ByteOrder::writeU8(image, e + kCategory, 0xFF);
  }
  // Table order gives the index: the first fighter is 0 and the transport 10. Reordering the table
  // would break the indexes used for members and in the tests.
  int index = 0;
  for (const UnitType& t : kUnitTypes) {
    const int e = entryOffset(index++);
    ByteOrder::writeText(image, e + kName, kNameWidth, sjis(t.name));
    ByteOrder::writeU8(image, e + kCategory, std::uint8_t(t.category));
    ByteOrder::writeI32(image, e + kPrice, t.price);
    ByteOrder::writeU8(image, e + kLoadingCapacity, std::uint8_t(t.loading));
    ByteOrder::writeU8(image, e + kBoardingCapacity, std::uint8_t(t.boarding));
  }
  return image;
}

QByteArray productionKinds() {
  using namespace ProductionKindLayout;
  using namespace ProductionKindEntry;
  QByteArray image(kFileSize, '\0');
  ByteOrder::writeText(image, 0, kHeaderSize, "ZTV-PROKIND");
  for (int k = 0; k < kEntryCount; ++k) {
    const int e = entryOffset(k);
    // An entry begins with its own number, followed by the name.
    ByteOrder::writeI32(image, e, k);
    ByteOrder::writeText(image, e + kName, kNameWidth, sjis(kProductionKinds[k]));
  }
  return image;
}

bool writeGameFolder(const QString& folder, QString& error) {
  const QDir dir(folder);
  // Creates the game folder itself along with User, and succeeds if both exist already.
  if (!dir.mkpath(QStringLiteral("User"))) {
    error = folder + QStringLiteral(": フォルダを作成できません");
    return false;
  }
  if (!writeBytes(dir.filePath(QStringLiteral("UNITINFO.DAT")), unitCatalog(), error) ||
      !writeBytes(dir.filePath(QStringLiteral("prokind.dat")), productionKinds(), error) ||
      !writeBytes(dir.filePath(QStringLiteral("Zentrova.exe")), {}, error))
    return false;

  using namespace Unit;
  const std::uint8_t T = UnitRecord::kTemplateKind;
  const std::uint8_t U = UnitRecord::kUnitKind;
  // Chosen for variety: templates and units mixed, a full record of six, a name that fills its
  // field, a kind that is neither, and one without members. Their order here is their slot order.
  const QList<QByteArray> mixed = {
      makeRecord(u"航空打撃群", T, {{kFighter, 0}, {kBomber, 1}, {kFighter, 2}}),
      makeRecord(u"機甲師団", T, {{kTank, 0}, {kTank, 1}, {kTransport, 0}, {kGunship, 0}}, 1),
      makeRecord(u"艦隊ひな型", T, {{kFrigate, 0}, {kSubmarine, 0}}),
      makeRecord(u"超長距離戦略爆撃隊改二型", T, {{kLongName, 0}}),  // 24 bytes
      makeRecord(u"第一航空隊", U, {{kFighter, 1}, {kFighter, 1}}),
      makeRecord(
          u"第二機甲大隊", U,
          {{kTank, 0}, {kTank, 0}, {kTank, 0}, {kTransport, 1}, {kNegativePrice, 0}, {kDepot, 0}},
          2),
      makeRecord(u"旧式部隊", 0x01, {{kFrigate, 0}}),  // kind neither template nor unit
      makeRecord(u"空き部隊", U, {}),                  // a record without members
      makeRecord(u"潜水戦隊", U, {{kSubmarine, 0}, {kSubmarine, 1}}),
  };
  QList<QByteArray> templates;
  for (int i = 0; i < 80; ++i) {
    const QString name = QStringLiteral("ひな型%1").arg(i + 1, 2, 10, QLatin1Char('0'));
    // 7 and 32 share no factor, so the first 32 templates use every unit type once: 0, 7, 14, 21,
    // 28, then 35 - 32 = 3. The armament runs through 0, 1 and 2.
    templates << makeRecord(reinterpret_cast<const char16_t*>(name.utf16()), T,
                            {{(i * 7) % 32, i % 3}});
  }
  const QList<QByteArray> small = {
      makeRecord(u"偵察班", T, {{kGunship, 0}}),
      makeRecord(u"警備隊", U, {{kTank, 0}, {kFighter, 0}}),
  };
  const QDir user(dir.filePath(QStringLiteral("User")));
  // Later files are not attempted after a failure. The last file has a Japanese file name and
  // production kind 40, which lies beyond the 32 named kinds.
  return saveThroughEditor(user.filePath(QStringLiteral("sample.prm")),
                           makeForce(u"東部方面軍", 3, mixed), error) &&
         saveThroughEditor(user.filePath(QStringLiteral("templates80.prm")),
                           makeForce(u"ひな型倉庫", 13, templates), error) &&
         saveThroughEditor(user.filePath(QStringLiteral("小隊.prm")),
                           makeForce(u"小さな軍団", 40, small), error);
}

}  // namespace SampleData
