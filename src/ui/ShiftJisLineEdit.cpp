#include "ui/ShiftJisLineEdit.h"

#include <QValidator>

#include "text/ShiftJis.h"
#include "text/ShiftJisField.h"

namespace {

// Refuses typed, pasted and dropped text before it reaches the box, so that
// the box's undo history stays whole.
class ShiftJisValidator : public QValidator {
 public:
  explicit ShiftJisValidator(const ShiftJisLineEdit& box) : QValidator(nullptr), m_box(box) {}

  State validate(QString& input, int& pos) const override {
    return ShiftJis::editedField(m_box.bytes(), input, pos, m_box.maxBytes()) ? Acceptable
                                                                              : Invalid;
  }

 private:
  const ShiftJisLineEdit& m_box;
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
  if (const auto edited = ShiftJis::editedField(m_bytes, text(), cursorPosition(), m_maxBytes)) {
    m_bytes = *edited;
    m_text = text();
    return;
  }
  setText(m_text);  // refused: the previous text, whose bytes are still held
}
