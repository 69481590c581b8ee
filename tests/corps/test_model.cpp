// A randomized model test of the editing core: long random sequences of
// every list operation, import, save and reload on random corps files, with
// and without the unit catalogue. After each step the editor is compared
// with a plain reference model written from the editing rules, and the
// invariants of the lists are checked on their own.
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>

#include "SampleData.h"
#include "corps/Messages.h"
#include "io/ByteOrder.h"
#include "support/EditorHarness.h"
#include "support/Fixtures.h"
#include "support/RandomForce.h"

namespace {

// The seed is fixed, so each run repeats the same sequence of steps and a failing step number can
// be reached again.
constexpr quint32 kSeed = 0x5EED2150;
// Spread over the 30 entries of kSteps this gives about 400 runs for each entry, far above the 50
// that randomSequences() asks for at the end.
constexpr int kStepsPerRound = 12000;

// The values serve as indexes into the two-element arrays of Model and Round, so they must stay 0
// and 1.
enum Kind { T = 0, U = 1 };

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// The reference model: the corps image, the two lists, the import side and
// what the window should show, changed by the editing rules.
class Model {
 public:
  struct Message {
    QString text;
    MessageIcon icon;
    bool operator==(const Message&) const = default;
  };

  explicit Model(const UnitCatalog& catalog) : m_catalog(catalog) {}

  QByteArray image = QByteArray(ForceLayout::kFileSize, '\0');
  QByteArray importImage = QByteArray(ForceLayout::kFileSize, '\0');
  // Each entry holds a slot number into image and its own copy of the name. A change of a name or
  // a slot has to reach both places, or compareWithModel() and checkInvariants() fail.
  QList<RecordEntry> lists[2];
  int selection[2] = {-1, -1};
  QList<RecordEntry> imports;
  int importSelection = -1;
  bool loaded = false;
  // Records in use that have at least one member, as recount() finds them. A list can be longer
  // than its total, because a record without members is listed but not counted.
  int total[2] = {0, 0};
  CountTexts counts;
  // What the window was last given, not a live view of the selection: select() with an index
  // outside the list and rename() leave it as it is.
  PaneTexts pane[2];
  QByteArray forceNameBox;
  QList<Message> messages;
  QStringList questions;

  // The result is a view into img, not a copy. It holds only until img is changed.
  QByteArrayView record(const QByteArray& img, int slot) const {
    return QByteArrayView(img).sliced(ForceLayout::slotOffset(slot), UnitRecord::kSize);
  }
  // The mark byte is 0xFF in a free slot; every other value counts as in use. The cast matters,
  // since a plain char may be signed and would then not compare equal to 0xFF.
  bool inUse(const QByteArray& img, int slot) const {
    return std::uint8_t(record(img, slot)[UnitRecord::kSlotMark]) != 0xFF;
  }
  // The name ends at the first NUL within 24 bytes. A name that fills all 24 bytes has no
  // terminator, and then the whole field is taken.
  QByteArray nameOf(const QByteArray& img, int slot) const {
    const QByteArray field = record(img, slot).first(24).toByteArray();
    const qsizetype nul = field.indexOf('\0');
    return nul < 0 ? field : field.left(nul);
  }

  // Slots are walked upwards, so each list comes out in file order. Kind byte 0x80 makes a
  // template and every other value a unit, which is looser than the exact tests in readImport().
  // The import list is dropped too.
  void load(const QByteArray& bytes) {
    image = bytes.left(ForceLayout::kFileSize);
    lists[T].clear();
    lists[U].clear();
    selection[T] = selection[U] = -1;
    imports.clear();
    importSelection = -1;
    for (int s = 0; s < ForceLayout::kSlotCount; ++s) {
      if (!inUse(image, s)) continue;
      const bool isTemplate = std::uint8_t(record(image, s)[UnitRecord::kKind]) == 0x80;
      lists[isTemplate ? T : U].append({nameOf(image, s), s});
    }
    recount();
    pane[T] = pane[U] = PaneTexts();
    forceNameBox = ByteOrder::readText(image, ForceHeader::kForceName, 24);
    loaded = true;
  }

