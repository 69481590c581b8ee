#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

#include "io/FileSystem.h"

// What a file held when it was loaded or last saved: its identity and a
// digest of the bytes, to tell at the next save whether another program has
// changed it since. The digest catches a rewrite of the same size whose
// times were put back, or that fell within the file system's clock step.
struct FileStamp {
  std::optional<FileSystem::Identity> identity;
  size_t digest = 0;
  qint64 length = 0;  // how many bytes, from the start, the digest covers
};

// The stamp of `bytes`, the start of the file whose identity is given.
FileStamp stampOf(const std::optional<FileSystem::Identity>& identity, QByteArrayView bytes);

enum class StampCheck { Same, Changed, Unreadable };

// Whether the file at `path` still is the stamped file with the same bytes.
// Unreadable, with the system's `reason`, when its bytes cannot be read to
// tell.
StampCheck checkStamp(FileSystem& fs, const QString& path, const FileStamp& stamp, QString& reason);
