#pragma once

#include <QString>

// The main window's commands by their id. The ids are the menu's own; other
// code, the page and the tests name a command only through them.
namespace MenuCommand {
enum Id : int {
  // Stands between two groups of the menu and tool bar table.
  Separator = 0,
  FileNew = 32771,
  FileOpen = 32772,
  FileSave = 32773,
  FileSaveAs = 32774,
  FileImport = 32775,
  DetailedSettings = 32777,
  GameFolder = 32778,
  FilePrint = 57607,
  RecentFiles = 57616,
  EditCopy = 57634,
  EditCut = 57635,
  EditPaste = 57637,
  EditUndo = 57643,
  EditRedo = 57644,
  AppAbout = 57664,
  AppExit = 57665,
  ViewToolBar = 59392,
  ViewStatusBar = 59393,
};

// The object name of the command's action: "cmd<id>".
inline QString objectName(Id id) { return QStringLiteral("cmd%1").arg(int(id)); }
}  // namespace MenuCommand
