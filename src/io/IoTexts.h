#pragma once

#include <QString>

// The reasons the io layer gives in its own words: where no system call
// failed that could give one, and for the common failures of one.
namespace IoTexts {

inline QString missing() { return QStringLiteral("ファイルがありません"); }
inline QString notRegular() { return QStringLiteral("通常のファイルではありません"); }
inline QString tooShort(qint64 size, qint64 needed) {
  return QStringLiteral("ファイルが短すぎます（%1 バイト、%2 バイト必要です）")
      .arg(size)
      .arg(needed);
}
inline QString outOfMemory() { return QStringLiteral("メモリが足りません"); }
inline QString folderMissing() { return QStringLiteral("フォルダがありません"); }
// The system's limit on the length of one name in a folder.
inline QString nameLengthLimit(qsizetype limit) {
#ifdef Q_OS_WIN
  return QStringLiteral("ファイル名は %1 文字までです").arg(limit);
#else
  return QStringLiteral("ファイル名は %1 バイトまでです").arg(limit);
#endif
}
inline QString workingFolderTooDeep() {
  return QStringLiteral(
      "作業フォルダのパスが長すぎる（4,096 バイトを超える）ため、リンクをたどれません。"
      "浅いフォルダに移ってから、もう一度実行してください");
}
inline QString linkLoop() { return QStringLiteral("シンボリックリンクが循環しています"); }

// The common reasons of a failed system call (SystemReasons).
inline QString noSpace() { return QStringLiteral("ディスクの空き容量が足りません"); }
inline QString accessDenied() { return QStringLiteral("アクセスが拒否されました"); }
inline QString readOnly() { return QStringLiteral("読み取り専用のため書き込めません"); }
inline QString notAFolder() { return QStringLiteral("パスの途中がフォルダではありません"); }
inline QString nameTooLong() { return QStringLiteral("名前が長すぎます"); }
inline QString inUse() { return QStringLiteral("ほかのプログラムが使用中です"); }

}  // namespace IoTexts
