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

// Relative to the folder that holds drive_c. The slash at the end matters, since writeGame appends
// file names directly.
const QString kDefaultFolder = QStringLiteral("drive_c/Program Files/Halvorsk Game/Zentrova/");

// A game folder below `root`; `catalogSize` cuts the catalogue, and an
// empty `executable` leaves out the game's program.
void writeGame(const QString& root, const QString& folder,
               int catalogSize = UnitCatalogLayout::kFileSize,
               const QString& executable = QStringLiteral("Zentrova.exe")) {
  // folder has to end with a slash; without it the file names below would be glued to the last
  // folder name.
  const QString path = root + QLatin1Char('/') + folder;
  // QVERIFY in a helper returns from the helper only. The failure is recorded, but the calling
  // test goes on.
  QVERIFY(QDir().mkpath(path));
  // left() returns the whole image when catalogSize is at least its length, so the default writes
  // a complete catalogue.
  Fixtures::writeFile(path + QStringLiteral("UNITINFO.DAT"),
                      SampleData::unitCatalog().left(catalogSize));
  Fixtures::writeFile(path + QStringLiteral("prokind.dat"), SampleData::productionKinds());
  // Two bytes are enough as a program, since the search finds these games without a real
  // executable.
  if (!executable.isEmpty()) Fixtures::writeFile(path + executable, "MZ");
}

QString placeTag(GamePlace place) {
  // There is no default label, so a compiler can warn when a new GamePlace is not handled here.
  // The empty string at the end covers a value outside the enumeration.
  switch (place) {
    case GamePlace::ProgramFiles:
      return QStringLiteral("programfiles");
    case GamePlace::WinePrefix:
      return QStringLiteral("wine");
    case GamePlace::SteamLibrary:
      return QStringLiteral("steam");
    case GamePlace::ProtonPrefix:
      return QStringLiteral("proton");
    case GamePlace::Lutris:
      return QStringLiteral("lutris");
    case GamePlace::Bottles:
      return QStringLiteral("bottles");
  }
  return {};
}

// The candidates as "place:folder", the folder relative to `root`.
QStringList tagged(const QList<GameCandidate>& found, const QString& root) {
  // Results are made relative because the scratch folder has a different name on each run. The
  // slash is added so that they match the folder strings of the rows. The order is left as found,
  // since the tests check it.
  QStringList out;
  for (const GameCandidate& candidate : found)
    out << placeTag(candidate.place) + QLatin1Char(':') +
               QDir(root).relativeFilePath(candidate.folder) + QLatin1Char('/');
  return out;
}

}  // namespace

// The tests build a folder tree below a temporary folder and hand its home folder and Wine prefix
// to the search through GameSearchPlaces. A test with a _data slot runs once per row of that slot.
class TestGameSearch : public QObject {
  Q_OBJECT

 private slots:
  void layouts_data();
  void layouts();
  void executableInAnyCase_data();
  void executableInAnyCase();
  void steamLibraryList();
  void rootsForTheSideBar();
};

