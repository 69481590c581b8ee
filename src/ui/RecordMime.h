#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QMimeData;

// Records on the clipboard and in a drag: their 418 bytes one after
// another under a type of our own, for another Trevok, and the records
// text (formats/RecordsText.h) for people and other programs.
namespace RecordMime {

inline constexpr const char* kType = "application/x-trevok-records";

QMimeData* make(const QList<QByteArray>& records);

// The records the data holds, our type before the text; or why not.
struct Records {
  QList<QByteArray> records;
  QString error;
};
Records read(const QMimeData* data);

// Whether the data offers records, without reading them: our type, or a
// text that says it is the records text.
bool offersRecords(const QMimeData* data);

}  // namespace RecordMime
