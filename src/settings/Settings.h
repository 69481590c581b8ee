#pragma once

#include <QString>

// The names of every value the editor keeps, with the defaults its readers
// use. Values without a fixed default take one from their caller.
namespace Settings {

inline const QString kForceDataDir = QStringLiteral("ForceDataDir");
inline const QString kZentrovaInstallDir = QStringLiteral("ZentrovaInstallDir");

inline const QString kImportType = QStringLiteral("ImportType");
inline constexpr int kImportTypeDefault = 0;
inline const QString kIsAllImport = QStringLiteral("IsAllImport");
inline constexpr int kIsAllImportDefault = 1;
inline const QString kIsBackup = QStringLiteral("IsBackup");
inline constexpr int kIsBackupDefault = 1;

inline const QString kMainWindowLeft = QStringLiteral("MainWindowLeft");
inline const QString kMainWindowTop = QStringLiteral("MainWindowTop");
inline const QString kMainWindowRight = QStringLiteral("MainWindowRight");
inline const QString kMainWindowBottom = QStringLiteral("MainWindowBottom");

inline const QString kUnitInfoWindowLeft = QStringLiteral("UnitInfoWindowLeft");
inline const QString kUnitInfoWindowTop = QStringLiteral("UnitInfoWindowTop");
inline const QString kUnitInfoWindowRight = QStringLiteral("UnitInfoWindowRight");
inline const QString kUnitInfoWindowBottom = QStringLiteral("UnitInfoWindowBottom");

// The default install folder: the game's own on Windows, the same folder in
// the default Wine prefix elsewhere. Ends with the path separator.
QString defaultInstallDir();
// The default corps-file folder: "User" below the default install folder.
QString defaultForceDataDir();

}  // namespace Settings
