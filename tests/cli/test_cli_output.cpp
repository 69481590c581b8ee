// What a script relies on: a failed standard output is an error, -o - is
// standard output, plain output keeps one record a line, undecodable
// bytes show one each, bytes past the end are named, and batches over
// several files give one answer each and the highest status.

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "CliRunner.h"
#include "corps/Messages.h"
#include "io/VirtualStore.h"
#include "support/Fixtures.h"

using Fixtures::readFile;
using Fixtures::sjis;
using Fixtures::writeFile;

namespace {

// Standard output on a full disk: every write fails.
class FullDevice : public QIODevice {
 public:
  // Opened at once, because a `QIODevice` that is not open turns writes away before they reach
  // `writeData`, and the error text set there would never appear.
  FullDevice() { open(QIODevice::WriteOnly); }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char*, qint64) override {
    // This text is the end of the message that `failedStandardOutputIsAnError` expects, so the
    // program has to pass on the device's own reason.
    setErrorString(QStringLiteral("No space left on device"));
    return -1;
  }
};

}  // namespace

class TestCliOutput : public QObject {
  Q_OBJECT

 private slots:
  void failedStandardOutputIsAnError_data();
  void failedStandardOutputIsAnError();
  void copyTellsASaveWhoseReportWasLost();
  void outputToStandardOutput();
  void plainOutputKeepsOneRecordALine();
  void undecodableBytesShowOneEach();
  void bytesPastTheEndAreNamed();
  void theGamesCopyIsNamedOnce();
  void batches();
  void batchAnswersEachFileAsAlone_data();
  void batchAnswersEachFileAsAlone();
};

// An argument starting with @ stands for a user file. The test puts in the real path, since the
// runner that knows it exists only there.
void TestCliOutput::failedStandardOutputIsAnError_data() {
  QTest::addColumn<QStringList>("args");
  QTest::newRow("info") << QStringList{"info", "@sample.prm"};
  QTest::newRow("info --json") << QStringList{"info", "--json", "@sample.prm"};
  QTest::newRow("list") << QStringList{"list", "@sample.prm"};
  QTest::newRow("export") << QStringList{"export", "@sample.prm"};
  QTest::newRow("export -o -") << QStringList{"export", "-o", "-", "@sample.prm"};
  // check finds something in the sample: 1 would read as "found".
  QTest::newRow("check") << QStringList{"check", "@sample.prm"};
  // Two different files would normally end in 1, so the write error must win over the command's
  // own result.
  QTest::newRow("diff") << QStringList{"diff", "@sample.prm", "@小隊.prm"};
  QTest::newRow("batch") << QStringList{"info", "--json", "@sample.prm", "@小隊.prm"};
  QTest::newRow("help") << QStringList{"--help"};
}

void TestCliOutput::failedStandardOutputIsAnError() {
  QFETCH(QStringList, args);
  CliRunner runner;
  for (QString& a : args) {
    // `args` is the test's own copy of the row's list, so it can be changed in place.
    if (a.startsWith(QLatin1Char('@'))) a = runner.user(a.mid(1));
  }
  FullDevice full;
  const CliRunner::Result r = runner.run(args, full);
  QCOMPARE(r.status, 2);
  // Only the end is compared, because a command may print other messages before the write fails.
  QVERIFY2(
      r.err.endsWith(QStringLiteral("標準出力に書き込めませんでした: No space left on device\n")),
      qPrintable(r.err));
}

// A script that retries on 2 must not add the records twice: a copy that
// saved and then lost its report says so with a status of its own.
void TestCliOutput::copyTellsASaveWhoseReportWasLost() {
  CliRunner runner;
  const QString dst = runner.path("dst.prm");
  const QByteArray before = readFile(runner.user("小隊.prm"));
  writeFile(dst, before);
  const QStringList copy{"copy", runner.user("sample.prm"), dst, "--template", "1", "--as", "unit"};
  FullDevice full;
  CliRunner::Result r = runner.run(copy + QStringList{"--dry-run"}, full);
  QCOMPARE(r.status, 2);
  QCOMPARE(readFile(dst), before);

  r = runner.run(copy, full);
  QCOMPARE(r.status, 3);
  QVERIFY2(r.err.contains(QStringLiteral("「%1」には保存しました（終了ステータス 3）")
                              .arg(Messages::shownPath(dst))),
           qPrintable(r.err));
  QVERIFY(
      r.err.endsWith(QStringLiteral("標準出力に書き込めませんでした: No space left on device\n")));
  QVERIFY(readFile(dst) != before);
  QCOMPARE(readFile(runner.path("dst.bak")), before);
  QVERIFY(
      runner.run({"copy", "--help"}).out.contains(QStringLiteral("\n  3  copy が保存した後で")));
}

