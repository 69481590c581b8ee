#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

#include "io/FileSystem.h"

// Why a safe save stopped, and at which step; `path` is the file or folder
// the step was working on.
struct SaveFailure {
  enum class Step {
    FollowLink,      // a link of the chain cannot be read, or the chain loops
    WriteProtected,  // the user may not write the target
    BackupInTheWay,  // a folder, link or device stands at the backup path
    CreateTemp,      // no new file can be made in the target's folder
    Write,
    Backup,
    Replace,
    InPlace,      // writing over the target failed; `copy` holds its old content
    FlushFolder,  // the new file is in place, but the folder was not flushed
  };
  Step step;
  QString path;
  QString reason;  // the system's words
  QString copy;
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
// moment. Symbolic links are followed to the final target, beside which
// everything happens. The data goes to a private temporary file that is
// flushed and given the target's owner and mode; the backup receives the
// previous file (a second name for it where links are possible, else a
// flushed copy); then the temporary file replaces the target in one rename
// and the folder is flushed. Where the owner cannot be kept, the target is
// written in place, after a flushed copy of it was made. On failure every
// file is as it was (but for InPlace and FlushFolder); after success the
// leftovers of interrupted saves of this target are gone.
std::optional<SaveFailure> safeSave(FileSystem& fs, const QString& target, QByteArrayView data,
                                    const SaveOptions& options);

// Follows the symbolic links from `path` to the final target, which need
// not exist; `finalKind` is what stands there.
bool followLinks(FileSystem& fs, const QString& path, QString& finalPath,
                 FileSystem::Kind& finalKind, QString& reason);
