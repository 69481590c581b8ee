#pragma once

#include <QFileDevice>
#include <QString>

// The reason a failed system call gives, in the user's words for the
// common causes (no space, access denied, read-only, a file where a folder
// should be, a name too long, a file in use, nothing there) and in the
// system's own text for the rest.
namespace SystemReasons {

// For an errno value.
QString fromErrno(int code);
#ifdef Q_OS_WIN
// For a GetLastError() value.
QString fromWindows(unsigned long code);
#endif
// For the error text that `file` keeps: Qt writes the system's text of the
// code that failed, so the text tells the code.
QString fromFile(const QFileDevice& file);

}  // namespace SystemReasons
