#include "io/SafeSave.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>

#include "io/IoTexts.h"

namespace {

using Step = SaveFailure::Step;
using Kind = FileSystem::Kind;

// The most links a chain may have; the system's own limit on Linux.
constexpr int kMaxLinks = 40;
// The previous file is copied in pieces of this size, whatever its size.
constexpr qint64 kCopyChunk = 64 * 1024;

bool samePath(const QString& a, const QString& b) {
  const Qt::CaseSensitivity cs =
#ifdef Q_OS_WIN
      Qt::CaseInsensitive;
#else
      Qt::CaseSensitive;
#endif
  return QFileInfo(a).absoluteFilePath().compare(QFileInfo(b).absoluteFilePath(), cs) == 0;
}

// A name beside `path` that no file has yet: the path, ".", the purpose,
// "-" and eight hexadecimal digits.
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

// Copies `from` into the new file `to`, piece by piece, and flushes it.
bool copyFile(FileSystem& fs, const QString& from, const QString& to, uint mode, QString& reason) {
  QFile source(from);
  if (!fs.open(source, QIODevice::ReadOnly, reason)) return false;
  QFile copy(to);
  if (!fs.createPrivate(copy, reason)) return false;
  QByteArray chunk(kCopyChunk, Qt::Uninitialized);
  bool ok = true;
  for (;;) {
    qint64 got = 0;
    ok = fs.read(source, chunk.data(), chunk.size(), got, reason);
    if (!ok || got == 0) break;
    ok = fs.write(copy, chunk.data(), got, reason);
    if (!ok) break;
  }
  ok = ok && fs.flush(copy, reason) && fs.setMode(copy, mode, reason);
  copy.close();
  if (!ok) discard(fs, to);
  return ok;
}

// Gives `backup` the previous content of `target`: a second name of the
// same file where `mayLink`, else a flushed copy. An older backup is moved
// to `aside` so that it can be put back if the save fails later.
std::optional<SaveFailure> makeBackup(FileSystem& fs, const QString& target, const QString& backup,
                                      uint mode, bool mayLink, QString& aside) {
  const QString fresh = siblingName(backup, "new");
  QString reason;
  // Where the folder takes no links (some shared and removable drives),
  // the copy is the way that is left.
  if (!(mayLink && fs.link(target, fresh, reason)) && !copyFile(fs, target, fresh, mode, reason))
    return SaveFailure{Step::Backup, backup, reason, {}};
  if (fs.entryKind(backup) != Kind::Missing) {
    aside = siblingName(backup, "old");
    if (!fs.rename(backup, aside, reason)) {
      aside.clear();
      discard(fs, fresh);
      return SaveFailure{Step::Backup, backup, reason, {}};
    }
  }
  if (!fs.rename(fresh, backup, reason)) {
    QString ignored;
    if (!aside.isEmpty() && fs.rename(aside, backup, ignored)) aside.clear();
    discard(fs, fresh);
    return SaveFailure{Step::Backup, backup, reason, {}};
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

// Whether `name` is `prefix` followed by the eight hexadecimal digits that
// siblingName() adds.
bool isSiblingName(const QString& name, const QString& prefix) {
  if (name.size() != prefix.size() + 8 || !name.startsWith(prefix)) return false;
  for (qsizetype i = prefix.size(); i < name.size(); ++i) {
    const QChar c = name[i];
    if (!(c.isDigit() || (c >= u'a' && c <= u'f'))) return false;
  }
  return true;
}

// Removes what interrupted saves of `target` left beside it, and puts a
// set-aside older backup back when the backup itself is missing.
void cleanLeftovers(FileSystem& fs, const QString& target) {
  const QFileInfo info(target);
  const QString backup = backupPathFor(target);
  const QString temp = info.fileName() + QStringLiteral(".tmp-");
  const QString backupName = QFileInfo(backup).fileName();
  const QString fresh = backupName + QStringLiteral(".new-");
  const QString old = backupName + QStringLiteral(".old-");
  const bool withBackup = !backup.isEmpty();

  const QString folder = info.absolutePath();
  QStringList prefixes{temp};
  if (withBackup) prefixes << fresh << old;
  QFileInfoList setAside;
  for (const QString& name : fs.fileNamesStartingWith(folder, prefixes)) {
    const QString path = folder + QLatin1Char('/') + name;
    if (withBackup && isSiblingName(name, old))
      setAside << QFileInfo(path);
    else if (isSiblingName(name, temp) || (withBackup && isSiblingName(name, fresh)))
      discard(fs, path);
  }
  std::sort(setAside.begin(), setAside.end(), [](const QFileInfo& a, const QFileInfo& b) {
    return a.lastModified() > b.lastModified();
  });
  QString ignored;
  if (!setAside.isEmpty() && fs.entryKind(backup) == Kind::Missing &&
      fs.rename(setAside.first().filePath(), backup, ignored))
    setAside.removeFirst();
  for (const QFileInfo& entry : setAside) discard(fs, entry.filePath());
}

// Writes over the target itself, for when a new file could not get the
// target's owner. Its previous content is first copied beside it: into the
// backup when there is to be one, else into a temporary copy that goes
// once the new content is flushed.
std::optional<SaveFailure> saveInPlace(FileSystem& fs, const QString& target, QByteArrayView data,
                                       const QString& backup, uint mode) {
  QString reason;
  QString aside;
  QString copy = backup;
  if (!backup.isEmpty()) {
    if (auto failure = makeBackup(fs, target, backup, mode, false, aside)) return failure;
  } else {
    copy = siblingName(target, "tmp");
    if (!copyFile(fs, target, copy, mode, reason))
      return SaveFailure{Step::CreateTemp, QFileInfo(target).absolutePath(), reason, {}};
  }
  QFile file(target);
  if (!fs.open(file, QIODevice::ReadWrite, reason)) {
    if (backup.isEmpty())
      discard(fs, copy);
    else
      undoBackup(fs, backup, aside);
    return SaveFailure{Step::Replace, target, reason, {}};
  }
  const bool written = fs.write(file, data.data(), data.size(), reason) &&
                       fs.resize(file, data.size(), reason) && fs.flush(file, reason);
  file.close();
  if (!written) return SaveFailure{Step::InPlace, target, reason, copy};
  if (!aside.isEmpty()) discard(fs, aside);
  if (backup.isEmpty()) discard(fs, copy);
  cleanLeftovers(fs, target);
  return std::nullopt;
}

}  // namespace

QString backupPathFor(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  const QString title = dot < 0 ? name : name.left(dot);
  const QString backup = path.left(path.size() - name.size()) + title + QStringLiteral(".bak");
  // A file named like its own backup ("abc.bak") keeps no backup.
  return samePath(backup, path) ? QString() : backup;
}

bool followLinks(FileSystem& fs, const QString& path, QString& finalPath, Kind& finalKind,
                 QString& reason) {
  QString current = path;
  for (int hops = 0; hops <= kMaxLinks; ++hops) {
    finalKind = fs.entryKind(current);
    if (finalKind != Kind::Link) {
      finalPath = current;
      return true;
    }
    QString target;
    if (!fs.readLink(current, target, reason)) return false;
    // A relative link is relative to the folder that holds it.
    current = QFileInfo(current).absoluteDir().absoluteFilePath(target);
  }
  reason = IoTexts::linkLoop();
  return false;
}

std::optional<SaveFailure> safeSave(FileSystem& fs, const QString& requested, QByteArrayView data,
                                    const SaveOptions& options) {
  QString target;
  Kind kind = Kind::Missing;
  QString reason;
  if (!followLinks(fs, requested, target, kind, reason))
    return SaveFailure{Step::FollowLink, requested, reason, {}};
  const bool exists = kind == Kind::Regular;
  FileSystem::Attributes attributes;
  if (exists) {
    if (!fs.isWritable(target)) return SaveFailure{Step::WriteProtected, target, {}, {}};
    if (!fs.attributes(target, attributes, reason))
      return SaveFailure{Step::Replace, target, reason, {}};
  }
  QString backup = options.backup && exists ? backupPathFor(target) : QString();
  if (!backup.isEmpty()) {
    const Kind standing = fs.entryKind(backup);
    if (standing == Kind::Link || standing == Kind::Other)
      return SaveFailure{Step::BackupInTheWay, backup, {}, {}};
    if (standing == Kind::Regular && attributes.size < options.minimumBackupSize)
      backup.clear();  // the older backup is worth more than what is there now
  }

  const QString folder = QFileInfo(target).absolutePath();
  const QString temp = siblingName(target, "tmp");
  QFile file(temp);
  // Private until the rename, so that no one else can read it meanwhile.
  const bool created = exists ? fs.createPrivate(file, reason)
                              : fs.open(file, QIODevice::WriteOnly | QIODevice::NewOnly, reason);
  if (!created) return SaveFailure{Step::CreateTemp, folder, reason, {}};
  const auto fail = [&](Step step, const QString& path) {
    file.close();
    discard(fs, temp);
    return SaveFailure{step, path, reason, {}};
  };
  if (!fs.write(file, data.data(), data.size(), reason))
    return std::optional(fail(Step::Write, target));
  if (exists && !fs.setOwner(file, attributes.owner, attributes.group, reason)) {
    fail(Step::Replace, target);
    return saveInPlace(fs, target, data, backup, attributes.mode);
  }

  QString aside;
  if (!backup.isEmpty()) {
    if (auto failure = makeBackup(fs, target, backup, attributes.mode, true, aside)) {
      fail(Step::Backup, backup);
      return failure;
    }
  }
  // The target's mode only now; one flush then covers data, owner and mode.
  const bool moded = !exists || fs.setMode(file, attributes.mode, reason);
  const bool flushed = moded && fs.flush(file, reason);
  file.close();
  const bool replaced = flushed && fs.rename(temp, target, reason);
  if (!replaced) {
    if (!backup.isEmpty()) undoBackup(fs, backup, aside);
    return std::optional(fail(moded && !flushed ? Step::Write : Step::Replace, target));
  }
  // Without this, a crash soon after could bring back the old file.
  const bool folderFlushed = fs.flushFolder(folder, reason);
  if (!aside.isEmpty()) discard(fs, aside);
  cleanLeftovers(fs, target);
  if (!folderFlushed) return SaveFailure{Step::FlushFolder, folder, reason, {}};
  return std::nullopt;
}
