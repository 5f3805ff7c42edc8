#include "sandbox/common/transcript.h"

#include <utility>

namespace vendrel::sandbox {

bool Matches(std::string_view line, std::string_view pattern) {
  constexpr std::string_view kGap = "...";
  for (; !pattern.empty(); pattern.remove_prefix(1), line.remove_prefix(1)) {
    if (pattern.starts_with(kGap)) {
      for (std::size_t skipped = 0; skipped <= line.size(); ++skipped) {
        if (Matches(line.substr(skipped), pattern.substr(kGap.size()))) return true;
      }
      // Of four dots the first may be the literal one, as in "ROOT....".
      if (!pattern.substr(1).starts_with(kGap)) return false;
    }
    if (!line.starts_with(pattern.front())) return false;
  }
  return line.empty();
}

void Transcript::Add(std::string line) {
  if ((!enabled_ && !watcher_) || !CheckThread(line)) return;
  if (watcher_) {
    // What the watcher does may add lines, which would move this one.
    if (enabled_) {
      lines_.push_back(line);
      if (listener_) listener_(line);
    }
    watcher_(line);
    return;
  }
  lines_.push_back(std::move(line));
  if (listener_) listener_(lines_.back());
}

Transcript::Lines Transcript::Find(std::string_view pattern) const {
  Lines found;
  for (const std::string& line : lines_) {
    if (Matches(line, pattern)) found.push_back(line);
  }
  return found;
}

Transcript::Lines Transcript::Take() {
  return std::exchange(lines_, {});
}

void Transcript::Fail(std::string what) {
  const std::lock_guard lock(failures_mutex_);
  failures_.push_back(std::move(what));
}

bool Transcript::CheckThread(std::string_view operation) {
  if (std::this_thread::get_id() == host_thread_) return true;
  Fail("call from the wrong thread: " + std::string(operation));
  return false;
}

Transcript::Lines Transcript::TakeFailures() {
  const std::lock_guard lock(failures_mutex_);
  return std::exchange(failures_, {});
}

void Transcript::NoteCall(Callee callee, std::string_view operation) {
  if (call_watcher_) call_watcher_(callee, operation);
  if (watcher_ && callee == Callee::Hub) watcher_("hub." + std::string(operation));
}

void Transcript::RecordCall(std::string_view subject, std::string_view operation,
                            std::initializer_list<std::string> arguments) {
  std::string line = std::string(subject) + '.' + std::string(operation) + '(';
  for (const std::string& argument : arguments) {
    if (&argument != arguments.begin()) line += ", ";
    line += argument;
  }
  Add(line + ')');
}

}  // namespace vendrel::sandbox
