/*
 * Checks the sample-data generator by running it and reading its output back. initTestCase() runs
 * the tool once into a temporary folder, and the tests of the game files then read that one folder
 * through the program's own loaders. So it must succeed first, and those tests must leave the
 * folder as it is. Two tests stand apart: one calls the writer in-process on a path that cannot be
 * made, the other starts the tool afresh for each command line.
 */
#include <QDir>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "SampleData.h"
#include "corps/ForceFile.h"
#include "gamedata/GameFileLayout.h"
#include "gamedata/ProductionKindTable.h"
#include "gamedata/UnitCatalog.h"
#include "support/Fixtures.h"

using Fixtures::readFile;

class TestSampleData : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void writesTheGameFiles();
  void catalogueCoversEveryCategory();
  void productionKindsAreNamed();
  void corpsFilesCoverTheCasesThatMatter();
  void refusesAnUnwritableFolder();
  void commandLine_data();
  void commandLine();

 private:
  QTemporaryDir m_dir;
  QString m_game;
};

void TestSampleData::initTestCase() {
  // Runs the real tool, as the demo script does.
  const QString tool = qEnvironmentVariable("TREVOK_SAMPLE_DATA");
  // An unset variable gives an empty path, which does not exist, so the run stops here. When
  // initTestCase() fails, Qt Test skips the test functions.
  QVERIFY2(QFile::exists(tool), qPrintable(tool));
  m_game = m_dir.filePath("game");
  // execute() waits for the tool to end. It returns a negative value if the tool cannot start or
  // crashes, so 0 also proves that it ran.
  QCOMPARE(QProcess::execute(tool, {m_game}), 0);
}

void TestSampleData::writesTheGameFiles() {
  const QDir game(m_game);
  QCOMPARE(QFileInfo(game.filePath("UNITINFO.DAT")).size(), 276016);
  QCOMPARE(QFileInfo(game.filePath("prokind.dat")).size(), 912);
  QVERIFY(QFileInfo(game.filePath("Zentrova.exe")).isFile());
  // The size alone would prove nothing, since QFileInfo also reports 0 for a missing file; the
  // isFile() check before it tells the two apart.
  QCOMPARE(QFileInfo(game.filePath("Zentrova.exe")).size(), 0);
  const QStringList corps = QDir(game.filePath("User")).entryList({"*.prm"}, QDir::Files);
  // Keeps the loop below from passing on an empty list.
  QVERIFY(corps.size() >= 3);
  for (const QString& name : corps)
    QCOMPARE(QFileInfo(game.filePath("User/" + name)).size(), 67190);
}

void TestSampleData::catalogueCoversEveryCategory() {
  UnitCatalog catalog;
  catalog.load(FileSystem::platform(), QDir(m_game).filePath("UNITINFO.DAT"));
  QVERIFY(catalog.isLoaded());
  QSet<int> categories;
  int named = 0;
  bool negativePrice = false;
  bool fullName = false;
  bool noCategory = false;
  for (int i = 0; i < UnitCatalogLayout::kEntryCount; ++i) {
    if (catalog.CatalogName(i).isEmpty()) continue;
    ++named;
    const int c = catalog.CatalogCategory(i);
    categories << c;
    // A category above 5 also enters the set, but the final loop looks only for 0 to 5, so this
    // case needs its own flag.
    noCategory |= c > 5;
    negativePrice |= catalog.CatalogPrice(i) < 0;
    fullName |= catalog.CatalogName(i).size() == 24;
  }
  QVERIFY(named >= 24);
  for (int c = 0; c <= 5; ++c) QVERIFY(categories.contains(c));
  QVERIFY(noCategory);
  QVERIFY(negativePrice);
  QVERIFY(fullName);
}

void TestSampleData::productionKindsAreNamed() {
  ProductionKindTable table;
  table.load(FileSystem::platform(), QDir(m_game).filePath("prokind.dat"));
  QVERIFY(table.isLoaded());
  QSet<QByteArray> names;
  for (int k = 0; k < 32; ++k) names << table.ProductionKindName(k);
  // The set drops duplicates: if two kinds shared a name, it would hold 31. An empty name equals
  // QByteArray(), which the next check rejects.
  QCOMPARE(names.size(), 32);
  QVERIFY(!names.contains(QByteArray()));
}

