/*
 * Collects the real time per iteration of each finished run, then prints the figures against their
 * floors or fixed targets. The table reads what the runs left in the map, so it has to be printed
 * after they are over.
 */
#include "RatioReporter.h"

#include <cstdio>

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.error_occurred) continue;
    // With repetitions, the median stands for the benchmark.
    if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
    // Both branches give seconds per iteration. An aggregate's adjusted time is already per
    // iteration but scaled to the run's unit, so 12.5 in microseconds is divided by 1e6 first.
    const double seconds =
        run.run_type == Run::RT_Aggregate
            ? run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit)
            : run.real_accumulated_time / double(run.iterations);
    m_microseconds[run.run_name.function_name] = seconds * 1e6;
  }
}

void RatioReporter::printRatios() const {
  std::printf("\n%-36s %12s %-24s %12s %8s %8s\n", "figure", "µs", "floor", "µs", "ratio",
              "target");
  for (const Ratio& r : m_ratios) {
    const auto figure = m_microseconds.find(r.figure);
    if (figure == m_microseconds.end()) continue;  // filtered out of this run
    if (r.floor.empty()) {
      const bool ok = figure->second <= r.target;
      std::printf("%-36s %12.2f %-24s %12s %8s %7.0fµs  %s\n", r.figure.c_str(), figure->second, "",
                  "", "", r.target, ok ? "holds" : "missed");
      continue;
    }
    const auto floor = m_microseconds.find(r.floor);
    // A ratio needs both times, so a floor that was filtered out or failed drops the line.
    if (floor == m_microseconds.end()) continue;
    const double ratio = figure->second / floor->second;
    if (r.target <= 0) {  // shown for comparison, without a target
      std::printf("%-36s %12.2f %-24s %12.2f %8.2f %8s\n", r.figure.c_str(), figure->second,
                  r.floor.c_str(), floor->second, ratio, "-");
      continue;
    }
    // 30 µs over a floor of 12 µs is 2.5, which holds against a target of 3.
    const bool ok = ratio <= r.target;
    std::printf("%-36s %12.2f %-24s %12.2f %8.2f %7.2f×  %s\n", r.figure.c_str(), figure->second,
                r.floor.c_str(), floor->second, ratio, r.target, ok ? "holds" : "missed");
  }
}
