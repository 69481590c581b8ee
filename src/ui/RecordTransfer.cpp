/*
 * Carries cut, copy and paste between the system clipboard and the editor's lists. Focus changes
 * set m_active, which the three commands and their can-functions read; pasteFrom goes by the
 * target it is given instead. Focus, clipboard and selection changes lead to update, which works
 * the three states out afresh and signals them. Deleting and adding are left to the editor, which
 * is told the step's name first.
 */
#include "ui/RecordTransfer.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "corps/ForceEditor.h"
#include "text/ShiftJis.h"
#include "ui/MessageBox.h"
#include "ui/RecordListBox.h"
#include "ui/RecordMime.h"

RecordListBox* RecordLists::widget(RecordSource id) const {
  switch (id) {
    case RecordSource::Templates:
      return templates;
    case RecordSource::Units:
      return units;
    case RecordSource::Imports:
      break;
  }
  return imports;
}

std::optional<RecordSource> RecordLists::idOf(const QObject* object) const {
  for (const RecordSource id :
       {RecordSource::Templates, RecordSource::Units, RecordSource::Imports}) {
    const RecordListBox* list = widget(id);
    // The viewport is known as the list's child: the filter also hears it
    // while the list is being destroyed, when the list's own functions are
    // no longer there to ask.
    if (object == list || (object && object->parent() == list)) return id;
  }
  return std::nullopt;
}

QString RecordLists::selectedText(RecordSource id) const {
  const QList<QListWidgetItem*> items = widget(id)->selectedItems();
  return items.isEmpty() ? QString() : items.first()->text();
}

RecordTransfer::RecordTransfer(ForceEditor& editor, const RecordLists& lists,
                               QWidget* messageParent)
    : QObject(messageParent), m_editor(editor), m_lists(lists), m_messageParent(messageParent) {
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* now) { noteFocus(now); });
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &RecordTransfer::update);
  for (const RecordSource id :
       {RecordSource::Templates, RecordSource::Units, RecordSource::Imports})
    connect(m_lists.widget(id), &QListWidget::itemSelectionChanged, this, &RecordTransfer::update);
}

void RecordTransfer::noteFocus(QWidget* now) {
  // The focus may go to no widget or to one outside the lists: idOf then finds nothing and
  // m_active stays, so a command still acts on the list last focused.
  if (const std::optional<RecordSource> id = m_lists.idOf(now)) {
    m_active = *id;
    update();
  }
}

bool RecordTransfer::canCopy() const { return !m_editor.selectedRecord(m_active).isEmpty(); }

bool RecordTransfer::canCut() const { return m_active != RecordSource::Imports && canCopy(); }

// Asks only whether the clipboard claims to hold records; pasteFrom may still refuse them after
// reading.
bool RecordTransfer::canPaste() const {
  return m_editor.forceLoaded() && m_active != RecordSource::Imports &&
         RecordMime::offersRecords(QGuiApplication::clipboard()->mimeData());
}

void RecordTransfer::update() { emit commandsChanged(canCut(), canCopy(), canPaste()); }

void RecordTransfer::copy() {
  const QByteArray record = m_editor.selectedRecord(m_active);
  if (record.isEmpty()) return;
  QGuiApplication::clipboard()->setMimeData(RecordMime::make({record}));
}

void RecordTransfer::cut() {
  if (!canCut()) return;
  // The record is copied and the step named before the delete, since both are taken from the
  // selected entry, which the delete is to remove.
  copy();
  m_editor.nameNextStep(QStringLiteral("切り取り ") + m_lists.selectedText(m_active));
  if (m_active == RecordSource::Templates) {
    m_editor.DeleteTemplate();
  } else {
    m_editor.DeleteUnit();
  }
  emit recordsChanged();
  update();
}

void RecordTransfer::paste() {
  if (m_active == RecordSource::Imports) return;
  pasteFrom(QGuiApplication::clipboard()->mimeData(), m_active);
}

// Without a loaded force or data it returns false silently; data that cannot be read gets a
// message and never reaches the editor.
bool RecordTransfer::pasteFrom(const QMimeData* data, RecordSource target) {
  if (!m_editor.forceLoaded() || !data) return false;
  const RecordMime::Records read = RecordMime::read(data);
  if (!read.error.isEmpty()) {
    showMessageBox(m_messageParent, read.error, MessageIcon::Exclamation);
    return false;
  }
  const QList<QByteArray>& records = read.records;
  // A single record gives its own name, decoded from its bytes; three records give "貼り付け 3 件".
  m_editor.nameNextStep(records.size() == 1
                            ? QStringLiteral("貼り付け ") +
                                  ShiftJis::decode(RecordView(records.first()).name())
                            : QStringLiteral("貼り付け %1 件").arg(records.size()));
  const bool added = m_editor.pasteRecords(target, records);
  if (added) emit recordsChanged();
  update();
  return added;
}
