/*
 * Turns mouse and drag events on the form's lists into record copies. An event filter on the list
 * viewports starts a drag once a left press has moved far enough, and answers drags that arrive
 * over a list. The dragged data carries the record and a pointer to its source list; that pointer
 * decides whether a drop becomes an editor command within the window or a paste of the data.
 * Events the filter does not use go on to the list.
 */
#include "ui/RecordDragDrop.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

#include "corps/ForceEditor.h"
#include "ui/RecordListBox.h"
#include "ui/RecordMime.h"

namespace {

// The list a drag left, on the data it carries. Within one process the drop
// gets the very object the drag was given.
constexpr const char* kSourceList = "trevokSourceList";

// The pointer is a property of the object and not one of its formats, so data from another process
// has none and gives null.
const QObject* sourceListOf(const QMimeData* data) {
  return data ? data->property(kSourceList).value<QObject*>() : nullptr;
}

}  // namespace

// As a child of `transfer` this object is deleted with it; the editor is held by reference and has
// to outlive it too.
RecordDragDrop::RecordDragDrop(ForceEditor& editor, const RecordLists& lists,
                               RecordTransfer& transfer)
    : QObject(&transfer), m_editor(editor), m_lists(lists), m_transfer(transfer) {
  for (const RecordSource id :
       {RecordSource::Templates, RecordSource::Units, RecordSource::Imports}) {
    QWidget* viewport = m_lists.widget(id)->viewport();
    viewport->installEventFilter(this);
    // The import list takes no records. What a list does not take (a
    // file) goes on to the window, which opens or imports it.
    if (id != RecordSource::Imports) viewport->setAcceptDrops(true);
  }
}

bool RecordDragDrop::eventFilter(QObject* watched, QEvent* event) {
  const std::optional<RecordSource> id = m_lists.idOf(watched);
  if (!id) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      m_pressed = mouse->button() == Qt::LeftButton;
      m_pressedAt = mouse->position().toPoint();
      return false;
    }
    case QEvent::MouseMove: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      // The distance is the sum of both axes: with a start distance of 10, a move by (6, 3) gives
      // 9 and waits, one by (6, 4) gives 10 and drags.
      if (!m_pressed || !(mouse->buttons() & Qt::LeftButton) ||
          (mouse->position().toPoint() - m_pressedAt).manhattanLength() <
              QApplication::startDragDistance())
        return false;
      // Cleared before the drag, which runs its own event loop and may swallow the release; one
      // press thus starts at most one drag.
      m_pressed = false;
      return startDrag(*id);
    }
    case QEvent::MouseButtonRelease:
      m_pressed = false;
      return false;
    // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both.
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (!accepts(drag->mimeData(), *id)) return false;
      drag->setDropAction(Qt::CopyAction);
      drag->accept();
      return true;
    }
    case QEvent::Drop: {
      auto* dropped = static_cast<QDropEvent*>(event);
      if (!accepts(dropped->mimeData(), *id)) return false;
      dropped->setDropAction(Qt::CopyAction);
      dropped->accept();
      drop(dropped->mimeData(), *id);
      return true;
    }
    default:
      return false;
  }
}

// The caller owns the result; startDrag hands it to the QDrag.
QMimeData* RecordDragDrop::dragData(RecordSource source) const {
  const QByteArray record = m_editor.selectedRecord(source);
  if (record.isEmpty()) return nullptr;
  QMimeData* data = RecordMime::make({record});
  data->setProperty(kSourceList, QVariant::fromValue<QObject*>(m_lists.widget(source)));
  return data;
}

bool RecordDragDrop::startDrag(RecordSource source) {
  QMimeData* data = dragData(source);
  if (!data) return false;
  auto* drag = new QDrag(m_lists.widget(source));
  drag->setMimeData(data);
  drag->exec(Qt::CopyAction);
  return true;
}

// Units onto Units is refused and Units onto Templates taken. Data without a list of this window
// is judged by its formats alone.
bool RecordDragDrop::accepts(const QMimeData* data, RecordSource target) const {
  if (target == RecordSource::Imports || !m_editor.forceLoaded()) return false;
  if (const std::optional<RecordSource> from = m_lists.idOf(sourceListOf(data)))
    return *from != target;
  return RecordMime::offersRecords(data);
}

void RecordDragDrop::drop(const QMimeData* data, RecordSource target) {
  const std::optional<RecordSource> from = m_lists.idOf(sourceListOf(data));
  if (!from) {
    m_transfer.pasteFrom(data, target);
    return;
  }
  // accepts has already refused a list's own drag, so a source that is not Imports is the other of
  // the two lists. The record in `data` is not read from here on: the editor's commands take no
  // argument.
  const bool toTemplates = target == RecordSource::Templates;
  // Named as the button that does the same.
  m_editor.nameNextStep(
      (toTemplates ? QStringLiteral("ひな型へ追加 ") : QStringLiteral("部隊へ追加 ")) +
      m_lists.selectedText(*from));
  if (*from == RecordSource::Imports) {
    if (toTemplates) {
      m_editor.OnImportTemplate();
    } else {
      m_editor.OnImportUnit();
    }
  } else if (toTemplates) {
    m_editor.AddUnitToTemplates();
  } else {
    m_editor.AddTemplateToUnits();
  }
  emit m_transfer.recordsChanged();
  m_transfer.update();
}
