// Plays a scenario against the built module, or takes steps line by line from standard input.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "sandbox/player/player.h"

namespace vendrel::sandbox {
namespace {

constexpr int kExitUsage = 2;
constexpr char kUsage[] = R"(usage: vendrel-sandbox [--quiet] [--module LIBRARY] [SCENARIO] [-]

Plays the scenario and prints each step and its effects. With "-", or without a scenario, it then takes one step from
each line of standard input and answers it with "ok" or "failed". The step "help" lists the steps.
)";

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

int Main(std::span<char*> words) {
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
      std::fputs(kUsage, stderr);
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
