#include "formats/FieldText.h"

#include "io/ByteOrder.h"
#include "text/ShiftJis.h"

QString fieldText(QByteArrayView field) {
  const QByteArray text = ByteOrder::readText(field, 0, field.size());
  QString shown;
  qsizetype at = 0;
  while (at < text.size()) {
    bool restarted = false;
    for (const ShiftJis::Character& c : ShiftJis::characters(QByteArrayView(text).sliced(at))) {
      // A pair that maps to nothing is one undecodable byte; the next
      // character starts at its second byte.
      if (c.bytes.size() == 2 && c.shown == QChar(QChar::ReplacementCharacter)) {
        shown += QChar::ReplacementCharacter;
        at += 1;
        restarted = true;
        break;
      }
      shown += c.shown;
      at += c.bytes.size();
    }
    if (!restarted) break;
  }
  return shown;
}
