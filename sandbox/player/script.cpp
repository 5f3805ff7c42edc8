/*
 * Cuts scenario text into steps in one pass over its lines, each of which opens a step, extends
 * the last one or leaves just a line break, and reads whole files as raw bytes.
 */
#include "sandbox/player/script.h"

#include <algorithm>

#include "os/file.h"
#include "sandbox/player/arguments.h"

namespace vendrel::sandbox {

std::vector<ScriptStep> SplitScript(std::string_view text, int first_line) {
  std::vector<ScriptStep> steps;
  std::size_t step_indent = 0;
  for (int number = first_line; !text.empty(); ++number) {
    const std::string_view line = text.substr(0, text.find('\n'));
    // A last line without a newline has nothing after it to skip, hence the min.
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    const std::string_view content = Trim(line);
    const std::size_t indent = line.find_first_not_of(" \t");
    // The lines `a`, `# b` and `  c` make one step, "a\n\n  c", so `c` still counts as its third
    // line.
    if (content.empty() || content.starts_with('#')) {
      if (!steps.empty()) steps.back().text += '\n';
    } else if (!steps.empty() && (indent > step_indent || content.starts_with('}') || content.starts_with(']'))) {
      (steps.back().text += '\n') += line;
    } else {
      steps.push_back({std::string(content), number, static_cast<int>(indent)});
      step_indent = indent;
    }
  }
  return steps;
}

std::string ReadFile(const std::string& path) {
  const os::Stream file = os::OpenFile(path, "rb");
  if (!file) throw Error("cannot read " + path);
  std::string text;
  char block[4096];
  while (const std::size_t count = std::fread(block, 1, sizeof block, file.get())) text.append(block, count);
  return text;
}

}  // namespace vendrel::sandbox
