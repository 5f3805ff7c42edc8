#pragma once

#include <span>
#include <string>
#include <string_view>

#include "sandbox/player/sweep.h"

namespace vendrel::sandbox {

/// What the program's words ask for.
struct CommandLine {
  enum class Action { Play, Sweep, Help, Wrong };
  Action action = Action::Play;
  /// For Wrong: what is wrong, such as `unknown option "--fast"`.
  std::string problem;

  // For Play.
  bool quiet = false;
  /// Empty for the library of this build.
  std::string module_path;
  /// Empty for none.
  std::string scenario;
  /// Whether steps are then taken from standard input.
  bool read_input = false;

  /// For Sweep; without its `print`.
  SweepOptions sweep;
};

/// Reads the words that follow the program's name.
CommandLine ReadCommandLine(std::span<const std::string_view> words);

/// The text that --help prints.
std::string Usage();

}  // namespace vendrel::sandbox
