#pragma once

#include <QByteArrayView>
#include <QString>

#include "io/FileSystem.h"
#include "io/UserMessages.h"

// Writes a whole corps file through the safe save, with a backup when asked
// for, and tells the user why when it fails. True once the new content is
// at `path` (a folder that could not be flushed is only reported).
bool writeForceFile(FileSystem& fs, UserMessages& messages, const QString& path,
                    QByteArrayView bytes, bool backup);
