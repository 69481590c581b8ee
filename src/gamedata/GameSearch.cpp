/*
 * Finds copies of the game on this computer by walking the folders where Windows, Wine, Steam,
 * Lutris and Bottles keep programs. GameSearchPlaces supplies the starting points,
 * visitCandidates() turns them into candidate folders in a fixed order, and findGameFolders()
 * keeps those that hold the game. gameRoots() runs no search and only gives the existing Wine and
 * Steam folders. Links can lead to one folder by several paths, so duplicates are recognised by
 * canonical path, while the results keep the path by which a folder was first reached.
 */
#include "gamedata/GameSearch.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>

#include "gamedata/GameFiles.h"
#ifdef Q_OS_WIN
#include "gamedata/GameSearchWindows.h"
#endif

namespace {

// A Steam library list is a few kilobytes; anything past this is not one.
constexpr qint64 kLibraryListLimit = 1 << 20;

// The game's default folder below a prefix's drive_c.
const QStringList kGameBelowProgramFiles = {QStringLiteral("Halvorsk Game"),
                                            QStringLiteral("Zentrova")};
const QStringList kProgramFiles = {QStringLiteral("Program Files"),
                                   QStringLiteral("Program Files (x86)")};

// Needed before joining names, and because folderIgnoringCase() expects a base that ends with the
// separator.
QString slashed(const QString& folder) {
  return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// The folders directly inside `folder`, by name, each ending with '/'.
QStringList subfolders(const QString& folder) {
  // A folder that does not exist gives an empty list, so callers need not check for it first.
  // Sorting by name keeps the search order the same from run to run.
  QStringList out;
  const QDir dir(folder);
  for (const QString& name :
       dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
    out << slashed(dir.filePath(name));
  return out;
}

// Callers must rule out an empty home, which would turn these into paths at the root of the file
// system. The last entry is where the Flatpak package of Steam keeps its data.
QStringList steamRoots(const QString& home) {
  return {home + QStringLiteral("/.steam/steam"), home + QStringLiteral("/.local/share/Steam"),
          home + QStringLiteral("/.var/app/com.valvesoftware.Steam/.local/share/Steam")};
}

// The "path" values of a steamapps/libraryfolders.vdf.
QStringList listedLibraries(FileSystem& fs, const QString& root) {
  QByteArray text;
  QString reason;
  const QString list = root + QStringLiteral("/steamapps/libraryfolders.vdf");
  // A list that is missing or cannot be read just adds no libraries; the root itself is still
  // searched.
  if (readFileHead(fs, list, kLibraryListLimit, text, reason, HeadSize::AtMost) != ReadResult::Ok)
    return {};
  // The value may contain escaped characters, so an escaped quote does not end it. The second
  // expression then drops each escaping backslash: D:\\Games in the list becomes D:\Games.
  static const QRegularExpression pathKey(QStringLiteral(R"re("path"\s+"((?:[^"\\]|\\.)*)")re"),
                                          QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression escape(QStringLiteral(R"re(\\(.))re"));
  QStringList out;
  for (const QRegularExpressionMatch& m : pathKey.globalMatch(QString::fromUtf8(text)))
    out << m.captured(1).replace(escape, QStringLiteral("\\1"));
  return out;
}

// Each Steam library once, however many roots and lists name it (the
// native roots are often links to one another).
QStringList steamLibraries(const GameSearchPlaces& places, FileSystem& fs) {
  QStringList libraries;
  QStringList seen;
  const auto add = [&](const QString& folder) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // The canonical path is empty for a folder that does not exist, such as a library on a drive
    // that is not mounted, so those drop out here too.
    if (canonical.isEmpty() || seen.contains(canonical)) return;
    seen << canonical;
    libraries << folder;
  };
  QStringList roots = places.home.isEmpty() ? QStringList() : steamRoots(places.home);
  if (!places.steamFolder.isEmpty()) roots << places.steamFolder;
  for (const QString& root : roots) {
    // The root goes in before the libraries it lists, so a list that names its own root adds
    // nothing new.
    add(root);
    for (const QString& listed : listedLibraries(fs, root)) add(listed);
  }
  return libraries;
}

// Calls `visit` on each place the game may be, in the search order, with
// the kind of place it is.
void visitCandidates(const GameSearchPlaces& places, FileSystem& fs,
                     const std::function<void(const QString&, GamePlace)>& visit) {
  // Tries both program folders, as a prefix may have either or both. Each level is matched without
  // regard to letter case, and a missing level skips only that branch.
  const auto visitDriveC = [&](const QString& driveC, GamePlace place) {
    for (const QString& programFiles : kProgramFiles) {
      const QString base = GameFiles::folderIgnoringCase(driveC, {programFiles});
      if (base.isEmpty()) continue;
      const QString game = GameFiles::folderIgnoringCase(base, kGameBelowProgramFiles);
      if (!game.isEmpty()) visit(game, place);
    }
  };
  const auto visitPrefix = [&](const QString& prefix, GamePlace place) {
    visitDriveC(slashed(prefix) + QStringLiteral("drive_c/"), place);
  };

  // The order of the steps from here on decides the order of the results, and which kind of place
  // is reported for a folder reached in two ways.
  for (const QString& programFiles : places.programFiles) {
    const QString game =
        GameFiles::folderIgnoringCase(slashed(programFiles), kGameBelowProgramFiles);
    if (!game.isEmpty()) visit(game, GamePlace::ProgramFiles);
  }
  if (!places.winePrefix.isEmpty()) visitPrefix(places.winePrefix, GamePlace::WinePrefix);
  if (!places.home.isEmpty())
    visitPrefix(places.home + QStringLiteral("/.wine"), GamePlace::WinePrefix);
  for (const QString& library : steamLibraries(places, fs)) {
    const QString steamapps = slashed(library) + QStringLiteral("steamapps/");
    // Every folder in common is visited whatever its name; the check for the game's files is left
    // to the visitor.
    for (const QString& game : subfolders(steamapps + QStringLiteral("common")))
      visit(game, GamePlace::SteamLibrary);
    // Proton keeps one prefix per app id, for example compatdata/123/pfx/drive_c. The entries
    // already end with a slash, so pfx is appended directly.
    for (const QString& app : subfolders(steamapps + QStringLiteral("compatdata")))
      visitPrefix(app + QStringLiteral("pfx"), GamePlace::ProtonPrefix);
  }
  // Without a home folder the paths below would start at the root of the file system, as in
  // /Games.
  if (places.home.isEmpty()) return;
  for (const QString& prefix : subfolders(places.home + QStringLiteral("/Games")))
    visitPrefix(prefix, GamePlace::Lutris);
  for (const QString& bottle :
       subfolders(places.home + QStringLiteral("/.local/share/bottles/bottles")))
    visitPrefix(bottle, GamePlace::Bottles);
}

}  // namespace

GameSearchPlaces GameSearchPlaces::fromEnvironment() {
#ifdef Q_OS_WIN
  return windowsGameSearchPlaces();
#else
  // An unset WINEPREFIX gives an empty string, which the searches skip.
  return {QDir::homePath(), qEnvironmentVariable("WINEPREFIX")};
#endif
}

QList<GameCandidate> findGameFolders(const GameSearchPlaces& places, FileSystem& fs) {
  QList<GameCandidate> found;
  QStringList seen;  // canonical paths: $WINEPREFIX is often ~/.wine itself
  visitCandidates(places, fs, [&](const QString& folder, GamePlace place) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // The first visit wins: when $WINEPREFIX is a Proton prefix, its game is listed as WinePrefix
    // and the later Proton visit is dropped. A folder without the game is not remembered, so it is
    // checked again if another path leads to it.
    if (seen.contains(canonical) || !GameFiles::holdsGame(fs, folder)) return;
    seen << canonical;
    found.append({folder, place});
  });
  return found;
}

QStringList gameRoots(const GameSearchPlaces& places) {
  QStringList candidates;
  if (!places.winePrefix.isEmpty()) candidates << places.winePrefix;
  if (!places.home.isEmpty())
    candidates << places.home + QStringLiteral("/.wine") << steamRoots(places.home);
  if (!places.steamFolder.isEmpty()) candidates << places.steamFolder;
  QStringList roots;
  QStringList seen;
  for (const QString& folder : candidates) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // A canonical path exists for plain files as well, hence the separate folder test. Of several
    // links to one folder, only the first in the order above is kept.
    if (canonical.isEmpty() || !QFileInfo(canonical).isDir() || seen.contains(canonical)) continue;
    seen << canonical;
    roots << folder;
  }
  return roots;
}
