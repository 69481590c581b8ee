#include "gamedata/GameFolder.h"

#include <QDir>
#include <QFileInfo>

#include "gamedata/GameFiles.h"
#include "gamedata/InstallFolderTexts.h"
#include "settings/Settings.h"

using namespace GameFiles;

void readFolderSettings(SettingsStore& settings, QString& installFolder, QString& forceFolder) {
  installFolder =
      settings.GetProfileString(Settings::kZentrovaInstallDir, Settings::defaultInstallDir());
  forceFolder = settings.GetProfileString(Settings::kForceDataDir, Settings::defaultForceDataDir());
}

void writeFolderSettings(SettingsStore& settings, const QString& installFolder,
                         const QString& forceFolder) {
  settings.WriteProfileString(Settings::kZentrovaInstallDir, installFolder);
  settings.WriteProfileString(Settings::kForceDataDir, forceFolder);
}

bool LocateInstallFolder(QString& installFolder, InstallFolderPrompts& prompts, FileSystem& fs,
                         const GameSearchPlaces& places) {
  if (holdsGameData(fs, installFolder)) return true;
  if (const QString found = findGameFolder(places, fs); !found.isEmpty()) {
    installFolder = found;
    return true;
  }
  for (;;) {
    if (prompts.askOkCancel(Question::SelectInstallFolder,
                            InstallFolderTexts::selectInstallFolder(), MessageIcon::Information)) {
      if (const std::optional<QString> chosen = prompts.chooseExecutable()) {
        // Cut before the executable's name in any letter case; a path
        // without it leaves the bare file names to be tried.
        const qsizetype cut = chosen->indexOf(kExecutable, 0, Qt::CaseInsensitive);
        installFolder = cut < 0 ? QString() : chosen->left(cut);
        if (holdsGameData(fs, installFolder)) return true;
        prompts.showMessage(InstallFolderTexts::noGameDataIn(QDir::toNativeSeparators(
                                QDir(installFolder.isEmpty() ? QStringLiteral(".") : installFolder)
                                    .absolutePath())),
                            MessageIcon::Exclamation);
        continue;
      }
    } else if (prompts.askOkCancel(Question::ConfirmNoInstallFolder,
                                   InstallFolderTexts::confirmNoInstallFolder(),
                                   MessageIcon::Question)) {
      installFolder.clear();
      return false;
    }
    if (holdsGameData(fs, installFolder)) return true;
  }
}

void loadGameData(GameData& data, InstallFolderPrompts& prompts, FileSystem& fs,
                  const GameSearchPlaces& places) {
  data.folderKnown = LocateInstallFolder(data.installFolder, prompts, fs, places);
  data.LoadUnitCatalog(fs);
  data.LoadProductionKinds(fs);
}

QString startingForceFolder(const QString& storedFolder, const GameData& data) {
  if (!data.folderKnown || QFileInfo(storedFolder).isDir()) return storedFolder;
  const QString user = folderIgnoringCase(data.installFolder, {QStringLiteral("User")});
  return user.isEmpty() ? storedFolder : user;
}
