/*
 * Turns the system's error codes into the user's words. Two tables, one for errno values and one
 * for Windows codes, answer only for the causes they know; where they give nothing, the callers
 * fall back to the system's text. A QFileDevice is read by its text instead of a code, so there
 * the search runs backwards: the texts of the known codes are compared with the file's until one
 * matches.
 */
#include "io/SystemReasons.h"

#include <cerrno>
#include <cstring>
#include <optional>

#include "io/IoTexts.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

std::optional<QString> commonErrno(int code) {
  switch (code) {
    case ENOENT:
      return IoTexts::missing();
    case ENOSPC:
#ifdef EDQUOT
    // Not every platform defines this one; a used-up quota reads as a full disk.
    case EDQUOT:
#endif
      return IoTexts::noSpace();
    case EACCES:
    case EPERM:
      return IoTexts::accessDenied();
    case EROFS:
      return IoTexts::readOnly();
    case ENOTDIR:
      return IoTexts::notAFolder();
    case ENAMETOOLONG:
      return IoTexts::nameTooLong();
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
      return IoTexts::inUse();
#ifdef ELOOP
    case ELOOP:
      return IoTexts::linkLoop();
#endif
    default:
      return std::nullopt;
  }
}

#ifdef Q_OS_WIN
std::optional<QString> commonWindows(unsigned long code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return IoTexts::missing();
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return IoTexts::noSpace();
    case ERROR_ACCESS_DENIED:
      return IoTexts::accessDenied();
    case ERROR_WRITE_PROTECT:
      return IoTexts::readOnly();
    case ERROR_DIRECTORY:
      return IoTexts::notAFolder();
    case ERROR_FILENAME_EXCED_RANGE:
      return IoTexts::nameTooLong();
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return IoTexts::inUse();
    default:
      return std::nullopt;
  }
}
#endif

}  // namespace

namespace SystemReasons {

QString fromErrno(int code) {
  // strerror answers in the locale's encoding, hence fromLocal8Bit.
  return commonErrno(code).value_or(QString::fromLocal8Bit(std::strerror(code)));
}

#ifdef Q_OS_WIN
QString fromWindows(unsigned long code) {
  return commonWindows(code).value_or(qt_error_string(int(code)));
}
#endif

QString fromFile(const QFileDevice& file) {
  const QString text = file.errorString();
#ifdef Q_OS_WIN
  static const unsigned long codes[] = {
      ERROR_FILE_NOT_FOUND,    ERROR_PATH_NOT_FOUND, ERROR_DISK_FULL, ERROR_HANDLE_DISK_FULL,
      ERROR_ACCESS_DENIED,     ERROR_WRITE_PROTECT,  ERROR_DIRECTORY, ERROR_FILENAME_EXCED_RANGE,
      ERROR_SHARING_VIOLATION, ERROR_LOCK_VIOLATION};
  // Each code listed must have a case in commonWindows, because its result is dereferenced without
  // a test.
  for (const unsigned long code : codes) {
    if (text == qt_error_string(int(code))) return *commonWindows(code);
  }
#else
  static const int codes[] = {ENOENT,  ENOSPC,       EDQUOT, EACCES,  EPERM, EROFS,
                              ENOTDIR, ENAMETOOLONG, EBUSY,  ETXTBSY, ELOOP};
  // The same rule binds this list to commonErrno. A file whose text is that of ENOSPC, for
  // example, gets noSpace().
  for (const int code : codes) {
    if (text == qt_error_string(code)) return *commonErrno(code);
  }
#endif
  return text;
}

}  // namespace SystemReasons
