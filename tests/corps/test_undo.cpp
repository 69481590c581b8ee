// Undo and redo in the editing core. A model test runs random commands with
// random undo and redo: every undo must give back exactly what the window
// showed before the step, every redo what it showed after, and replaying on
// a fresh editor the steps still done (with the clicks before them) must
// give the same corps and the same saved bytes.
#include <QRandomGenerator>
#include <QTest>

#include "corps/Messages.h"
#include "io/ByteOrder.h"
#include "support/EditorHarness.h"
#include "support/RandomForce.h"

using Fixtures::readFile;

namespace {

constexpr quint32 kSeed = 0x0DD0E21;

// Everything the window shows of the corps.
struct Shown {
  QByteArray image;
  QList<RecordEntry> templates, units;
  int templateSelection = -1, unitSelection = -1;
  CountTexts counts;
  PaneTexts templatePane, unitPane;
  QByteArray forceNameBox;
  bool operator==(const Shown&) const = default;
};

Shown shown(EditorHarness& h) {
  const ForceEditor& e = h.editor;
  return {e.force().bytes(),        e.templateList().entries(),
          e.unitList().entries(),   e.templateList().selection(),
          e.unitList().selection(), h.display.counts,
          h.display.templatePane,   h.display.unitPane,
          h.display.forceName};
}

// One thing the user does; clicks are not steps, commands may be.
struct Action {
  enum Kind {
    ClickTemplate,
    ClickUnit,
    Operation,   // a list operation; an import with a click in the import list first
    CommitName,  // a name typed into the corps-name box and committed
  };
  // The clicks, each list operation, the name: the things to choose from.
  static constexpr int kCount = 3 + kListOperationCount;

  Kind kind = ClickTemplate;
  ListOperation op = ListOperation::AddTemplateToUnits;
  int index = 0;  // the click's row, the import row, the IsAllImport rule
  bool ok = true;
  QByteArray name;

  // The n-th of kCount: the two clicks, the list operations in their order,
  // the name committed.
  static Action nth(int n) {
    Action a;
    a.kind = n < Operation ? Kind(n) : n < Operation + kListOperationCount ? Operation : CommitName;
    if (a.kind == Operation) a.op = ListOperation(n - Operation);
    return a;
  }
  bool isClick() const { return kind == ClickTemplate || kind == ClickUnit; }
  bool runs(ListOperationRow::Action action) const {
    return kind == Operation && listOperation(op).action == action;
  }
};

void perform(EditorHarness& h, const Action& a) {
  ForceEditor& e = h.editor;
  h.display.answers = {a.ok};
  switch (a.kind) {
    case Action::ClickTemplate:
      h.clickTemplate(a.index);
      break;
    case Action::ClickUnit:
      h.clickUnit(a.index);
      break;
    case Action::CommitName:
      h.typeForceName(a.name);
      e.commitForceName();
      break;
    case Action::Operation: {
      using Op = ListOperationRow::Action;
      const ListOperationRow& op = listOperation(a.op);
      const bool units = op.target == RecordSource::Units;
      if (op.action == Op::Import) h.clickImport(a.index);
      if (op.action == Op::ImportAll)
        h.settings.WriteProfileInt(QStringLiteral("IsAllImport"), a.index);
      if (op.action != Op::Rename) {
        e.run(op.id);
        break;
      }
      (units ? h.display.unitName : h.display.templateName) = a.name;
      if (!e.run(op.id, a.name)) break;
      // The window's pane box holds the name typed, which the record now
      // holds too (cut to its field).
      const RecordList& list = units ? e.unitList() : e.templateList();
      (units ? h.display.unitPane : h.display.templatePane).name = list.at(list.selection()).name;
      break;
    }
  }
  h.display.answers.clear();
}

Action randomAction(QRandomGenerator& rng, const EditorHarness& h) {
  Action a = Action::nth(int(rng.bounded(Action::kCount)));
  const int rows = a.kind == Action::ClickTemplate ? h.editor.templateList().count()
                   : a.kind == Action::ClickUnit   ? h.editor.unitList().count()
                                                   : h.editor.importList().count();
  a.index = int(rng.bounded(rows + 2)) - 1;
  if (a.runs(ListOperationRow::Action::ImportAll)) a.index = rng.bounded(3) == 0 ? 0 : 1;
  a.ok = rng.bounded(3) != 0;
  a.name = RandomForce::name(rng);
  // The box shows whatever was loaded or committed; an empty box is saved
  // under the default name, which its own test covers.
  if (a.kind == Action::CommitName && a.name.isEmpty()) a.name = "X";
  if (a.kind == Action::CommitName) a.name = a.name.left(ForceHeader::kForceNameWidth);
  return a;
}

// A random corps with a corps name, and a second file to import from.
struct Files {
  QByteArray corps;
  QByteArray import;
};

Files randomFiles(QRandomGenerator& rng) {
  Files f{RandomForce::force(rng), RandomForce::force(rng)};
  ByteOrder::writeText(f.corps, ForceHeader::kForceName, ForceHeader::kForceNameWidth, "Start");
  return f;
}

bool open(EditorHarness& h, const Files& files) {
  h.settings.WriteProfileInt(QStringLiteral("IsBackup"), 0);
  return h.load(ForceFile(files.corps)) && h.readImport(ForceFile(files.import));
}

// What the user's history should be: the steps done, each with the clicks
// that came before it, and the clicks since the last step or undo.
struct Model {
  QList<QList<Action>> steps;
  QList<Shown> before, after;  // what each step started from and led to
  int position = 0;
  int oldest = 0;    // steps before it were forgotten
  int saved = 0;     // -1: no position equals the file
  Shown savedShown;  // what the file holds, as the window showed it
  QList<Action> clicks;

