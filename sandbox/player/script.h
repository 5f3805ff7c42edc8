#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vendrel::sandbox {

/// One step as it is written, with its further lines.
struct ScriptStep {
  std::string text;
  int line;
  /// The blanks before the first line, which `text` leaves out.
  int indent = 0;
};

/// Cuts a scenario into steps. A line belongs to the step before it when it is indented further than that step's first
/// line or starts with a closing bracket. Comment lines become blank, so that the lines of a step can still be counted.
std::vector<ScriptStep> SplitScript(std::string_view text, int first_line);

/// The whole file. Throws Error.
std::string ReadFile(const std::string& path);

}  // namespace vendrel::sandbox
