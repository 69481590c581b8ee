#pragma once

#include <QByteArray>
#include <QString>

#include "io/FileSystem.h"

// The corps name a file's header holds, as the file dialog previews it: the
// bytes from offset 16, at most 24, cut at the first NUL. Only the header is
// read. Empty for an empty path, a folder, anything but a regular file and
// a file that cannot be read. A file that ends inside the name gives the
// bytes it holds from offset 16 on.
QByteArray readForceNamePreview(FileSystem& fs, const QString& path);
