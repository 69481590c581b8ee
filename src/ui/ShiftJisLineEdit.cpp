#include "ui/ShiftJisLineEdit.h"

#include <QValidator>

#include "text/ShiftJis.h"

namespace {

// A character shown for bytes that are not valid Shift-JIS stands in for
// at most two bytes; anything else must be encodable.
qsizetype byteCount(const QString& text) {
  QString encodable = text;
  const qsizetype stray = encodable.count(QChar::ReplacementCharacter);
  encodable.remove(QChar::ReplacementCharacter);
  const qsizetype n = ShiftJis::byteLength(encodable);
  return n < 0 ? -1 : n + 2 * stray;
}

class ShiftJisValidator : public QValidator {
 public:
  ShiftJisValidator(int maxBytes, QObject* parent) : QValidator(parent), m_maxBytes(maxBytes) {}

  State validate(QString& input, int&) const override {
    const qsizetype n = byteCount(input);
    return n >= 0 && n <= m_maxBytes ? Acceptable : Invalid;
  }

 private:
  int m_maxBytes;
};

}  // namespace

ShiftJisLineEdit::ShiftJisLineEdit(int maxBytes, QWidget* parent)
    : QLineEdit(parent), m_maxBytes(maxBytes) {
  setValidator(new ShiftJisValidator(maxBytes, this));
}

void ShiftJisLineEdit::setBytes(const QByteArray& bytes) {
  m_bytes = bytes;
  m_textOfBytes = ShiftJis::decode(bytes);
  setText(m_textOfBytes);
}

QByteArray ShiftJisLineEdit::bytes() const {
  const QString current = text();
  if (current == m_textOfBytes) return m_bytes;
  // Retyped text: a leftover mark of an invalid byte becomes "?".
  QString typed = current;
  typed.replace(QChar::ReplacementCharacter, QLatin1Char('?'));
  QByteArray encoded = ShiftJis::encode(typed).value_or(QByteArray());
  encoded.truncate(m_maxBytes);
  return encoded;
}
