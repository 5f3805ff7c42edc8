/*
 * Turns benchmark results into figures and prints them as a table with verdicts. Constructing a
 * Figure adds its address to one shared list, so defining it is all the registration a row needs.
 * PrintTable walks that list once the results are in, and each row evaluates its own formula. A
 * formula yields nothing when a result is missing, and the row then decides whether that counts as
 * a failure.
 */
#include "bench/figures.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "core/numbers.h"

namespace vendrel::bench {
namespace {

void PrintLine(const std::string& title, const std::string& figure, const std::string& bar, const char* verdict) {
  std::printf("%-72s %12s   %-14s %s\n", title.c_str(), figure.c_str(), bar.c_str(), verdict);
}

std::string Describe(const Bar& bar) {
  return std::isfinite(bar.lowest) ? "at least " + DoubleToString(bar.lowest)
                                   : "at most " + DoubleToString(bar.highest);
}

}  // namespace

// The divisor's seconds become the unit for TimeIn: 6 ms over 2 ms gives 3.
Formula TimeRatio(std::string dividend, std::string divisor) {
  return [dividend = std::move(dividend), divisor = std::move(divisor)](const Results& results) {
    return results.contains(divisor) ? TimeIn(dividend, results.at(divisor).seconds)(results) : std::nullopt;
  };
}

Formula TimeIn(std::string benchmark, double unit_seconds) {
  return [benchmark = std::move(benchmark), unit_seconds](const Results& results) -> std::optional<double> {
    if (!results.contains(benchmark)) return std::nullopt;
    return results.at(benchmark).seconds / unit_seconds;
  };
}

Formula CounterOf(std::string benchmark, std::string counter) {
  return [benchmark = std::move(benchmark),
          counter = std::move(counter)](const Results& results) -> std::optional<double> {
    if (!results.contains(benchmark) || !results.at(benchmark).counters.contains(counter)) return std::nullopt;
    return results.at(benchmark).counters.at(counter);
  };
}

Figure::Figure(std::string title, Formula formula, std::optional<Bar> bar)
    : title_(std::move(title)), formula_(std::move(formula)), bar_(bar) {
  All().push_back(this);
}

bool Figure::PrintTable(const Results& results, bool all_were_run) {
  std::printf("\n");
  PrintLine("Work", "Figure", "Bar", "Holds");
  bool all_hold = true;
  // With &= the call is made even after a miss, so the remaining rows still print.
  for (const Figure* figure : All()) all_hold &= figure->PrintRow(results, all_were_run);
  return all_hold;
}

std::vector<const Figure*>& Figure::All() {
  // A static local exists from its first use, whichever source file's figures are initialized
  // first.
  static std::vector<const Figure*> figures;
  return figures;
}

bool Figure::PrintRow(const Results& results, bool all_were_run) const {
  constexpr int kSignificantDigits = 3;
  const std::string bar = bar_ ? Describe(*bar_) : "";
  const std::optional<double> value = formula_(results);
  if (!value) {
    PrintLine(title_, "not measured", bar, all_were_run ? "NO" : "");
    // A filtered run may leave rows unmeasured; a full run fails on them, even without a bar.
    return !all_were_run;
  }
  // Both limits are inclusive, and a NaN misses its bar.
  const bool holds = !bar_ || (*value >= bar_->lowest && *value <= bar_->highest);
  const char* verdict = holds ? "yes" : "NO";
  PrintLine(title_, DoubleToString(*value, Notation::General, kSignificantDigits), bar, bar_ ? verdict : "");
  return holds;
}

}  // namespace vendrel::bench
