#pragma once

#include <QByteArray>
#include <QLineEdit>

// A line edit for a fixed-width Shift-JIS field. It holds the field's bytes
// and, however a change comes (typing, paste, input method, drop,
// accessibility, setText), leaves out of it the characters code page 932
// cannot hold, saying which beside the box; a change that would still take
// more bytes than the field takes is refused, and the box keeps its
// previous text. Characters the user did not retype keep their bytes, also
// bytes that are not valid Shift-JIS, each of which counts as the one byte
// it is.
class ShiftJisLineEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit ShiftJisLineEdit(int maxBytes, QWidget* parent = nullptr);

  int maxBytes() const { return m_maxBytes; }
  // Shows the bytes; a longer name is cut after its last whole character
  // that fits.
  void setBytes(const QByteArray& bytes);
  QByteArray bytes() const { return m_bytes; }
  // Tells which characters were left out of a change, and why.
  void tellDropped(const QString& characters);

 signals:
  // Characters were left out of a change; `text` says which, and why.
  void charactersDropped(const QString& text);

 private:
  void takeChange();

  int m_maxBytes;
  QByteArray m_bytes;
  QString m_text;  // what the box shows of m_bytes
};