// A string literal streamed into a row is stored as a QString, which is why the two QString
// columns can take plain "" values. Each row must fill all seven columns in the order they are
// added.
void TestGameSearch::layouts_data() {
  // Paths are below a scratch root; the home folder is "home", and "@"
  // in a library list stands for the root.
  QTest::addColumn<QStringList>("games");         // folders with the game's data
  QTest::addColumn<QStringList>("cutGames");      // folders with a cut catalogue
  QTest::addColumn<QStringList>("dataOnly");      // the data without Zentrova.exe
  QTest::addColumn<QStringList>("otherFolders");  // folders without the game
  QTest::addColumn<QString>("winePrefix");        // empty: $WINEPREFIX unset
  QTest::addColumn<QString>("libraryList");       // Steam's libraryfolders.vdf
  QTest::addColumn<QStringList>("expected");      // "place:folder", in order

  // These paths are used both to create a game and to name it in the expected list, so the two
  // sides can't drift apart.
  const QString wine = QStringLiteral("home/.wine/") + kDefaultFolder;
  const QString wine86 =
      QStringLiteral("home/.wine/drive_c/Program Files (x86)/Halvorsk Game/Zentrova/");
  const QString native = QStringLiteral("home/.local/share/Steam/steamapps/");
  const QString common = native + QStringLiteral("common/Zentrova/");
  const QString proton = native + QStringLiteral("compatdata/4711/pfx/") + kDefaultFolder;
  const QString lutris = QStringLiteral("home/Games/zentrova/") + kDefaultFolder;
  const QString bottles =
      QStringLiteral("home/.local/share/bottles/bottles/Zentrova/") + kDefaultFolder;
  const QString mine = QStringLiteral("wine/mine/") + kDefaultFolder;
  const QStringList none;

  // The home folder exists but holds nothing, and the search must return an empty list.
  QTest::newRow("empty home") << none << none << none << QStringList{"home"} << ""
                              << "" << none;
  QTest::newRow("$WINEPREFIX") << QStringList{mine} << none << none << none << "wine/mine"
                               << "" << QStringList{"wine:" + mine};
  QTest::newRow("default Wine prefix") << QStringList{wine} << none << none << none << ""
                                       << "" << QStringList{"wine:" + wine};
  QTest::newRow("Program Files (x86)") << QStringList{wine86} << none << none << none << ""
                                       << "" << QStringList{"wine:" + wine86};
  // The folder names are matched without regard to case, and the result keeps the spelling found
  // on disk, not the one in kDefaultFolder.
  QTest::newRow("folders in other case")
      << QStringList{"home/.wine/drive_c/PROGRAM FILES/halvorsk game/ZENTROVA/"} << none << none
      << none << ""
      << "" << QStringList{"wine:home/.wine/drive_c/PROGRAM FILES/halvorsk game/ZENTROVA/"};
  // A second folder beside the game, without its files, must not be listed.
  QTest::newRow("native Steam, common")
      << QStringList{common} << none << none << QStringList{native + "common/Other Game"} << ""
      << "" << QStringList{"steam:" + common};
  QTest::newRow("~/.steam/steam") << QStringList{"home/.steam/steam/steamapps/common/Zentrova/"}
                                  << none << none << none << ""
                                  << ""
                                  << QStringList{
                                         "steam:home/.steam/steam/steamapps/common/Zentrova/"};
  QTest::newRow("Flatpak Steam")
      << QStringList{"home/.var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/common/"
                     "Zentrova/"}
      << none << none << none << "" << ""
      << QStringList{"steam:home/.var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/"
                     "common/Zentrova/"};
  // The list names two libraries. The first is the native Steam folder itself, which holds no game
  // here; the game is in the second, which can be reached only through the list.
  QTest::newRow("library from libraryfolders.vdf")
      << QStringList{"disk/SteamLibrary/steamapps/common/Zentrova/"} << none << none
      << QStringList{native} << ""
      << "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"@/home/.local/share/Steam\"\n"
         "\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"@/disk/SteamLibrary\"\n\t\t\"label\"\t\t\"\"\n"
         "\t}\n}\n"
      << QStringList{"steam:disk/SteamLibrary/steamapps/common/Zentrova/"};
  // The prefix numbered 10 has a Program Files folder but no game, so the search has to look into
  // more than one prefix and pass over those without it.
  QTest::newRow("Proton prefix") << QStringList{proton} << none << none
                                 << QStringList{native + "compatdata/10/pfx/drive_c/Program Files"}
                                 << ""
                                 << "" << QStringList{"proton:" + proton};
  // As with Proton, a neighbouring folder with an empty drive_c is passed over.
  QTest::newRow("Lutris") << QStringList{lutris} << none << none
                          << QStringList{"home/Games/other/drive_c"} << ""
                          << "" << QStringList{"lutris:" + lutris};
  QTest::newRow("Bottles") << QStringList{bottles} << none << none << none << ""
                           << "" << QStringList{"bottles:" + bottles};

  // Every copy, in the order of the search, and what does not count.
  QTest::newRow("every copy, in order")
      << QStringList{bottles, lutris, proton, common, wine, mine} << none << none << none
      << "wine/mine"
      << "" << QStringList{"wine:" + mine,     "wine:" + wine,     "steam:" + common,
                           "proton:" + proton, "lutris:" + lutris, "bottles:" + bottles};
  // The variable and the default location lead to the same folder. The copy must appear once and
  // not twice.
  QTest::newRow("$WINEPREFIX is the default prefix: listed once")
      << QStringList{wine} << none << none << none << "home/.wine"
      << "" << QStringList{"wine:" + wine};
  // Both cut copies come earlier in the search order than Bottles, so a bad copy must neither be
  // listed nor stop the search.
  QTest::newRow("a cut catalogue is passed over")
      << QStringList{bottles} << QStringList{wine, common} << none << none << ""
      << "" << QStringList{"bottles:" + bottles};
  QTest::newRow("only cut catalogues") << none << QStringList{wine, lutris} << none << none << ""
                                       << "" << none;
  // Another game that ships a file of the catalogue's name, sorting first.
  QTest::newRow("the data without Zentrova.exe is another game")
      << QStringList{native + "common/Zentrova/"} << none
      << QStringList{native + "common/Alpha Strike/"} << none << ""
      << "" << QStringList{"steam:" + native + "common/Zentrova/"};
  // Each of these folders holds complete game files, but one level too deep or at a place that
  // none of the known layouts use. Finding any of them would mean that the search walks through
  // whole trees.
  QTest::newRow("no recursive walk")
      << QStringList{native + "common/Zentrova/game/", "home/Zentrova/",
                     "home/.wine/drive_c/Zentrova/", "home/Games/zentrova/"}
      << none << none << none << ""
      << "" << none;
  // A prefix that is set but has no game does not end the search; the Lutris copy is still found.
  QTest::newRow("$WINEPREFIX without the game")
      << QStringList{lutris} << none << none << QStringList{"wine/empty/drive_c/Program Files"}
      << "wine/empty"
      << "" << QStringList{"lutris:" + lutris};
}

