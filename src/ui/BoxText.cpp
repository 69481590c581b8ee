#include "ui/BoxText.h"

#include <QEvent>
#include <QObject>

#include "ui/AccessibleInterfaces.h"
#include "ui/ShiftJisLineEdit.h"

namespace {

class StartInView : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box || event->type() != QEvent::FocusIn) return false;
    // The box's own handling first, which may select everything. A screen
    // reader hears of the selection from the focus event that follows; told
    // of it before, it reads the box as if it had the focus already.
    const QuietAccessibility quiet;
    box->event(event);
    const qsizetype length = box->text().size();
    if (length > 0 && box->selectedText().size() == length)
      box->setSelection(int(length), -int(length));
    return true;
  }
};

}  // namespace

void showFromStart(QLineEdit* box, const QString& text) {
  box->setText(text);
  box->setCursorPosition(0);
}

void showBytesFromStart(ShiftJisLineEdit* box, const QByteArray& bytes) {
  box->setBytes(bytes);
  box->setCursorPosition(0);
}

void keepStartInViewOnFocus(QWidget& window) {
  auto* filter = new StartInView(&window);
  for (QLineEdit* box : window.findChildren<QLineEdit*>()) box->installEventFilter(filter);
}