  // Counts from the image alone, so it must run after each change to the records. The category of
  // a record is that of its first member: with members 0xFFFF, 0xFFFF, 12 the loop reads offsets
  // 34, 64 and 94 and asks the catalogue about 12.
  void recount() {
    int boxes[2][5] = {};
    total[T] = total[U] = 0;
    for (int s = 0; s < ForceLayout::kSlotCount; ++s) {
      if (!inUse(image, s)) continue;
      const QByteArrayView r = record(image, s);
      int first = -1;
      for (int k = 0; k < 6 && first < 0; ++k) {
        const int index = ByteOrder::readU16(r, 34 + 30 * k);
        if (index != 0xFFFF) first = index;
      }
      if (first < 0) continue;
      const Kind kind = std::uint8_t(r[31]) == 0x80 ? T : U;
      const int category = m_catalog.CatalogCategory(first);
      // Categories 0 and 1 share the first box, and 2 to 5 go to boxes 1 to 4. A record of some
      // other category still raises the total, so the boxes need not add up to it.
      if (category == 0 || category == 1) ++boxes[kind][0];
      if (category >= 2 && category <= 5) ++boxes[kind][category - 1];
      ++total[kind];
    }
    auto pair = [](int a, int b) { return QStringLiteral("%1/%2").arg(a).arg(b); };
    counts = {pair(boxes[T][0], boxes[U][0]), pair(boxes[T][1], boxes[U][1]),
              pair(boxes[T][2], boxes[U][2]), pair(boxes[T][3], boxes[U][3]),
              pair(boxes[T][4], boxes[U][4]), pair(total[T], total[U])};
  }

  // A negative slot gives empty texts, which is how remove() clears the pane once the list is
  // empty.
  PaneTexts paneTexts(int slot) const {
    if (slot < 0) return {};
    PaneTexts p;
    p.name = nameOf(image, slot);
    if (!m_catalog.isLoaded()) {
      p.price = p.boarding = text("不明");
      return p;
    }
    qint64 price = 0, boarding = 0;
    for (int k = 0; k < 6; ++k) {
      const int index = ByteOrder::readU16(record(image, slot), 34 + 30 * k);
      if (index == 0xFFFF) continue;
      // A negative answer from the catalogue counts as 0, so it cannot lower the sum of the other
      // members.
      price += qMax(0, m_catalog.CatalogPrice(index));
      boarding += qMax(0, m_catalog.CatalogBoardingCapacity(index));
    }
    // The division comes first and drops the remainder. A price of 1234 gives 123 * 3 = 369, shown
    // as "1234/1603".
    p.price = QStringLiteral("%1/%2").arg(price).arg(price + 3 * (price / 10));
    p.boarding = QString::number(boarding);
    return p;
  }

  // The lowest free slot wins. The editor has to choose the same one, because the images and the
  // slot numbers in the lists are compared exactly.
  int freeSlot() const {
    for (int s = 0; s < ForceLayout::kSlotCount; ++s)
      if (!inUse(image, s)) return s;
    return -1;
  }

  void say(const char* t, MessageIcon icon = MessageIcon::Exclamation) {
    messages.append({text(t), icon});
  }
  static const char* notSelected(Kind k) {
    return k == T ? "ひな型が選択されていません" : "部隊が選択されていません";
  }
  static const char* limit(Kind k) {
    return k == T ? "８０以上のひな型を登録できません" : "８０部隊以上登録できません";
  }

  // A negative position or one past the end appends. The index really used is returned, since
  // callers make it the new selection.
  int insert(Kind k, int at, const RecordEntry& e) {
    if (at < 0 || at > lists[k].size()) at = int(lists[k].size());
    lists[k].insert(at, e);
    return at;
  }

  // The source may be a view into image itself, as in copyInto(); toByteArray() copies it before
  // replace() writes. The kind byte is set afterwards, because the copied record still carries the
  // kind it had at its source.
  void place(int target, QByteArrayView source, Kind kind) {
    image.replace(ForceLayout::slotOffset(target), UnitRecord::kSize, source.toByteArray());
    image[ForceLayout::slotOffset(target) + UnitRecord::kKind] = char(kind == T ? 0x80 : 0x00);
  }

  // The checks run in a fixed order: selection, limit, free slot. The first two give a message,
  // while a lack of slots ends the step silently. Only the target list's selection and pane
  // change.
  void copyInto(Kind from, Kind to) {
    if (selection[from] < 0) return say(notSelected(from));
    const bool duplicate = from == to;
    // A duplicate goes right behind its source: selection 3 puts it at 4. A copy to the other list
    // goes behind that list's selection, or to the end (-1) if nothing is selected there.
    const int at = duplicate ? selection[from] + 1 : (selection[to] < 0 ? -1 : selection[to] + 1);
    if (total[to] >= 80) return say(limit(to));
    const int target = freeSlot();
    if (target < 0) return;
    place(target, record(image, lists[from][selection[from]].slot), to);
    selection[to] = insert(to, at, {nameOf(image, target), target});
    recount();
    pane[to] = paneTexts(target);
  }

