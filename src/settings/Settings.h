#pragma once

#include <QString>

// The names of every value the editor keeps, with the defaults its readers
// use. Values without a fixed default take one from their caller.
namespace Settings {

inline constexpr const char* kForceDataDir = "ForceDataDir";
inline constexpr const char* kZentrovaInstallDir = "ZentrovaInstallDir";

inline constexpr const char* kImportType = "ImportType";
inline constexpr int kImportTypeDefault = 0;
inline constexpr const char* kIsAllImport = "IsAllImport";
inline constexpr int kIsAllImportDefault = 1;
inline constexpr const char* kIsBackup = "IsBackup";
inline constexpr int kIsBackupDefault = 1;

inline constexpr const char* kMainWindowLeft = "MainWindowLeft";
inline constexpr const char* kMainWindowTop = "MainWindowTop";
inline constexpr const char* kMainWindowRight = "MainWindowRight";
inline constexpr const char* kMainWindowBottom = "MainWindowBottom";

inline constexpr const char* kUnitInfoWindowLeft = "UnitInfoWindowLeft";
inline constexpr const char* kUnitInfoWindowTop = "UnitInfoWindowTop";
inline constexpr const char* kUnitInfoWindowRight = "UnitInfoWindowRight";
inline constexpr const char* kUnitInfoWindowBottom = "UnitInfoWindowBottom";

// The default install folder: the game's own on Windows, the same folder in
// the default Wine prefix elsewhere. Ends with the path separator.
QString defaultInstallDir();
// The default corps-file folder: "User" below the default install folder.
QString defaultForceDataDir();

}  // namespace Settings
