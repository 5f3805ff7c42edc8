/*
 * Turns the program's words into a CommandLine without printing or exiting. A leading "--sweep"
 * hands the remaining words to a reader with options of its own; otherwise the words are read from
 * left to right as those of a play. Both readers fill one result as they go, but a help word or a
 * problem returns a fresh one at once, so nothing read before it is kept.
 */
#include "sandbox/player/command_line.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include "sandbox/common/json.h"

namespace vendrel::sandbox {
namespace {

// The text breaks off after "The kinds: " because Usage appends the list and the full stop.
constexpr char kUsage[] = R"(usage: vendrel-sandbox [--quiet] [--module LIBRARY] [SCENARIO] [-]
       vendrel-sandbox --sweep KIND[:SEED] [--sample COUNT] [--part PART/PARTS] [--jobs COUNT] [SCENARIO...]
       vendrel-sandbox --help

Plays the scenario and prints each step and its effects. With "-", or without a scenario, it then takes one step from
each line of standard input and answers it with "ok" or "failed". The step "help" lists the steps.

A sweep replays the scenarios, or every one, under each variant of a kind of fault, and prints those that fail. With a
seed it plays a sample of COUNT (40) pairs of a scenario and a variant; with --part only the variants whose place in
the whole sweep, counted from 0, leaves PART when divided by PARTS. The kinds: )";

bool IsHelp(std::string_view word) {
  return word == "--help" || word == "-h";
}

/// The number that a word holds, when it is above 0.
std::optional<int> Count(std::string_view word) {
  int count = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), count);
  // Each test refuses something else: the error an empty word or a number too large for int, the
  // end a tail as in "12x", and the last one zero and negatives.
  if (error != std::errc() || end != word.data() + word.size() || count <= 0) return std::nullopt;
  return count;
}

CommandLine Wrong(std::string problem) {
  return {.action = CommandLine::Action::Wrong, .problem = std::move(problem)};
}

/// For an option that was given without what it needs.
CommandLine Missing(std::string_view option, std::string_view what) {
  return Wrong(std::string(option) + " needs " + std::string(what));
}

/// Reads "PART/PARTS" into the options; false unless 0 <= PART < PARTS.
bool ReadPart(std::string_view word, SweepOptions& options) {
  const std::size_t slash = word.find('/');
  if (slash == word.npos || slash == 0) return false;
  const std::optional<int> parts = Count(word.substr(slash + 1));
  // Count refuses 0, yet parts are numbered from 0, so that one spelling is let through by hand.
  // Thus "0/4" and "3/4" are read, and "4/4" is refused below.
  const std::optional<int> part = word.substr(0, slash) == "0" ? 0 : Count(word.substr(0, slash));
  if (!parts || !part || *part >= *parts) return false;
  options.part = *part;
  options.parts = *parts;
  return true;
}

/// Reads the words after "--sweep".
CommandLine ReadSweep(std::span<const std::string_view> words) {
  CommandLine line{.action = CommandLine::Action::Sweep};
  if (!words.empty() && IsHelp(words[0])) return {.action = CommandLine::Action::Help};
  if (words.empty() || words[0].starts_with('-')) return Missing("--sweep", "a KIND");
  const std::string_view kind = words[0];
  // Without a colon, find gives npos and substr keeps the whole word; "x:7" gives the kind "x" and
  // the seed 7.
  line.sweep.kind = kind.substr(0, kind.find(':'));
  if (kind.find(':') != kind.npos) {
    const std::optional<int> seed = Count(kind.substr(kind.find(':') + 1));
    if (!seed) return Wrong("the seed in " + Quote(kind) + " must be a number above 0");
    line.sweep.seed = static_cast<std::uint32_t>(*seed);
  }
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::string_view word = words[i];
    // Points at the field that the option fills, or is null for another word, so that both options
    // share one branch below.
    int* count = word == "--sample" ? &line.sweep.sample : word == "--jobs" ? &line.sweep.jobs : nullptr;
    if (IsHelp(word)) return {.action = CommandLine::Action::Help};
    if (word == "--part") {
      if (i + 1 == words.size() || !ReadPart(words[i + 1], line.sweep))
        return Missing(word, "a PART/PARTS, PART below PARTS");
      ++i;
    } else if (count) {
      const std::optional<int> value = i + 1 < words.size() ? Count(words[i + 1]) : std::nullopt;
      if (!value) return Missing(word, "a COUNT above 0");
      *count = *value;
      ++i;
    } else if (!word.starts_with('-')) {
      line.sweep.scenarios.emplace_back(word);
    } else {
      // A lone "-" ends here too, as a sweep takes no steps from standard input.
      return Wrong("unknown option " + Quote(word));
    }
  }
  return line;
}

}  // namespace

CommandLine ReadCommandLine(std::span<const std::string_view> words) {
  if (!words.empty() && words[0] == "--sweep") return ReadSweep(words.subspan(1));
  CommandLine line;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view word = words[i];
    if (IsHelp(word)) return {.action = CommandLine::Action::Help};
    if (word == "--quiet") {
      line.quiet = true;
    } else if (word == "--module") {
      if (i + 1 == words.size()) return Missing(word, "a LIBRARY");
      // Takes the next word whatever it is, so "--module --help" names a library and asks for no
      // help.
      line.module_path = words[++i];
    } else if (word == "-") {
      // Tested before the general dash branch, which would call this word an unknown option.
      line.read_input = true;
    } else if (word.starts_with('-')) {
      return Wrong("unknown option " + Quote(word));
    } else if (!line.scenario.empty()) {
      return Wrong("one scenario at most, and " + Quote(word) + " is a second");
    } else {
      line.scenario = word;
    }
  }
  return line;
}

std::string Usage() {
  return kUsage + SweepKinds() + ".\n";
}

}  // namespace vendrel::sandbox
