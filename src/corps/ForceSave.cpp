/*
 * Writes the bytes of a corps to disk through safeSave and tells the user when that fails.
 * writeForceFile sets the options and hands a failure to showSaveFailure, which picks the message
 * by the step that failed. The result tells the caller whether to treat the corps as saved, which
 * is not the same as whether a message was shown.
 */
#include "corps/ForceSave.h"

#include "corps/ForceLayout.h"
#include "corps/Messages.h"
#include "io/SafeSave.h"

namespace {

// The switch has no default, so a compiler can warn about a step without a case; such a step would
// show no message.
void showSaveFailure(UserMessages& messages, const SaveFailure& failure) {
  using Step = SaveFailure::Step;
  const QString& path = failure.path;
  const QString& reason = failure.reason;
  switch (failure.step) {
    case Step::FollowLink:
      messages.showMessage(Messages::cannotFollowLink(path, reason), MessageIcon::Stop);
      return;
    case Step::NotAFile:
      messages.showMessage(Messages::notAFile(path, failure.kind), MessageIcon::Stop);
      return;
    case Step::OtherFile:
      messages.showMessage(Messages::linkLeadsElsewhere(path, failure.copy), MessageIcon::Stop);
      return;
    case Step::WriteProtected:
      messages.showMessage(Messages::writeProtected(path), MessageIcon::Stop);
      return;
    case Step::BackupInTheWay:
      messages.showMessage(Messages::backupInTheWay(path, failure.kind), MessageIcon::Stop);
      return;
    case Step::BackupNameTooLong:
      messages.showMessage(Messages::backupNameTooLong(path, reason), MessageIcon::Stop);
      return;
    case Step::CreateTemp:
      messages.showMessage(Messages::cannotCreateInFolder(path, reason), MessageIcon::Stop);
      return;
    case Step::Write:
      messages.showMessage(Messages::writeError(path, reason), MessageIcon::Stop);
      return;
    case Step::Backup:
      messages.showMessage(Messages::backupError(path, reason), MessageIcon::Stop);
      return;
    case Step::Replace:
      messages.showMessage(Messages::replaceError(path, reason), MessageIcon::Stop);
      return;
    case Step::InPlace:
      messages.showMessage(Messages::inPlaceWriteFailed(path, failure.copy, reason),
                           MessageIcon::Stop);
      return;
    case Step::InPlaceRestored:
      messages.showMessage(Messages::inPlaceWriteRestored(path, reason), MessageIcon::Stop);
      return;
    case Step::InPlaceDamaged:
      messages.showMessage(Messages::inPlaceWriteDamaged(path, reason), MessageIcon::Stop);
      return;
    case Step::FlushFolder:
      // A warning sign instead of the stop sign, matching writeForceFile, which counts this step
      // as saved.
      messages.showMessage(Messages::folderNotFlushed(path, reason), MessageIcon::Exclamation);
      return;
  }
}

}  // namespace

bool writeForceFile(FileSystem& fs, UserMessages& messages, const QString& path,
                    QByteArrayView bytes, bool backup) {
  SaveOptions options;
  options.backup = backup;
  // The size of a whole corps file: 310 + 160 * 418 = 67,190 bytes.
  options.minimumBackupSize = ForceLayout::kFileSize;
  const std::optional<SaveFailure> failure = safeSave(fs, path, bytes, options);
  if (!failure) return true;
  showSaveFailure(messages, *failure);
  // Only a folder that could not be flushed still returns true, after its message; a failure at
  // any other step returns false.
  return failure->step == SaveFailure::Step::FlushFolder;
}
