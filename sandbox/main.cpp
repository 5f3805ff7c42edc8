// Plays a scenario against the built module, or takes steps line by line from standard input.

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "sandbox/player/player.h"
#include "sandbox/player/sweep.h"

namespace vendrel::sandbox {
namespace {

constexpr int kExitUsage = 2;
/// A sweep that this system cannot play; CTest counts it as skipped.
constexpr int kExitSkipped = 77;
constexpr char kUsage[] = R"(usage: vendrel-sandbox [--quiet] [--module LIBRARY] [SCENARIO] [-]
       vendrel-sandbox --sweep KIND[:SEED] [--sample COUNT] [--jobs COUNT] [SCENARIO...]

Plays the scenario and prints each step and its effects. With "-", or without a scenario, it then takes one step from
each line of standard input and answers it with "ok" or "failed". The step "help" lists the steps.

A sweep replays the scenarios, or every one, under each variant of a kind of fault, and prints those that fail. With a
seed it plays a sample of COUNT (40) pairs of a scenario and a variant. The kinds: )";

void Print(std::FILE* stream, const std::string& line) {
  std::fputs((line + '\n').c_str(), stream);
  std::fflush(stream);
}

bool Succeeded(const std::string& failure) {
  if (!failure.empty()) Print(stderr, failure);
  return failure.empty();
}

/// Goes on after a failure, as a person at the keyboard would want.
bool PlayInput(Player& player) {
  bool all_succeeded = true;
  std::string line;
  for (int number = 1; std::getline(std::cin, line); ++number) {
    const bool succeeded = Succeeded(player.Play(line, "stdin", number));
    Print(stdout, succeeded ? "ok" : "failed");
    all_succeeded &= succeeded;
  }
  return all_succeeded;
}

void PrintUsage() {
  std::fputs((kUsage + SweepKinds() + ".\n").c_str(), stderr);
}

/// The number that a word holds, or -1.
int Count(std::string_view word) {
  int count = -1;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), count);
  return error == std::errc() && end == word.data() + word.size() && count > 0 ? count : -1;
}

/// Takes the words after "--sweep".
int MainOfSweep(std::span<char*> words) {
  SweepOptions options{.print = [](const std::string& line) { Print(stdout, line); }};
  const std::string_view kind = words[0];
  options.kind = kind.substr(0, kind.find(':'));
  if (kind.find(':') != kind.npos) {
    const int seed = Count(kind.substr(kind.find(':') + 1));
    if (seed < 0) return PrintUsage(), kExitUsage;
    options.seed = static_cast<std::uint32_t>(seed);
  }
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::string_view word = words[i];
    int* count = word == "--sample" ? &options.sample : word == "--jobs" ? &options.jobs : nullptr;
    if (count && i + 1 < words.size() && Count(words[i + 1]) > 0) {
      *count = Count(words[++i]);
    } else if (!word.starts_with('-')) {
      options.scenarios.emplace_back(word);
    } else {
      return PrintUsage(), kExitUsage;
    }
  }
  switch (Sweep(options)) {
    case SweepResult::Passed:
      return EXIT_SUCCESS;
    case SweepResult::Impossible:
      return kExitSkipped;
    case SweepResult::Failed:
      break;
  }
  return EXIT_FAILURE;
}

int Main(std::span<char*> words) {
  if (words.size() > 2 && std::string_view(words[1]) == "--sweep") return MainOfSweep(words.subspan(2));
  PlayerOptions options{.folder = ".", .print = [](const std::string& line) { Print(stdout, line); }};
  std::string scenario;
  bool read_input = false;
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::string_view word = words[i];
    if (word == "--quiet") {
      options.print = nullptr;
    } else if (word == "--module" && i + 1 < words.size()) {
      options.module_path = words[++i];
    } else if (word == "-") {
      read_input = true;
    } else if (!word.starts_with('-') && scenario.empty()) {
      scenario = word;
    } else {
      PrintUsage();
      return kExitUsage;
    }
  }

  Player player(std::move(options));
  bool succeeded = scenario.empty() || Succeeded(player.PlayFile(scenario));
  if (succeeded && (read_input || scenario.empty())) succeeded = PlayInput(player);
  const std::string broken = player.Finish();
  if (!broken.empty()) Print(stderr, (scenario.empty() ? "stdin" : scenario) + ": at the end: " + broken);
  return succeeded && broken.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace
}  // namespace vendrel::sandbox

int main(int argc, char** argv) {
  return vendrel::sandbox::Main({argv, static_cast<std::size_t>(argc)});
}
