#pragma once

#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The table that the benchmark program ends with. To add a row, put a Figure beside the benchmarks that it compares:
//
//   BENCHMARK(OurWay);
//   BENCHMARK(TheirWay);
//   const Figure kSpeed("Our way, times as fast as theirs", TimeRatio("TheirWay", "OurWay"), AtLeast(2));

namespace vendrel::bench {

/// What one benchmark measured in its fastest repetition: other work on the machine only ever adds time.
struct Result {
  double seconds = 0;  ///< Per iteration: processor time, or real time for a benchmark that uses that.
  std::map<std::string, double> counters;
};

/// By benchmark name.
using Results = std::map<std::string, Result>;

/// Works a figure out; nothing when a benchmark that it needs did not run or failed.
using Formula = std::function<std::optional<double>(const Results&)>;

/// The time of one benchmark divided by that of another.
Formula TimeRatio(std::string dividend, std::string divisor);
/// The time of a benchmark in units of so many seconds.
Formula TimeIn(std::string benchmark, double unit_seconds);
/// A counter that a benchmark set.
Formula CounterOf(std::string benchmark, std::string counter);

/// The range that a figure must lie in. A figure without a bar is only shown.
struct Bar {
  double lowest = -std::numeric_limits<double>::infinity();
  double highest = std::numeric_limits<double>::infinity();
};

constexpr Bar AtLeast(double lowest) {
  return {.lowest = lowest};
}
constexpr Bar AtMost(double highest) {
  return {.highest = highest};
}

/// One row of the table. Define it at namespace scope; rows stand in the order of their definitions.
class Figure {
 public:
  Figure(std::string title, Formula formula, std::optional<Bar> bar = std::nullopt);
  Figure(const Figure&) = delete;
  Figure& operator=(const Figure&) = delete;

  /// Prints every row. False when a figure misses its bar, or was not measured although `all_were_run`.
  static bool PrintTable(const Results& results, bool all_were_run);

 private:
  static std::vector<const Figure*>& All();
  bool PrintRow(const Results& results, bool all_were_run) const;

  std::string title_;
  Formula formula_;
  std::optional<Bar> bar_;
};

}  // namespace vendrel::bench
