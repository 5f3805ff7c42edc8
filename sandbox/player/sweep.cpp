#include "sandbox/player/sweep.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <locale>
#include <map>
#include <memory>
#include <random>
#include <regex>
#include <set>
#include <span>
#include <stdexcept>

#include "sandbox/common/allocation_faults.h"
#include "sandbox/player/books.h"
#include "sandbox/player/hub_extension.h"
#include "sandbox/player/isolated.h"
#include "sandbox/player/player.h"

namespace vendrel::sandbox {
namespace {

constexpr std::int64_t kTwoTo31 = std::int64_t{1} << 31;
constexpr std::int64_t kTwoTo32 = std::int64_t{1} << 32;
/// Tried in turn for the locale sweep; the first that the system has, with a decimal comma, is taken.
#ifdef _WIN32
constexpr const char* kCommaLocales[] = {"German_Germany.1252", "French_France.1252", "Russian_Russia.1251"};
#else
constexpr const char* kCommaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.UTF-8"};
#endif
/// How many draws a sample may take to find its distinct pairs.
constexpr int kDrawsPerSample = 20;

/// A call that the module made to the host or the hub while it was loaded, so that the host could call it back from
/// inside.
struct ModuleCall {
  std::uint64_t nth;        ///< Of all calls since the run began.
  std::string name;         ///< As "hub GetUrlPack".
  std::uint64_t stack = 0;  ///< The stack (see ModuleStackHere) mixed with the count's power of two; 0 if unknown.
  int step = 0;             ///< How many of the scenario's steps were done before it.
};

/// One of the scenario's own steps that may also come while the module is in a call of its own.
struct OwnStep {
  int index;  ///< How many steps were done before it.
  std::string text;
};

std::vector<std::string_view> NonEmptyLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    if (end > start) lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

/// Mixes a number into a hash.
constexpr std::uint64_t Mix(std::uint64_t hash, std::uint64_t number) {
  constexpr std::uint64_t kFactor = 1099511628211ULL;
  return (hash ^ number) * kFactor;
}

/// What a normal run of a scenario showed.
struct NormalRun {
  std::string failure;
  Reach reach;
  int hub_calls = 0;  ///< Those that could have been made to fail.
  int steps = 0;      ///< Those after which the module could be taken away.
  std::int64_t elapsed = 0;
  std::vector<std::string> transcript;
  /// Noted only for the allocation sweep.
  std::vector<AllocationSite> allocation_sites;
  /// Noted only for the money sweep: the books after each step, and how often the module allocated.
  Books books;
  std::uint64_t allocation_count = 0;
  /// Noted only for the reentry sweep.
  std::vector<ModuleCall> calls;
  std::vector<OwnStep> own_steps;
};

/// One fault, in the scenario language where it has a step.
struct Variant {
  std::string set_up;  ///< Played before the scenario.
  int after_step = 0;  ///< Plays `after` once this many steps are done.
  std::string after;
  bool comma_locale = false;
  bool same_transcript = false;
  /// The stack of the allocation that fails, or that of the call that a reentry comes in mixed with the reentry; the
  /// whole sweep plays each stack in one scenario only.
  std::uint64_t stack = 0;
  /// The books are held against those of the normal run: the operation that met the fault was done whole or not at all.
  bool checks_books = false;
  /// For a reentry: the call from inside which the step is played, and the step.
  std::uint64_t call = 0;
  std::string call_name;
  std::string reentry;

