/*
 * Checks when unsaved edits lead to a question before the window closes or another corps is
 * opened, and what each answer does to the file on disk. A table crosses edit scenarios with close
 * or open and with the answers; a row loads the same small corps, applies its scenario, and then
 * compares the questions asked, the bytes of the file and the state of the editor. The bytes
 * expected from a save come from a second editor that runs the same scenario and saves directly.
 * Separate tests cover a save that fails, an editor with nothing loaded, and a second close after
 * a save.
 */
#include <QDir>
#include <QTest>

#include "corps/Messages.h"
#include "support/EditorHarness.h"

using Fixtures::readFile;
using Fixtures::writeFile;

Q_DECLARE_METATYPE(Answer)

namespace {

// What the user did after the load, through the core as the window does it.
enum class Edit {
  None,
  AddToUnits,
  Duplicate,
  Delete,
  DeleteAllConfirmed,
  DeleteAllRefused,
  Rename,
  RenameToTheSameName,
  RenameAndBack,
  RenameSaveAndBack,
  Import,
  ImportFileReadOnly,
  TypeCorpsName,
  TypeCorpsNameBack,
  FailedDelete,
  EditThenSave,
  EditThenSaveAs,
  EditThenReload,
  EditThenUndo,
  EditUndoRedo,
  NameCommittedThenUndo,
  SaveThenUndo,
  UndoThenSave,
};

// The corps of every case: two templates, one unit.
ForceFile startCorps() {
  // The scenarios rely on these names: typing "Start" or renaming row 0 to "TplA" counts as going
  // back only because the load gave those values.
  return Fixtures::force({{0, Fixtures::templateRecord("TplA", {{0}}, 11)},
                          {1, Fixtures::templateRecord("TplB", {{1}}, 12)},
                          {4, Fixtures::unitRecord("UnitA", {{2}}, 13)}},
                         "Start", 2, 7);
}

// Drives a loaded editor through one scenario. Commands act on the selected row, so a click comes
// first where one is needed, and answers are queued before the call that asks. Results are not
// checked here, since some scenarios are meant to be refused; the table's differs column checks
// the outcome.
void apply(EditorHarness& h, Edit edit) {
  RecordingDisplay& d = h.display;
  switch (edit) {
    case Edit::None:
      break;
    case Edit::AddToUnits:
      h.clickTemplate(1);
      h.editor.AddTemplateToUnits();
      break;
    case Edit::Duplicate:
      h.clickUnit(0);
      h.editor.DuplicateUnit();
      break;
    case Edit::Delete:
      h.clickTemplate(0);
      h.editor.DeleteTemplate();
      break;
    case Edit::DeleteAllConfirmed:
      d.answers = {true};
      h.editor.DeleteAllUnits();
      break;
    case Edit::DeleteAllRefused:
      d.answers = {false};
      h.editor.DeleteAllUnits();
      break;
    case Edit::Rename:
      h.clickTemplate(0);
      d.templateName = "NewName";
      h.editor.RenameTemplate(h.display.templateName);
      break;
    case Edit::RenameToTheSameName:
      h.clickTemplate(0);
      d.templateName = "TplA";
      h.editor.RenameTemplate(h.display.templateName);
      break;
    case Edit::RenameAndBack:
      // Two renames, one selection. The history has moved on by two steps, yet the content equals
      // the file again, so no question is expected: content decides, not the number of steps.
      h.clickTemplate(0);
      d.templateName = "NewName";
      h.editor.RenameTemplate(h.display.templateName);
      d.templateName = "TplA";
      h.editor.RenameTemplate(h.display.templateName);
      break;
    case Edit::RenameSaveAndBack:
      // Back to the name of the load, which is no longer the name saved.
      h.clickTemplate(0);
      d.templateName = "NewName";
      h.editor.RenameTemplate(h.display.templateName);
      h.editor.SaveForceFile();
      d.templateName = "TplA";
      h.editor.RenameTemplate(h.display.templateName);
      break;
    case Edit::Import:
      h.readImport(Fixtures::force({{2, Fixtures::unitRecord("Imported", {{3}}, 14)}}));
      h.clickImport(0);
      h.editor.OnImportUnit();
      break;
    case Edit::ImportFileReadOnly:
      h.readImport(Fixtures::force({{2, Fixtures::unitRecord("Imported", {{3}}, 14)}}));
      break;
    case Edit::TypeCorpsName:
      // Typed but not committed; the box alone must already count as an edit.
      h.typeForceName("Typed");
      break;
    case Edit::TypeCorpsNameBack:
      h.typeForceName("Typed");
      h.typeForceName("Start");
      break;
    case Edit::FailedDelete:
      h.editor.DeleteUnit();  // nothing selected
      break;
    case Edit::EditThenSave:
      h.clickTemplate(0);
      h.editor.DeleteTemplate();
      // Answers the overwrite question that saveFile asks.
      d.answers = {true};
      h.editor.saveFile();
      break;
    case Edit::EditThenSaveAs:
      h.clickTemplate(0);
      h.editor.DeleteTemplate();
      h.editor.saveFileAs([&h] { return h.path(QStringLiteral("corps.prm")); });
      break;
    case Edit::EditThenReload:
      h.clickTemplate(0);
      h.editor.DeleteTemplate();
      // The deletion was never saved, so loading the same path again brings back both templates
      // and leaves nothing unsaved.
      h.editor.setPathMembers(h.path(QStringLiteral("corps.prm")));
      h.editor.LoadForceFile();
      break;
    case Edit::EditThenUndo:
      h.clickTemplate(0);
      h.editor.DeleteTemplate();
      h.editor.undo();
      break;
    case Edit::EditUndoRedo:
      h.clickTemplate(0);
      h.editor.DeleteTemplate();
      h.editor.undo();
      h.editor.redo();
      break;
    case Edit::NameCommittedThenUndo:
      h.typeForceName("Typed");
      h.editor.commitForceName();
      h.editor.undo();
      break;
    case Edit::SaveThenUndo:
      // The file is written without TplA, then undo puts TplA back on screen: undoing past a save
      // makes an edit.
      h.clickTemplate(0);
      h.editor.DeleteTemplate();
      h.editor.SaveForceFile();
      h.editor.undo();
      break;
    case Edit::UndoThenSave:
      h.clickTemplate(0);
      h.editor.DeleteTemplate();
      // Row 0 is now TplB, as TplA is gone. The undo brings back TplB only, and that state, with
      // one template, is what gets saved.
      h.clickTemplate(0);
      h.editor.DeleteTemplate();
      h.editor.undo();
      h.editor.SaveForceFile();
      break;
  }
  // An answer left in the queue could otherwise be taken by a question the test itself provokes
  // later.
  d.answers.clear();
}

// The bytes Save writes after `edit`, from an editor of its own.
QByteArray savedAfter(Edit edit) {
  // The twin works on its own copy of the corps, so the file under test stays untouched. A failed
  // load gives empty bytes, which do not match a saved corps.
  EditorHarness twin;
  if (!twin.load(startCorps())) return {};
  apply(twin, edit);
  twin.editor.SaveForceFile();
  return readFile(twin.path(QStringLiteral("corps.prm")));
}

}  // namespace