  // The selection stays at the same index, which is now the following entry, or moves to the new
  // last one. With five entries, deleting index 2 keeps 2 and deleting index 4 selects 3.
  void remove(Kind k) {
    if (selection[k] < 0) return say(notSelected(k));
    const int index = selection[k];
    // The slot is read before removeAt(), as the entry that holds it is gone afterwards.
    const int slot = lists[k][index].slot;
    lists[k].removeAt(index);
    image.replace(ForceLayout::slotOffset(slot), UnitRecord::kSize, BuildBlankRecord());
    const int n = int(lists[k].size());
    selection[k] = n == 0 ? -1 : qMin(index, n - 1);
    recount();
    pane[k] = paneTexts(selection[k] < 0 ? -1 : lists[k][selection[k]].slot);
  }

  // The guard looks at the total, not at the list, so a list made up only of records without
  // members gets the message and stays. The question is noted before the answer is looked at,
  // since a cancelled deletion has asked it too.
  void removeAll(Kind k, bool ok) {
    if (total[k] == 0)
      return say(k == T ? "ひな型が登録されていません" : "部隊が登録されていません");
    questions << text(k == T ? "全てのひな型を削除します" : "全ての部隊を削除します");
    if (!ok) return;
    for (const RecordEntry& e : lists[k])
      image.replace(ForceLayout::slotOffset(e.slot), UnitRecord::kSize, BuildBlankRecord());
    lists[k].clear();
    selection[k] = -1;
    recount();
    pane[k] = PaneTexts();
  }

  // At most `width` bytes, ending after a whole character: a lead byte with
  // its trail byte is one character, every other byte one of its own.
  static QByteArray wholeCharacters(const QByteArray& bytes, int width) {
    const auto lead = [](unsigned char b) {
      return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    };
    const auto trail = [](unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; };
    int end = 0;
    while (end < bytes.size()) {
      // A lead byte at the very end, or one without a valid trail byte, counts as a single
      // character, so the loop always moves forward.
      const bool pair = lead(static_cast<unsigned char>(bytes[end])) && end + 1 < bytes.size() &&
                        trail(static_cast<unsigned char>(bytes[end + 1]));
      const int next = end + (pair ? 2 : 1);
      // A pair that would cross the width is left out whole. With width 24, 23 single bytes and
      // then a pair give next = 25, and the result is 23 bytes long.
      if (next > width) break;
      end = next;
    }
    return bytes.left(end);
  }

  // An empty name is refused only after the selection check, so without a selection the other
  // message appears. The shortened name goes into both the list entry and the image, and the pane
  // is not refilled.
  void rename(Kind k, const QByteArray& typed) {
    if (selection[k] < 0) return say(notSelected(k));
    if (typed.isEmpty()) return say("名前を入力してください");
    const QByteArray name = wholeCharacters(typed, 24);
    RecordEntry& e = lists[k][selection[k]];
    e.name = name;
    ByteOrder::writeText(image, ForceLayout::slotOffset(e.slot), 24, name);
  }

  // An index outside the list clears the selection but leaves the pane's texts standing.
  void select(Kind k, int index) {
    if (index >= 0 && index < lists[k].size()) {
      selection[k] = index;
      pane[k] = paneTexts(lists[k][index].slot);
    } else {
      selection[k] = -1;
    }
  }

  void noteImportSelection(int index) {
    importSelection = index >= 0 && index < imports.size() ? index : -1;
  }

  // A file that is too short leaves the former import list, its selection and its image in place.
  // On success the image is replaced together with the list, because the slots in imports refer to
  // it.
  void readImport(const QByteArray& bytes, int importType) {
    if (!loaded) return;
    if (bytes.size() < ForceLayout::kFileSize)
      return say("軍団ファイルをオープンできません", MessageIcon::Stop);
    importImage = bytes.left(ForceLayout::kFileSize);
    imports.clear();
    importSelection = -1;
    for (int s = 0; s < ForceLayout::kSlotCount; ++s) {
      if (!inUse(importImage, s)) continue;
      const std::uint8_t kind = std::uint8_t(record(importImage, s)[UnitRecord::kKind]);
      // Type 0 lists every record in use, 1 only kind 0x80 and 2 only kind 0x00. With another
      // value, such as the 5 that Round::readImport() also tries, the list stays empty.
      if (importType == 0 || (importType == 1 && kind == 0x80) || (importType == 2 && kind == 0x00))
        imports.append({nameOf(importImage, s), s});
    }
  }

