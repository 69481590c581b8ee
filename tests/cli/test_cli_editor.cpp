// The command line meets the editor core as the window does: through its
// commands, with their checks, and through its questions, each answered by
// what it asks and printed with its answer.
#include <QFile>
#include <QTest>

#include "CliRunner.h"
#include "cli/CliDisplay.h"
#include "corps/Messages.h"
#include "support/Fixtures.h"

class TestCliEditor : public QObject {
  Q_OBJECT

 private slots:
  void opensThroughTheOpenCommand_data();
  void opensThroughTheOpenCommand();
  void answersByIdentityAndPrintsBoth_data();
  void answersByIdentityAndPrintsBoth();
  void keepsUnsavedEditsAndSaysSo();
  void copyDeclinesOverwritingAChangedFile();
};

namespace {

// Another program replaces the file at `path` when the editor looks at it
// the second time: after the open noted it, before the save compares.
class ReplacedOnSecondLook : public FileSystem {
 public:
  ReplacedOnSecondLook(QString path, QByteArray bytes)
      : m_path(std::move(path)), m_bytes(std::move(bytes)) {}

  std::optional<Identity> identity(const QString& path) override {
    if (path == m_path && ++m_looks == 2) {
      Fixtures::writeFile(m_path + QStringLiteral(".new"), m_bytes);
      QFile::remove(m_path);
      QFile::rename(m_path + QStringLiteral(".new"), m_path);
    }
    return FileSystem::identity(path);
  }

 private:
  QString m_path;
  QByteArray m_bytes;
  int m_looks = 0;
};

}  // namespace

void TestCliEditor::opensThroughTheOpenCommand_data() {
  QTest::addColumn<QStringList>("arguments");  // %1 the file with the undecodable name
  QTest::newRow("info") << QStringList{"info", "%1"};
  QTest::newRow("list") << QStringList{"list", "%1"};
  QTest::newRow("diff") << QStringList{"diff", "%1", "%2"};
  QTest::newRow("export") << QStringList{"export", "%1"};
  QTest::newRow("copy from it") << QStringList{"copy", "%1", "%2", "--all-units", "--as", "unit"};
  QTest::newRow("copy onto it") << QStringList{"copy", "%2", "%1", "--all-units", "--as", "unit"};
}

void TestCliEditor::opensThroughTheOpenCommand() {
  QFETCH(QStringList, arguments);
  CliRunner runner;
  // A file whose name holds U+FFFD itself, where a name that did not decode
  // would lead: the open command refuses it by name before reading it.
  const QString undecoded = runner.path(QStringLiteral("\uFFFD.prm"));
  const QString plain = runner.path(QStringLiteral("plain.prm"));
  const QByteArray bytes = Fixtures::force({{0, Fixtures::unitRecord("U")}}).bytes();
  Fixtures::writeFile(undecoded, bytes);
  Fixtures::writeFile(plain, bytes);
  for (QString& argument : arguments)
    argument =
        argument.replace(QStringLiteral("%1"), undecoded).replace(QStringLiteral("%2"), plain);

  const CliRunner::Result r = runner.run(arguments);
  QCOMPARE(r.status, ExitStatus::kError);
  QCOMPARE(r.err.trimmed(), Messages::unreadableFileName(undecoded));
  QVERIFY(r.out.isEmpty());
  QCOMPARE(Fixtures::readFile(undecoded), bytes);
  QCOMPARE(Fixtures::readFile(plain), bytes);
}

void TestCliEditor::answersByIdentityAndPrintsBoth_data() {
  QTest::addColumn<Question>("question");
  QTest::addColumn<bool>("answer");
  QTest::newRow("overwrite the named file") << Question::ConfirmOverwrite << true;
  QTest::newRow("overwrite another program's changes")
      << Question::ConfirmOverwriteChangedFile << false;
  QTest::newRow("delete all templates") << Question::ConfirmDeleteAllTemplates << false;
  QTest::newRow("delete all units") << Question::ConfirmDeleteAllUnits << false;
  QTest::newRow("point at the game") << Question::SelectInstallFolder << false;
  QTest::newRow("go on without the game") << Question::ConfirmNoInstallFolder << true;
}

void TestCliEditor::answersByIdentityAndPrintsBoth() {
  QFETCH(Question, question);
  QFETCH(bool, answer);
  // Every icon gets the same answer: only the question decides.
  for (const MessageIcon icon : {MessageIcon::Question, MessageIcon::Exclamation,
                                 MessageIcon::Information, MessageIcon::Stop}) {
    QString err;
    QTextStream stream(&err);
    CliDisplay display(stream);
    QCOMPARE(display.askOkCancel(question, QStringLiteral("保存しますか？"), icon), answer);
    stream.flush();
    QCOMPARE(err, QStringLiteral("保存しますか？\n→ ") +
                      (answer ? QStringLiteral("OK") : QStringLiteral("キャンセル")) +
                      QLatin1Char('\n'));
  }
}

void TestCliEditor::keepsUnsavedEditsAndSaysSo() {
  QString err;
  QTextStream stream(&err);
  CliDisplay display(stream);
  QCOMPARE(display.ask(Question::SaveUnsavedEdits, QStringLiteral("変更を保存しますか？"),
                       MessageIcon::Exclamation),
           Answer::Cancel);
  stream.flush();
  QCOMPARE(err, QStringLiteral("変更を保存しますか？\n→ キャンセル\n"));
}

// The question the command line used to answer without a word: it says
// what it was asked and that it declined, and the other program's file
// stays.
void TestCliEditor::copyDeclinesOverwritingAChangedFile() {
  CliRunner runner;
  const QString src = runner.path(QStringLiteral("src.prm"));
  const QString dst = runner.path(QStringLiteral("dst.prm"));
  Fixtures::writeFile(src, Fixtures::force({{0, Fixtures::unitRecord("U")}}).bytes());
  Fixtures::writeFile(dst, Fixtures::force({}).bytes());
  const QByteArray theirs = Fixtures::force({{5, Fixtures::templateRecord("theirs")}}).bytes();
  ReplacedOnSecondLook fs(dst, theirs);
  runner.fs = &fs;

  const CliRunner::Result r = runner.run({"copy", src, dst, "--all-units", "--as", "unit"});
  QCOMPARE(r.status, ExitStatus::kError);
  QCOMPARE(r.err, questionText(Question::ConfirmOverwriteChangedFile, Messages::shownPath(dst)) +
                      QStringLiteral("\n→ キャンセル\n"));
  QCOMPARE(Fixtures::readFile(dst), theirs);
}

QTEST_GUILESS_MAIN(TestCliEditor)
#include "test_cli_editor.moc"