class TestUnsavedEdits : public QObject {
  Q_OBJECT

 private slots:
  void closeAndOpenAskFirst_data();
  void closeAndOpenAskFirst();
  void aFailedSaveKeepsTheCorpsOnScreen_data();
  void aFailedSaveKeepsTheCorpsOnScreen();
  void nothingLoadedAsksNothing();
  void theSavedCorpsIsEqualAgain();
};

// Builds 86 rows: the 10 scenarios that differ run with close and open and three answers (60), the
// 13 others with close and open only (26).
void TestUnsavedEdits::closeAndOpenAskFirst_data() {
  QTest::addColumn<Edit>("edit");
  QTest::addColumn<bool>("differs");
  QTest::addColumn<bool>("open");  // Open, else closing the window
  QTest::addColumn<Answer>("answer");

  const struct {
    const char* name;
    Edit edit;
    bool differs;
  } edits[] = {
      {"nothing done", Edit::None, false},
      {"add to units", Edit::AddToUnits, true},
      {"duplicate", Edit::Duplicate, true},
      {"delete", Edit::Delete, true},
      {"delete all confirmed", Edit::DeleteAllConfirmed, true},
      {"delete all refused", Edit::DeleteAllRefused, false},
      {"rename", Edit::Rename, true},
      {"rename to the same name", Edit::RenameToTheSameName, false},
      {"rename and back", Edit::RenameAndBack, false},
      {"rename, save and back", Edit::RenameSaveAndBack, true},
      {"import of a unit", Edit::Import, true},
      {"import file read, nothing imported", Edit::ImportFileReadOnly, false},
      {"corps name typed", Edit::TypeCorpsName, true},
      {"corps name typed back", Edit::TypeCorpsNameBack, false},
      {"refused delete", Edit::FailedDelete, false},
      {"edit then save", Edit::EditThenSave, false},
      {"edit then save as", Edit::EditThenSaveAs, false},
      {"edit then load", Edit::EditThenReload, false},
      {"edit then undo", Edit::EditThenUndo, false},
      {"edit, undo, redo", Edit::EditUndoRedo, true},
      {"corps name committed then undone", Edit::NameCommittedThenUndo, false},
      {"save then undo", Edit::SaveThenUndo, true},
      {"undo then save", Edit::UndoThenSave, false},
  };
  const struct {
    const char* name;
    Answer answer;
  } answers[] = {{"save", Answer::Save}, {"discard", Answer::Discard}, {"cancel", Answer::Cancel}};
  for (const auto& e : edits) {
    for (const bool open : {false, true}) {
      for (const auto& a : answers) {
        // Without a question the answer plays no part: one row is enough.
        if (!e.differs && a.answer != Answer::Save) continue;
        QTest::addRow("%s, %s, %s", e.name, open ? "open" : "close", e.differs ? a.name : "-")
            << e.edit << e.differs << open << a.answer;
      }
    }
  }
}

