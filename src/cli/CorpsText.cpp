#include "cli/CorpsText.h"

#include "io/ByteOrder.h"
#include "text/ShiftJis.h"

QString fieldText(QByteArrayView field) {
  const QByteArray text = ByteOrder::readText(field, 0, field.size());
  QString shown;
  for (qsizetype i = 0; i < text.size();) {
    // The first character of the next two bytes: a pair that maps to
    // nothing is one undecodable byte, and the next starts at its second.
    const ShiftJis::Character c = ShiftJis::characters(QByteArrayView(text).sliced(i).first(
                                                           std::min<qsizetype>(2, text.size() - i)))
                                      .first();
    if (c.shown == QString(QChar::ReplacementCharacter)) {
      shown += QChar::ReplacementCharacter;
      ++i;
      continue;
    }
    shown += c.shown;
    i += c.bytes.size();
  }
  return shown;
}
