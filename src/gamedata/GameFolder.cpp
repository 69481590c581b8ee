#include "gamedata/GameFolder.h"

#include <QDir>
#include <QFileInfo>

#include "gamedata/GameFileLayout.h"
#include "gamedata/GameFiles.h"
#include "gamedata/InstallFolderTexts.h"
#include "settings/Settings.h"

using namespace GameFiles;

namespace {

// The folder as the user reads it: absolute, the working folder for an
// empty one, with the system's separators.
QString shownFolder(const QString& folder) {
  return QDir::toNativeSeparators(
      QDir(folder.isEmpty() ? QStringLiteral(".") : folder).absolutePath());
}

// Why a folder without usable data fails: a catalogue shorter than the
// game's, named with its size, or no catalogue at all.
QString catalogueProblem(FileSystem& fs, const QString& folder) {
  const std::optional<qint64> size = catalogueSize(fs, folder);
  if (size && *size < UnitCatalogLayout::kFileSize)
    return InstallFolderTexts::catalogueTooShort(
        QDir::toNativeSeparators(QFileInfo(entryIgnoringCase(folder, kCatalog)).absoluteFilePath()),
        *size);
  return InstallFolderTexts::noCatalogueIn(shownFolder(folder));
}

// The first question, with a line about a cut catalogue in the folder when
// that is why it is asked.
QString selectQuestion(FileSystem& fs, const QString& folder) {
  const std::optional<qint64> size = catalogueSize(fs, folder);
  if (!size || *size >= UnitCatalogLayout::kFileSize)
    return questionText(Question::SelectInstallFolder);
  return questionText(Question::SelectInstallFolder) + QStringLiteral("\n\n") +
         catalogueProblem(fs, folder);
}

// The install folder of a chosen executable: its path cut before the
// executable's name in any letter case; a path without it leaves the bare
// file names to be tried.
QString folderOfExecutable(const QString& chosen) {
  const qsizetype cut = chosen.indexOf(kExecutable, 0, Qt::CaseInsensitive);
  return cut < 0 ? QString() : chosen.left(cut);
}

}  // namespace

QString readInstallFolder(SettingsStore& settings) {
  return settings.GetProfileString(Settings::kZentrovaInstallDir, Settings::defaultInstallDir());
}

QString readForceFolder(SettingsStore& settings) {
  return settings.GetProfileString(Settings::kForceDataDir, Settings::defaultForceDataDir());
}

void writeFolderSettings(SettingsStore& settings, const QString& installFolder,
                         const QString& forceFolder) {
  settings.WriteProfileString(Settings::kZentrovaInstallDir,
                              QDir::toNativeSeparators(installFolder));
  settings.WriteProfileString(Settings::kForceDataDir, QDir::toNativeSeparators(forceFolder));
}

bool LocateInstallFolder(QString& installFolder, InstallFolderPrompts& prompts, FileSystem& fs,
                         const GameSearchPlaces& places) {
  if (holdsGameData(fs, installFolder)) return true;
  const QList<GameCandidate> found = findGameFolders(places, fs);
  if (found.size() == 1) {
    installFolder = found.first().folder;
    return true;
  }
  if (found.size() > 1) {
    const std::optional<int> chosen = prompts.chooseFoundFolder(found);
    if (chosen && *chosen >= 0 && *chosen < found.size()) {
      installFolder = found.at(*chosen).folder;
      return true;
    }
  }
  const QString stored = installFolder;
  while (prompts.canAsk()) {
    if (prompts.askOkCancel(Question::SelectInstallFolder, selectQuestion(fs, installFolder),
                            MessageIcon::Information)) {
      if (const std::optional<QString> chosen = prompts.chooseExecutable()) {
        installFolder = folderOfExecutable(*chosen);
        if (holdsGameData(fs, installFolder)) return true;
        prompts.showMessage(catalogueProblem(fs, installFolder), MessageIcon::Exclamation);
        continue;
      }
    } else if (prompts.askOkCancel(Question::ConfirmNoInstallFolder,
                                   questionText(Question::ConfirmNoInstallFolder),
                                   MessageIcon::Question)) {
      installFolder.clear();
      return false;
    }
    if (holdsGameData(fs, installFolder)) return true;
  }
  // No one declined: the stored folder stays, to be written back as it was.
  installFolder = stored;
  return false;
}

void loadGameData(GameData& data, InstallFolderPrompts& prompts, FileSystem& fs,
                  const GameSearchPlaces& places) {
  data.folderKnown = LocateInstallFolder(data.installFolder, prompts, fs, places);
  data.LoadUnitCatalog(fs);
  data.LoadProductionKinds(fs);
}

bool chooseInstallFolderAgain(GameData& data, InstallFolderPrompts& prompts, FileSystem& fs) {
  const std::optional<QString> chosen = prompts.chooseExecutable();
  if (!chosen) return false;
  const QString folder = folderOfExecutable(*chosen);
  if (!holdsGameData(fs, folder)) {
    prompts.showMessage(catalogueProblem(fs, folder), MessageIcon::Exclamation);
    return false;
  }
  data.installFolder = folder;
  data.folderKnown = true;
  data.LoadUnitCatalog(fs);
  data.LoadProductionKinds(fs);
  return true;
}

QString startingForceFolder(const QString& storedFolder, const GameData& data) {
  if (!data.folderKnown || QFileInfo(storedFolder).isDir()) return storedFolder;
  const QString user = folderIgnoringCase(data.installFolder, {QStringLiteral("User")});
  return user.isEmpty() ? storedFolder : user;
}

QString forceFolderAtExit(const QString& storedFolder, const QString& folderInUse,
                          bool chosenThisRun) {
  return chosenThisRun ? folderInUse : storedFolder;
}
