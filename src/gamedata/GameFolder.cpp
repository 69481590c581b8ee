#include "gamedata/GameFolder.h"

#include <QFile>

#include "gamedata/InstallFolderTexts.h"
#include "settings/Settings.h"

namespace {

const QString kCatalogFile = QStringLiteral("UNITINFO.DAT");
const QString kProductionKindFile = QStringLiteral("prokind.dat");
const QString kExecutable = QStringLiteral("Zentrova.exe");

}  // namespace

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

bool LocateInstallFolder(QString& installFolder, InstallFolderPrompts& prompts, FileSystem& fs) {
  if (canOpenForReading(fs, installFolder + kCatalogFile)) return true;
  for (;;) {
    if (prompts.askOkCancel(InstallFolderTexts::selectInstallFolder(), MessageIcon::Information)) {
      if (const std::optional<QString> chosen = prompts.chooseExecutable()) {
        // Cut before the executable's name, compared case-sensitively; a
        // path without it leaves the bare file name to be tried.
        const qsizetype cut = chosen->indexOf(kExecutable, 0, Qt::CaseSensitive);
        installFolder = cut < 0 ? QString() : chosen->left(cut);
      }
    } else if (prompts.askOkCancel(InstallFolderTexts::confirmNoInstallFolder(),
                                   MessageIcon::Question)) {
      installFolder.clear();
      return false;
    }
    if (canOpenForReading(fs, installFolder + kCatalogFile)) return true;
  }
}

void loadGameData(GameData& data, InstallFolderPrompts& prompts, FileSystem& fs) {
  data.folderKnown = LocateInstallFolder(data.installFolder, prompts, fs);
  if (!data.folderKnown) {
    data.catalog.unload();
    data.productionKinds.unload();
    return;
  }
  data.catalog.load(fs, data.installFolder + kCatalogFile);
  data.productionKinds.load(fs, data.installFolder + kProductionKindFile);
}