void TestCliOutput::outputToStandardOutput() {
  CliRunner runner;
  const QString json = runner.path("sample.json");
  QCOMPARE(runner.run({"export", runner.user("sample.prm"), "-o", json}).status, 0);
  const CliRunner::Result built = runner.run({"build", json, "-o", "-"});
  QCOMPARE(built.status, 0);
  // An image is binary, so it must pass through without text decoding or newline conversion.
  QCOMPARE(built.outBytes, readFile(runner.user("sample.prm")));
  // The dash must not be taken for a file name.
  QVERIFY(!QFile::exists(runner.path("-")));
  QCOMPARE(runner.run({"export", "-o", "-", runner.user("sample.prm")}).outBytes, readFile(json));
}

void TestCliOutput::plainOutputKeepsOneRecordALine() {
  CliRunner runner;
  const QString path = runner.path("odd.prm");
  // The name holds a tab, a newline and a backslash. In plain output a tab separates fields and a
  // newline ends the record, so both are written as escapes. The backslash is doubled so that a
  // real one cannot be mistaken for the start of an escape.
  writeFile(path, Fixtures::force({{0, Fixtures::unitRecord("A\tB\nC\\D")}}, "X\ty").bytes());
  const CliRunner::Result list = runner.run({"list", path});
  QCOMPARE(list.status, 0);
  QCOMPARE(list.out, QStringLiteral("部隊\t1\t0\t0x00\tA\\tB\\nC\\\\D\t不明\t不明\n"));
  const CliRunner::Result info = runner.run({"info", path});
  QVERIFY(info.out.startsWith(QStringLiteral("軍団名\tX\\ty\n")));
  // --json keeps the text as it is.
  const QJsonObject json =
      QJsonDocument::fromJson(runner.run({"list", "--json", path}).out.toUtf8()).object();
  // JSON has its own escaping, so after parsing the name is back with its real tab and newline.
  QCOMPARE(json["units"][0]["name"]["text"].toString(), QStringLiteral("A\tB\nC\\D"));
}

// The name literal is split after \xff because a hex escape takes in every hex digit that follows,
// and the "A" would become part of it.
void TestCliOutput::undecodableBytesShowOneEach() {
  CliRunner runner;
  const QString path = runner.path("bytes.prm");
  // 0x85 starts no character; 0xB5 after it is a half-width ｵ of its own.
  writeFile(path, Fixtures::force({{0, Fixtures::unitRecord("\x85\xb5\xff"
                                                            "A")}})
                      .bytes());
  const CliRunner::Result list = runner.run({"list", path});
  // Field 4, counting from 0, is the name. The three high bytes give three characters, and the "A"
  // after them is not swallowed.
  QCOMPARE(list.out.section(QLatin1Char('\t'), 4, 4), QStringLiteral("\uFFFD\uFF75\uFFFDA"));
  const QJsonObject json =
      QJsonDocument::fromJson(runner.run({"export", path}).out.toUtf8()).object();
  QCOMPARE(json["records"][0]["name"]["text"].toString(), QStringLiteral("\uFFFD\uFF75\uFFFDA"));
  // The export builds back to the same bytes.
  const QString out = runner.path("back.json");
  // U+FFFD has no code in Shift-JIS, so the text alone could not give these bytes back. The build
  // has to take them from the raw form, as the text was not edited.
  QCOMPARE(runner.run({"export", path, "-o", out}).status, 0);
  QCOMPARE(runner.run({"build", out, "-o", runner.path("back.prm")}).status, 0);
  QCOMPARE(readFile(runner.path("back.prm")), readFile(path));
}