  // The limit and the free slot are checked before the index, so a full list reports its limit
  // even when the index is wrong too.
  void importOne(Kind to, int index, int at) {
    if (total[to] >= 80) return say(limit(to));
    const int target = freeSlot();
    if (target < 0) return;
    if (index < 0 || index >= imports.size())
      return say(to == T ? "ひな型の登録に失敗しました" : "部隊の登録に失敗しました");
    place(target, record(importImage, imports[index].slot), to);
    selection[to] = insert(to, at, {nameOf(image, target), target});
    recount();
    pane[to] = paneTexts(target);
  }

  void importSelectedInto(Kind to) {
    if (!loaded || imports.isEmpty()) return;
    if (importSelection < 0)
      return say(to == T ? "インポートするひな型が選択されていません"
                         : "インポートする部隊が選択されていません");
    importOne(to, importSelection, selection[to] < 0 ? -1 : selection[to] + 1);
  }

  // With isAllImport equal to 1 the import is all or nothing; with other values it fills up to 80.
  // For a total of 75 and ten imports, rule 1 stops with a message at 85 > 80, while rule 0 adds
  // the first five.
  void importAllInto(Kind to, int isAllImport) {
    if (!loaded || imports.isEmpty()) return;
    int at = selection[to] < 0 ? -1 : selection[to] + 1;
    const int n = int(imports.size());
    const int c = total[to];
    if (c + n > 80 && isAllImport == 1)
      return say("全て追加できないので処理を中止します", MessageIcon::Information);
    int added = 0, last = -1, lastSlot = -1;
    // The total is not recounted until the loop is over, so the limit is tested with c + added.
    // Each import counts as one here, whether or not it has members.
    for (int i = 0; i < n && c + added < 80; ++i) {
      const int target = freeSlot();
      if (target < 0) break;
      place(target, record(importImage, imports[i].slot), to);
      last = insert(to, at, {nameOf(image, target), target});
      // Moving the position on keeps the imports in their own order; a fixed position would turn
      // them round.
      at = last + 1;
      lastSlot = target;
      ++added;
    }
    if (added == 0) return;
    selection[to] = last;
    recount();
    pane[to] = paneTexts(lastSlot);
  }

  // The file a save writes.
  QByteArray saved(const QByteArray& defaultName) const {
    QByteArray out = image.left(ForceHeader::kSize);
    ByteOrder::writeText(out, ForceHeader::kForceName, 24,
                         forceNameBox.isEmpty() ? defaultName : forceNameBox);
    for (Kind k : {T, U})
      for (const RecordEntry& e : lists[k]) out += record(image, e.slot).toByteArray();
    while (out.size() < ForceLayout::kFileSize) out += BuildBlankRecord();
    return out;
  }

 private:
  // Held by reference, so the catalogue must outlive the model. Round ensures this by declaring
  // its harness before its model.
  const UnitCatalog& m_catalog;
};

// One round of random steps over one editor and its model. Each step does
// one thing to both; after it, check() compares them.
class Round {
 public:
  // The two rounds get different seeds and so run different sequences. The six import files are
  // drawn once, before the first step; readImport() picks among them.
  explicit Round(bool withCatalog)
      : rng(kSeed + (withCatalog ? 1 : 0)), h(withCatalog), model(h.gameData.catalog) {
    for (int i = 0; i < 6; ++i) importFiles << RandomForce::force(rng);
  }

  // The steps.
  void open();
  void click(Kind k);
  void clickImport();
  void copy(Kind from, Kind to);
  void clickAndCopy(Kind from, Kind to);
  void deleteOne(Kind k);
  void deleteAll(Kind k);
  void rename(Kind k);
  void readImport();
  void importSelected();
  void importAll(Kind to);
  void importDirect();
  void saveAndReload();
  void clickShown(Kind k);

  // Before step n: clears what the last one showed and notes the counts.
  void begin(int n);
  // After the step: the editor equals the model, and the invariants hold.
  void check();

  // The order of these members matters: the model takes the catalogue from h, and the path members
  // further down call h.path(), so h must be built before them.
  QRandomGenerator rng;
  EditorHarness h;
  Model model;

 private:
  void compareWithModel(const char* at);
  void checkInvariants(const char* at);
  void checkLimit(const char* at);

