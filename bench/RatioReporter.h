#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The console report, then each figure against its floor measured in the
// same run, with the target it must meet.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  struct Ratio {
    std::string figure;
    std::string floor;  // empty: the figure stands alone against `target` µs
    double target;
  };

  explicit RatioReporter(std::vector<Ratio> ratios) : m_ratios(std::move(ratios)) {}
  void ReportRuns(const std::vector<Run>& runs) override;
  // Prints the table, one line per figure; a line with a target ends in
  // "holds" or "missed". A target of 0 marks a figure shown only for
  // comparison.
  void printRatios() const;

 private:
  std::vector<Ratio> m_ratios;
  std::map<std::string, double> m_microseconds;  // real time per iteration
};
