// The command line answers each question by what it asks and says so.
#include <QTest>

#include "cli/CliDisplay.h"

// Calls `CliDisplay` directly with a stream over a string, so both the returned answer and the
// printed text can be checked without running a command.
class TestCliQuestions : public QObject {
  Q_OBJECT

 private slots:
  void answersByIdentityAndPrintsBoth_data();
  void answersByIdentityAndPrintsBoth();
  void keepsUnsavedEditsAndSaysSo();
};

// Only two questions are answered OK: overwriting the file the user named, and going on without
// the game folder. The other rows, among them the deletions and overwriting another program's
// changes, must get Cancel.
void TestCliQuestions::answersByIdentityAndPrintsBoth_data() {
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

void TestCliQuestions::answersByIdentityAndPrintsBoth() {
  QFETCH(Question, question);
  QFETCH(bool, answer);
  // Every icon gets the same answer: only the question decides.
  for (const MessageIcon icon : {MessageIcon::Question, MessageIcon::Exclamation,
                                 MessageIcon::Information, MessageIcon::Stop}) {
    // A fresh string for each icon, so that the comparison below sees the text of one question
    // only.
    QString err;
    QTextStream stream(&err);
    CliDisplay display(stream);
    QCOMPARE(display.askOkCancel(question, QStringLiteral("保存しますか？"), icon), answer);
    stream.flush();
    // The question comes first, then the answer on a line of its own after an arrow.
    QCOMPARE(err, QStringLiteral("保存しますか？\n→ ") +
                      (answer ? QStringLiteral("OK") : QStringLiteral("キャンセル")) +
                      QLatin1Char('\n'));
  }
}

// Cancel is neither save nor discard, so nothing is written and no edits are dropped without the
// user's say.
void TestCliQuestions::keepsUnsavedEditsAndSaysSo() {
  QString err;
  QTextStream stream(&err);
  CliDisplay display(stream);
  QCOMPARE(display.askSaveDiscardCancel(Question::SaveUnsavedEdits,
                                        QStringLiteral("変更を保存しますか？"),
                                        MessageIcon::Exclamation),
           UnsavedChoice::Cancel);
  stream.flush();
  QCOMPARE(err, QStringLiteral("変更を保存しますか？\n→ キャンセル\n"));
}

QTEST_GUILESS_MAIN(TestCliQuestions)
#include "test_cli_questions.moc"