  void push(const QList<Action>& actions, const Shown& from, const Shown& to) {
    steps.resize(position);
    before.resize(position);
    after.resize(position);
    if (saved > position) saved = -1;
    steps << actions;
    before << from;
    after << to;
    ++position;
    if (position - oldest > EditHistory::kDepth) ++oldest;
    clicks.clear();
  }
};

// A fresh editor that replays the steps still done and the clicks since.
std::unique_ptr<EditorHarness> replay(const Files& files, const Model& m, bool withCatalog) {
  auto twin = std::make_unique<EditorHarness>(withCatalog);
  if (!open(*twin, files)) return nullptr;
  for (int i = 0; i < m.position; ++i)
    for (const Action& a : m.steps[i]) perform(*twin, a);
  for (const Action& a : m.clicks) perform(*twin, a);
  return twin;
}

}  // namespace

class TestUndo : public QObject {
  Q_OBJECT

 private slots:
  void randomUndoRedo_data();
  void randomUndoRedo();
  void eachCommandIsOneStep_data();
  void eachCommandIsOneStep();
  void undoBackToTheFileAsksNothing();
  void aNewStepDropsTheRedoSteps();
  void savingEmptyNameKeepsTheDefaultNameThroughUndo();
  void nothingToUndo();
  void openClearsTheHistory();
  void typedNameIsTakenBeforeUndo();
  void theOldestStepsAreForgotten();
  void stepsKeepTheirNames();
};

void TestUndo::randomUndoRedo_data() {
  QTest::addColumn<bool>("withCatalog");
  QTest::newRow("with catalogue") << true;
  QTest::newRow("without catalogue") << false;
}

