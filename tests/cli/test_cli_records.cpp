// export --slot and copy --text: records as text out of one corps file and
// into another, with the editor's paste rules.
#include <QFile>
#include <QTest>

#include "CliRunner.h"
#include "corps/ForceFile.h"
#include "corps/Messages.h"
#include "formats/RecordsText.h"
#include "support/Fixtures.h"

// Checks that records leave one corps file as text and enter another unchanged, and that refused
// commands leave the corps file as it was. Each test drives the command line program through a
// CliRunner, then reads the files itself to judge the result. QtTest pairs each test with the
// function of the same name ending in _data and runs it once per row, so the columns added there
// must match the QFETCH names and types.
class TestCliRecords : public QObject {
  Q_OBJECT

 private slots:
  void exportThenCopyKeepsTheBytes_data();
  void exportThenCopyKeepsTheBytes();
  void refusalsChangeNothing_data();
  void refusalsChangeNothing();
};

void TestCliRecords::exportThenCopyKeepsTheBytes_data() {
  QTest::addColumn<bool>("fromStandardInput");
  QTest::newRow("from a file") << false;
  QTest::newRow("from standard input") << true;
}

void TestCliRecords::exportThenCopyKeepsTheBytes() {
  QFETCH(bool, fromStandardInput);
  CliRunner runner;
  const QString sample = runner.user(QStringLiteral("sample.prm"));
  // Slot 5 is asked for before slot 1, so the comparison below also fails if export sorts by slot.
  const CliRunner::Result out = runner.run({"export", "--slot", "5", "--slot", "1", sample});
  QCOMPARE(out.status, 0);
  const ForceFile source(Fixtures::readFile(sample));
  const RecordsText::Read read = RecordsText::read(out.outBytes);
  QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
  QCOMPARE(read.records, (QList<QByteArray>{source.record(5).bytes().toByteArray(),
                                            source.record(1).bytes().toByteArray()}));

  const QString dst = runner.user(QStringLiteral("小隊.prm"));
  const ForceFile before(Fixtures::readFile(dst));
  QString from = runner.path(QStringLiteral("records.txt"));
  if (fromStandardInput) {
    // The input has to be set before run(); the name "-" then makes copy read it instead of a
    // file.
    runner.input = out.outBytes;
    from = QStringLiteral("-");
  } else {
    Fixtures::writeFile(from, out.outBytes);
  }
  const CliRunner::Result r = runner.run({"copy", "--text", from, dst, "--as", "template"});
  QVERIFY2(r.status == 0, qPrintable(r.err));
  const ForceFile after(Fixtures::readFile(dst));
  // The save writes the templates first, in their list's order: the two
  // added are the last of them.
  QList<int> added;
  for (const int s : after.usedSlots())
    if (after.record(s).isTemplate()) added << s;
  // If fewer than two templates were found, the size check below stops the test before added[i] is
  // read.
  added = added.mid(added.size() - 2);
  QCOMPARE(added.size(), 2);
  for (int i = 0; i < 2; ++i) {
    QByteArray expected = read.records[i];
    // Pasting as a template may change the kind byte alone; every other byte must match the
    // exported record.
    expected[UnitRecord::kKind] = char(UnitRecord::kTemplateKind);
    QCOMPARE(after.record(added[i]).bytes().toByteArray(), expected);
  }
  // One line for each record added, as copy prints them.
  QCOMPARE(r.out.count(QLatin1Char('\n')), 2);
  QVERIFY(r.out.startsWith(QStringLiteral("ひな型\t")));
}

void TestCliRecords::refusalsChangeNothing_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("message");
  // Valid text, so the row with positions can fail only for its positions; the wrong type row
  // spoils one value of it.
  const QByteArray good = RecordsText::write({Fixtures::unitRecord("u", {{0}}, 3)}).toUtf8();
  const QStringList copyText{"copy", "--text", "@text", "@dst", "--as", "unit"};
  QTest::newRow("an unused slot") << QStringList{"export", "--slot", "150", "@dst"} << QByteArray()
                                  << 1 << "スロット 150 にはレコードがありません";
  // 160 is the first number past the last slot, 159.
  QTest::newRow("a slot out of range")
      << QStringList{"export", "--slot", "160", "@dst"} << QByteArray() << 2 << "0 から 159";
  QTest::newRow("positions with --text")
      << QStringList{"copy", "--text", "@text", "@dst", "--unit", "1", "--as", "unit"} << good << 2
      << "位置は指定できません";
  // The object breaks off on the second line, so the heading above it must be counted in the line
  // number reported.
  QTest::newRow("not JSON") << copyText << QByteArray("見出し\n{\"format\": ") << 2
                            << "JSON の 2 行";
  QTest::newRow("another program's JSON")
      << copyText << QByteArray("{\"type\": \"Point\"}") << 1 << "trevok-records 形式";
  // The replacement relies on the writer's exact spacing: if it matched nothing, the text would
  // stay valid and copy would not refuse it.
  QTest::newRow("a wrong type") << copyText
                                << QByteArray(good).replace("\"kind\": 0", "\"kind\": true") << 1
                                << "records[0] の kind";
  QByteArray many;
  {
    QList<QByteArray> records;
    for (int i = 0; i < 80; ++i) records << Fixtures::templateRecord("t", {{0}});
    many = RecordsText::write(records).toUtf8();
  }
  // 80 templates are offered and the message must give both 80 and 76.
  QTest::newRow("more than fit") << QStringList{"copy", "--text", "@text",
                                                "@dst", "--as",   "template"}
                                 << many << 1 << Messages::pasteWontFit(true, 80, 76);
}

void TestCliRecords::refusalsChangeNothing() {
  QFETCH(QStringList, arguments);
  QFETCH(QByteArray, text);
  QFETCH(int, status);
  QFETCH(QString, message);
  CliRunner runner;
  const QString dst = runner.user(QStringLiteral("sample.prm"));
  const QByteArray before = Fixtures::readFile(dst);
  const QString textPath = runner.path(QStringLiteral("records.txt"));
  Fixtures::writeFile(textPath, text);
  // The rows hold placeholders because the runner's paths are known only once it exists.
  arguments.replaceInStrings(QStringLiteral("@dst"), dst);
  arguments.replaceInStrings(QStringLiteral("@text"), textPath);
  const CliRunner::Result r = runner.run(arguments);
  QCOMPARE(r.status, status);
  QVERIFY2(r.err.contains(message), qPrintable(r.err));
  QVERIFY(r.out.isEmpty());
  QCOMPARE(Fixtures::readFile(dst), before);
  // A backup left here would show that a save had begun before the refusal.
  QVERIFY(!QFile::exists(runner.user(QStringLiteral("sample.bak"))));
}

QTEST_GUILESS_MAIN(TestCliRecords)
#include "test_cli_records.moc"
