// The recovery copy of a corps with edits not yet saved.
#include <QLocale>

#include "corps/ForceEditor.h"
#include "corps/Messages.h"

void ForceEditor::startRecovery(RecoveryCopy& copy) {
  if (const std::optional<RecoveryContent> left = copy.leftAtStart()) {
    const QString time = QLocale::c().toString(left->takenAt, QStringLiteral("yyyy/MM/dd HH:mm"));
    switch (m_display.askRestoreDiscardLater(Question::RestoreRecoveryCopy,
                                             Messages::recoveryOffer(left->path, time),
                                             MessageIcon::Question)) {
      case RecoveryChoice::Restore:
        // The question comes once the window is up: edits made meanwhile are
        // saved or given up first, or the copy waits for the next start.
        if (!settleUnsavedEdits()) return;
        restoreRecovery(*left);
        break;
      case RecoveryChoice::Discard:
        copy.discard();
        break;
      case RecoveryChoice::Later:
        // The copy waits for the next start untouched: this run keeps none.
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
  content.path = m_forcePath;
  if (m_diskStampPath == m_forcePath) content.diskIdentity = m_diskStamp.identity;
  content.takenAt = QDateTime::currentDateTime();
  content.forceNameBox = m_display.forceNameBox();
  for (const RecordEntry& entry : m_templateList.entries()) content.templateSlots << entry.slot;
  for (const RecordEntry& entry : m_unitList.entries()) content.unitSlots << entry.slot;
  content.image = m_force;
  m_recoveryCopy->keep(content);
}

void ForceEditor::restoreRecovery(const RecoveryContent& content) {
  setPathMembers(content.path);
  m_force = content.image;
  m_templateList.clear();
  m_unitList.clear();
  m_importList.clear();
  for (int slot : content.templateSlots) m_templateList.append({m_force.record(slot).name(), slot});
  for (int slot : content.unitSlots) m_unitList.append({m_force.record(slot).name(), slot});
  m_forceNameText = content.forceNameBox;
  m_display.setForceNameBox(m_forceNameText);
  showLoadedForce();
  // A file whose identity (the change time included, which no program can
  // put back) is still the copy's is stamped afresh; any other file at the
  // path is another program's, asked about at the save.
  m_diskStampPath = m_forcePath;
  m_diskStamp = FileStamp();
  const std::optional<FileSystem::Identity> now = m_fs.identity(m_forcePath);
  QByteArray bytes;
  QString reason;
  if (now && now == content.diskIdentity &&
      readFileHead(m_fs, m_forcePath, ForceLayout::kFileSize, bytes, reason) == ReadResult::Ok)
    m_diskStamp = stampOf(now, bytes);
  m_history.clear(false);
  historyChanged();
}

void ForceEditor::dropRecoveryCopy() {
  if (m_recoveryCopy) m_recoveryCopy->discard();
}
