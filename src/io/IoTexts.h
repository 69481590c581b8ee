#pragma once

#include <QString>

// The reasons the io layer gives in its own words, where no system call
// failed that could give one.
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
inline QString nameTooLong(qsizetype limit) {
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

}  // namespace IoTexts
