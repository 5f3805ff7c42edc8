// The module as the host runs it: the shipped library, loaded by the sandbox with every feature present and its
// transcript off.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>

#include "bench/allocations.h"
#include "bench/figures.h"
#include "sandbox/player/hub_extension.h"
#include "sandbox/player/player.h"
#include "tests/support/long_play.h"

namespace vendrel::bench {
namespace {

constexpr std::int64_t kLongRunTicks = 1'000'000;

/// A started module with every feature present. Aborts the benchmark when the scenario fails.
class StartedModule {
 public:
  explicit StartedModule(benchmark::State& state) : state_(state) { Check(StartLongPlay(player_)); }
  ~StartedModule() { Check(player_.Finish()); }

  bool Check(const std::string& failure) {
    if (!failure.empty()) state_.SkipWithError(failure.c_str());
    return failure.empty();
  }
  void Tick() { player_.host().Advance(kLongPlayTickMs); }
  sandbox::Player& player() { return player_; }
  sandbox::Host& host() { return player_.host(); }
  int HubCalls() { return sandbox::HubOf(player_).calls.FallibleCount(); }

 private:
  benchmark::State& state_;
  sandbox::Player player_{LongPlayOptions()};
};

void IdleTick(benchmark::State& state) {
  StartedModule module(state);
  const std::uint64_t host_calls = module.host().call_count();
  const int hub_calls = module.HubCalls();
  [[maybe_unused]] const std::uint64_t allocations = AllocationCount();
  for ([[maybe_unused]] auto iteration : state) module.Tick();
  const auto per_tick = [&](double count) { return benchmark::Counter(count, benchmark::Counter::kAvgIterations); };
  state.counters["host_calls"] = per_tick(static_cast<double>(module.host().call_count() - host_calls));
  state.counters["hub_calls"] = per_tick(module.HubCalls() - hub_calls);
#ifndef _WIN32
  // A Windows library, linked statically with a C++ runtime of its own, has an operator new that the program cannot
  // count.
  state.counters["allocations"] = per_tick(static_cast<double>(AllocationCount() - allocations));
#endif
}

/// A move over the root window, where no widget and no feature looks at it.
void UnhandledPointerMove(benchmark::State& state) {
  StartedModule module(state);
  sandbox::Object& root = module.host()["ROOT"];
  const sandbox::Var position = sandbox::ParseJson("[400, 300]");
  for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(root.Raise(Event::PointerMove, position));
}

/// What the long run watches, by the name of its counter: the heap, and on Windows, where Wine's walk over a heap
/// leaves its large blocks out, the process's committed private memory too.
std::map<std::string, double> MemoryInKiB() {
  const auto kib = [](std::uint64_t bytes) { return static_cast<double>(bytes) / 1024; };
  std::map<std::string, double> memory{{"heap_growth_kib", kib(HeapInUse())}};
#ifdef _WIN32
  memory["private_growth_kib"] = kib(PrivateBytes());
#endif
  return memory;
}

/// Hours of play in one iteration; its counters are what the memory gained after the warm-up.
void LongRun(benchmark::State& state) {
  StartedModule module(state);
  std::map<std::string, double> before;
  std::map<std::string, double> after;
  for ([[maybe_unused]] auto iteration : state) {
    before = MemoryInKiB();
    if (!module.Check(PlayWithTraffic(module.player(), kLongRunTicks))) return;
    after = MemoryInKiB();
  }
  for (const auto& [counter, kib] : after) state.counters[counter] = kib - before[counter];
}

BENCHMARK(IdleTick);
BENCHMARK(UnhandledPointerMove);
BENCHMARK(LongRun)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);

constexpr double kPercentOfTick = kLongPlayTickMs / 1000.0 / 100;

const Figure kIdleTick("Idle tick with every feature present, % of its 50 ms period",
                       TimeIn("IdleTick", kPercentOfTick), AtMost(0.1));
const Figure kIdleHostCalls("  host calls a tick", CounterOf("IdleTick", "host_calls"));
const Figure kIdleHubCalls("  hub calls a tick", CounterOf("IdleTick", "hub_calls"));
#ifndef _WIN32
const Figure kIdleAllocations("  allocations a tick", CounterOf("IdleTick", "allocations"));
#endif
const Figure kPointerMove("A pointer move that nothing handles, share of an idle tick",
                          TimeRatio("UnhandledPointerMove", "IdleTick"), AtMost(0.2));
const Figure kLongRun("1,000,000 ticks with traffic, KiB that the heap grows after warm-up",
                      CounterOf("LongRun/iterations:1/repeats:1", "heap_growth_kib"),
                      AtMost(kLongPlayHeapGrowthPerTick* kLongRunTicks / 1024));
#ifdef _WIN32
const Figure kLongRunPrivate("  KiB that the process's committed private memory grows",
                             CounterOf("LongRun/iterations:1/repeats:1", "private_growth_kib"));
#endif

}  // namespace
}  // namespace vendrel::bench
