// Looking for the game where players keep it, over fake home folders: one
// row per layout of Wine, Steam (native, Flatpak, extra libraries, Proton
// prefixes), Lutris and Bottles.
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "SampleData.h"
#include "gamedata/GameFileLayout.h"
#include "gamedata/GameSearch.h"
#include "support/FaultyFileSystem.h"
#include "support/Fixtures.h"

namespace {

const QString kDefaultFolder = QStringLiteral("drive_c/Program Files/Halvorsk Game/Zentrova/");

// A game folder below `root`; `catalogSize` cuts the catalogue.
void writeGame(const QString& root, const QString& folder,
               int catalogSize = UnitCatalogLayout::kFileSize,
               const QString& catalogName = QStringLiteral("UNITINFO.DAT")) {
  const QString path = root + QLatin1Char('/') + folder;
  QVERIFY(QDir().mkpath(path));
  Fixtures::writeFile(path + catalogName, SampleData::unitCatalog().left(catalogSize));
  Fixtures::writeFile(path + QStringLiteral("prokind.dat"), SampleData::productionKinds());
}

}  // namespace

class TestGameSearch : public QObject {
  Q_OBJECT

 private slots:
  void layouts_data();
  void layouts();
  void steamLibraryList();
  void rootsForTheSideBar();
};

void TestGameSearch::layouts_data() {
  // Paths are below a scratch root; the home folder is "home", and "@"
  // in a library list stands for the root.
  QTest::addColumn<QStringList>("games");         // folders with the game's data
  QTest::addColumn<QStringList>("cutGames");      // folders with a cut catalogue
  QTest::addColumn<QStringList>("otherFolders");  // folders without the game
  QTest::addColumn<QString>("winePrefix");        // empty: $WINEPREFIX unset
  QTest::addColumn<QString>("libraryList");       // Steam's libraryfolders.vdf
  QTest::addColumn<QString>("expected");          // empty: not found

  const QString wine = QStringLiteral("home/.wine/") + kDefaultFolder;
  const QString wine86 =
      QStringLiteral("home/.wine/drive_c/Program Files (x86)/Halvorsk Game/Zentrova/");
  const QString native = QStringLiteral("home/.local/share/Steam/steamapps/");
  const QString common = native + QStringLiteral("common/Zentrova/");
  const QString proton = native + QStringLiteral("compatdata/4711/pfx/") + kDefaultFolder;
  const QString lutris = QStringLiteral("home/Games/zentrova/") + kDefaultFolder;
  const QString bottles =
      QStringLiteral("home/.local/share/bottles/bottles/Zentrova/") + kDefaultFolder;
  const QStringList none;

  QTest::newRow("empty home") << none << none << QStringList{"home"} << ""
                              << ""
                              << "";
  QTest::newRow("$WINEPREFIX") << QStringList{"wine/mine/" + kDefaultFolder} << none << none
                               << "wine/mine"
                               << ""
                               << "wine/mine/" + kDefaultFolder;
  QTest::newRow("default Wine prefix") << QStringList{wine} << none << none << ""
                                       << "" << wine;
  QTest::newRow("Program Files (x86)") << QStringList{wine86} << none << none << ""
                                       << "" << wine86;
  QTest::newRow("folders in other case")
      << QStringList{"home/.wine/drive_c/PROGRAM FILES/halvorsk game/ZENTROVA/"} << none << none
      << ""
      << ""
      << "home/.wine/drive_c/PROGRAM FILES/halvorsk game/ZENTROVA/";
  QTest::newRow("native Steam, common")
      << QStringList{common} << none << QStringList{native + "common/Other Game"} << ""
      << "" << common;
  QTest::newRow("~/.steam/steam") << QStringList{"home/.steam/steam/steamapps/common/Zentrova/"}
                                  << none << none << ""
                                  << ""
                                  << "home/.steam/steam/steamapps/common/Zentrova/";
  QTest::newRow("Flatpak Steam")
      << QStringList{"home/.var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/common/"
                     "Zentrova/"}
      << none << none << "" << ""
      << "home/.var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/common/Zentrova/";
  QTest::newRow("library from libraryfolders.vdf")
      << QStringList{"disk/SteamLibrary/steamapps/common/Zentrova/"} << none << QStringList{native}
      << ""
      << "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"@/home/.local/share/Steam\"\n"
         "\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"@/disk/SteamLibrary\"\n\t\t\"label\"\t\t\"\"\n"
         "\t}\n}\n"
      << "disk/SteamLibrary/steamapps/common/Zentrova/";
  QTest::newRow("Proton prefix") << QStringList{proton} << none
                                 << QStringList{native + "compatdata/10/pfx/drive_c/Program Files"}
                                 << ""
                                 << "" << proton;
  QTest::newRow("Lutris") << QStringList{lutris} << none << QStringList{"home/Games/other/drive_c"}
                          << ""
                          << "" << lutris;
  QTest::newRow("Bottles") << QStringList{bottles} << none << none << ""
                           << "" << bottles;

  // The order of the search, and what does not count.
  QTest::newRow("$WINEPREFIX first")
      << QStringList{"wine/mine/" + kDefaultFolder, wine, common} << none << none << "wine/mine"
      << ""
      << "wine/mine/" + kDefaultFolder;
  QTest::newRow("Wine before Steam") << QStringList{common, wine, lutris} << none << none << ""
                                     << "" << wine;
  QTest::newRow("Steam common before its prefixes")
      << QStringList{proton, common} << none << none << ""
      << "" << common;
  QTest::newRow("Lutris before Bottles") << QStringList{bottles, lutris} << none << none << ""
                                         << "" << lutris;
  QTest::newRow("a cut catalogue is passed over")
      << QStringList{bottles} << QStringList{wine, common} << none << ""
      << "" << bottles;
  QTest::newRow("only cut catalogues") << none << QStringList{wine, lutris} << none << ""
                                       << ""
                                       << "";
  QTest::newRow("no recursive walk")
      << QStringList{native + "common/Zentrova/game/", "home/Zentrova/",
                     "home/.wine/drive_c/Zentrova/", "home/Games/zentrova/"}
      << none << none << ""
      << ""
      << "";
  QTest::newRow("$WINEPREFIX without the game")
      << QStringList{lutris} << none << QStringList{"wine/empty/drive_c/Program Files"}
      << "wine/empty"
      << "" << lutris;
}