// Runs one row: scenario, then close or open, then the checks on the question, the file and the
// editor.
void TestUnsavedEdits::closeAndOpenAskFirst() {
  QFETCH(Edit, edit);
  QFETCH(bool, differs);
  QFETCH(bool, open);
  QFETCH(Answer, answer);

  EditorHarness h;
  QVERIFY(h.load(startCorps()));
  apply(h, edit);
  QCOMPARE(h.editor.differsFromFile(), differs);
  const QString corpsPath = h.path(QStringLiteral("corps.prm"));
  // Read after the scenario, not after the load, because some scenarios save. This is what Discard
  // and Cancel must leave on disk.
  const QByteArray before = readFile(corpsPath);
  writeFile(h.path(QStringLiteral("other.prm")),
            Fixtures::force({{0, Fixtures::unitRecord("Other")}}, "Other").bytes());
  // Drops the questions the scenario itself raised, such as the one for deleting all units, so
  // that the counts below cover only the close or open.
  h.display.clearLog();
  h.display.unsavedAnswers = {answer};

  int chooserShown = 0;
  // Stays -1 unless the file chooser runs; then it holds how many questions came before it, which
  // shows the order.
  qsizetype questionsBeforeDialog = -1;
  const auto chooseOther = [&] {
    ++chooserShown;
    questionsBeforeDialog = h.display.questions.size();
    return std::optional<QString>(h.path(QStringLiteral("other.prm")));
  };
  const bool goesOn = open ? h.editor.openFile(chooseOther) : h.editor.settleUnsavedEdits();

  // Only Cancel stops the action. Save goes on too, as the save succeeds in these rows.
  const bool expectGoOn = !differs || answer != Answer::Cancel;
  QCOMPARE(goesOn, expectGoOn);
  if (differs) {
    // One question only: Save does not ask its overwrite question again.
    QCOMPARE(h.display.questions,
             QStringList{questionText(Question::SaveUnsavedEdits, QStringLiteral("corps.prm"))});
    QCOMPARE(h.display.questionIcons, QList<MessageIcon>{MessageIcon::Exclamation});
    QCOMPARE(h.display.questionIds, QList<Question>{Question::SaveUnsavedEdits});
  } else {
    QVERIFY(h.display.questions.isEmpty());
  }
  QVERIFY(h.display.messages.isEmpty());

  const bool saved = differs && answer == Answer::Save;
  QCOMPARE(readFile(corpsPath), saved ? savedAfter(edit) : before);
  if (open) {
    QCOMPARE(chooserShown, expectGoOn ? 1 : 0);
    if (expectGoOn) QCOMPARE(questionsBeforeDialog, differs ? 1 : 0);  // asked before the dialog
    QCOMPARE(h.editor.forcePath(), expectGoOn ? h.path(QStringLiteral("other.prm")) : corpsPath);
    // After opening, the other corps is fresh from its file. Opening is held back only by Cancel,
    // which occurs only in rows that differ, so the edits must still be there.
    QCOMPARE(h.editor.differsFromFile(), !expectGoOn);
  } else {
    // Discard on closing does not revert the corps in memory, so it still differs; only Save makes
    // it equal to the file.
    QCOMPARE(h.editor.differsFromFile(), differs && answer != Answer::Save);
  }
}

