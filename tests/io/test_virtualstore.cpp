// Which file the game reads for a path below Program Files: its twin in the
// VirtualStore where Windows put the game's writes, else the path itself.
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "io/VirtualStore.h"
#include "support/Fixtures.h"

// The rows describe a small tree of files, which the test builds in a temporary folder. The roots
// are passed in by hand, so no real Program Files or VirtualStore is touched.
class TestVirtualStore : public QObject {
  Q_OBJECT

 private slots:
  void gameSeenPath_data();
  void gameSeenPath();
  void withoutAVirtualStore();
};

void TestVirtualStore::gameSeenPath_data() {
  QTest::addColumn<QString>("path");         // below the test's root
  QTest::addColumn<QStringList>("files");    // made below the root
  QTest::addColumn<QStringList>("folders");  // made below the root
  QTest::addColumn<bool>("twin");            // whether the twin is the answer
  const QString game = QStringLiteral("Program Files/Halvorsk Game/Zentrova/User/");
  // Only a marker in the rows: place() swaps this prefix for the real store folder followed by the
  // root's path.
  const QString store = QStringLiteral("VirtualStore/");  // then the root without its drive
  QTest::newRow("the twin exists")
      << game + "a.prm" << QStringList{game + "a.prm", store + game + "a.prm"} << QStringList{}
      << true;
  QTest::newRow("only the twin exists")
      << game + "b.prm" << QStringList{store + game + "b.prm"} << QStringList{} << true;
  // A twin folder alone does not decide: the original file exists and has no twin of its own, so
  // the path itself is the answer.
  QTest::newRow("the folder has a twin, the file has none")
      << game + "a.prm" << QStringList{game + "a.prm", store + game + "other.prm"} << QStringList{}
      << false;
  // The file exists in neither place. Making other.prm also makes the twin folder, and that is
  // enough to send a new file there.
  QTest::newRow("a new file where the folder has a twin")
      << game + "new.prm" << QStringList{store + game + "other.prm"} << QStringList{} << true;
  QTest::newRow("a new file, no twin folder")
      << game + "new.prm" << QStringList{} << QStringList{game} << false;
  QTest::newRow("no twin") << game + "a.prm" << QStringList{game + "a.prm"} << QStringList{}
                           << false;
  QTest::newRow("the 32-bit Program Files")
      << "Program Files (x86)/Z/a.prm"
      << QStringList{"Program Files (x86)/Z/a.prm", store + "Program Files (x86)/Z/a.prm"}
      << QStringList{} << true;
  // "Program Files Extra" begins with the letters of a root but is not below it. The twin is made
  // all the same, so a plain prefix comparison would pick it and fail here.
  QTest::newRow("a folder whose name only starts the same")
      << "Program Files Extra/a.prm"
      << QStringList{"Program Files Extra/a.prm", store + "Program Files Extra/a.prm"}
      << QStringList{} << false;
  QTest::newRow("outside Program Files")
      << "Games/a.prm" << QStringList{"Games/a.prm", store + "Games/a.prm"} << QStringList{}
      << false;
  // The files are made at the cleaned path, Program Files/Z/a.prm, while the question is asked
  // with the untidy one.
  QTest::newRow("written with .. and doubled slashes")
      << "Program Files/Z/../Z//a.prm"
      << QStringList{"Program Files/Z/a.prm", store + "Program Files/Z/a.prm"} << QStringList{}
      << true;
}

void TestVirtualStore::gameSeenPath() {
  QFETCH(QString, path);
  QFETCH(QStringList, files);
  QFETCH(QStringList, folders);
  QFETCH(bool, twin);
  QTemporaryDir dir;
  const QString root = dir.path();
  // The VirtualStore holds the path without its drive: on Linux the whole
  // path of the test's root, on Windows all but "C:".
  const QString rootInStore = root.mid(root.indexOf(QLatin1Char('/')) + 1);
  const QString store = dir.filePath(QStringLiteral("Local/VirtualStore"));
  // With the root /tmp/t, "Games/a.prm" becomes /tmp/t/Games/a.prm, and "VirtualStore/Games/a.prm"
  // becomes /tmp/t/Local/VirtualStore/tmp/t/Games/a.prm.
  const auto place = [&](const QString& relative) {
    return relative.startsWith(QStringLiteral("VirtualStore/"))
               ? store + QLatin1Char('/') + rootInStore + QLatin1Char('/') +
                     relative.mid(QStringLiteral("VirtualStore/").size())
               : root + QLatin1Char('/') + relative;
  };
  for (const QString& file : files) {
    // The parent folders must exist before the file can be written.
    QVERIFY(QDir().mkpath(QFileInfo(place(file)).path()));
    Fixtures::writeFile(place(file), "x");
  }
  for (const QString& folder : folders) QVERIFY(QDir().mkpath(place(folder)));
  const VirtualStoreRoots roots{
      {root + QStringLiteral("/Program Files"), root + QStringLiteral("/Program Files (x86)")},
      store};
  const QString given = root + QLatin1Char('/') + path;
  // A twin is expected with its path cleaned, but when the path itself is the answer it must come
  // back exactly as given, not tidied.
  const QString expected =
      twin ? store + QLatin1Char('/') + rootInStore + QLatin1Char('/') + QDir::cleanPath(path)
           : given;
  // The leading :: is needed: inside this slot the bare name would find the slot itself, not the
  // function under test.
  QCOMPARE(::gameSeenPath(given, roots, FileSystem::platform()), expected);
}

void TestVirtualStore::withoutAVirtualStore() {
  // Elsewhere than on Windows the environment names none.
#ifndef Q_OS_WIN
  QVERIFY(VirtualStoreRoots::fromEnvironment().virtualStore.isEmpty());
#endif
  QTemporaryDir dir;
  // Neither the file nor its folder is created. The path lies below a listed root, so only the
  // lack of a store makes it come back unchanged.
  const QString file = dir.filePath(QStringLiteral("Program Files/a.prm"));
  const VirtualStoreRoots roots{{dir.filePath(QStringLiteral("Program Files"))}, QString()};
  QCOMPARE(::gameSeenPath(file, roots, FileSystem::platform()), file);
}

QTEST_GUILESS_MAIN(TestVirtualStore)
#include "test_virtualstore.moc"
