// The recovery copy of a corps with edits not yet saved.
#include <QLocale>

#include "corps/ForceEditor.h"
#include "corps/Messages.h"

void ForceEditor::startRecovery(RecoveryCopy& copy) {
  if (const std::optional<RecoveryContent> left = copy.leftOver()) {
    const QString time = QLocale::c().toString(left->takenAt, QStringLiteral("yyyy/MM/dd HH:mm"));
    if (m_display.askOkCancel(Question::RestoreRecoveryCopy,
                              Messages::recoveryOffer(left->path, time), MessageIcon::Question))
      restoreRecovery(*left);
    else
      copy.discard();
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
  if (m_diskStampPath == m_forcePath) content.diskStamp = m_diskStamp;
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
  showAllLists();
  ShowProductionType();
  RecountCorps();
  ShowTemplateInfo(-1);
  ShowUnitInfo(-1);
  m_forceLoaded = true;
  // Without a stamp (the copy of a file never saved), a file found at the
  // path at the save is another program's: asked about.
  m_diskStampPath = m_forcePath;
  m_diskStamp = content.diskStamp.value_or(FileStamp());
  m_history.clear(false);
  historyChanged();
}

void ForceEditor::dropRecoveryCopy() {
  if (m_recoveryCopy) m_recoveryCopy->discard();
}
