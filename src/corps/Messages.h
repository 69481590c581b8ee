#pragma once

#include <QString>

// The texts the editor shows, exactly as the game's players know them.
namespace Messages {

inline QString cannotOpenForce() { return QStringLiteral("軍団ファイルをオープンできません"); }
inline QString saveFailed() { return QStringLiteral("保存に失敗しました"); }
inline QString readError(const QString& path, const QString& reason) {
  return QStringLiteral("ファイル「%1」を読み込めませんでした。\n%2").arg(path, reason);
}
inline QString writeError(const QString& path, const QString& reason) {
  return QStringLiteral("ファイル「%1」に書き込めませんでした。保存を中止しました。\n%2")
      .arg(path, reason);
}
inline QString backupError(const QString& path, const QString& reason) {
  return QStringLiteral(
             "バックアップファイル「%1」を作成できませんでした。保存を中止しました。\n%2")
      .arg(path, reason);
}
inline QString replaceError(const QString& path, const QString& reason) {
  return QStringLiteral("ファイル「%1」を置き換えられませんでした。保存を中止しました。\n%2")
      .arg(path, reason);
}

}  // namespace Messages
