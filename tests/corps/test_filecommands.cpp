/*
 * Drives the editor's file commands through the test harness: open, save, save as and import. A
 * scripted path chooser stands in for the file dialog and counts how often it is asked. Each test
 * builds its own harness, so no editor state passes from one test or data row to the next. The
 * checks then compare the return value with the messages and questions recorded, the editor's path
 * members and the bytes on disk.
 */
#include <QDir>
#include <QTest>

#include "corps/Messages.h"
#include "support/EditorHarness.h"

using Fixtures::readFile;
using Fixtures::writeFile;

namespace {

// A chooser that notes that it was shown and gives `answer`.
struct ScriptedPath {
  std::optional<QString> answer;
  int shown = 0;
  ForceEditor::PathChooser chooser() {
    // The lambda captures this, so the ScriptedPath must outlive the chooser and must not be moved
    // while the chooser is in use.
    return [this] {
      ++shown;
      return answer;
    };
  }
};

}  // namespace

class TestFileCommands : public QObject {
  Q_OBJECT

 private slots:
  void openEndsInOneOfFourWays_data();
  void openEndsInOneOfFourWays();
  void saveAsksFirst_data();
  void saveAsksFirst();
  void commandsNeedALoadedCorps();
  void saveAsWritesTheChosenFileAndKeepsItsPath();
};

void TestFileCommands::openEndsInOneOfFourWays_data() {
  QTest::addColumn<QString>("chosen");  // "" for Cancel, else a name in the folder
  QTest::addColumn<bool>("opened");
  QTest::addColumn<QStringList>("messages");

  QTest::newRow("cancel") << QString() << false << QStringList();
  QTest::newRow("not openable: a folder")
      << QStringLiteral("folder.prm") << false << QStringList{Messages::cannotOpenForce()};
  QTest::newRow("refused by the load: short")
      << QStringLiteral("short.prm") << false << QStringList{Messages::cannotOpenForce()};
  QTest::newRow("loaded") << QStringLiteral("other.prm") << true << QStringList();
}

void TestFileCommands::openEndsInOneOfFourWays() {
  QFETCH(QString, chosen);
  QFETCH(bool, opened);
  QFETCH(QStringList, messages);

  EditorHarness h;
  QVERIFY(h.load(Fixtures::force({{0, Fixtures::templateRecord("First")}})));
  // A folder under this name exists on disk but cannot be read as a corps file, unlike the
  // 100-byte file below, which opens and is then too short.
  QDir(h.dir.path()).mkdir(QStringLiteral("folder.prm"));
  writeFile(h.path(QStringLiteral("short.prm")), QByteArray(100, '\0'));
  writeFile(h.path(QStringLiteral("other.prm")),
            Fixtures::force({{3, Fixtures::unitRecord("Second")}}, "Other").bytes());
  const QString firstPath = h.editor.forcePath();
  h.display.clearLog();

  ScriptedPath path;
  // The cancel row holds a null QString, so answer stays nullopt and the chooser returns no path.
  if (!chosen.isEmpty()) path.answer = h.path(chosen);
  QCOMPARE(h.editor.openFile(path.chooser()), opened);

  QCOMPARE(path.shown, 1);
  QStringList shown;
  for (const RecordingDisplay::Message& m : h.display.messages) shown << m.text;
  // The known text, then a line with the file and the reason.
  for (QString& text : shown) {
    // Has to run before the cut to the first line, which drops the path.
    if (text.contains(u'\n')) QVERIFY(text.contains(QDir::toNativeSeparators(h.path(chosen))));
    text = text.section(u'\n', 0, 0);
  }
  QCOMPARE(shown, messages);
  QCOMPARE(h.editor.forcePath(), opened ? h.path(chosen) : firstPath);
  // Plain concatenation, so the folder must keep its trailing separator.
  QCOMPARE(h.editor.forceFolder() + h.editor.forceFileName(), h.editor.forcePath());
  QCOMPARE(h.editor.forceNameText(), opened ? QByteArray("Other") : QByteArray("Corps"));
}

void TestFileCommands::saveAsksFirst_data() {
  QTest::addColumn<bool>("answer");
  QTest::newRow("OK saves") << true;
  QTest::newRow("Cancel saves nothing") << false;
}

void TestFileCommands::saveAsksFirst() {
  QFETCH(bool, answer);
  EditorHarness h;
  QVERIFY(h.load(Fixtures::force({{0, Fixtures::templateRecord("First")}})));
  const QByteArray before = readFile(h.editor.forcePath());
  // Makes the image in memory differ from the file; without an edit, a save could write the same
  // bytes and the last check could not tell OK from Cancel.
  h.typeForceName("Renamed");
  h.display.answers = {answer};

  QCOMPARE(h.editor.saveFile(), answer);
  QCOMPARE(h.display.questions, QStringList{questionText(Question::ConfirmOverwrite)});
  QCOMPARE(h.display.questionIds, QList<Question>{Question::ConfirmOverwrite});
  QCOMPARE(readFile(h.editor.forcePath()) == before, !answer);
}

void TestFileCommands::commandsNeedALoadedCorps() {
  EditorHarness h;
  ScriptedPath path;
  path.answer = h.path(QStringLiteral("any.prm"));
  QVERIFY(!h.editor.saveFile());
  QVERIFY(!h.editor.saveFileAs(path.chooser()));
  QVERIFY(!h.editor.importFile(path.chooser()));
  // The commands must give up before they ask for a path.
  QCOMPARE(path.shown, 0);
  QVERIFY(h.display.questions.isEmpty());
  QVERIFY(h.display.messages.isEmpty());
  QVERIFY(!QFile::exists(*path.answer));
}

void TestFileCommands::saveAsWritesTheChosenFileAndKeepsItsPath() {
  EditorHarness h;
  QVERIFY(h.load(Fixtures::force({{0, Fixtures::templateRecord("First")}})));
  ScriptedPath path;
  path.answer = h.path(QStringLiteral("copy.prm"));

  QVERIFY(h.editor.saveFileAs(path.chooser()));
  QVERIFY(h.display.questions.isEmpty());
  // Nothing was edited after the load, so the copy must match the loaded file byte for byte.
  QCOMPARE(readFile(*path.answer), readFile(h.path(QStringLiteral("corps.prm"))));
  QCOMPARE(h.editor.forcePath(), *path.answer);
  QCOMPARE(h.editor.forceFileName(), QStringLiteral("copy.prm"));
}

QTEST_GUILESS_MAIN(TestFileCommands)
#include "test_filecommands.moc"
