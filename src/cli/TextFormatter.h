#pragma once

#include "cli/Formatter.h"
#include "cli/Output.h"

// Lines of tab-separated fields; several files each under a line
// "==> FILE <==", with a blank line between them.
class TextFormatter : public Formatter {
 public:
  explicit TextFormatter(Output& out) : m_out(out) {}

  void beginResult(const QString& path, bool oneOfSeveral) override;
  void endResult(bool) override {}
  void writeError(const QString&) override {}
  void writeResult(const ForceSummary& summary) override;
  void writeResult(const ForceListing& listing) override;
  void writeResult(const QList<Finding>& findings) override;
  void writeResult(const QList<Difference>& differences) override;

 private:
  Output& m_out;
  bool m_first = true;
};