  const QByteArray m_defaultName = Fixtures::sjis(QStringLiteral("名も無き最強兵団"));
  QList<QByteArray> importFiles;
  const QString m_corpsPath = h.path(QStringLiteral("corps.prm"));
  const QString m_importPath = h.path(QStringLiteral("import.prm"));
  int m_n = 0;
  QString m_step;
  // It decides whether saveAndReload() expects the question about overwriting a changed file.
  bool m_diskChanged = false;  // the corps file was rewritten since the last load or save
  int m_before[2] = {};
  qsizetype m_sizesBefore[2] = {};
  // The lists that the current step may add to. A step sets its flag even when the add is refused,
  // and checkLimit() skips lists without it.
  bool m_adds[2] = {false, false};
};

// The steps a round picks from, each as often as it stands here. Opening a
// file is rarer than editing; the first step always opens one.
using StepFn = void (*)(Round&);
// The entry at index 0 has to stay open(), because randomSequences() runs that index as its first
// step.
const StepFn kSteps[] = {
    [](Round& r) { r.open(); },
    [](Round& r) { r.click(T); },
    [](Round& r) { r.click(U); },
    [](Round& r) { r.clickImport(); },
    [](Round& r) { r.copy(T, U); },
    [](Round& r) { r.copy(U, T); },
    [](Round& r) { r.copy(T, T); },
    [](Round& r) { r.copy(U, U); },
    [](Round& r) { r.clickAndCopy(T, T); },  // a second chance for duplicates
    [](Round& r) { r.clickAndCopy(U, U); },
    [](Round& r) { r.deleteOne(T); },
    [](Round& r) { r.deleteOne(U); },
    [](Round& r) { r.deleteOne(T); },
    [](Round& r) { r.deleteOne(U); },
    [](Round& r) { r.deleteAll(T); },
    [](Round& r) { r.deleteAll(U); },
    [](Round& r) { r.rename(T); },
    [](Round& r) { r.rename(U); },
    [](Round& r) { r.readImport(); },
    [](Round& r) { r.readImport(); },
    [](Round& r) { r.importSelected(); },
    [](Round& r) { r.importSelected(); },
    [](Round& r) { r.importSelected(); },
    [](Round& r) { r.importAll(T); },
    [](Round& r) { r.importAll(U); },
    [](Round& r) { r.importDirect(); },
    [](Round& r) { r.saveAndReload(); },
    [](Round& r) { r.saveAndReload(); },
    [](Round& r) { r.clickShown(T); },
    [](Round& r) { r.clickShown(U); },
};
constexpr int kStepKinds = int(std::size(kSteps));

// Open a random corps file, sometimes one too short.
void Round::open() {
  // Step 0 never gets a short file, so a corps is loaded from the first step on. Later about one
  // file in eight is cut to a length from 0 to one byte below the full size.
  const bool bad = m_n > 0 && rng.bounded(8) == 0;
  QByteArray bytes = RandomForce::force(rng);
  if (bad) bytes.truncate(int(rng.bounded(ForceLayout::kFileSize)));
  Fixtures::writeFile(m_corpsPath, bytes);
  h.editor.setPathMembers(m_corpsPath);
  m_step = QStringLiteral("load");
  QCOMPARE(h.editor.LoadForceFile(), !bad);
  if (bad) {
    model.say("軍団ファイルをオープンできません", MessageIcon::Stop);
    // The file of the corps on screen was rewritten behind its back.
    m_diskChanged = m_diskChanged || model.loaded;
  } else {
    model.load(bytes);
    m_diskChanged = false;
  }
}

// A click in the template or unit list, also outside it.
void Round::click(Kind k) {
  const int count = int(model.lists[k].size());
  // With three entries bounded(5) gives 0 to 4, so the index runs from -1 to 3 and covers a miss
  // on either side. An empty list gets -1 or 0, both outside it.
  const int index = int(rng.bounded(count + 2)) - 1;  // -1 .. count
  m_step = QStringLiteral("click %1 %2").arg(k).arg(index);
  k == T ? h.clickTemplate(index) : h.clickUnit(index);
  model.select(k, index);
}

void Round::clickImport() {
  const int index = int(rng.bounded(int(model.imports.size()) + 2)) - 1;
  m_step = QStringLiteral("click import %1").arg(index);
  h.clickImport(index);
  model.noteImportSelection(index);
}

// Add to the other list or duplicate.
void Round::copy(Kind from, Kind to) {
  m_adds[to] = true;
  m_step = QStringLiteral("copy %1 -> %2").arg(from).arg(to);
  if (from == T) {
    to == U ? h.editor.AddTemplateToUnits() : h.editor.DuplicateTemplate();
  } else {
    to == T ? h.editor.AddUnitToTemplates() : h.editor.DuplicateUnit();
  }
  model.copyInto(from, to);
}

void Round::clickAndCopy(Kind from, Kind to) {
  const int count = int(model.lists[from].size());
  // On an empty list nothing is clicked, and the copy that follows has to report the missing
  // selection.
  if (count > 0) {
    const int index = int(rng.bounded(count));
    from == T ? h.clickTemplate(index) : h.clickUnit(index);
    model.select(from, index);
  }
  copy(from, to);
}

void Round::deleteOne(Kind k) {
  m_step = QStringLiteral("delete %1").arg(k);
  k == T ? h.editor.DeleteTemplate() : h.editor.DeleteUnit();
  model.remove(k);
}

// Delete all, mostly cancelled.
void Round::deleteAll(Kind k) {
  const bool ok = rng.bounded(4) == 0;
  // The answer must be in place before the editor asks. It is cleared at the end because an empty
  // list asks nothing, and the leftover answer could otherwise go to a later question.
  h.display.answers = {ok};
  m_step = QStringLiteral("delete all %1 %2").arg(k).arg(ok);
  k == T ? h.editor.DeleteAllTemplates() : h.editor.DeleteAllUnits();
  model.removeAll(k, ok);
  h.display.answers.clear();
}

// Rename with what the name box holds.
void Round::rename(Kind k) {
  const QByteArray typed = RandomForce::name(rng);
  (k == T ? h.display.templateName : h.display.unitName) = typed;
  m_step = QStringLiteral("rename %1 %2").arg(k).arg(QString::fromLatin1(typed.toHex()));
  k == T ? h.editor.RenameTemplate(h.display.templateName)
         : h.editor.RenameUnit(h.display.unitName);
  model.rename(k, typed);
}

// Read an import file under a random ImportType, sometimes one too short.
void Round::readImport() {
  const int types[] = {0, 0, 0, 1, 2, 5};
  const int importType = types[rng.bounded(6)];
  h.settings.WriteProfileInt(QStringLiteral("ImportType"), importType);
  QByteArray bytes = importFiles[rng.bounded(int(importFiles.size()))];
  if (rng.bounded(10) == 0) bytes.truncate(int(rng.bounded(ForceLayout::kFileSize)));
  Fixtures::writeFile(m_importPath, bytes);
  m_step = QStringLiteral("read import type %1 size %2").arg(importType).arg(bytes.size());
  h.editor.readImportFile(m_importPath);
  model.readImport(bytes, importType);
}

// A single import through the buttons, sometimes after a click.
void Round::importSelected() {
  const Kind to = rng.bounded(2) == 0 ? T : U;
  if (rng.bounded(2) == 0 && !model.imports.isEmpty()) {
    const int index = int(rng.bounded(int(model.imports.size())));
    h.clickImport(index);
    model.noteImportSelection(index);
  }
  m_adds[to] = true;
  m_step = QStringLiteral("import one %1").arg(to);
  to == T ? h.editor.OnImportTemplate() : h.editor.OnImportUnit();
  model.importSelectedInto(to);
}

// Import all under a random IsAllImport.
void Round::importAll(Kind to) {
  // Half of the draws use rule 1, which refuses an import that does not fit as a whole. Both 0 and
  // 2 stand for the filling case.
  const int rules[] = {1, 1, 0, 2};
  const int rule = rules[rng.bounded(4)];
  h.settings.WriteProfileInt(QStringLiteral("IsAllImport"), rule);
  m_adds[to] = true;
  m_step = QStringLiteral("import all %1 rule %2").arg(to).arg(rule);
  to == T ? h.editor.OnImportAllTemplates() : h.editor.OnImportAllUnits();
  model.importAllInto(to, rule);
}

// The import operations called directly, with any index.
void Round::importDirect() {
  // importOne() in the model has no test for a loaded corps, unlike the two import operations
  // behind the buttons, so the step is skipped here.
  if (!model.loaded) return;
  const Kind to = rng.bounded(2) == 0 ? T : U;
  // The index runs from -1 to two past the last entry and the position from -2 to one past the
  // end, so wrong values occur on both sides of each range.
  const int index = int(rng.bounded(int(model.imports.size()) + 3)) - 1;
  const int at = int(rng.bounded(int(model.lists[to].size()) + 4)) - 2;
  m_adds[to] = true;
  m_step = QStringLiteral("import direct %1 %2 at %3").arg(to).arg(index).arg(at);
  to == T ? h.editor.ImportAsTemplate(index, at) : h.editor.ImportAsUnit(index, at);
  model.importOne(to, index, at);
}

// Save, then open the saved file again.
void Round::saveAndReload() {
  if (!model.loaded) return;
  if (rng.bounded(5) == 0) {
    // Half of these changes empty the box, which makes the save fall back to the default name.
    // Other names are cut to the 24 bytes of the header field.
    model.forceNameBox = rng.bounded(2) == 0 ? QByteArray() : RandomForce::name(rng).left(24);
    h.typeForceName(model.forceNameBox);
  }
  // Backups are switched at random; the saved corps file must come out the same either way.
  h.settings.WriteProfileInt(QStringLiteral("IsBackup"), int(rng.bounded(2)));
  // Copied now, because model.load() below rebuilds both lists. Only names and order are compared
  // with the copy, as the slots may have changed.
  const QList<RecordEntry> lists[2] = {model.lists[T], model.lists[U]};
  m_step = QStringLiteral("save and reload");
  // Asked first when the file changed since it was loaded (answered OK).
  if (m_diskChanged)
    model.questions << questionText(Question::ConfirmOverwriteChangedFile,
                                    Messages::shownPath(m_corpsPath));
  m_diskChanged = false;
  QVERIFY(h.editor.SaveForceFile());
  const QByteArray expected = model.saved(m_defaultName);
  const QByteArray written = Fixtures::readFile(m_corpsPath);
  QCOMPARE(written, expected);
  // The save is expected to put the default name into the empty box as well, not just into the
  // file.
  if (model.forceNameBox.isEmpty()) model.forceNameBox = m_defaultName;
  QCOMPARE(h.display.forceName, model.forceNameBox);
  h.editor.setPathMembers(m_corpsPath);
  QVERIFY(h.editor.LoadForceFile());
  model.load(written);
  // Both lists come back with their names and in their order.
  for (Kind k : {T, U}) {
    QCOMPARE(model.lists[k].size(), lists[k].size());
    for (int i = 0; i < lists[k].size(); ++i) QCOMPARE(model.lists[k][i].name, lists[k][i].name);
  }
}

// A click on an entry, so that the next rename renames what was shown.
void Round::clickShown(Kind k) {
  if (model.lists[k].isEmpty()) return;
  const int index = int(rng.bounded(int(model.lists[k].size())));
  k == T ? h.clickTemplate(index) : h.clickUnit(index);
  model.select(k, index);
}

// Must run before the step: it empties the message and question logs on both sides, so that
// check() compares only what this step showed, and it takes the counts that checkLimit() measures
// against.
void Round::begin(int n) {
  m_n = n;
  h.display.clearLog();
  model.messages.clear();
  model.questions.clear();
  m_before[T] = h.editor.templateCount();
  m_before[U] = h.editor.unitCount();
  m_sizesBefore[T] = h.editor.templateList().count();
  m_sizesBefore[U] = h.editor.unitList().count();
  m_adds[T] = m_adds[U] = false;
}

// A failed QVERIFY2 or QCOMPARE returns only from the function it stands in, so the test state is
// asked after each part. The byte array where must live through all three calls, since they get a
// bare pointer into it.
void Round::check() {
  const QByteArray where = QStringLiteral("step %1 (%2)").arg(m_n).arg(m_step).toUtf8();
  compareWithModel(where.constData());
  if (QTest::currentTestFailed()) return;
  checkInvariants(where.constData());
  if (QTest::currentTestFailed()) return;
  checkLimit(where.constData());
}

void Round::compareWithModel(const char* at) {
  QVERIFY2(h.editor.force().bytes() == model.image, at);
  for (Kind k : {T, U}) {
    const RecordList& list = k == T ? h.editor.templateList() : h.editor.unitList();
    QVERIFY2(list.entries() == model.lists[k], at);
    QVERIFY2(list.selection() == model.selection[k], at);
  }
  QVERIFY2(h.editor.importList().entries() == model.imports, at);
  QVERIFY2(h.editor.importList().selection() == model.importSelection, at);
  if (!model.imports.isEmpty()) QVERIFY2(h.editor.importImage().bytes() == model.importImage, at);
  QVERIFY2(h.editor.forceLoaded() == model.loaded, at);
  // The sizes are compared first; a mismatch returns here, before the loop could index past the
  // end of the display's messages.
  QCOMPARE(h.display.messages.size(), model.messages.size());
  for (int i = 0; i < model.messages.size(); ++i) {
    // The model knows the messages' first lines; a file's name and the
    // system's reason follow on lines of their own.
    QVERIFY2(h.display.messages[i].text.section(u'\n', 0, 0) == model.messages[i].text, at);
    QVERIFY2(h.display.messages[i].icon == model.messages[i].icon, at);
  }
  QVERIFY2(h.display.questions == model.questions, at);
  if (model.loaded) {
    QVERIFY2(h.editor.templateCount() == model.total[T], at);
    QVERIFY2(h.editor.unitCount() == model.total[U], at);
    QVERIFY2(h.display.counts == model.counts, at);
    QVERIFY2(h.display.templatePane == model.pane[T], at);
    QVERIFY2(h.display.unitPane == model.pane[U], at);
  }
}

// The invariants, on their own.
void Round::checkInvariants(const char* at) {
  // Counts how many entries of both lists point at each slot. The later comparison wants exactly 1
  // for a slot in use and 0 for a free one, which finds shared slots as well as records that no
  // list shows.
  int users[ForceLayout::kSlotCount] = {};
  for (Kind k : {T, U}) {
    const RecordList& list = k == T ? h.editor.templateList() : h.editor.unitList();
    for (const RecordEntry& e : list.entries()) {
      QVERIFY2(e.slot >= 0 && e.slot < ForceLayout::kSlotCount, at);
      ++users[e.slot];
      const RecordView r = h.editor.force().record(e.slot);
      QVERIFY2(r.inUse(), at);
      QVERIFY2(r.isTemplate() == (k == T), at);
      QVERIFY2(r.name() == e.name, at);
    }
    // The window shows the list as it is.
    QVERIFY2(
        h.display.lists.value(k == T ? RecordSource::Templates : RecordSource::Units).entries() ==
            list.entries(),
        at);
    QVERIFY2(
        h.display.lists.value(k == T ? RecordSource::Templates : RecordSource::Units).selection() ==
            list.selection(),
        at);
  }
  if (!model.loaded) return;
  for (int s = 0; s < ForceLayout::kSlotCount; ++s)
    QVERIFY2(users[s] == (h.editor.force().slotInUse(s) ? 1 : 0), at);
  // The totals equal a fresh count of records with a member.
  int fresh[2] = {};
  for (int s = 0; s < ForceLayout::kSlotCount; ++s) {
    const RecordView r = h.editor.force().record(s);
    if (!r.inUse()) continue;
    bool member = false;
    for (int k = 0; k < 6; ++k) member = member || r.hasMember(k);
    if (member) ++fresh[r.isTemplate() ? T : U];
  }
  QVERIFY2(h.editor.templateCount() == fresh[T] && h.editor.unitCount() == fresh[U], at);
}

// No add takes a kind past 80.
void Round::checkLimit(const char* at) {
  // Loading applies no limit, so a kind may already stand at 80 or more. Then an add must change
  // neither its total nor its list length; below 80 the total may reach 80 but not pass it.
  for (Kind k : {T, U}) {
    if (!m_adds[k]) continue;
    const int after = k == T ? h.editor.templateCount() : h.editor.unitCount();
    const qsizetype size = k == T ? h.editor.templateList().count() : h.editor.unitList().count();
    if (m_before[k] >= 80) {
      QVERIFY2(after == m_before[k] && size == m_sizesBefore[k], at);
    } else {
      QVERIFY2(after <= 80, at);
    }
  }
}

}  // namespace

