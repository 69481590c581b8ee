#pragma once

#include <QString>

// What the shared part of FileSystem asks of the platform's part.
namespace FileSystemPlatform {

// Why nothing can be found at `path`: nothing there, or a path that
// cannot lead to a file (a file where a folder should be, a name too long).
QString missingReason(const QString& path);

}  // namespace FileSystemPlatform
