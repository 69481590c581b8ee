#pragma once

#include <QByteArrayView>
#include <QString>

#include "cli/Commands.h"

// Whether the safe save keeps a .bak of the file it replaces.
enum class Backup { AsEditor, None };

// Writes `bytes` to the -o target `path`; false after the message. "-" is
// standard output; a named pipe or a character device is written as a
// stream, as a user who names one means; a regular file (or a new one)
// goes through the editor's safe save, which refuses a folder; a block
// device or a socket is refused by name. None of them is ever replaced by
// a file.
bool writeOutput(Invocation& invocation, const QString& path, QByteArrayView bytes, Backup backup);
