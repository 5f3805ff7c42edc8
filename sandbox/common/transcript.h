#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

#include "sandbox/common/json.h"

namespace vendrel::sandbox {

/// An argument as the transcript shows it: texts quoted, trees as JSON, enumerators as numbers.
template <typename T>
std::string Show(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "true" : "false";
  } else if constexpr (std::is_enum_v<T>) {
    return std::to_string(static_cast<int>(value));
  } else if constexpr (std::is_arithmetic_v<T>) {
    return Var(value).GetString();
  } else if constexpr (std::is_pointer_v<T>) {
    if (value == nullptr) return "null";
    if constexpr (std::is_convertible_v<T, const char*>) {
      return Quote(value);
    } else {
      return Show(*value);
    }
  } else if constexpr (std::is_base_of_v<IQMVar, T>) {
    return ToJson(value);
  } else {
    return Quote(value);
  }
}

/// Whom the module calls.
enum class Callee { Host, Hub };

/// Whether the whole line fits the pattern, in which "..." stands for any run of characters.
bool Matches(std::string_view line, std::string_view pattern);

/// What the module did to the outside, one line for each effect, and every rule that it broke. Host and hub write to
/// the same transcript, so it shows their order. Fail and CheckThread may be called from any thread, the rest only from
/// the host thread, which is the one that made the transcript.
class Transcript {
 public:
  using Lines = std::vector<std::string>;

  /// Adds the line `subject.Operation(argument, argument)`.
  template <typename... Arguments>
  void Record(std::string_view subject, std::string_view operation, const Arguments&... arguments) {
    if (enabled_ || watcher_) RecordCall(subject, operation, {Show(arguments)...});
  }
  /// Adds the line `os.Operation(argument, argument)` for something that the module had the user's desktop open or
  /// show. Once the module has left the host, or while it is being destroyed, that breaks a rule, as a host call does.
  template <typename... Arguments>
  void RecordDesktop(std::string_view operation, const Arguments&... arguments) {
    if (desktop_closed_) Fail("call after leaving: os." + std::string(operation));
    Record("os", operation, arguments...);
  }
  /// The host says whether the module may still reach the desktop.
  void SetDesktopClosed(bool closed) { desktop_closed_ = closed; }
  /// Adds a line as it is.
  void Add(std::string line);
  /// While it is off nothing is formatted or kept, but broken rules still are.
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool enabled() const { return enabled_; }
  /// The listener sees each line as it is added.
  void SetListener(std::function<void(const std::string&)> listener) { listener_ = std::move(listener); }
  /// The watcher sees each line after the listener, even while lines are not kept, from inside the call that made it.
  /// It may call the module, which may add further lines meanwhile. It cannot be replaced from within itself.
  void SetWatcher(std::function<void(const std::string&)> watcher) { watcher_ = std::move(watcher); }
  bool watched() const { return static_cast<bool>(watcher_); }
  /// The call watcher sees each operation that the module calls on the host or the hub, reads included, on the host
  /// thread and as the operation begins, before it does anything. It may call the module.
  void SetCallWatcher(std::function<void(Callee callee, std::string_view operation)> watcher) {
    call_watcher_ = std::move(watcher);
  }
  /// Called by the host and the hub as each operation begins, on the host thread. Shows the call watcher each call, and
  /// the watcher, and only the watcher, each call of the hub as `hub.Operation` without an argument list, so that no
  /// pattern of an effect fits it. Reads, which leave no line, are seen so too.
  void NoteCall(Callee callee, std::string_view operation);

  const Lines& lines() const { return lines_; }
  /// The lines that fit a pattern; see Matches.
  Lines Find(std::string_view pattern) const;
  bool Has(std::string_view pattern) const { return !Find(pattern).empty(); }
  /// Hands out the lines and forgets them.
  Lines Take();
  void Clear() { lines_.clear(); }

  /// Notes a broken rule, which fails the run.
  void Fail(std::string what);
  /// Notes a broken rule unless this is the host thread. False when it is not.
  bool CheckThread(std::string_view operation);
  /// Hands out the broken rules and forgets them.
  Lines TakeFailures();

 private:
  void RecordCall(std::string_view subject, std::string_view operation, std::initializer_list<std::string> arguments);

  const std::thread::id host_thread_ = std::this_thread::get_id();
  bool enabled_ = true;
  bool desktop_closed_ = false;
  std::function<void(const std::string&)> listener_;
  std::function<void(const std::string&)> watcher_;
  std::function<void(Callee, std::string_view)> call_watcher_;
  Lines lines_;
  std::mutex failures_mutex_;
  Lines failures_;
};

}  // namespace vendrel::sandbox