void TestUndo::randomUndoRedo() {
  QFETCH(bool, withCatalog);
  QRandomGenerator rng(kSeed + (withCatalog ? 1 : 0));
  int undos = 0, redos = 0, saves = 0, stepsDone = 0;
  for (int round = 0; round < 6; ++round) {
    const Files files = randomFiles(rng);
    EditorHarness h(withCatalog);
    QVERIFY(open(h, files));
    Model m;
    m.savedShown = shown(h);
    const QString corpsPath = h.path(QStringLiteral("corps.prm"));
    for (int n = 0; n < 1500; ++n) {
      const QByteArray where = QStringLiteral("round %1 step %2").arg(round).arg(n).toUtf8();
      const char* at = where.constData();
      const quint32 roll = rng.bounded(100);
      if (roll < 18) {
        const bool could = m.position > m.oldest;
        QCOMPARE(h.editor.canUndo(), could);
        QCOMPARE(h.editor.undo(), could);
        if (could) {
          --m.position;
          m.clicks.clear();
          for (const Action& a : m.steps[m.position])
            if (a.isClick()) m.clicks << a;
          QVERIFY2(shown(h) == m.before[m.position], at);
          ++undos;
        }
      } else if (roll < 36) {
        const bool could = m.position < m.steps.size();
        QCOMPARE(h.editor.canRedo(), could);
        QCOMPARE(h.editor.redo(), could);
        if (could) {
          QVERIFY2(shown(h) == m.after[m.position], at);
          ++m.position;
          m.clicks.clear();
          ++redos;
        }
      } else if (roll < 39) {  // save: the file gets what a replay saves
        h.display.answers = {true};
        QVERIFY(h.editor.saveFile());
        m.saved = m.position;
        m.savedShown = shown(h);
        const std::unique_ptr<EditorHarness> twin = replay(files, m, withCatalog);
        QVERIFY(twin);
        QVERIFY2(shown(*twin) == shown(h), at);
        QVERIFY(twin->editor.SaveForceFile());
        QVERIFY2(readFile(twin->path(QStringLiteral("corps.prm"))) == readFile(corpsPath), at);
        ++saves;
      } else {
        const Action a = randomAction(rng, h);
        const Shown from = shown(h);
        const QByteArray committed = h.editor.forceNameText();
        perform(h, a);
        const Shown to = shown(h);
        const bool isStep = !a.isClick() && (to.image != from.image ||
                                             (a.kind == Action::CommitName && a.name != committed));
        if (isStep) {
          m.push(m.clicks + QList<Action>{a}, from, to);
          ++stepsDone;
        } else if (a.isClick()) {
          m.clicks << a;
        }
      }
      // Steps that lead back to what the file holds leave nothing unsaved,
      // as long as the saved state is still in the history.
      const Shown now = shown(h);
      const bool asSaved = m.saved >= m.oldest && now.image == m.savedShown.image &&
                           now.templates == m.savedShown.templates &&
                           now.units == m.savedShown.units &&
                           now.forceNameBox == m.savedShown.forceNameBox;
      QVERIFY2(h.editor.differsFromFile() == (m.position != m.saved && !asSaved), at);
      if (n % 100 == 99) {
        const std::unique_ptr<EditorHarness> twin = replay(files, m, withCatalog);
        QVERIFY(twin);
        QVERIFY2(shown(*twin) == shown(h), at);
      }
    }
  }
  qInfo("%d steps, %d undos, %d redos, %d saves", stepsDone, undos, redos, saves);
  // The sequences reach every part of the history.
  QVERIFY(undos > 1000);
  QVERIFY(redos > 300);
  QVERIFY(saves > 100);
  QVERIFY(stepsDone > 1500);
}

// The corps of the single-step cases: two templates, two units.
ForceFile smallCorps() {
  return Fixtures::force({{0, Fixtures::templateRecord("TplA", {{0}}, 11)},
                          {1, Fixtures::templateRecord("TplB", {{1}}, 12)},
                          {4, Fixtures::unitRecord("UnitA", {{2}}, 13)},
                          {7, Fixtures::unitRecord("UnitB", {{3}}, 14)}},
                         "Start", 2, 7);
}

void TestUndo::eachCommandIsOneStep_data() {
  QTest::addColumn<int>("action");  // Action::nth
  for (int n = Action::Operation; n < Action::kCount; ++n) {
    const Action a = Action::nth(n);
    QTest::newRow(a.kind == Action::CommitName ? "corps name committed" : listOperation(a.op).name)
        << n;
  }
}

