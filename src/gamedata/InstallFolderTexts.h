#pragma once

#include <QString>

// The texts of the questions that locate the install folder.
namespace InstallFolderTexts {

inline QString selectInstallFolder() {
  return QStringLiteral(
      "Zentrovaをインストールしたフォルダを選択し、\n「Zentrova.exe」を指定してください");
}
inline QString confirmNoInstallFolder() {
  return QStringLiteral(
      "インストールフォルダを指定しない場合、\n全ての機能が使用できませんが、よろしいですか？");
}
inline QString installFolderDialogTitle() {
  return QStringLiteral("Zentrovaインストールフォルダの選択");
}

// Shown when the folder of the chosen executable lacks the game's data.
inline QString noGameDataIn(const QString& folder) {
  return QStringLiteral(
             "フォルダ「%1」に、Zentrovaのデータファイル（UNITINFO.DAT、prokind.dat）が"
             "見つからないか、ファイルが壊れています。")
      .arg(folder);
}

}  // namespace InstallFolderTexts
