#include "ui/ShiftJisLineEdit.h"

#include <QToolTip>
#include <QValidator>

#include "corps/Messages.h"
#include "text/ShiftJis.h"
#include "text/ShiftJisField.h"

namespace {

// Takes from typed, pasted and dropped text what the field can store, and
// refuses the rest before it reaches the box, so that the box's undo
// history stays whole.
class ShiftJisValidator : public QValidator {
 public:
  explicit ShiftJisValidator(ShiftJisLineEdit& box) : QValidator(nullptr), m_box(box) {}

  State validate(QString& input, int& pos) const override {
    const auto edit = ShiftJis::storableEdit(m_box.bytes(), input, pos, m_box.maxBytes());
    if (!edit) return Invalid;
    if (!edit->dropped.isEmpty()) {
      input = edit->text;
      pos = int(edit->cursor);
      m_box.tellDropped(edit->dropped);
    }
    return Acceptable;
  }

 private:
  ShiftJisLineEdit& m_box;
};

}  // namespace

ShiftJisLineEdit::ShiftJisLineEdit(int maxBytes, QWidget* parent)
    : QLineEdit(parent), m_maxBytes(maxBytes) {
  auto* validator = new ShiftJisValidator(*this);
  validator->setParent(this);
  setValidator(validator);
  // Text set without typing passes no validator: it is checked here.
  connect(this, &QLineEdit::textChanged, this, &ShiftJisLineEdit::takeChange);
}

void ShiftJisLineEdit::setBytes(const QByteArray& bytes) {
  m_bytes = ShiftJis::cutToWidth(bytes, m_maxBytes).toByteArray();
  m_text = ShiftJis::decode(m_bytes);
  setText(m_text);
}

void ShiftJisLineEdit::takeChange() {
  const auto edit = ShiftJis::storableEdit(m_bytes, text(), cursorPosition(), m_maxBytes);
  if (!edit) {
    setText(m_text);  // refused: the previous text, whose bytes are still held
    return;
  }
  m_bytes = edit->bytes;
  if (edit->dropped.isEmpty()) {
    m_text = text();
    return;
  }
  m_text = edit->text;
  setText(m_text);
  setCursorPosition(int(edit->cursor));
  tellDropped(edit->dropped);
}

void ShiftJisLineEdit::tellDropped(const QString& characters) {
  const QString text = Messages::unstorableCharacters(characters);
  QToolTip::showText(mapToGlobal(QPoint(0, height())), text, this);
  emit charactersDropped(text);
}
