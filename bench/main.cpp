#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/figures.h"

namespace vendrel::bench {
namespace {

/// Windows, and Wine, count a thread's processor time in scheduler ticks of 10 ms or more, longer than many a
/// repetition; there every benchmark is timed by the clock on the wall.
#ifdef _WIN32
constexpr bool kCoarseProcessorTime = true;
#else
constexpr bool kCoarseProcessorTime = false;
#endif

/// Keeps each benchmark's fastest repetition, and prints only that. A benchmark that waits for something outside,
/// and so measures real time, is timed so; every other by its processor time where that is exact.
class FastestRunReporter : public benchmark::ConsoleReporter {
 public:
  FastestRunReporter() : ConsoleReporter(OO_None) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    const Run* fastest = nullptr;
    for (const Run& run : runs) {
      if (run.error_occurred) return ConsoleReporter::ReportRuns({run});
      if (run.run_type == Run::RT_Iteration && (!fastest || Seconds(run) < Seconds(*fastest))) fastest = &run;
    }
    if (!fastest) return;
    results_[fastest->benchmark_name()] = {Seconds(*fastest), {fastest->counters.begin(), fastest->counters.end()}};
    ConsoleReporter::ReportRuns({*fastest});
  }

  const Results& GetResults() const { return results_; }

 private:
  static double Seconds(const Run& run) {
    const bool real = run.run_name.time_type == "real_time" || kCoarseProcessorTime;
    return (real ? run.real_accumulated_time : run.cpu_accumulated_time) / static_cast<double>(run.iterations);
  }

  Results results_;
};

int Main(int argc, char** argv) {
  // Many short repetitions, shuffled among those of every other benchmark, give both sides of a ratio the same spread
  // of conditions, and each side enough chances at a quiet moment of a loaded machine, which is what its fastest
  // repetition keeps. The command line comes later and wins.
  std::string defaults[] = {"--benchmark_repetitions=40", "--benchmark_min_time=0.02",
                            "--benchmark_enable_random_interleaving=true"};
  std::vector<char*> arguments(argv, argv + argc);
  for (std::string& option : defaults) arguments.insert(arguments.begin() + 1, option.data());
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return EXIT_FAILURE;

  const bool run_all = benchmark::GetBenchmarkFilter().empty();
  FastestRunReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return Figure::PrintTable(reporter.GetResults(), run_all) ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace
}  // namespace vendrel::bench

int main(int argc, char** argv) {
  return vendrel::bench::Main(argc, argv);
}
