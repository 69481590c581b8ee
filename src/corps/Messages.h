/*
 * Builds the Japanese messages for failed opens and saves, backups, recent files, list operations
 * and imports. Each function returns a finished text and keeps no state; many of the save failures
 * start with saveFailed() and add the path and the system's reason after a line break. Paths go
 * through shownPath() here, so callers pass them with Qt's forward slashes. Several texts also say
 * what became of the file, so the caller must pick the one that matches how far the save got.
 */
#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

#include "io/FileSystem.h"

// The texts the editor shows, exactly as the game's players know them.
namespace Messages {

// A path as the user writes it on this system: C:\Games\a.prm on Windows.
inline QString shownPath(const QString& path) { return QDir::toNativeSeparators(path); }

// Also the first line of the longer overload, so a change here shows in both.
inline QString cannotOpenForce() { return QStringLiteral("軍団ファイルをオープンできません"); }
// The same, with the file and the system's reason on a line of their own.
inline QString cannotOpenForce(const QString& path, const QString& reason) {
  // arg() binds tighter than +, so placeholders are filled in the second literal alone. Giving
  // both values in one call replaces them in a single pass: a file named a%2.prm keeps its %2,
  // where chained calls would put the reason there.
  return cannotOpenForce() + QStringLiteral("\nファイル「%1」: %2").arg(shownPath(path), reason);
}
inline QString unreadableFileName(const QString& path) {
  return QStringLiteral(
             "ファイル名の文字コードを読み取れないため、このファイルは扱えません。\n"
             "ファイル名を変えてからもう一度選んでください。\n「%1」")
      .arg(shownPath(path));
}
inline QString saveFailed() { return QStringLiteral("保存に失敗しました"); }
inline QString cannotCheckForChanges(const QString& path, const QString& reason) {
  return saveFailed() + QStringLiteral(
                            "\nファイル「%1」が読み込んだ後に変更されていないか、"
                            "読み込んで確かめられませんでした。\n%2")
                            .arg(shownPath(path), reason);
}
inline QString writeProtected(const QString& path) {
  return saveFailed() +
         QStringLiteral("\nファイル「%1」は書き込みが禁止されています。").arg(shownPath(path));
}
// Names the folder rather than the file, because creating a new file there is what failed.
inline QString cannotCreateInFolder(const QString& folder, const QString& reason) {
  return saveFailed() + QStringLiteral(
                            "\nフォルダ「%1」に新しいファイルを作成できません。"
                            "別の場所に保存してください。\n%2")
                            .arg(shownPath(folder), reason);
}
inline QString cannotFollowLink(const QString& path, const QString& reason) {
  return saveFailed() +
         QStringLiteral("\nリンク「%1」をたどれません。\n%2").arg(shownPath(path), reason);
}
// What stands at a path that is not a regular file, for the messages below.
inline QString kindName(FileSystem::Kind kind) {
  // Whatever is not listed reads as a device, a regular file included, so this is meant for the
  // other kinds alone.
  switch (kind) {
    case FileSystem::Kind::Folder:
      return QStringLiteral("フォルダ");
    case FileSystem::Kind::Pipe:
      return QStringLiteral("名前付きパイプ");
    case FileSystem::Kind::Socket:
      return QStringLiteral("ソケット");
    default:
      return QStringLiteral("デバイス");
  }
}
inline QString backupInTheWay(const QString& path, FileSystem::Kind kind) {
  return saveFailed() + QStringLiteral(
                            "\nバックアップの場所「%1」に%2があります。"
                            "通常のファイルではないので、置き換えられません。")
                            .arg(shownPath(path), kindName(kind));
}
// Offers two ways out, turning backups off or saving under a shorter name. The option's place in
// the menus is spelled out in the text, so it has to change along with them.
inline QString backupNameTooLong(const QString& path, const QString& reason) {
  return saveFailed() + QStringLiteral(
                            "\nバックアップファイル「%1」の名前が長すぎるため、作成できません"
                            "（%2）。\nこのファイルを保存するには、オプション → 詳細設定で"
                            "「バックアップファイルを作成する」をオフにするか、"
                            "名前を付けて保存で短い名前にしてください。")
                            .arg(shownPath(path), reason);
}
inline QString notAFile(const QString& path, FileSystem::Kind kind) {
  return saveFailed() + QStringLiteral(
                            "\n「%1」は%2で、通常のファイルではありません。"
                            "保存を中止しました。")
                            .arg(shownPath(path), kindName(kind));
}
inline QString linkLeadsElsewhere(const QString& path, const QString& target) {
  return saveFailed() + QStringLiteral(
                            "\n「%1」のリンクをたどった先「%2」が、"
                            "このパスで開かれるファイルと一致しません。保存を中止しました。")
                            .arg(shownPath(path), shownPath(target));
}
// The three in-place messages differ in what is left on disk: here the old content survives in
// `copy`, in the next it was put back into the file itself, and in the last that failed too, so
// the user is told to save the edits somewhere else.
inline QString inPlaceWriteFailed(const QString& path, const QString& copy, const QString& reason) {
  return QStringLiteral(
             "ファイル「%1」への書き込みが途中で失敗しました。"
             "元の内容は「%2」に残っています。\n%3")
      .arg(shownPath(path), shownPath(copy), reason);
}
inline QString inPlaceWriteRestored(const QString& path, const QString& reason) {
  return QStringLiteral(
             "ファイル「%1」への書き込みが途中で失敗したため、元の内容に戻しました。"
             "保存を中止しました。\n%2")
      .arg(shownPath(path), reason);
}
inline QString inPlaceWriteDamaged(const QString& path, const QString& reason) {
  return QStringLiteral(
             "ファイル「%1」への書き込みが途中で失敗し、元の内容にも戻せませんでした。"
             "ファイルが壊れている可能性があります。編集中の内容は残っているので、"
             "別の場所に保存してください。\n%2")
      .arg(shownPath(path), reason);
}
// A warning, not a failure: the new content is already in place, so this does not fit a save that
// was given up.
inline QString folderNotFlushed(const QString& folder, const QString& reason) {
  return QStringLiteral(
             "保存しましたが、フォルダ「%1」の更新をディスクに書き出せませんでした。\n%2")
      .arg(shownPath(folder), reason);
}
inline QString readError(const QString& path, const QString& reason) {
  return QStringLiteral("ファイル「%1」を読み込めませんでした。\n%2").arg(shownPath(path), reason);
}
inline QString writeError(const QString& path, const QString& reason) {
  return QStringLiteral("ファイル「%1」に書き込めませんでした。保存を中止しました。\n%2")
      .arg(shownPath(path), reason);
}
inline QString backupError(const QString& path, const QString& reason) {
  return QStringLiteral(
             "バックアップファイル「%1」を作成できませんでした。保存を中止しました。\n%2")
      .arg(shownPath(path), reason);
}
inline QString replaceError(const QString& path, const QString& reason) {
  return QStringLiteral("ファイル「%1」を置き換えられませんでした。保存を中止しました。\n%2")
      .arg(shownPath(path), reason);
}

inline QString recentFileMissing(const QString& path) {
  return QStringLiteral("ファイル「%1」が見つかりません。\n最近使ったﾌｧｲﾙの一覧から削除します。")
      .arg(shownPath(path));
}

// A name box left out characters of what was typed or pasted, each of
// which is named once.
inline QString unstorableCharacters(const QString& characters) {
  QStringList named;
  // A character outside the 16-bit range takes two QChars and has to be named as one. For é😀é, i =
  // 0 takes one QChar, i = 1 takes two and moves on to i = 3, where é is already named, which
  // gives 「é」「😀」. A high surrogate at the very end counts as one, so that sliced() stays within
  // the string.
  for (qsizetype i = 0; i < characters.size(); ++i) {
    const qsizetype size = characters[i].isHighSurrogate() && i + 1 < characters.size() ? 2 : 1;
    const QString one = QStringLiteral("「%1」").arg(characters.sliced(i, size));
    if (!named.contains(one)) named << one;
    i += size - 1;
  }
  return QStringLiteral("%1はシフトJISにない文字なので、名前に使えません。その文字を除きました。")
      .arg(named.join(QString()));
}

// The list operations.
inline QString templateNotSelected() { return QStringLiteral("ひな型が選択されていません"); }
inline QString unitNotSelected() { return QStringLiteral("部隊が選択されていません"); }
inline QString noTemplates() { return QStringLiteral("ひな型が登録されていません"); }
inline QString noUnits() { return QStringLiteral("部隊が登録されていません"); }
inline QString enterName() { return QStringLiteral("名前を入力してください"); }
// The 80 is written into the text, so a new limit needs a change here and in unitLimit().
inline QString templateLimit() { return QStringLiteral("８０以上のひな型を登録できません"); }
inline QString unitLimit() { return QStringLiteral("８０部隊以上登録できません"); }
inline QString templateAddFailed() { return QStringLiteral("ひな型の登録に失敗しました"); }
inline QString unitAddFailed() { return QStringLiteral("部隊の登録に失敗しました"); }
inline QString templateDuplicateFailed() { return QStringLiteral("ひな型の複製に失敗しました"); }
inline QString unitDuplicateFailed() { return QStringLiteral("部隊の複製に失敗しました"); }
inline QString templateDeleteFailed() { return QStringLiteral("ひな型の削除に失敗しました"); }
inline QString unitDeleteFailed() { return QStringLiteral("部隊の削除に失敗しました"); }

// Import.
inline QString importTemplateNotSelected() {
  return QStringLiteral("インポートするひな型が選択されていません");
}
inline QString importUnitNotSelected() {
  return QStringLiteral("インポートする部隊が選択されていません");
}
inline QString importAllRefused() { return QStringLiteral("全て追加できないので処理を中止します"); }
// Records pasted that do not all fit: `room` of the `count` would.
inline QString pasteWontFit(bool templates, qsizetype count, int room) {
  // Chained calls work here because the first value put in is a fixed word without a percent sign.
  // With room 3 and count 5, the text says that 3 more can be added and that the 5 pasted were
  // not: it is all or nothing.
  return QStringLiteral(
             "%1にはあと %2 件しか追加できないため、貼り付ける %3 件を追加しませんでした")
      .arg(templates ? QStringLiteral("ひな型") : QStringLiteral("部隊"))
      .arg(room)
      .arg(count);
}
}  // namespace Messages
