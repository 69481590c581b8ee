#include "cli/OutputTarget.h"

#include <QFile>

#include "cli/CliDisplay.h"
#include "corps/ForceSave.h"
#include "corps/Messages.h"
#include "settings/Settings.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

enum class OutputKind { StandardOutput, Stream, File, Refused };

OutputKind outputKind(const QString& path) {
  if (path == QLatin1String("-")) return OutputKind::StandardOutput;
#ifdef Q_OS_UNIX
  // Links followed: the save writes beside the final target.
  struct stat st;
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return OutputKind::File;
  if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) return OutputKind::Stream;
  if (S_ISBLK(st.st_mode) || S_ISSOCK(st.st_mode)) return OutputKind::Refused;
  return OutputKind::File;  // a folder too: the save says why it cannot
#else
  return OutputKind::File;
#endif
}

bool writeStream(CliContext& context, const QString& path, QByteArrayView bytes) {
  QFile file(path);
  QString reason;
  if (context.fs.open(file, QIODevice::WriteOnly | QIODevice::Unbuffered, reason) &&
      context.fs.write(file, bytes.data(), bytes.size(), reason))
    return true;
  context.err
      << QStringLiteral("「%1」に書き込めませんでした。\n%2").arg(Messages::shownPath(path), reason)
      << Qt::endl;
  return false;
}

}  // namespace

bool writeOutput(Invocation& invocation, const QString& path, QByteArrayView bytes,
                 Backup backupRule) {
  CliContext& context = invocation.context;
  switch (outputKind(path)) {
    case OutputKind::StandardOutput:
      invocation.out.bytes(bytes.toByteArray());
      return true;
    case OutputKind::Stream:
      return writeStream(context, path, bytes);
    case OutputKind::Refused:
      context.err << QStringLiteral("「%1」はブロックデバイスかソケットなので、書き出しません")
                         .arg(Messages::shownPath(path))
                  << Qt::endl;
      return false;
    case OutputKind::File:
      break;
  }
  CliDisplay messages(context.err);
  const bool backup =
      backupRule == Backup::AsEditor &&
      context.settings.GetProfileInt(Settings::kIsBackup, Settings::kIsBackupDefault) == 1;
  return writeForceFile(context.fs, messages, path, bytes, backup);
}