  std::string Describe() const {
    if (comma_locale) return "in a locale with a decimal comma";
    if (call > 0) {
      const std::string_view first = std::string_view(reentry).substr(0, reentry.find('\n'));
      return "inside call " + std::to_string(call) + " (" + call_name + "): " + std::string(first) +
             (first.size() < reentry.size() ? " ..." : "");
    }
    if (after_step > 0) return "after step " + std::to_string(after_step) + ": " + after;
    return set_up;
  }
};

struct Scenario {
  std::string path;
  NormalRun normal;
  std::vector<Variant> variants;
};

using Enumerate = std::vector<Variant> (*)(const NormalRun& normal);

std::vector<Variant> SkinVariants(const NormalRun& normal) {
  std::vector<Variant> variants;
  for (const std::string& name : normal.reach.objects) variants.push_back({.set_up = "leave-out " + Quote(name)});
  for (const auto& [name, id] : normal.reach.interfaces) {
    variants.push_back({.set_up = "refuse " + Quote(name) + ' ' + std::to_string(static_cast<int>(id))});
  }
  return variants;
}

std::vector<Variant> HubVariants(const NormalRun& normal) {
  std::vector<Variant> variants{{.set_up = "no-hub"}};
  for (int nth = 1; nth <= normal.hub_calls; ++nth) variants.push_back({.set_up = "hub-fail " + std::to_string(nth)});
  return variants;
}

std::vector<Variant> CloseVariants(const NormalRun& normal) {
  std::vector<Variant> variants;
  for (int step = 1; step <= normal.steps; ++step) {
    variants.push_back({.after_step = step, .after = "leave-to lobby"});
    variants.push_back({.after_step = step, .after = "release"});
  }
  return variants;
}

std::vector<Variant> ClockVariants(const NormalRun& normal) {
  const std::int64_t half = std::max<std::int64_t>(normal.elapsed / 2, 1);
  std::vector<Variant> variants;
  for (const std::int64_t boundary : {kTwoTo31, kTwoTo32}) {
    variants.push_back({.set_up = "clock " + std::to_string(boundary - half), .same_transcript = true});
  }
  return variants;
}

std::vector<Variant> LocaleVariants(const NormalRun&) {
  return {{.comma_locale = true, .same_transcript = true}};
}

// An allocation from a stack that an earlier one had would meet the same code, so one of each stack is failed.
std::vector<Variant> AllocationVariants(const NormalRun& normal) {
  std::vector<Variant> variants;
  for (const AllocationSite& site : normal.allocation_sites) {
    variants.push_back({.set_up = "alloc-fail " + std::to_string(site.first), .stack = site.stack});
  }
  return variants;
}

// Where the failure falls within a step matters here, so every allocation fails in turn, whatever its stack.
std::vector<Variant> MoneyVariants(const NormalRun& normal) {
  std::vector<Variant> variants;
  for (std::uint64_t nth = 1; nth <= normal.allocation_count; ++nth) {
    variants.push_back({.set_up = "alloc-fail " + std::to_string(nth), .checks_books = true});
  }
  return variants;
}

/// What a host may do from inside a call of the module: deliver the timer, leave, release.
constexpr std::string_view kReentries[] = {"tick", "leave-to lobby", "release"};
/// And the scenario's own next step of each of these kinds: the player's click, the page's command, the movie's call
/// and the lobby's event may all come while the module waits in a call.
constexpr std::string_view kNestedSteps[] = {"click", "command", "flash-call", "lobby-event"};

std::string_view StepName(std::string_view text) {
  return text.substr(0, text.find_first_of(" \t\n"));
}

/// The steps to play from inside the call: the reentries, then the scenario's own next step of each kind.
std::vector<std::string> ReentriesAt(const NormalRun& normal, const ModuleCall& call) {
  std::vector<std::string> steps(std::begin(kReentries), std::end(kReentries));
  for (const std::string_view name : kNestedSteps) {
    const auto next = std::find_if(normal.own_steps.begin(), normal.own_steps.end(), [&](const OwnStep& own) {
      return own.index > call.step && StepName(own.text) == name;
    });
    if (next != normal.own_steps.end()) steps.push_back(next->text);
  }
  return steps;
}

/// The set-up step that plays `step` inside the nth call: the step goes on the lines below, indented.
std::string ReenterCallStep(std::uint64_t nth, std::string_view step) {
  std::string text = "reenter-call " + std::to_string(nth);
  for (const std::string_view line : NonEmptyLines(step)) text += "\n  " + std::string(Trim(line));
  return text;
}

// The whole sweep plays each reentry from inside each stack in the first scenario that reaches it; a nested step of
// the scenario's own counts by its kind.
std::vector<Variant> ReentryVariants(const NormalRun& normal) {
  std::vector<Variant> variants;
  for (const ModuleCall& call : normal.calls) {
    for (std::string& reentry : ReentriesAt(normal, call)) {
      const auto kind = std::find(std::begin(kReentries), std::end(kReentries), reentry) - std::begin(kReentries);
      const auto nested = std::find(std::begin(kNestedSteps), std::end(kNestedSteps), StepName(reentry));
      const auto which =
          nested == std::end(kNestedSteps) ? kind : std::size(kReentries) + (nested - std::begin(kNestedSteps));
      const std::uint64_t stack = call.stack == 0 ? 0 : Mix(call.stack, static_cast<std::uint64_t>(which));
      std::string set_up = ReenterCallStep(call.nth, reentry);
      variants.push_back({.set_up = std::move(set_up),
                          .stack = stack,
                          .call = call.nth,
                          .call_name = call.name,
                          .reentry = std::move(reentry)});
    }
  }
  return variants;
}

/// The scenarios that move money, change limits or count.
constexpr std::string_view kMoneyFolders[] = {"flash", "table", "limits", "deposit"};

struct Kind {
  std::string_view name;
  Enumerate enumerate;
  bool counts_allocations = false;  ///< The normal run notes where the module allocates.
  bool keeps_books = false;         ///< The normal run notes its books after each step, and how often it allocates.
  /// The folders whose scenarios are played when none are named; every folder when it is empty.
  std::span<const std::string_view> folders = {};
  bool notes_calls = false;  ///< The normal run notes the module's calls.
  /// A failure is told by its first telling line, as there are many variants to each fault.
  bool brief_failures = false;
  /// Each fault comes at a point of the scenario (a call, or the end of a step), so that the scenario is played once
  /// and copied there, where the system can copy a process: the copy plays the fault and the rest.
  bool forks = false;
};

constexpr Kind kKinds[] = {
    {"skin", SkinVariants},
    {"hub", HubVariants},
    {.name = "close", .enumerate = CloseVariants, .forks = true},
    {"clock", ClockVariants},
    {"locale", LocaleVariants},
    {"alloc", AllocationVariants, true},
    {"money", MoneyVariants, false, true, kMoneyFolders},
    {.name = "reenter", .enumerate = ReentryVariants, .notes_calls = true, .brief_failures = true, .forks = true},
};

const Kind* FindKind(std::string_view name) {
  const auto found =
      std::find_if(std::begin(kKinds), std::end(kKinds), [&](const Kind& kind) { return kind.name == name; });
  return found == std::end(kKinds) ? nullptr : found;
}

/// The transcript with each number that could be a reading of the wall clock during the run, in seconds, replaced by
/// "<now>": the module reads that clock itself, and no two runs see the same readings.
std::vector<std::string> WithoutWallClock(std::vector<std::string> lines, std::time_t first, std::time_t last) {
  for (std::string& line : lines) {
    for (std::size_t start = 0; (start = line.find_first_of("0123456789", start)) != line.npos;) {
      const std::size_t end = std::min(line.find_first_not_of("0123456789", start), line.size());
      const std::string digits = line.substr(start, end - start);
      const bool now =
          digits.size() == std::to_string(last).size() && std::stoll(digits) >= first && std::stoll(digits) <= last;
      line.replace(start, end - start, now ? "<now>" : digits);
      start += now ? 5 : digits.size();
    }
  }
  return lines;
}

/// Notes the 1st, 2nd, 4th, 8th... call of the module from each stack while it is loaded. A call inside Initialize or
/// Release has no module to call back. One from a stack that an earlier call had meets the same code, but what it meets
/// there grows with the calls before (more requests, an answer that has come), and the doubling reaches that in few
/// runs.
auto NoteCalls(NormalRun& run) {
  return [&run, nth = std::uint64_t{0}, stacks = std::map<std::uint64_t, std::uint64_t>()](
             Player& player, Callee callee, std::string_view operation) mutable {
    ++nth;
    if (!player.IsLoaded()) return;
    const std::uint64_t stack = ModuleStackHere(player.options().module_path);
    const std::uint64_t count = stack == 0 ? 1 : ++stacks[stack];
    if (!std::has_single_bit(count)) return;
    run.calls.push_back({.nth = nth,
                         .name = (callee == Callee::Host ? "host " : "hub ") + std::string(operation),
                         .stack = stack == 0 ? 0 : Mix(stack, std::bit_width(count)),
                         .step = run.steps});
  };
}

NormalRun PlayNormally(const std::string& path, const Kind& kind, const ModuleFactory& factory) {
  const std::time_t first = std::time(nullptr);
  NormalRun run;
  PlayerOptions options{.factory = factory};
  options.after_step = [&run, &kind](Player& player) {
    const std::string& text = player.StepText();
    const bool nests =
        std::find(std::begin(kNestedSteps), std::end(kNestedSteps), StepName(text)) != std::end(kNestedSteps);
    if (kind.notes_calls && nests) run.own_steps.push_back({.index = run.steps, .text = text});
    ++run.steps;
  };
  std::optional<BookKeeper> keeper;
  if (kind.keeps_books) keeper.emplace(options);
  if (kind.notes_calls) options.on_call = NoteCalls(run);
  Player player(std::move(options));
  if (keeper) keeper->Watch(player);
  player.host().NoteReach();
  // From where a variant's set-up step starts to count, through the release.
  const bool watch = kind.counts_allocations || kind.keeps_books;
  if (watch) WatchModuleAllocations(player.options().module_path, /*note_sites=*/kind.counts_allocations);
  run.failure = player.PlayFile(path);
  const std::string broken = player.Finish();
  if (keeper) {
    keeper->NoteRelease(player);
    run.books = keeper->books();
  }
  if (watch) {
    run.allocation_sites = ModuleAllocationSites();
    run.allocation_count = ModuleAllocationCount();
    StopWatchingModuleAllocations();
  }
  if (run.failure.empty()) run.failure = broken;
  run.reach = *player.host().reach();
  run.hub_calls = HubOf(player).calls.FallibleCount();
  run.elapsed = player.host().clock().elapsed();
  run.transcript = WithoutWallClock(player.host().transcript().lines(), first, std::time(nullptr));
  return run;
}

#ifdef _WIN32
/// Numbers as German writes them. MinGW's C++ library knows no locale by name, but a host can still make a global
/// locale of its own with such a facet.
class CommaPunctuation : public std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

std::locale CppLocale(const char*) {
  return std::locale(std::locale::classic(), new CommaPunctuation);
}
#else
std::locale CppLocale(const char* name) {
  return std::locale(name);
}
#endif

/// Whether the C runtime has the locale and writes a decimal comma in it. Leaves its locale as it was.
bool IsCommaInC(const char* name) {
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  const bool comma = std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point == std::string_view(",");
  std::setlocale(LC_ALL, previous.c_str());
  return comma;
}

bool HasCommaLocale() {
  for (const char* name : kCommaLocales) {
    try {
      if (std::use_facet<std::numpunct<char>>(CppLocale(name)).decimal_point() == ',' && IsCommaInC(name)) return true;
    } catch (const std::runtime_error&) {
    }
  }
  return false;
}

/// Makes the process's locale, C and C++, one that writes numbers with a decimal comma. False when there is none.
bool UseCommaLocale() {
  for (const char* name : kCommaLocales) {
    try {
      std::locale::global(CppLocale(name));
    } catch (const std::runtime_error&) {
      continue;
    }
    if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point == std::string_view(",")) return true;
  }
  std::locale::global(std::locale::classic());
  return false;
}

/// The first line where the transcripts part, or empty when they agree.
std::string CompareTranscripts(std::span<const std::string> expected, std::span<const std::string> actual) {
  const auto [left, right] = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
  if (left == expected.end() && right == actual.end()) return {};
  const auto show = [](auto line, auto end) { return line == end ? std::string("the end") : *line; };
  return "the transcript differs at effect " + std::to_string(left - expected.begin() + 1) +
         "\n  normal run: " + show(left, expected.end()) + "\n  this run:   " + show(right, actual.end());
}

/// The books of the scenario when the module does not hear of one operation, nor gets the packet that the operation
/// took last; and what went wrong on the way.
Books PlayWithout(const std::string& path, const Operation& skipped, std::vector<std::string>& failures) {
  PlayerOptions options;
  options.lenient = true;
  BookKeeper keeper(options);
  Player player(std::move(options));
  keeper.Watch(player);
  keeper.Skip(skipped);
  for (const std::string& failure : {player.PlayFile(path), player.Finish()}) {
    if (!failure.empty()) failures.push_back("without the operation: " + failure);
  }
  keeper.NoteRelease(player);
  return keeper.books();
}

/// Whether the operation in which the variant's allocation failed was done whole or not at all.
std::string CheckBooks(const Scenario& scenario, const Books& books, std::vector<std::string>& failures) {
  return CheckWholeOperations(scenario.normal.books, books,
                              [&](const Operation& skipped) { return PlayWithout(scenario.path, skipped, failures); });
}

/// Plays one variant; in a process of its own, since the locale and any crash stay there. Its exit code is 0 when
/// all is well; it writes what is wrong to standard error.
int PlayVariant(const Scenario& scenario, const Variant& variant, const ModuleFactory& factory) {
  const std::time_t first = std::time(nullptr);
  std::vector<std::string> failures;
  if (variant.comma_locale && !UseCommaLocale()) failures.push_back("no locale with a decimal comma is installed");

  PlayerOptions options{.factory = factory};
  // Expectations may name clock readings, which a clock variant moves; the transcript is what must stay.
  options.lenient = true;
  int steps = 0;
  if (variant.after_step > 0) {
    options.after_step = [&](Player& player) {
      if (++steps != variant.after_step) return;
      if (std::string broken = player.Play(variant.after, "sweep"); !broken.empty()) failures.push_back(broken);
    };
  }
  std::optional<BookKeeper> keeper;
  // The set-up is one step, and no step of the scenario.
  if (variant.checks_books) keeper.emplace(options, /*steps_before=*/1);
  Player player(std::move(options));
  if (keeper) keeper->Watch(player);
  for (const std::string& failure :
       {player.Play(variant.set_up, "sweep"), player.PlayFile(scenario.path), player.Finish()}) {
    if (!failure.empty()) failures.push_back(failure);
  }
  if (keeper) {
    keeper->NoteRelease(player);
    if (const std::string parted = CheckBooks(scenario, keeper->books(), failures); !parted.empty()) {
      failures.push_back(parted);
    }
  }
  if (variant.same_transcript) {
    const std::string differs = CompareTranscripts(
        scenario.normal.transcript, WithoutWallClock(player.host().transcript().lines(), first, std::time(nullptr)));
    if (!differs.empty()) failures.push_back(differs);
  }
  for (const std::string& failure : failures) std::fprintf(stderr, "%s\n", failure.c_str());
  return failures.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

/// Where the scenarios lie that fail the module's allocations.
constexpr char kMemoryFolder[] = "memory";

/// Those in the folders, or every one when none are named.
std::vector<std::string> AllScenarios(std::span<const std::string_view> folders) {
  const std::filesystem::path root = PlayerOptions::DefaultFolder();
  const auto in_folders = [&](const std::filesystem::path& path) {
    const std::string first = path.lexically_relative(root).begin()->string();
    return folders.empty() || std::find(folders.begin(), folders.end(), first) != folders.end();
  };
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".scenario") continue;
    if (!CanSeeModuleAllocations() && entry.path().parent_path().filename() == kMemoryFolder) continue;
    if (!in_folders(entry.path())) continue;
    paths.push_back(entry.path().string());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

/// What the line holds that tells most of a variant's failure: a sanitizer's report, or a failed check of the standard
/// library. Without one it is the first line that names a place in a scenario (a broken rule), or else the first line.
constexpr std::string_view kTellingLines[] = {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                                              "runtime error:", "Assertion"};
/// Where a frame of a sanitizer's stack lies in the module's own sources.
constexpr std::string_view kModuleFrame = "/src/";

bool Holds(std::string_view line, std::string_view part) {
  return line.find(part) != line.npos;
}

/// The line of the output that tells most; the first line when none does.
std::span<const std::string_view>::iterator TellingLine(std::span<const std::string_view> output) {
  const auto sanitizer = std::find_if(output.begin(), output.end(), [](std::string_view line) {
    return std::any_of(std::begin(kTellingLines), std::end(kTellingLines),
                       [line](std::string_view part) { return Holds(line, part); });
  });
  if (sanitizer != output.end()) return sanitizer;
  static const std::regex kPlaced(R"(^\S+:\d+: )");
  const auto placed = std::find_if(output.begin(), output.end(), [](std::string_view line) {
    return std::regex_search(line.begin(), line.end(), kPlaced);
  });
  return placed != output.end() ? placed : output.begin();
}

/// How the run ended and its telling line, then the innermost frame of the module's own that a sanitizer showed below.
std::string Briefly(const std::string& failure) {
  const std::vector<std::string_view> lines = NonEmptyLines(failure);
  if (lines.size() < 2) return failure;
  const std::span output = std::span(lines).subspan(1);
  const auto telling = TellingLine(output);
  std::string brief = std::string(lines.front()) + ": " + std::string(*telling);
  const auto frame = std::find_if(
      telling, output.end(), [](std::string_view line) { return Holds(line, " in ") && Holds(line, kModuleFrame); });
  if (frame != output.end()) brief += "\n  at " + std::string(frame->substr(frame->find(" in ") + 4));
  return brief;
}

/// How to play the variant again by hand, for a kind whose failures are brief.
std::string ByHand(const Variant& variant) {
  if (variant.set_up.empty()) return {};
  std::string text = "\n  by hand, as the scenario's first step:";
  for (const std::string_view line : NonEmptyLines(variant.set_up)) text += "\n    " + std::string(line);
  return text;
}

/// How often a sweep tells how far it has come.
constexpr std::chrono::seconds kProgressPeriod{5};

/// Plays the variants and tells what failed.
class Sweeper {
 public:
  Sweeper(const SweepOptions& options, const Kind& kind)
      : options_(options), kind_(kind), runs_(options.jobs, options.timeout_seconds) {}

  /// The scenario with its normal run and variants, made when first asked for. Null when the normal run fails.
  const Scenario* Get(const std::string& path) {
    auto& slot = scenarios_[path];
    if (!slot) {
      slot = std::make_unique<Scenario>(Scenario{.path = path, .normal = PlayNormally(path, kind_, options_.factory)});
      if (!slot->normal.failure.empty()) {
        Fail(path + " (its normal run)", slot->normal.failure);
      } else {
        slot->variants = kind_.enumerate(slot->normal);
      }
    }
    return slot->normal.failure.empty() ? slot.get() : nullptr;
  }
  /// Drops what Get made of the scenario, once its variants have started: each copy of this process holds it all, and
  /// the copy's leak check reads it.
  void Forget(const std::string& path) { scenarios_.erase(path); }

  /// Plays these variants of the scenario: in copies of one run of it where the kind allows, else each from the start.
  void Play(const Scenario& scenario, std::vector<const Variant*> variants) {
    if (variants.empty()) return;
    progress_ = std::make_shared<Progress>(Progress{.path = scenario.path, .total = variants.size()});
    if (kind_.forks && IsolatedRuns::CanFork()) {
      // In the order in which their points come; those at one point keep theirs.
      std::stable_sort(variants.begin(), variants.end(), [](const Variant* left, const Variant* right) {
        return std::pair(left->call, left->after_step) < std::pair(right->call, right->after_step);
      });
      variants = PlayForked(scenario, variants);
    }
    for (const Variant* variant : variants) Replay(scenario, *variant);
  }

  bool Summarize() {
    runs_.WaitAll();
    Print("sweep " + std::string(kind_.name) + ": " + std::to_string(played_) + " runs, " + std::to_string(failed_) +
          " failed");
    return failed_ == 0;
  }

 private:
  struct Progress {
    std::string path;
    std::size_t total = 0;
    std::size_t done = 0;
    int failed = 0;
  };

  void Replay(const Scenario& scenario, const Variant& variant) {
    Started();
    runs_.Start([this, &scenario, &variant] { return PlayVariant(scenario, variant, options_.factory); },
                Judge(scenario, variant));
  }

  /// Plays the scenario once, as a variant is played but without a fault, and copies the process at each variant's
  /// point. The variants whose point came while another thread ran are left, to be replayed.
  std::vector<const Variant*> PlayForked(const Scenario& scenario, std::span<const Variant* const> variants) {
    std::vector<const Variant*> left;
    std::size_t next = 0;
    bool copy = false;
    std::vector<std::string> failures;
    // The variant whose copy this process now is, if any, of those whose point `member` is `point`.
    const auto fork_at = [&](std::uint64_t point, auto member) -> const Variant* {
      for (; !copy && next < variants.size() && static_cast<std::uint64_t>(variants[next]->*member) == point; ++next) {
        const Variant& variant = *variants[next];
        if (!IsolatedRuns::CanForkNow()) {
          left.push_back(&variant);
          continue;
        }
        Started();
        copy = runs_.Fork(Judge(scenario, variant));
        if (copy) return &variant;
      }
      return nullptr;
    };
    {
      PlayerOptions options{.factory = options_.factory};
      options.lenient = true;
      if (kind_.notes_calls) {
        options.on_call = [&, calls = std::uint64_t{0}](Player& player, Callee, std::string_view) mutable {
          // The reentry plays as this call begins, as `reenter-call` would have it.
          if (const Variant* variant = fork_at(++calls, &Variant::call)) player.ReenterCall(1, variant->reentry);
        };
      } else {
        options.after_step = [&, steps = 0](Player& player) mutable {
          const Variant* variant = fork_at(static_cast<std::uint64_t>(++steps), &Variant::after_step);
          if (!variant) return;
          if (std::string broken = player.Play(variant->after, "sweep"); !broken.empty()) failures.push_back(broken);
        };
      }
      Player player(std::move(options));
      for (const std::string& failure : {player.PlayFile(scenario.path), player.Finish()}) {
        if (!failure.empty()) failures.push_back(failure);
      }
    }
    if (copy) {
      for (const std::string& failure : failures) std::fprintf(stderr, "%s\n", failure.c_str());
      IsolatedRuns::Exit(failures.empty() ? EXIT_SUCCESS : EXIT_FAILURE);
    }
    for (; next < variants.size(); ++next) left.push_back(variants[next]);
    if (!failures.empty()) Fail(scenario.path + " (its run without a fault)", failures.front());
    return left;
  }

  IsolatedRuns::Done Judge(const Scenario& scenario, const Variant& variant) {
    return [this, what = scenario.path + " " + variant.Describe(), by_hand = ByHand(variant),
            progress = progress_](const std::string& failure) {
      ++progress->done;
      if (!failure.empty()) {
        ++progress->failed;
        Fail(what, kind_.brief_failures ? Briefly(failure) + by_hand : failure);
      }
      TellProgress();
    };
  }

  void Started() {
    ++played_;
    TellProgress();
  }

  /// Every few seconds: the scenario, how many of its variants are done, and how many of those failed.
  void TellProgress() {
    const auto now = std::chrono::steady_clock::now();
    if (!progress_ || now - told_ < kProgressPeriod) return;
    told_ = now;
    Print(progress_->path + ": " + std::to_string(progress_->done) + " of " + std::to_string(progress_->total) +
          " variants done, " + std::to_string(progress_->failed) + " failed");
  }

  void Fail(const std::string& what, const std::string& failure) {
    ++failed_;
    Print("FAILED " + what + ": " + failure);
  }
  void Print(const std::string& line) const {
    if (options_.print) options_.print(line);
  }

  const SweepOptions& options_;
  const Kind& kind_;
  IsolatedRuns runs_;
  std::map<std::string, std::unique_ptr<Scenario>> scenarios_;
  int played_ = 0;
  int failed_ = 0;
  /// Of the scenario being played; a run of an earlier one counts in its own.
  std::shared_ptr<Progress> progress_;
  std::chrono::steady_clock::time_point told_ = std::chrono::steady_clock::now();
};

/// The whole sweep, or the part of it that the options name.
void PlayAll(Sweeper& sweeper, const std::vector<std::string>& paths, const SweepOptions& options) {
  // A variant at a stack that an earlier scenario played already meets the same code.
  std::set<std::uint64_t> played_stacks;
  std::uint64_t place = 0;
  for (const std::string& path : paths) {
    if (const Scenario* scenario = sweeper.Get(path)) {
      std::vector<const Variant*> variants;
      for (const Variant& variant : scenario->variants) {
        if (variant.stack != 0 && !played_stacks.insert(variant.stack).second) continue;
        if (place++ % static_cast<std::uint64_t>(options.parts) == static_cast<std::uint64_t>(options.part)) {
          variants.push_back(&variant);
        }
      }
      if (options.print) options.print(path + ": " + std::to_string(variants.size()) + " variants");
      sweeper.Play(*scenario, std::move(variants));
      sweeper.Forget(path);
    }
  }
  if (options.parts > 1 && options.print) {
    options.print("the whole sweep has " + std::to_string(place) + " variants");
  }
}

void PlaySample(Sweeper& sweeper, const std::vector<std::string>& paths, std::uint32_t seed, int sample) {
  std::mt19937 random(seed);
  std::set<std::pair<std::string, std::size_t>> drawn;
  // Drawn first, so that the variants of each scenario can be played from one run of it.
  std::map<const Scenario*, std::vector<const Variant*>> chosen;
  std::vector<const Scenario*> order;
  for (int draw = 0; draw < sample * kDrawsPerSample && static_cast<int>(drawn.size()) < sample; ++draw) {
    const std::string& path = paths[std::uniform_int_distribution<std::size_t>(0, paths.size() - 1)(random)];
    const Scenario* scenario = sweeper.Get(path);
    if (!scenario || scenario->variants.empty()) continue;
    const std::size_t index = std::uniform_int_distribution<std::size_t>(0, scenario->variants.size() - 1)(random);
    if (!drawn.emplace(path, index).second) continue;
    auto& variants = chosen[scenario];
    if (variants.empty()) order.push_back(scenario);
    variants.push_back(&scenario->variants[index]);
  }
  for (const Scenario* scenario : order) sweeper.Play(*scenario, std::move(chosen[scenario]));
}

}  // namespace

std::string SweepKinds() {
  std::string names;
  for (const Kind& kind : kKinds) names += (names.empty() ? "" : ", ") + std::string(kind.name);
  return names;
}

SweepResult Sweep(const SweepOptions& options) {
  const auto say = [&options](const std::string& line) {
    if (options.print) options.print(line);
  };
  const Kind* kind = FindKind(options.kind);
  if (!kind) {
    say("no sweep " + Quote(options.kind) + "; there are " + SweepKinds());
    return SweepResult::Failed;
  }
  if (kind->enumerate == LocaleVariants && !HasCommaLocale()) {
    say(std::string("no locale with a decimal comma is installed (such as ") + kCommaLocales[0] + ')');
    return SweepResult::Impossible;
  }
  if ((kind->counts_allocations || kind->keeps_books) && !CanSeeModuleAllocations()) {
    say("the module's allocations cannot be seen on this system: its library has a C++ runtime of its own");
    return SweepResult::Impossible;
  }
  const std::vector<std::string> paths = options.scenarios.empty() ? AllScenarios(kind->folders) : options.scenarios;
  if (paths.empty()) return SweepResult::Failed;
  Sweeper sweeper(options, *kind);
  if (options.seed) {
    say("sweep " + options.kind + ", seed " + std::to_string(*options.seed));
    PlaySample(sweeper, paths, *options.seed, options.sample);
  } else {
    if (options.parts > 1)
      say("sweep " + options.kind + ", part " + std::to_string(options.part) + " of " + std::to_string(options.parts));
    PlayAll(sweeper, paths, options);
  }
  return sweeper.Summarize() ? SweepResult::Passed : SweepResult::Failed;
}

}  // namespace vendrel::sandbox