class TestModel : public QObject {
  Q_OBJECT

 private slots:
  void randomSequences_data();
  void randomSequences();
};

// Each row runs its own Round, with a new editor, model and random sequence.
void TestModel::randomSequences_data() {
  QTest::addColumn<bool>("withCatalog");
  QTest::newRow("with catalogue") << true;
  QTest::newRow("without catalogue") << false;
}

void TestModel::randomSequences() {
  QFETCH(bool, withCatalog);
  Round round(withCatalog);
  QElapsedTimer timer;
  timer.start();
  // Runs per entry of kSteps. The check at the end fails if some entry was hardly drawn, as the
  // round would then have tested little of that operation.
  int stats[kStepKinds] = {};
  for (int n = 0; n < kStepsPerRound; ++n) {
    round.begin(n);
    const int op = n == 0 ? 0 : int(round.rng.bounded(kStepKinds));
    ++stats[op];
    kSteps[op](round);
    // The steps contain checks of their own, such as the file comparison in saveAndReload(). After
    // a failure the model may not have been updated, so going on would only report follow-up
    // errors.
    if (QTest::currentTestFailed()) return;
    round.check();
    if (QTest::currentTestFailed()) return;
  }
  qInfo("%d steps in %lld ms", kStepsPerRound, qint64(timer.elapsed()));
  // Every kind of step ran many times.
  for (int op = 0; op < kStepKinds; ++op) QVERIFY2(stats[op] > 50, qPrintable(QString::number(op)));
}

// This main function sets up a QCoreApplication, so the test needs no display. The moc include
// after it is required because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestModel)
#include "test_model.moc"
