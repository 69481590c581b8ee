#pragma once

#include "cli/Formatter.h"
#include "cli/Output.h"
#include "formats/JsonValue.h"

// One JSON object per result: indented when it stands alone, one line
// beginning with "path" for each file of several. A file alone that gave
// no result gives no JSON.
class JsonFormatter : public Formatter {
 public:
  explicit JsonFormatter(Output& out) : m_out(out) {}

  void beginResult(const QString& path, bool oneOfSeveral) override;
  void endResult(bool failed) override;
  void writeError(const QString& message) override;
  void writeResult(const ForceSummary& summary) override;
  void writeResult(const ForceListing& listing) override;
  void writeResult(const QList<Finding>& findings) override;
  void writeResult(const QList<Difference>& differences) override;

 private:
  Output& m_out;
  JsonValue m_object;
  bool m_several = false;
};