void TestSampleData::corpsFilesCoverTheCasesThatMatter() {
  const QDir user(QDir(m_game).filePath("User"));
  const ForceFile mixed(readFile(user.filePath("sample.prm")));
  int templates = 0, units = 0;
  bool kindOne = false, noMembers = false, fullName = false, seenBlank = false, packed = true;
  for (int s = 0; s < 160; ++s) {
    const RecordView r = mixed.record(s);
    if (!r.inUse()) {
      // An unused slot must match the blank record byte for byte, not merely be marked unused.
      QCOMPARE(r.bytes().toByteArray(), BuildBlankRecord());
      seenBlank = true;
      continue;
    }
    // With slots used, blank, used, seenBlank is already true at the third slot, so packed turns
    // false and stays so.
    packed &= !seenBlank;  // records stand before every blank slot
    if (r.isTemplate()) {
      // Templates come first in a file the editor wrote.
      QCOMPARE(units, 0);
      ++templates;
    } else {
      ++units;
    }
    kindOne |= r.kind() == 0x01;
    bool anyMember = false;
    for (int k = 0; k < 6; ++k) anyMember |= r.hasMember(k);
    noMembers |= !anyMember;
    fullName |= r.name().size() == 24;
  }
  QVERIFY(packed);
  QVERIFY(templates > 0 && units > 0);
  QVERIFY(kindOne);
  QVERIFY(noMembers);
  QVERIFY(fullName);

  const ForceFile full(readFile(user.filePath("templates80.prm")));
  int fullTemplates = 0;
  for (int s = 0; s < 160; ++s)
    fullTemplates += full.record(s).inUse() && full.record(s).isTemplate();
  QCOMPARE(fullTemplates, 80);
}

void TestSampleData::refusesAnUnwritableFolder() {
  // A folder cannot be created below a regular file, whatever rights the test runs with, so the
  // failure does not depend on permissions.
  const QString file = m_dir.filePath("plain-file");
  Fixtures::writeFile(file, "x");
  QString error;
  QVERIFY(!SampleData::writeGameFolder(file + "/game", error));
  QVERIFY(!error.isEmpty());
}

void TestSampleData::commandLine_data() {
  // An empty outHas or errHas means that the stream is not checked.
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("outHas");  // in standard output
  QTest::addColumn<QString>("errHas");  // in standard error
  QTest::newRow("--help") << QStringList{"--help"} << 0 << "OUTDIR"
                          << "";
  QTest::newRow("-h") << QStringList{"-h"} << 0 << "OUTDIR"
                      << "";
  QTest::newRow("--help with a folder") << QStringList{"out", "--help"} << 0 << "OUTDIR"
                                        << "";
  QTest::newRow("unknown option") << QStringList{"--bogus"} << 1 << ""
                                  << "bogus";
  QTest::newRow("no folder") << QStringList{} << 2 << ""
                             << "usage: trevok-sample-data OUTDIR";
  QTest::newRow("two folders") << QStringList{"a", "b"} << 2 << ""
                               << "usage: trevok-sample-data OUTDIR";
}

void TestSampleData::commandLine() {
  QFETCH(QStringList, args);
  QFETCH(int, status);
  QFETCH(QString, outHas);
  QFETCH(QString, errHas);
  // Nothing is written: not a folder named after an option, nor the one
  // named beside --help.
  QTemporaryDir cwd;
  QProcess tool;
  tool.setWorkingDirectory(cwd.path());
  tool.start(qEnvironmentVariable("TREVOK_SAMPLE_DATA"), args);
  QVERIFY(tool.waitForFinished(30000));
  // The exit code means something only after a normal exit, so this comes first.
  QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
  QCOMPARE(tool.exitCode(), status);
  const QString out = QString::fromLocal8Bit(tool.readAllStandardOutput());
  const QString err = QString::fromLocal8Bit(tool.readAllStandardError());
  if (!outHas.isEmpty()) QVERIFY2(out.contains(outHas), qPrintable(out));
  if (!errHas.isEmpty()) QVERIFY2(err.contains(errHas), qPrintable(err));
  // Hidden entries are listed too, so a file with a leading dot would also fail the test.
  QCOMPARE(QDir(cwd.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
           QStringList());
}

QTEST_GUILESS_MAIN(TestSampleData)
#include "test_sampledata.moc"
