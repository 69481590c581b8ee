#pragma once

#include <QString>

#include "gamedata/GameFileLayout.h"
#include "gamedata/GameSearch.h"

// The texts of the questions that locate the install folder.
namespace InstallFolderTexts {

inline QString installFolderDialogTitle() {
  return QStringLiteral("Zentrovaインストールフォルダの選択");
}

// Shown when the folder of the chosen executable holds no catalogue.
inline QString noCatalogueIn(const QString& folder) {
  return QStringLiteral(
             "フォルダ「%1」に、Zentrovaのユニットカタログ（UNITINFO.DAT）が見つかりません。")
      .arg(folder);
}

// Shown, and added to the first question, when the catalogue is cut.
inline QString catalogueTooShort(const QString& file, qint64 size) {
  return QStringLiteral(
             "「%1」は%2バイトしかなく、ユニットカタログ（%3バイト）より短いため使えません。")
      .arg(file, QString::number(size), QString::number(UnitCatalogLayout::kFileSize));
}

// The dialog that chooses among the folders found.
inline QString foundFoldersText() {
  return QStringLiteral(
      "Zentrovaが複数の場所で見つかりました。\n使用するインストールフォルダを選択してください。");
}
inline QString foundFoldersPlaceColumn() { return QStringLiteral("場所"); }
inline QString foundFoldersFolderColumn() { return QStringLiteral("フォルダ"); }

// The kind of place a folder was found in, as the choice lists it.
inline QString placeName(GamePlace place) {
  switch (place) {
    case GamePlace::ProgramFiles:
      return QStringLiteral("Program Files");
    case GamePlace::WinePrefix:
      return QStringLiteral("Wine プレフィックス");
    case GamePlace::SteamLibrary:
      return QStringLiteral("Steam ライブラリ");
    case GamePlace::ProtonPrefix:
      return QStringLiteral("Proton プレフィックス");
    case GamePlace::Lutris:
      return QStringLiteral("Lutris");
    case GamePlace::Bottles:
      return QStringLiteral("Bottles");
  }
  return {};
}

// Where the about box names the install folder in use.
inline QString installFolderInUse(const QString& folder) {
  return QStringLiteral("ゲームフォルダ: %1").arg(folder);
}
inline QString noInstallFolder() { return QStringLiteral("ゲームフォルダ: 指定されていません"); }

}  // namespace InstallFolderTexts
