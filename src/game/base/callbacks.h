#pragma once

#include <deque>
#include <functional>

#include "core/engine_time.h"
#include "core/var.h"

namespace vendrel {

class IHostOwner;

/// One call that waits for its time.
struct CallbackRecord {
  std::function<void(const IQMVar& param)> callback;
  EngineTime due = 0;
  CQMVar param;
};

/// The timed callbacks of the game and its features. Host thread only. A callback cannot be cancelled, so whatever it
/// captures must live as long as the game; those still waiting at the end are dropped.
class CCallbackable {
 public:
  using Callback = std::function<void(const IQMVar& param)>;

  /// Calls back once, with a copy of `param`, on a tick at least `delay_ms` from now. Nothing once the module is
  /// closed.
  void AddCallback(int delay_ms, Callback callback, const IQMVar& param = EmptyVar());

  /// Runs at most one callback: of those that are due, the one scheduled first.
  void RunDueCallbacks();

 protected:
  explicit CCallbackable(IHostOwner& owner) : callback_owner_(owner) {}
  ~CCallbackable() = default;

 private:
  IHostOwner& callback_owner_;
  std::deque<CallbackRecord> callbacks_;
};

}  // namespace vendrel
