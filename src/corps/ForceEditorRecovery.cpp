// The recovery copy of a corps with edits not yet saved.
#include <QLocale>

#include "corps/ForceEditor.h"
#include "corps/Messages.h"

void ForceEditor::startRecovery(RecoveryCopy& copy) {
  if (const std::optional<RecoveryContent> left = copy.leftAtStart()) {
    const QString time = QLocale::c().toString(left->takenAt, QStringLiteral("yyyy/MM/dd HH:mm"));
    switch (m_display.ask(
        Question::RestoreRecoveryCopy,
        questionText(Question::RestoreRecoveryCopy, Messages::shownPath(left->path), time),
        MessageIcon::Question)) {
      case Answer::Restore:
        // The question comes once the window is up: edits made meanwhile are
        // saved or given up first, or the copy waits for the next start.
        if (!settleUnsavedEdits()) return;
        restoreRecovery(*left);
        break;
      case Answer::Discard:
        copy.discard();
        break;
      default:
        // Later: the copy waits for the next start untouched; this run keeps none.
        return;
    }
  }
  m_recoveryCopy = &copy;
}

void ForceEditor::updateRecoveryCopy() {
  if (!m_recoveryCopy) return;
  if (!differsFromFile()) {
    m_recoveryCopy->discard();
    return;
  }
  RecoveryContent content;
  content.path = m_doc.path();
  if (m_doc.stampedHere()) content.diskIdentity = m_doc.stamp().identity;
  content.takenAt = QDateTime::currentDateTime();
  content.forceNameBox = m_typedForceName;
  for (const RecordEntry& entry : m_doc.templates().entries()) content.templateSlots << entry.slot;
  for (const RecordEntry& entry : m_doc.units().entries()) content.unitSlots << entry.slot;
  content.image = m_doc.image();
  m_recoveryCopy->keep(content);
}

void ForceEditor::restoreRecovery(const RecoveryContent& content) {
  setPathMembers(content.path);
  m_doc.restore(content.image, content.templateSlots, content.unitSlots, content.forceNameBox);
  showLoadedForce();
  // A file whose identity (the change time included, which no program can
  // put back) is still the copy's is stamped afresh; any other file at the
  // path is another program's, asked about at the save.
  FileStamp stamp;
  const std::optional<FileSystem::Identity> now = m_fs.identity(content.path);
  QByteArray bytes;
  QString reason;
  if (now && now == content.diskIdentity &&
      readFileHead(m_fs, content.path, ForceLayout::kFileSize, bytes, reason) == ReadResult::Ok)
    stamp = stampOf(now, bytes);
  m_doc.stampFile(stamp);
  m_history.clear(false);
  historyChanged();
}

void ForceEditor::dropRecoveryCopy() {
  if (m_recoveryCopy) m_recoveryCopy->discard();
}
