#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

#include "io/FileSystem.h"

// Why a safe save stopped, and at which step; `path` is the file or folder
// the step was working on.
struct SaveFailure {
  enum class Step {
    FollowLink,         // a link of the chain cannot be read, or the chain loops
    NotAFile,           // a folder, pipe, device or socket (`kind`) stands at the target
    OtherFile,          // the chain leads to another file than the one at the path
    WriteProtected,     // the user may not write the target
    BackupInTheWay,     // a folder, pipe, device or socket (`kind`) stands at the backup path
    BackupNameTooLong,  // the backup's name passes the system's limit on a name
    CreateTemp,         // no new file can be made in the target's folder
    Write,
    Backup,
    Replace,
    InPlace,          // writing over the target failed; `copy` holds its old content
    InPlaceRestored,  // writing over the target failed; its old content is back
    InPlaceDamaged,   // writing over the target failed, and so did putting it back
    FlushFolder,      // the new file is in place, but the folder was not flushed
  };
  Step step;
  QString path;
  QString reason;  // the system's words
  QString copy;    // where the old content is (InPlace); where the links led (OtherFile)
  FileSystem::Kind kind = FileSystem::Kind::Missing;
};

struct SaveOptions {
  bool backup = false;
  // A previous file shorter than this is not a file of this kind: it does
  // not replace an existing backup.
  qint64 minimumBackupSize = 0;
};

// The backup of `path`: its folder, its name without the last extension,
// then ".bak". Empty for a file that is its own backup.
QString backupPathFor(const QString& path);

// Writes `data` to `target` so that a complete file stands there at every
// moment. Symbolic links are followed as the system follows them to the
// final target, which must be the file the system opens at `target`, and
// everything happens beside it. Only a regular file is replaced. The data
// goes to a private temporary file that is given the target's owner, its
// extended attributes and its mode, and flushed; the backup receives the
// previous file (a second name for it where links are possible, else a
// flushed copy); then the temporary file replaces the target in one rename
// and the folder is flushed.
//
// The target is written in place instead where a new file cannot keep what
// the old one had: its owner or extended attributes cannot be given to the
// new file, or the file has further names (hard links), which must all see
// the new content. Its previous content is first kept in a flushed copy
// (the backup, when there is to be one). Without a backup in a folder that
// takes no new file, it is written in place too, its previous content kept
// in memory and written back if the write fails.
//
// Temporary names stay within the system's limit on a name's length, so
// every file that could be opened can be saved; with a backup, unless the
// backup's own name passes that limit, which is refused before anything. On failure every file is
// as it was (but for InPlace, InPlaceDamaged and FlushFolder); after success the leftovers of
// interrupted saves of this target are gone.
std::optional<SaveFailure> safeSave(FileSystem& fs, const QString& target, QByteArrayView data,
                                    const SaveOptions& options);

// Follows the symbolic links from `path` to the final target, which need
// not exist; `finalKind` is what stands there. Each relative link is read
// from the real folder that holds it, so ".." goes where the system goes;
// at the end of a link the final path is the target's name in its real
// folder. A path that is no link is given back as it is. Links are not
// followed from a working folder too deep to be named.
bool followLinks(FileSystem& fs, const QString& path, QString& finalPath,
                 FileSystem::Kind& finalKind, QString& reason);
