#pragma once

#include <QList>
#include <QString>

#include "cli/Results.h"
#include "formats/ForceCheck.h"
#include "formats/ForceDiff.h"

// Prints what a command produced, for reading or as JSON (--json). A
// command hands each result to the formatter and never asks which one it
// has; a batch brackets each file's result with beginResult and endResult.
class Formatter {
 public:
  virtual ~Formatter() = default;

  // `oneOfSeveral`: the result is that of `path`, one file of several.
  virtual void beginResult(const QString& path, bool oneOfSeveral) = 0;
  // `failed`: the file gave no result, only the error it reported.
  virtual void endResult(bool failed) = 0;

  // Why a file gave no result; the error stream has it already.
  virtual void writeError(const QString& message) = 0;
  virtual void writeResult(const ForceSummary& summary) = 0;
  virtual void writeResult(const ForceListing& listing) = 0;
  virtual void writeResult(const QList<Finding>& findings) = 0;
  virtual void writeResult(const QList<Difference>& differences) = 0;
};