void TestCliOutput::bytesPastTheEndAreNamed() {
  CliRunner runner;
  const QString path = runner.path("long.prm");
  writeFile(path, readFile(runner.user("sample.prm")) + "tail");
  const QString warning = QStringLiteral(
                              "ファイル「%1」は 67194 バイトあり、軍団ファイル（67190 バイト）より"
                              "長いため、後ろの 4 バイトは読んでいません\n")
                              .arg(Messages::shownPath(path));
  for (const char* command : {"info", "export", "list"}) {
    const CliRunner::Result r = runner.run({command, path});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.err, warning);
    QVERIFY(!r.out.isEmpty());
  }
  const CliRunner::Result diff = runner.run({"diff", runner.user("sample.prm"), path});
  QCOMPARE(diff.status, 1);
  QCOMPARE(diff.out, QStringLiteral("ファイル\tfileSize\t67190 → 67194\n"));
}

// Below Program Files the game's copy in the VirtualStore is the file read
// and written: said once for each file, and the bytes past a corps file's
// end are those of that copy.
void TestCliOutput::theGamesCopyIsNamedOnce() {
  CliRunner runner;
  runner.virtualStore = {{runner.path("Program Files")}, runner.path("Local/VirtualStore")};
  const QString original = runner.path("Program Files/Z/corps.prm");
  // Below the VirtualStore, the path without its drive (here: its '/').
  const QString twin = runner.virtualStore.virtualStore + QLatin1Char('/') +
                       original.mid(original.indexOf(QLatin1Char('/')) + 1);
  QVERIFY(QDir().mkpath(QFileInfo(original).path()) && QDir().mkpath(QFileInfo(twin).path()));
  const QByteArray sample = readFile(runner.user("sample.prm"));
  writeFile(original, sample);
  writeFile(twin, sample + "tail");
  const QString note = readFromVirtualStore(original, twin) + QLatin1Char('\n');

  const CliRunner::Result info = runner.run({"info", original});
  QCOMPARE(info.status, 0);
  QCOMPARE(info.err, note + QStringLiteral("ファイル「%1」は 67194 バイトあり、軍団ファイル"
                                           "（67190 バイト）より長いため、後ろの 4 バイトは"
                                           "読んでいません\n")
                                .arg(Messages::shownPath(twin)));

  const QString src = runner.path("src.prm");
  writeFile(src, Fixtures::force({{0, Fixtures::unitRecord("U")}}).bytes());
  const CliRunner::Result copy = runner.run({"copy", src, original, "--all-units", "--as", "unit"});
  QCOMPARE(copy.status, 0);
  QCOMPARE(copy.err.count(note), 1);
  QCOMPARE(readFile(original), sample);
  QCOMPARE(readFile(QFileInfo(twin).path() + "/corps.bak"), sample + "tail");
}

void TestCliOutput::batches() {
  CliRunner runner;
  const QString missing = runner.path("missing.prm");
  const QStringList files{runner.user("sample.prm"), runner.user("小隊.prm"), missing};
  CliRunner::Result r = runner.run(QStringList{"info", "--json", "--game", runner.game()} + files);
  QCOMPARE(r.status, 2);
  const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  QCOMPARE(lines.size(), 3);
  for (int i = 0; i < 3; ++i) {
    const QJsonObject line = QJsonDocument::fromJson(lines[i].toUtf8()).object();
    QCOMPARE(line["path"].toString(), files[i]);
    QVERIFY(lines[i].startsWith(QStringLiteral("{\"path\":")));
  }
  QCOMPARE(QJsonDocument::fromJson(lines[0].toUtf8())["freeSlots"].toInt(), 151);
  QCOMPARE(QJsonDocument::fromJson(lines[1].toUtf8())["forceName"]["text"].toString(),
           QStringLiteral("小さな軍団"));
  QVERIFY(QJsonDocument::fromJson(lines[2].toUtf8())["error"].toString().startsWith(
      QStringLiteral("軍団ファイルをオープンできません")));
  QVERIFY(r.err.contains(QDir::toNativeSeparators(missing)));

  // A name that did not decode is one file that cannot be read, not the
  // end of the batch: it gets its error, the others are shown.
  const QString undecoded = runner.path(QStringLiteral("\uFFFD.prm"));
  for (const char* command : {"info", "list", "check"}) {
    r = runner.run({command, "--json", files[0], undecoded, files[1]});
    QCOMPARE(r.status, 2);
    const QStringList batch = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(batch.size(), 3);
    const QJsonObject bad = QJsonDocument::fromJson(batch[1].toUtf8()).object();
    QCOMPARE(bad["path"].toString(), undecoded);
    QCOMPARE(bad["error"].toString(), Messages::unreadableFileName(undecoded));
    for (const int i : {0, 2}) {
      const QJsonObject good = QJsonDocument::fromJson(batch[i].toUtf8()).object();
      QVERIFY2(!good.contains("error") && good.size() > 1, qPrintable(batch[i]));
    }
    QCOMPARE(r.err.count(QStringLiteral("ファイル名の文字コードを読み取れないため")), 1);
  }
  r = runner.run({"list", undecoded, files[1]});
  QCOMPARE(r.status, 2);
  QVERIFY(r.out.contains(QStringLiteral("==> %1 <==\nひな型\t1\t0\t0x80\t偵察班").arg(files[1])));

  // Plain: one block a file under its name.
  r = runner.run({"list", files[1], files[0]});
  QCOMPARE(r.status, 0);
  QVERIFY(r.out.startsWith(QStringLiteral("==> %1 <==\nひな型\t1\t0\t0x80\t偵察班").arg(files[1])));
  QVERIFY(r.out.contains(
      QStringLiteral("\n\n==> %1 <==\nひな型\t1\t0\t0x80\t航空打撃群").arg(files[0])));

  // The highest status: a finding in one file of two.
  const QString clean = runner.path("clean.prm");
  writeFile(clean, readFile(runner.user("小隊.prm")));
  r = runner.run({"check", "--json", clean, files[0]});
  QCOMPARE(r.status, 1);
  QCOMPARE(r.out.count(QLatin1Char('\n')), 2);
  QCOMPARE(runner.run({"check", clean, clean}).status, 0);
}

