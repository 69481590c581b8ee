/*
 * Builds the Japanese messages about a settings file that was not read, was read in part or could
 * not be written, each naming the file.
 */
#pragma once

#include <QString>

// What the user is told about the settings file.
namespace SettingsTexts {

inline QString notRead(const QString& fileName) {
  return QStringLiteral(
             "設定ファイル「%1」は通常のファイルではないため読み込みませんでした。\n"
             "既定の設定で起動します。この間の設定の変更は保存されません。")
      .arg(fileName);
}

// Warns that the passed-over lines will vanish, since a rewrite holds only the values that were
// read.
inline QString linesSkipped(const QString& fileName, int count) {
  return QStringLiteral(
             "設定ファイル「%1」の%2行は読み取れなかったため、無視しました。\n"
             "ほかの設定は読み込みました。設定が変わるたびと終了時に、読み込んだ設定で"
             "ファイルを書き直します（その行はなくなります）。")
      .arg(fileName)
      .arg(count);
}

inline QString notWritten(const QString& fileName) {
  return QStringLiteral(
             "設定ファイル「%1」に書き込めませんでした。設定の変更は保存されていません。")
      .arg(fileName);
}

}  // namespace SettingsTexts