void TestUndo::eachCommandIsOneStep() {
  QFETCH(int, action);
  EditorHarness h;
  QVERIFY(h.load(smallCorps()));
  QVERIFY(h.readImport(Fixtures::force({{3, Fixtures::unitRecord("Imp1", {{4}}, 15)},
                                        {9, Fixtures::templateRecord("Imp2", {{5}}, 16)}})));
  h.clickTemplate(1);
  h.clickUnit(0);
  QVERIFY(!h.editor.canUndo());
  const Shown before = shown(h);
  Action a = Action::nth(action);
  a.index = 1;
  a.name = "NewName";
  perform(h, a);
  const Shown after = shown(h);
  QVERIFY(after.image != before.image || after.forceNameBox != before.forceNameBox);
  QVERIFY(h.editor.differsFromFile());
  QVERIFY(h.editor.canUndo());
  QVERIFY(!h.editor.canRedo());

  h.clickTemplate(-1);  // a click after the step is not part of it
  QVERIFY(h.editor.undo());
  QCOMPARE(shown(h), before);
  QVERIFY(!h.editor.canUndo());
  QVERIFY(!h.editor.differsFromFile());
  QCOMPARE(h.display.showHistoryCalls.last(), (QPair<bool, bool>{false, true}));
  QVERIFY(h.editor.redo());
  QCOMPARE(shown(h), after);
  QVERIFY(h.editor.differsFromFile());
  QCOMPARE(h.display.showHistoryCalls.last(), (QPair<bool, bool>{true, false}));
  // What a save then writes is what the command alone would have saved.
  EditorHarness twin;
  QVERIFY(twin.load(smallCorps()));
  QVERIFY(twin.readImport(Fixtures::force({{3, Fixtures::unitRecord("Imp1", {{4}}, 15)},
                                           {9, Fixtures::templateRecord("Imp2", {{5}}, 16)}})));
  twin.clickTemplate(1);
  twin.clickUnit(0);
  perform(twin, a);
  QVERIFY(h.editor.SaveForceFile());
  QVERIFY(twin.editor.SaveForceFile());
  QCOMPARE(readFile(h.path(QStringLiteral("corps.prm"))),
           readFile(twin.path(QStringLiteral("corps.prm"))));
}

void TestUndo::undoBackToTheFileAsksNothing() {
  EditorHarness h;
  QVERIFY(h.load(smallCorps()));
  h.clickTemplate(0);
  QVERIFY(h.editor.DeleteTemplate());
  h.display.answers = {true};
  QVERIFY(h.editor.saveFile());  // the file now lacks TplA
  QVERIFY(!h.editor.differsFromFile());
  QVERIFY(h.editor.undo());  // TplA is back on screen, not in the file
  QVERIFY(h.editor.differsFromFile());
  h.display.clearLog();
  h.display.unsavedAnswers = {Answer::Cancel};
  QVERIFY(!h.editor.settleUnsavedEdits());
  QCOMPARE(h.display.questions.size(), 1);
  QVERIFY(h.editor.redo());  // back to what was saved
  QVERIFY(!h.editor.differsFromFile());
  h.display.clearLog();
  QVERIFY(h.editor.settleUnsavedEdits());
  QVERIFY(h.display.questions.isEmpty());
}

void TestUndo::aNewStepDropsTheRedoSteps() {
  EditorHarness h;
  QVERIFY(h.load(smallCorps()));
  h.clickTemplate(0);
  QVERIFY(h.editor.DeleteTemplate());
  QVERIFY(h.editor.undo());
  QVERIFY(h.editor.canRedo());
  h.clickUnit(0);
  QVERIFY(h.editor.DeleteUnit());
  QVERIFY(!h.editor.canRedo());
  QVERIFY(!h.editor.redo());
  QCOMPARE(h.editor.templateList().count(), 2);
  QCOMPARE(h.editor.unitList().count(), 1);
  // Saved, undone, then a new step: the saved state is out of reach.
  h.display.answers = {true};
  QVERIFY(h.editor.saveFile());
  QVERIFY(h.editor.undo());
  h.clickTemplate(0);
  QVERIFY(h.editor.DeleteTemplate());
  QVERIFY(h.editor.undo());
  QVERIFY(h.editor.differsFromFile());
}

void TestUndo::savingEmptyNameKeepsTheDefaultNameThroughUndo() {
  EditorHarness h;
  QVERIFY(h.load(smallCorps()));
  h.clickTemplate(0);
  QVERIFY(h.editor.DeleteTemplate());
  h.typeForceName({});
  h.display.answers = {true};
  QVERIFY(h.editor.saveFile());
  const QByteArray defaultName = Fixtures::sjis(QStringLiteral("名も無き最強兵団"));
  QCOMPARE(h.display.forceName, defaultName);
  // The emptied box became a step of its own before the save, undone here.
  QVERIFY(h.editor.undo());
  QCOMPARE(h.display.forceName, QByteArray("Start"));
  QCOMPARE(h.editor.templateList().count(), 1);
  QVERIFY(h.editor.redo());
  QCOMPARE(h.display.forceName, defaultName);
  QVERIFY(!h.editor.differsFromFile());
}