void TestCliOutput::batchAnswersEachFileAsAlone_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<bool>("json");
  for (const char* command : {"info", "list"}) {
    QTest::addRow("%s", command) << QString::fromLatin1(command) << false;
    QTest::addRow("%s --json", command) << QString::fromLatin1(command) << true;
  }
}

// One editor opens the files of a batch in turn: nothing of a file (its
// lists, selections, panes, counts, a failure's message) may show in the
// answer for the next, which must be what that file gets alone.
void TestCliOutput::batchAnswersEachFileAsAlone() {
  QFETCH(QString, command);
  QFETCH(bool, json);
  CliRunner runner;
  const QByteArray sample = readFile(runner.user("sample.prm"));
  const QString longer = runner.path("long.prm");
  writeFile(longer, sample + "tail");
  const QString shorter = runner.path("short.prm");
  writeFile(shorter, sample.first(sample.size() - 1));
  const QStringList files{runner.user("templates80.prm"), runner.user("小隊.prm"),    shorter,
                          runner.user("sample.prm"),      runner.path("missing.prm"), longer,
                          runner.user("小隊.prm")};
  QStringList options{command, "--game", runner.game()};
  if (json) options << "--json";

  const CliRunner::Result batch = runner.run(options + files);
  const QStringList lines = batch.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  QString plain;
  QString errors;
  int highest = 0;
  for (qsizetype i = 0; i < files.size(); ++i) {
    const CliRunner::Result alone = runner.run(options + QStringList{files[i]});
    highest = std::max(highest, alone.status);
    errors += alone.err;
    if (!json) {
      plain += (i > 0 ? QStringLiteral("\n==> %1 <==\n") : QStringLiteral("==> %1 <==\n"))
                   .arg(files[i]) +
               alone.out;
      continue;
    }
    QJsonObject answer = QJsonDocument::fromJson(lines.value(i).toUtf8()).object();
    QCOMPARE(answer.take("path").toString(), files[i]);
    if (alone.status == 2) {
      QVERIFY(alone.out.isEmpty());
      QVERIFY2(alone.err.startsWith(answer["error"].toString()), qPrintable(alone.err));
    } else {
      QCOMPARE(answer, QJsonDocument::fromJson(alone.out.toUtf8()).object());
    }
  }
  QCOMPARE(highest, 2);
  QCOMPARE(batch.status, highest);
  QCOMPARE(batch.err, errors);
  if (json) {
    QCOMPARE(lines.size(), files.size());
  } else {
    QCOMPARE(batch.out, plain);
  }
}

QTEST_GUILESS_MAIN(TestCliOutput)
#include "test_cli_output.moc"