void TestGameSearch::layouts() {
  QFETCH(QStringList, games);
  QFETCH(QStringList, cutGames);
  QFETCH(QStringList, dataOnly);
  QFETCH(QStringList, otherFolders);
  QFETCH(QString, winePrefix);
  QFETCH(QString, libraryList);
  QFETCH(QStringList, expected);
  QTemporaryDir dir;
  const QString root = dir.path();
  // The order of creation has no bearing on the result. In the row with every copy, the games are
  // created in exactly the reverse of the expected order.
  for (const QString& game : games) writeGame(root, game);
  // One byte short of the full size is the closest miss, the same limit at which the catalogue
  // refuses to load.
  for (const QString& game : cutGames) writeGame(root, game, UnitCatalogLayout::kFileSize - 1);
  for (const QString& game : dataOnly)
    writeGame(root, game, UnitCatalogLayout::kFileSize, QString());
  for (const QString& folder : otherFolders) QVERIFY(QDir(root).mkpath(folder));
  // The list has to hold absolute paths, but the root is known only at run time, so "@" is
  // replaced here. replace() changes the string it is called on, hence the copy. The steamapps
  // folder must already exist, which the row ensures through otherFolders.
  if (!libraryList.isEmpty())
    Fixtures::writeFile(root + "/home/.local/share/Steam/steamapps/libraryfolders.vdf",
                        QString(libraryList).replace(QLatin1Char('@'), root).toUtf8());

  // An unset prefix is passed as an empty string. Joining it to the root anyway would give the
  // scratch folder itself as the prefix.
  const GameSearchPlaces places{root + "/home",
                                winePrefix.isEmpty() ? QString() : root + "/" + winePrefix};
  const QStringList found = tagged(findGameFolders(places, FileSystem::platform()), root);
#ifdef Q_OS_WIN
  // Windows takes a name in any case.
  QCOMPARE(found.join(u'\n').toLower(), expected.join(u'\n').toLower());
#else
  // Compares the order too, not just which folders were found.
  QCOMPARE(found, expected);
#endif
}

void TestGameSearch::executableInAnyCase_data() {
  QTest::addColumn<QString>("executable");
  QTest::addColumn<bool>("counts");
  QTest::newRow("Zentrova.exe") << "Zentrova.exe" << true;
  QTest::newRow("ZENTROVA.EXE") << "ZENTROVA.EXE" << true;
  QTest::newRow("zentrova.exe") << "zentrova.exe" << true;
  QTest::newRow("another program") << "Launcher.exe" << false;
  // The slash at the end tells the test to create a folder instead of a file. A folder with the
  // right name must not count as the program.
  QTest::newRow("a folder of that name") << "Zentrova.exe/" << false;
}

