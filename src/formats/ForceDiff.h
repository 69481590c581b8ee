#pragma once

#include <QList>
#include <QString>

#include "corps/ForceFile.h"
#include "formats/JsonValue.h"

// One difference between two corps files, by slot and field path.
struct Difference {
  int slot;       // -1 for the header or the file
  QString field;  // "members[2].unitIndex", the path export uses; "record" when a slot is in use in
                  // one file only, "unusedBytes", "fileSize"
  // The values as the plain output shows them, empty where a file has none.
  QString a;
  QString b;
  // The same as export writes them; null where a file has none.
  JsonValue aJson;
  JsonValue bJson;
};

// The file sizes when they differ, then slot by slot: fields of records in
// use in both, whole records in use in one, and the bytes of slots unused
// in both.
QList<Difference> diffForce(const ForceFile& a, qint64 aSize, const ForceFile& b, qint64 bSize);
