#pragma once

#include <QByteArray>
#include <QLineEdit>

// A line edit for a fixed-width Shift-JIS field. It refuses, as they are
// typed or pasted, characters code page 932 cannot hold and text longer than
// the field's width in bytes. It holds the bytes it was given: a name the
// user did not change comes back byte for byte, also where those bytes do
// not round-trip through Unicode.
class ShiftJisLineEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit ShiftJisLineEdit(int maxBytes, QWidget* parent = nullptr);

  int maxBytes() const { return m_maxBytes; }
  void setBytes(const QByteArray& bytes);
  QByteArray bytes() const;

 private:
  int m_maxBytes;
  QByteArray m_bytes;
  QString m_textOfBytes;
};