void TestGameSearch::executableInAnyCase() {
  QFETCH(QString, executable);
  QFETCH(bool, counts);
  QTemporaryDir dir;
  const QString game = QStringLiteral("home/.wine/") + kDefaultFolder;
  if (executable.endsWith(QLatin1Char('/'))) {
    // Writes the data without a program first, so the folder created next is the only thing that
    // carries the program's name.
    writeGame(dir.path(), game, UnitCatalogLayout::kFileSize, QString());
    QVERIFY(QDir(dir.path()).mkpath(game + executable));
  } else {
    writeGame(dir.path(), game, UnitCatalogLayout::kFileSize, executable);
  }
  const GameSearchPlaces places{dir.filePath(QStringLiteral("home")), QString()};
  // The game data is complete in every row, so the number of results depends on the program alone.
  QCOMPARE(findGameFolders(places, FileSystem::platform()).size(), counts ? 1 : 0);
}

void TestGameSearch::steamLibraryList() {
#ifdef Q_OS_WIN
  QSKIP("Linux only: Windows folder names cannot hold the double quote this list escapes");
#endif
  // Every "path" of the list counts, also one with escaped characters;
  // a list that cannot be read is passed over.
  QTemporaryDir dir;
  const QString root = dir.path();
  // The folder below common is called Z, so in a Steam library the game is recognised by its files
  // and not by the name of its folder.
  writeGame(root, QStringLiteral("disk \"2\"/lib/steamapps/common/Z/"));
  const QString steam = root + "/home/.steam/steam/steamapps/";
  QVERIFY(QDir().mkpath(steam));
  // The first library does not exist and must be skipped. The second has its key in capitals and
  // its quotes escaped: the file holds \"2\", which has to be read as "2". This list is also
  // packed into two lines, so the reader can't depend on one entry per line.
  Fixtures::writeFile(steam + "libraryfolders.vdf",
                      QStringLiteral("\"libraryfolders\" { \"0\" { \"path\" \"%1/nowhere\" }\n"
                                     "\"1\" { \"PATH\" \"%1/disk \\\"2\\\"/lib\" } }")
                          .arg(root)
                          .toUtf8());
  const GameSearchPlaces places{root + "/home", QString()};
  // The expected folder has plain quotes, so the backslashes must be gone before the path is used.
  QCOMPARE(tagged(findGameFolders(places, FileSystem::platform()), root),
           QStringList{"steam:disk \"2\"/lib/steamapps/common/Z/"});

  FaultyFileSystem fs;
  // Operations are counted from 0, so this makes the first open fail.
  fs.failAt(FaultyFileSystem::Op::Open, 0);  // the library list
  // The game lies outside the home folder and only the list leads to it. Without the list nothing
  // can be found, and the failure must end in an empty result.
  QCOMPARE(findGameFolders(places, fs), QList<GameCandidate>());
  // Makes sure that the fault was really met; otherwise the empty result could have some other
  // cause.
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
  // Only bare folders are created, with no game in them: gameRoots lists places to look in, not
  // games.
  QVERIFY(QDir().mkpath(home + "/.wine"));
  QVERIFY(QDir().mkpath(home + "/.local/share/Steam"));
  // ~/.steam/steam is usually a link to the native root: listed once.
  QVERIFY(QDir().mkpath(home + "/.steam"));
  // QFile::link takes the existing target first and the name of the new link second.
  QVERIFY(QFile::link(home + "/.local/share/Steam", home + "/.steam/steam"));
  // The prefix from the variable comes first, then the default Wine prefix, then Steam. Of the two
  // paths to the same Steam folder, the link's path is the one that is kept.
  QCOMPARE(gameRoots({home, prefix}),
           (QStringList{prefix, home + "/.wine", home + "/.steam/steam"}));
  // A prefix that does not exist on disk is left out, and the other roots stay in the same order.
  QCOMPARE(gameRoots({home, dir.filePath(QStringLiteral("no prefix"))}),
           (QStringList{home + "/.wine", home + "/.steam/steam"}));
  // With both places empty the list is empty too, so no root is made up from an empty home path.
  QCOMPARE(gameRoots({}), QStringList());
}

// As the class needs no widgets, a main without a GUI is enough.
QTEST_GUILESS_MAIN(TestGameSearch)
#include "test_gamesearch.moc"
