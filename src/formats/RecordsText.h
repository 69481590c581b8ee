#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Templates and units as a text a person can read, paste into a chat and
// paste back into the editor: a first line saying what the text is and
// which program reads it, then JSON holding each record's 418 bytes in the
// corps file's JSON form (docs/corps-json.md).
namespace RecordsText {

inline constexpr qsizetype kMaxBytes = 4 * 1024 * 1024;
inline constexpr int kMaxRecords = 160;  // no corps has room for more

QString write(const QList<QByteArray>& records);

// The records of a text, in order, each a record in use; or why not. A
// text that is not JSON is `malformed`; JSON that is not this form, or a
// record that breaks its field rules, is not. The first line may be left
// out, and so may the records' "slot".
struct Read {
  QList<QByteArray> records;
  QString error;
  bool malformed = false;
};
Read read(const QByteArray& utf8);

// Whether a text says it is this form, without reading it: what makes
// 貼り付け worth offering.
bool claimsToBe(const QString& text);

// The message of a paste refused because its content is no records, with
// the reason.
QString notRecords(const QString& why);

}  // namespace RecordsText
