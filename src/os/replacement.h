#pragma once

#include <atomic>
#include <functional>
#include <thread>
#include <utility>

namespace vendrel::os {

/// Puts a function in the place of one operating-system service for as long as it lives, so that a test neither waits
/// nor opens anything:
///
///     os::ScopedSleep sleep([&](std::uint32_t milliseconds) { now += milliseconds; });
///
/// Only calls from the thread that made the replacement reach it. Background threads keep the real service, so the
/// function needs no locking. Replacements nest; one thread at a time may hold those of a service.
template <typename Tag, typename Signature>
class Replacement {
 public:
  using Function = std::function<Signature>;

  explicit Replacement(Function function) : function_(std::move(function)), outer_(std::exchange(current_, this)) {
    owner_ = std::this_thread::get_id();
  }

  ~Replacement() {
    current_ = outer_;
    if (outer_ == nullptr) owner_ = std::thread::id();
  }

  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  /// The function that stands in for the service on the calling thread, or null.
  static const Function* Active() { return owner_ == std::this_thread::get_id() ? &current_->function_ : nullptr; }

 private:
  static inline std::atomic<std::thread::id> owner_;
  static inline Replacement* current_ = nullptr;  // Touched by the owning thread only.

  Function function_;
  Replacement* outer_;
};

}  // namespace vendrel::os
