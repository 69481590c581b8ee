/*
 * Checks a list of recently used files that keeps itself in a settings store. The tests add and
 * remove paths through one list, then read them back from it, from a second list built on the same
 * store, or from the stored names directly. The second list stands for the next run of the
 * program, so it shows that changes reach the store without a separate save. MemorySettingsStore
 * holds the settings, and each test starts with a fresh one.
 */
#include <QDir>
#include <QTest>

#include "settings/RecentFileList.h"

class TestRecentFileList : public QObject {
  Q_OBJECT

 private slots:
  void mostRecentFirst_data();
  void mostRecentFirst();
  void storedAsTheFrameworkStoresIt();
  void removed();
};

void TestRecentFileList::mostRecentFirst_data() {
  QTest::addColumn<QStringList>("added");
  QTest::addColumn<QStringList>("listed");
  QTest::newRow("one") << QStringList{"/a.prm"} << QStringList{"/a.prm"};
  QTest::newRow("newest first") << QStringList{"/a.prm", "/b.prm"}
                                << QStringList{"/b.prm", "/a.prm"};
  // Adding a path again moves its entry instead of listing it twice: c, b, a becomes a, c, b.
  QTest::newRow("again moves to the top") << QStringList{"/a.prm", "/b.prm", "/c.prm", "/a.prm"}
                                          << QStringList{"/a.prm", "/c.prm", "/b.prm"};
  // The fifth path pushes out the oldest, /1.
  QTest::newRow("four at most") << QStringList{"/1", "/2", "/3", "/4", "/5"}
                                << QStringList{"/5", "/4", "/3", "/2"};
  // Both spellings name /d/a.prm, so one entry remains, and it keeps the spelling added last.
  QTest::newRow("the same file written another way")
      << QStringList{"/d/a.prm", "/d/x/../a.prm"} << QStringList{"/d/x/../a.prm"};
}

void TestRecentFileList::mostRecentFirst() {
  QFETCH(QStringList, added);
  QFETCH(QStringList, listed);
  MemorySettingsStore store;
  RecentFileList recent(store);
  for (const QString& path : added) recent.add(path);
  // With the system's separators.
  for (QString& path : listed) path = QDir::toNativeSeparators(path);
  QCOMPARE(recent.paths(), listed);
  // A new run reads the same list back.
  QCOMPARE(RecentFileList(store).paths(), listed);
}

void TestRecentFileList::storedAsTheFrameworkStoresIt() {
  MemorySettingsStore store;
  // File2 is left out on purpose: reading must pass over the gap and still find File3.
  store.writeSectionString(QStringLiteral("Recent File List"), QStringLiteral("File1"),
                           QStringLiteral("C:\\data\\a.prm"));
  store.writeSectionString(QStringLiteral("Recent File List"), QStringLiteral("File3"),
                           QStringLiteral("C:\\data\\c.prm"));
  RecentFileList recent(store);
  // The extra parentheses keep the macro from splitting its argument at the comma inside the
  // braces.
  QCOMPARE(recent.paths(), (QStringList{"C:\\data\\a.prm", "C:\\data\\c.prm"}));
  recent.add(QStringLiteral("/b.prm"));
  // Adding numbers the entries afresh without the gap: b takes File1, a moves to File2, and c is
  // third again.
  QCOMPARE(store.value(QStringLiteral("Recent File List/File1")).toString(),
           QDir::toNativeSeparators("/b.prm"));
  QCOMPARE(store.value(QStringLiteral("Recent File List/File2")).toString(), "C:\\data\\a.prm");
  QCOMPARE(store.value(QStringLiteral("Recent File List/File3")).toString(), "C:\\data\\c.prm");
  // Three files leave the fourth name out, not written empty.
  QVERIFY(!store.contains(QStringLiteral("Recent File List/File4")));
  QVERIFY(!store.contains(QStringLiteral("Recent File List/File5")));
  QVERIFY(!store.contains(QStringLiteral("File1")));  // not in InitData
}

void TestRecentFileList::removed() {
  MemorySettingsStore store;
  RecentFileList recent(store);
  for (const char* path : {"/a", "/b", "/c"}) recent.add(QString::fromLatin1(path));
  recent.remove(QStringLiteral("/b"));
  // The list was c, b, a, newest first, so taking out b leaves c, a.
  const QStringList left{QDir::toNativeSeparators("/c"), QDir::toNativeSeparators("/a")};
  QCOMPARE(recent.paths(), left);
  QCOMPARE(RecentFileList(store).paths(), left);
  // The list shrank from three to two, so the name File3 must go too; left behind, it would bring
  // an old entry back on the next read.
  QVERIFY(!store.contains(QStringLiteral("Recent File List/File3")));
  recent.remove(QStringLiteral("/c"));
  recent.remove(QStringLiteral("/a"));
  QVERIFY(!store.contains(QStringLiteral("Recent File List/File1")));
}

QTEST_GUILESS_MAIN(TestRecentFileList)
#include "test_recentfiles.moc"