void TestUndo::nothingToUndo() {
  EditorHarness h;
  QVERIFY(!h.editor.undo());  // nothing loaded
  QVERIFY(!h.editor.redo());
  QVERIFY(h.load(smallCorps()));
  QVERIFY(!h.editor.undo());
  // Refused commands and a rename to the same name are no steps.
  h.editor.DeleteTemplate();  // nothing selected
  h.clickTemplate(0);
  h.display.templateName = "TplA";
  QVERIFY(h.editor.RenameTemplate(h.display.templateName));
  h.display.answers = {false};
  h.editor.DeleteAllUnits();
  QVERIFY(!h.editor.canUndo());
  QVERIFY(!h.editor.differsFromFile());
}

void TestUndo::openClearsTheHistory() {
  EditorHarness h;
  QVERIFY(h.load(smallCorps()));
  h.clickTemplate(0);
  QVERIFY(h.editor.DeleteTemplate());
  h.display.unsavedAnswers = {Answer::Discard};
  QVERIFY(h.editor.openFile([&h] {
    Fixtures::writeFile(h.path(QStringLiteral("other.prm")), smallCorps().bytes());
    return std::optional<QString>(h.path(QStringLiteral("other.prm")));
  }));
  QVERIFY(!h.editor.canUndo());
  QVERIFY(!h.editor.undo());
  QCOMPARE(h.editor.templateList().count(), 2);
}

void TestUndo::typedNameIsTakenBeforeUndo() {
  // A name typed but not yet committed is what the first undo takes back.
  EditorHarness h;
  QVERIFY(h.load(smallCorps()));
  h.clickTemplate(0);
  QVERIFY(h.editor.DeleteTemplate());
  h.typeForceName("Typed");
  QVERIFY(h.editor.undo());
  QCOMPARE(h.display.forceName, QByteArray("Start"));
  QCOMPARE(h.editor.templateList().count(), 1);
  QVERIFY(h.editor.undo());
  QCOMPARE(h.editor.templateList().count(), 2);
  QVERIFY(h.editor.redo());
  QVERIFY(h.editor.redo());
  QCOMPARE(h.display.forceName, QByteArray("Typed"));
}

// What undo and redo tell: the name given before the command, a refused
// command's name not passed on to the next step, a committed corps name
// named by the core itself, typed or committed.
void TestUndo::stepsKeepTheirNames() {
  EditorHarness h;
  QVERIFY(h.load(smallCorps()));
  QCOMPARE(h.editor.undoName(), QString());
  h.clickTemplate(0);
  h.editor.nameNextStep(QStringLiteral("削除 A"));
  QVERIFY(h.editor.DeleteTemplate());
  QCOMPARE(h.editor.undoName(), QStringLiteral("削除 A"));
  // Refused: no step, and its name does not stick to the next one.
  h.editor.nameNextStep(QStringLiteral("削除 nothing"));
  h.clickUnit(-1);
  QVERIFY(!h.editor.DeleteUnit());
  QCOMPARE(h.editor.undoName(), QStringLiteral("削除 A"));
  h.clickUnit(0);
  QVERIFY(h.editor.DeleteUnit());
  QCOMPARE(h.editor.undoName(), QString());
  h.typeForceName("Typed");
  h.editor.commitForceName();
  QCOMPARE(h.editor.undoName(), QStringLiteral("軍団名 Typed"));
  QVERIFY(h.editor.undo());
  QCOMPARE(h.editor.redoName(), QStringLiteral("軍団名 Typed"));
  QVERIFY(h.editor.undo());
  QVERIFY(h.editor.undo());
  QCOMPARE(h.editor.redoName(), QStringLiteral("削除 A"));
  QCOMPARE(h.editor.undoName(), QString());
  QVERIFY(h.editor.redo());
  QCOMPARE(h.editor.undoName(), QStringLiteral("削除 A"));
}

void TestUndo::theOldestStepsAreForgotten() {
  EditorHarness h;
  QVERIFY(h.load(smallCorps()));
  for (int i = 0; i < EditHistory::kDepth + 5; ++i) {
    h.typeForceName(QByteArray::number(i));
    h.editor.commitForceName();
  }
  int undone = 0;
  while (h.editor.undo()) ++undone;
  QCOMPARE(undone, EditHistory::kDepth);
  QCOMPARE(h.display.forceName, QByteArray("4"));
  QVERIFY(h.editor.differsFromFile());  // the file's state is forgotten
}

QTEST_GUILESS_MAIN(TestUndo)
#include "test_undo.moc"
