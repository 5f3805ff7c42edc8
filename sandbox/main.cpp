// Plays a scenario against the built module, or takes steps line by line from standard input.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "sandbox/player/command_line.h"
#include "sandbox/player/player.h"

namespace vendrel::sandbox {
namespace {

// Differs from a failed run's status, so that a caller can tell a mistyped command line from a
// broken scenario.
constexpr int kExitUsage = 2;
/// A sweep that this system cannot play; CTest counts it as skipped.
constexpr int kExitSkipped = 77;

// Flushes every line, so that whoever feeds steps through a pipe sees the answer to one before
// sending the next.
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
  // Numbers start at 1 and count every line read, so they match the lines of the input in what
  // Play reports.
  for (int number = 1; std::getline(std::cin, line); ++number) {
    const bool succeeded = Succeeded(player.Play(line, "stdin", number));
    Print(stdout, succeeded ? "ok" : "failed");
    // One failure keeps this false for good; later successes do not make up for it.
    all_succeeded &= succeeded;
  }
  return all_succeeded;
}

int RunSweep(SweepOptions options) {
  options.print = [](const std::string& line) { Print(stdout, line); };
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

int RunPlay(const CommandLine& line) {
  PlayerOptions options{.folder = "."};
  if (!line.quiet) options.print = [](const std::string& text) { Print(stdout, text); };
  if (!line.module_path.empty()) options.module_path = line.module_path;
  Player player(std::move(options));
  // A failed scenario stops here, and standard input is then not read. Without a scenario the
  // input is played even when read_input is not set.
  bool succeeded = line.scenario.empty() || Succeeded(player.PlayFile(line.scenario));
  if (succeeded && (line.read_input || line.scenario.empty())) succeeded = PlayInput(player);
  // Runs after a failure too, so that what Finish reports is printed in addition to the failed
  // step.
  const std::string broken = player.Finish();
  // These are warnings only and leave the exit status alone.
  for (const std::string& warning : player.UnusedMutes()) Print(stderr, warning);
  if (!broken.empty()) Print(stderr, (line.scenario.empty() ? "stdin" : line.scenario) + ": at the end: " + broken);
  return succeeded && broken.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

int Main(std::span<char*> arguments) {
  // Skips the program's name, so the span must hold at least that one entry.
  const std::vector<std::string_view> words(arguments.begin() + 1, arguments.end());
  const CommandLine line = ReadCommandLine(words);
  switch (line.action) {
    case CommandLine::Action::Help:
      std::fputs(Usage().c_str(), stdout);
      return EXIT_SUCCESS;
    case CommandLine::Action::Wrong:
      Print(stderr, "vendrel-sandbox: " + line.problem);
      std::fputs(Usage().c_str(), stderr);
      return kExitUsage;
    case CommandLine::Action::Sweep:
      return RunSweep(line.sweep);
    case CommandLine::Action::Play:
      break;
  }
  return RunPlay(line);
}

}  // namespace
}  // namespace vendrel::sandbox

int main(int argc, char** argv) {
  return vendrel::sandbox::Main({argv, static_cast<std::size_t>(argc)});
}
