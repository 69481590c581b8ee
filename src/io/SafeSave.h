#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

#include "io/FileSystem.h"

// Why a safe save stopped, and at which step.
struct SaveFailure {
  enum class Step { CreateTemp, Write, Backup, Replace };
  Step step;
  QString reason;  // the system's words
};

// Writes `data` to `target` so that a complete file stands at `target` at
// every moment: the data goes to a temporary file beside it and is flushed;
// when `backupPath` is given and `target` exists, the backup receives the
// previous content; then the temporary file replaces `target` in one rename.
// On failure every file is as it was and the temporary files are gone.
std::optional<SaveFailure> safeSave(FileSystem& fs, const QString& target, QByteArrayView data,
                                    const QString& backupPath);
