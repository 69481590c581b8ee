/*
 * Chooses how the bytes of an -o target are written, by what the path names at that moment.
 * writeOutput asks outputKind first, then passes the bytes to the standard output buffer, to
 * writeStream or to writeForceFile, or refuses.
 */
#include "cli/OutputTarget.h"

#include <QFile>

#include "cli/CliDisplay.h"
#include "corps/ForceSave.h"
#include "corps/Messages.h"
#include "io/FileSystem.h"
#include "settings/Settings.h"

namespace {

enum class OutputKind { StandardOutput, Stream, File, Refused };

OutputKind outputKind(FileSystem& fs, const QString& path) {
  // Only the exact text "-" is meant; a file of that name can be given as "./-".
  if (path == QLatin1String("-")) return OutputKind::StandardOutput;
  // Links followed: the save writes beside the final target.
  switch (fs.kind(path)) {
    case FileSystem::Kind::Pipe:
    case FileSystem::Kind::CharDevice:
      return OutputKind::Stream;
    case FileSystem::Kind::BlockDevice:
    case FileSystem::Kind::Socket:
      return OutputKind::Refused;
    default:
      return OutputKind::File;  // a folder too: the save says why it cannot
  }
}

// Opened unbuffered, so a failure is met by the write itself and not at closing, where it would go
// unreported. `reason` comes from whichever of the two calls failed, as the write is not tried
// after a failed open.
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
  switch (outputKind(context.fs, path)) {
    case OutputKind::StandardOutput:
      invocation.out.bytes(bytes.toByteArray());
      // True means only that the bytes were handed over: Output buffers them, and a failed write
      // shows later in its finish.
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
  // The setting is consulted only under AsEditor; with Backup::None no backup is asked for,
  // whatever the user has set.
  const bool backup =
      backupRule == Backup::AsEditor &&
      context.settings.GetProfileInt(Settings::kIsBackup, Settings::kIsBackupDefault) == 1;
  return writeForceFile(context.fs, messages, path, bytes, backup);
}
