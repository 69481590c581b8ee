#pragma once

#include <QList>
#include <QString>

#include "corps/ForceFile.h"

// One difference between two corps files, by slot and field name.
struct Difference {
  int slot;       // -1 for the header
  QString field;  // "members[2].unitIndex"; "record" when a slot is in use in one file only
  QString a;      // the value in the first file, empty where it has none
  QString b;
};

// Slot by slot: fields of records in use in both, whole records in use in
// one, and the bytes of slots unused in both.
QList<Difference> diffCorps(const ForceFile& a, const ForceFile& b);