void TestUnsavedEdits::aFailedSaveKeepsTheCorpsOnScreen_data() {
  QTest::addColumn<bool>("open");
  QTest::newRow("close") << false;
  QTest::newRow("open") << true;
}

// A save that fails must act like Cancel: nothing closes, no file chooser appears, and the edit
// survives.
void TestUnsavedEdits::aFailedSaveKeepsTheCorpsOnScreen() {
  QFETCH(bool, open);
  EditorHarness h;
  QVERIFY(h.load(startCorps()));
  h.clickTemplate(0);
  h.editor.DeleteTemplate();
  // A folder where the corps file was: the save cannot replace it.
  const QString corpsPath = h.path(QStringLiteral("corps.prm"));
  QVERIFY(QFile::remove(corpsPath));
  QVERIFY(QDir(h.dir.path()).mkdir(QStringLiteral("corps.prm")));
  h.display.clearLog();
  h.display.unsavedAnswers = {Answer::Save};

  int chooserShown = 0;
  // Returns no path and should not be reached; the counter proves that the failed save stopped the
  // opening first.
  const auto chooser = [&] {
    ++chooserShown;
    return std::optional<QString>();
  };
  QVERIFY(!(open ? h.editor.openFile(chooser) : h.editor.settleUnsavedEdits()));
  QCOMPARE(chooserShown, 0);
  QCOMPARE(h.display.messages.size(), 1);  // why the save failed
  QCOMPARE(h.display.messages.first().icon, MessageIcon::Stop);
  QVERIFY(h.editor.differsFromFile());
  // One of two templates is left, so the deletion was neither lost nor undone.
  QCOMPARE(h.editor.templateList().count(), 1);
}

void TestUnsavedEdits::nothingLoadedAsksNothing() {
  // There is no file to save to, whatever the corps-name box holds.
  EditorHarness h;
  h.typeForceName("Typed");
  QVERIFY(!h.editor.differsFromFile());
  QVERIFY(h.editor.settleUnsavedEdits());
  QVERIFY(h.display.questions.isEmpty());
}

void TestUnsavedEdits::theSavedCorpsIsEqualAgain() {
  // Saving from the question leaves nothing to ask at the next close.
  EditorHarness h;
  QVERIFY(h.load(startCorps()));
  h.typeForceName({});  // the default name is written and shown
  h.display.unsavedAnswers = {Answer::Save};
  QVERIFY(h.editor.settleUnsavedEdits());
  QCOMPARE(h.display.forceName, Fixtures::sjis(QStringLiteral("名も無き最強兵団")));
  h.display.clearLog();
  // No answer is queued this time. The box shows the default name that was written, so box and
  // file agree and nothing is asked.
  QVERIFY(h.editor.settleUnsavedEdits());
  QVERIFY(h.display.questions.isEmpty());
}

// Runs without a GUI application, since RecordingDisplay takes the window's place. The moc include
// must follow because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestUnsavedEdits)
#include "test_unsavededits.moc"