void TestGameSearch::layouts() {
  QFETCH(QStringList, games);
  QFETCH(QStringList, cutGames);
  QFETCH(QStringList, otherFolders);
  QFETCH(QString, winePrefix);
  QFETCH(QString, libraryList);
  QFETCH(QString, expected);
  QTemporaryDir dir;
  const QString root = dir.path();
  for (const QString& game : games) writeGame(root, game);
  for (const QString& game : cutGames) writeGame(root, game, UnitCatalogLayout::kFileSize - 1);
  for (const QString& folder : otherFolders) QVERIFY(QDir(root).mkpath(folder));
  if (!libraryList.isEmpty())
    Fixtures::writeFile(root + "/home/.local/share/Steam/steamapps/libraryfolders.vdf",
                        QString(libraryList).replace(QLatin1Char('@'), root).toUtf8());

  const GameSearchPlaces places{root + "/home",
                                winePrefix.isEmpty() ? QString() : root + "/" + winePrefix};
  const QString found = findGameFolder(places, FileSystem::platform());
  const QString want = expected.isEmpty() ? QString() : root + "/" + expected;
#ifdef Q_OS_WIN
  QCOMPARE(found.toLower(), want.toLower());  // Windows takes a name in any case
#else
  QCOMPARE(found, want);
#endif
}

void TestGameSearch::steamLibraryList() {
  // Every "path" of the list counts, also one with escaped characters;
  // a list that cannot be read is passed over.
#ifdef Q_OS_WIN
  QSKIP("Linux only: Windows folder names cannot hold the double quote this list escapes");
#endif
  QTemporaryDir dir;
  const QString root = dir.path();
  writeGame(root, QStringLiteral("disk \"2\"/lib/steamapps/common/Z/"));
  const QString steam = root + "/home/.steam/steam/steamapps/";
  QVERIFY(QDir().mkpath(steam));
  Fixtures::writeFile(steam + "libraryfolders.vdf",
                      QStringLiteral("\"libraryfolders\" { \"0\" { \"path\" \"%1/nowhere\" }\n"
                                     "\"1\" { \"PATH\" \"%1/disk \\\"2\\\"/lib\" } }")
                          .arg(root)
                          .toUtf8());
  const GameSearchPlaces places{root + "/home", QString()};
  QCOMPARE(findGameFolder(places, FileSystem::platform()),
           root + "/disk \"2\"/lib/steamapps/common/Z/");

  FaultyFileSystem fs;
  fs.failAt(FaultyFileSystem::Op::Open, 0);  // the library list
  QCOMPARE(findGameFolder(places, fs), QString());
  QVERIFY(fs.failed());
}

void TestGameSearch::rootsForTheSideBar() {
#ifdef Q_OS_WIN
  QSKIP("Linux only: the Steam roots below the home folder are linked to one another");
#endif
  QTemporaryDir dir;
  const QString home = dir.filePath(QStringLiteral("home"));
  const QString prefix = dir.filePath(QStringLiteral("prefix"));
  QVERIFY(QDir().mkpath(prefix));
  QVERIFY(QDir().mkpath(home + "/.wine"));
  QVERIFY(QDir().mkpath(home + "/.local/share/Steam"));
  // ~/.steam/steam is usually a link to the native root: listed once.
  QVERIFY(QDir().mkpath(home + "/.steam"));
  QVERIFY(QFile::link(home + "/.local/share/Steam", home + "/.steam/steam"));
  QCOMPARE(gameRoots({home, prefix}),
           (QStringList{prefix, home + "/.wine", home + "/.steam/steam"}));
  QCOMPARE(gameRoots({home, dir.filePath(QStringLiteral("no prefix"))}),
           (QStringList{home + "/.wine", home + "/.steam/steam"}));
  QCOMPARE(gameRoots({}), QStringList());
}

QTEST_GUILESS_MAIN(TestGameSearch)
#include "test_gamesearch.moc"
