#include "io/SafeSave.h"

#include <QFileInfo>
#include <QRandomGenerator>

namespace {

// A name beside `path` that no file has yet.
QString siblingName(const QString& path, const char* purpose) {
  for (;;) {
    const QString candidate =
        QStringLiteral("%1.%2-%3")
            .arg(path, QLatin1String(purpose))
            .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    if (!QFileInfo::exists(candidate)) return candidate;
  }
}

void discard(FileSystem& fs, const QString& path) {
  QString ignored;
  fs.remove(path, ignored);
}

// Writes a new file and flushes it to disk; nothing is left behind on failure.
std::optional<SaveFailure> writeNewFile(FileSystem& fs, const QString& path, QByteArrayView data,
                                        SaveFailure::Step createStep, SaveFailure::Step writeStep) {
  QFile file(path);
  QString reason;
  if (!fs.open(file, QIODevice::WriteOnly | QIODevice::NewOnly, reason))
    return SaveFailure{createStep, reason};
  if (!fs.write(file, data.data(), data.size(), reason) || !fs.flush(file, reason)) {
    file.close();
    discard(fs, path);
    return SaveFailure{writeStep, reason};
  }
  file.close();
  return std::nullopt;
}

// Gives the backup the content of `target`. An older backup is moved to
// `aside` (when it exists) so that it can be put back if the save fails later.
std::optional<SaveFailure> makeBackup(FileSystem& fs, const QString& target, const QString& backup,
                                      QString& aside) {
  using Step = SaveFailure::Step;
  QByteArray previous;
  QString reason;
  if (readWholeFile(fs, target, previous, reason) != ReadResult::Ok)
    return SaveFailure{Step::Backup, reason};
  const QString fresh = siblingName(backup, "new");
  if (auto failure = writeNewFile(fs, fresh, previous, Step::Backup, Step::Backup)) return failure;
  QFile::setPermissions(fresh, QFile::permissions(target));
  if (fs.kind(backup) != FileSystem::Kind::Missing) {
    aside = siblingName(backup, "old");
    if (!fs.rename(backup, aside, reason)) {
      aside.clear();
      discard(fs, fresh);
      return SaveFailure{Step::Backup, reason};
    }
  }
  if (!fs.rename(fresh, backup, reason)) {
    QString ignored;
    if (!aside.isEmpty() && fs.rename(aside, backup, ignored)) aside.clear();
    discard(fs, fresh);
    return SaveFailure{Step::Backup, reason};
  }
  return std::nullopt;
}

// Puts the backup back as it was before makeBackup().
void undoBackup(FileSystem& fs, const QString& backup, QString& aside) {
  QString ignored;
  if (aside.isEmpty()) {
    fs.remove(backup, ignored);
  } else if (fs.rename(aside, backup, ignored)) {
    aside.clear();
  }
}

}  // namespace

std::optional<SaveFailure> safeSave(FileSystem& fs, const QString& target, QByteArrayView data,
                                    const QString& backupPath) {
  using Step = SaveFailure::Step;
  const bool targetExists = fs.kind(target) == FileSystem::Kind::Regular;
  const QString temp = siblingName(target, "tmp");
  if (auto failure = writeNewFile(fs, temp, data, Step::CreateTemp, Step::Write)) return failure;
  if (targetExists) QFile::setPermissions(temp, QFile::permissions(target));

  const bool backupDue = targetExists && !backupPath.isEmpty();
  QString aside;
  if (backupDue) {
    if (auto failure = makeBackup(fs, target, backupPath, aside)) {
      discard(fs, temp);
      return failure;
    }
  }
  QString reason;
  if (!fs.rename(temp, target, reason)) {
    if (backupDue) undoBackup(fs, backupPath, aside);
    discard(fs, temp);
    return SaveFailure{Step::Replace, reason};
  }
  if (!aside.isEmpty()) discard(fs, aside);
  return std::nullopt;
}
