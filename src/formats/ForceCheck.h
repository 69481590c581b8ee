#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "gamedata/UnitCatalog.h"

// What in a corps file would surprise the game or the editor.
struct Finding {
  QString code;  // a fixed word for scripts: size, kind, limit, name, unitIndex, unreachable
  int slot;      // -1 for the file or its header
  QString message;
};

// Checks a file of `fileSize` bytes from the bytes read of it, at most one
// more than a corps file holds; member indices only while the catalogue is
// loaded.
QList<Finding> checkForce(const QByteArray& file, qint64 fileSize, const UnitCatalog& catalog);
