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
// The longest name a folder entry may have: bytes of the system's encoding,
// UTF-16 units on Windows.
constexpr qsizetype kMaxNameLength = 255;
// What siblingName() adds to a name: ".", a purpose of three letters, "-"
// and eight hexadecimal digits.
constexpr qsizetype kSiblingSuffixLength = 13;

bool samePath(const QString& a, const QString& b) {
  const Qt::CaseSensitivity cs =
#ifdef Q_OS_WIN
      Qt::CaseInsensitive;
#else
      Qt::CaseSensitive;
#endif
  return QFileInfo(a).absoluteFilePath().compare(QFileInfo(b).absoluteFilePath(), cs) == 0;
}

// The folder part of a path as written, "." and ".." left for the system.
QString folderOf(const QString& path) {
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  if (slash < 0) return QStringLiteral(".");
  return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

QString nameOf(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

qsizetype nameLength(const QString& name) {
#ifdef Q_OS_WIN
  return name.size();
#else
  return QFile::encodeName(name).size();
#endif
}

// The start of `name` that leaves room for a sibling's suffix: the whole
// name where it fits, else cut after a whole character.
QString siblingStem(const QString& name) {
  QString stem = name;
  while (!stem.isEmpty() && nameLength(stem) + kSiblingSuffixLength > kMaxNameLength) {
    stem.chop(1);
    if (!stem.isEmpty() && stem.back().isHighSurrogate()) stem.chop(1);
  }
  return stem;
}

// The start of every sibling of `path` for `purpose`: the stem of its name,
// ".", the purpose and "-".
QString siblingPrefix(const QString& path, const char* purpose) {
  return QStringLiteral("%1.%2-").arg(siblingStem(nameOf(path)), QLatin1String(purpose));
}

// A name beside `path` that no file has yet: its sibling prefix and eight
// hexadecimal digits.
QString siblingName(FileSystem& fs, const QString& path, const char* purpose) {
  const QString start = folderOf(path) + QLatin1Char('/') + siblingPrefix(path, purpose);
  for (;;) {
    const QString candidate =
        start +
        QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    if (fs.entryKind(candidate) == Kind::Missing) return candidate;
  }
}

void discard(FileSystem& fs, const QString& path) {
  QString ignored;
  fs.remove(path, ignored);
}

// Gives the new file `copy` what the file at `from` had besides its mode,
// as far as it can: its owner and group (the group alone where the owner
// cannot be given) and its extended attributes (the access control list
// among them). What cannot be given leaves the copy as it is: it holds the
// bytes, which is what a backup is for.
void giveAttributes(FileSystem& fs, const QString& from, QFile& copy,
                    const FileSystem::Attributes& attributes) {
  QString ignored;
  FileSystem::Attributes own;
  if (!fs.setOwner(copy, attributes.owner, attributes.group, ignored) &&
      fs.attributes(copy.fileName(), own, ignored))
    fs.setOwner(copy, own.owner, attributes.group, ignored);
  fs.copyExtendedAttributes(from, copy, ignored);
}

// What a copy of a file is for: the backup keeps what the file had; a
// temporary copy is only its bytes, the user's alone.
enum class CopyFor { Backup, Temporary };

// Copies `from` into the new file `to`, piece by piece, gives it the mode
// of `from` (and for a backup the rest of its attributes) and flushes it.
bool copyFile(FileSystem& fs, const QString& from, const QString& to,
              const FileSystem::Attributes& attributes, CopyFor purpose, QString& reason) {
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
  if (ok && purpose == CopyFor::Backup) giveAttributes(fs, from, copy, attributes);
  ok = ok && fs.setMode(copy, attributes.mode, reason) && fs.flush(copy, reason);
  copy.close();
  if (!ok) discard(fs, to);
  return ok;
}

// Gives `backup` the previous content of `target`: a second name of the
// same file where `mayLink`, else a flushed copy. What stood at the backup
// path (an older backup, or a link, which is moved and never followed) is
// moved to `aside` so that it can be put back if the save fails later.
std::optional<SaveFailure> makeBackup(FileSystem& fs, const QString& target, const QString& backup,
                                      const FileSystem::Attributes& attributes, bool mayLink,
                                      QString& aside) {
  const QString fresh = siblingName(fs, backup, "new");
  QString reason;
  // Where the folder takes no links (some shared and removable drives),
  // the copy is the way that is left.
  if (!(mayLink && fs.link(target, fresh, reason)) &&
      !copyFile(fs, target, fresh, attributes, CopyFor::Backup, reason))
    return SaveFailure{Step::Backup, backup, reason, {}};
  if (fs.entryKind(backup) != Kind::Missing) {
    aside = siblingName(fs, backup, "old");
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
  const QString folder = folderOf(target);
  const QString backup = backupPathFor(target);
  const bool withBackup = !backup.isEmpty();
  const QString temp = siblingPrefix(target, "tmp");
  const QString fresh = withBackup ? siblingPrefix(backup, "new") : QString();
  const QString old = withBackup ? siblingPrefix(backup, "old") : QString();

  QStringList prefixes{temp};
  if (withBackup) prefixes << fresh << old;
  struct SetAside {
    QString path;
    qint64 modifiedNs;
  };
  QList<SetAside> setAside;
  for (const QString& name : fs.fileNamesStartingWith(folder, prefixes)) {
    const QString path = folder + QLatin1Char('/') + name;
    if (withBackup && isSiblingName(name, old)) {
      const std::optional<FileSystem::Identity> id = fs.identity(path);
      setAside.append({path, id ? id->modifiedNs : 0});
    } else if (isSiblingName(name, temp) || (withBackup && isSiblingName(name, fresh))) {
      discard(fs, path);
    }
  }
  std::sort(setAside.begin(), setAside.end(),
            [](const SetAside& a, const SetAside& b) { return a.modifiedNs > b.modifiedNs; });
  QString ignored;
  if (!setAside.isEmpty() && fs.entryKind(backup) == Kind::Missing &&
      fs.rename(setAside.first().path, backup, ignored))
    setAside.removeFirst();
  for (const SetAside& entry : setAside) discard(fs, entry.path);
}

// Writes `data` over the open `file` from its start and cuts it there.
bool overwrite(FileSystem& fs, QFile& file, QByteArrayView data, QString& reason) {
  return file.seek(0) && fs.write(file, data.data(), data.size(), reason) &&
         fs.resize(file, data.size(), reason) && fs.flush(file, reason);
}

// Where saveInPlace() keeps the previous content until the new one is flushed.
enum class KeepPrevious {
  InACopy,   // the backup, or a temporary copy that goes afterwards
  InMemory,  // for a folder that takes no new file; a failed write puts it back
};

// Writes over the target itself, after keeping its previous content.
std::optional<SaveFailure> saveInPlace(FileSystem& fs, const QString& target, QByteArrayView data,
                                       const QString& backup,
                                       const FileSystem::Attributes& attributes,
                                       KeepPrevious keep) {
  QString reason;
  QString aside;
  QString copy = backup;
  QByteArray previous;
  if (keep == KeepPrevious::InMemory) {
    if (readFileHead(fs, target, attributes.size, previous, reason, HeadSize::AtMost) !=
        ReadResult::Ok)
      return SaveFailure{Step::CreateTemp, folderOf(target), reason, {}};
  } else if (!backup.isEmpty()) {
    if (auto failure = makeBackup(fs, target, backup, attributes, false, aside)) return failure;
  } else {
    copy = siblingName(fs, target, "tmp");
    if (!copyFile(fs, target, copy, attributes, CopyFor::Temporary, reason))
      return SaveFailure{Step::CreateTemp, folderOf(target), reason, {}};
  }
  QFile file(target);
  if (!fs.open(file, QIODevice::ReadWrite, reason)) {
    if (!backup.isEmpty())
      undoBackup(fs, backup, aside);
    else if (!copy.isEmpty())
      discard(fs, copy);
    return SaveFailure{Step::Replace, target, reason, {}};
  }
  if (!overwrite(fs, file, data, reason)) {
    if (keep == KeepPrevious::InACopy) return SaveFailure{Step::InPlace, target, reason, copy};
    QString ignored;
    const bool restored = overwrite(fs, file, previous, ignored);
    return SaveFailure{restored ? Step::InPlaceRestored : Step::InPlaceDamaged, target, reason, {}};
  }
  file.close();
  if (!aside.isEmpty()) discard(fs, aside);
  if (backup.isEmpty() && !copy.isEmpty()) discard(fs, copy);
  cleanLeftovers(fs, target);
  return std::nullopt;
}

bool isSpecial(Kind kind) {
  return kind == Kind::Folder || kind == Kind::Pipe || kind == Kind::CharDevice ||
         kind == Kind::BlockDevice || kind == Kind::Socket;
}

bool sameFile(const std::optional<FileSystem::Identity>& a,
              const std::optional<FileSystem::Identity>& b) {
  if (!a || !b) return !a && !b;
  return a->device == b->device && a->inode == b->inode;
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
  // A relative path stays relative, for the system to resolve from the real
  // working folder: that folder may be too deep to be named (more than
  // PATH_MAX bytes), and Qt then makes names absolute from "/".
  QString current = path;
  for (int hops = 0; hops <= kMaxLinks; ++hops) {
    finalKind = fs.entryKind(current);
    if (finalKind != Kind::Link && hops == 0) {
      finalPath = current;
      return true;
    }
    if (!QDir::isAbsolutePath(current) && QDir::currentPath().isEmpty()) {
      reason = IoTexts::workingFolderTooDeep();
      return false;
    }
    // A relative link starts from the folder that holds it, as it really is:
    // the path that led there may have passed through a linked folder. The
    // final target is named in its real folder too.
    QString folder;
    if (!fs.realFolder(folderOf(current), folder, reason)) return false;
    if (folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    if (finalKind != Kind::Link) {
      finalPath = folder + QLatin1Char('/') + nameOf(current);
      return true;
    }
    QString target;
    if (!fs.readLink(current, target, reason)) return false;
    current = QDir::isAbsolutePath(target) ? target : folder + QLatin1Char('/') + target;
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
  if (isSpecial(kind)) return SaveFailure{Step::NotAFile, target, {}, {}, kind};
  // Gone with its folder (renamed, an unplugged drive): said as such, not
  // as whatever creating a file there reports.
  if (kind == Kind::Missing && fs.kind(folderOf(target)) != Kind::Folder)
    return SaveFailure{Step::CreateTemp, folderOf(target), IoTexts::folderMissing(), {}};
  // What the links led to must be what the system opens at the path.
  if (target != requested && !sameFile(fs.identity(requested), fs.identity(target)))
    return SaveFailure{Step::OtherFile, requested, {}, target};
  const bool exists = kind == Kind::Regular;
  FileSystem::Attributes attributes;
  if (exists) {
    if (!fs.isWritable(target)) return SaveFailure{Step::WriteProtected, target, {}, {}};
    if (!fs.attributes(target, attributes, reason))
      return SaveFailure{Step::Replace, target, reason, {}};
  }
  QString backup = options.backup && exists ? backupPathFor(target) : QString();
  if (!backup.isEmpty() && nameLength(nameOf(backup)) > kMaxNameLength)
    return SaveFailure{
        Step::BackupNameTooLong, backup, IoTexts::nameLengthLimit(kMaxNameLength), {}};
  if (!backup.isEmpty()) {
    const Kind standing = fs.entryKind(backup);
    if (isSpecial(standing)) return SaveFailure{Step::BackupInTheWay, backup, {}, {}, standing};
    if (standing == Kind::Regular && attributes.size < options.minimumBackupSize)
      backup.clear();  // the older backup is worth more than what is there now
  }
  // Every name of the file is to see the new content.
  if (attributes.links > 1)
    return saveInPlace(fs, target, data, backup, attributes, KeepPrevious::InACopy);

  const QString folder = folderOf(target);
  const QString temp = siblingName(fs, target, "tmp");
  QFile file(temp);
  // Private until the rename, so that no one else can read it meanwhile.
  const bool created = exists ? fs.createPrivate(file, reason)
                              : fs.open(file, QIODevice::WriteOnly | QIODevice::NewOnly, reason);
  if (!created) {
    // A folder that takes no new file can still have its files written.
    if (exists && backup.isEmpty())
      return saveInPlace(fs, target, data, backup, attributes, KeepPrevious::InMemory);
    return SaveFailure{Step::CreateTemp, folder, reason, {}};
  }
  const auto fail = [&](Step step, const QString& path) {
    file.close();
    discard(fs, temp);
    return SaveFailure{step, path, reason, {}};
  };
  if (!fs.write(file, data.data(), data.size(), reason))
    return std::optional(fail(Step::Write, target));
  if (exists && !(fs.setOwner(file, attributes.owner, attributes.group, reason) &&
                  fs.copyExtendedAttributes(target, file, reason))) {
    fail(Step::Replace, target);
    return saveInPlace(fs, target, data, backup, attributes, KeepPrevious::InACopy);
  }

  QString aside;
  if (!backup.isEmpty()) {
    if (auto failure = makeBackup(fs, target, backup, attributes, true, aside)) {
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
