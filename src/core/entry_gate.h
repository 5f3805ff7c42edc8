#pragma once

#include <functional>

#include "core/exception_barrier.h"

namespace vendrel {

class IEngine;

/// The one way in from the host and the hub: every call of IGame, and every call of a handler, listener or value that
/// the module hands out, passes the module's one gate. It counts how deeply such calls nest, stops their exceptions,
/// turns every call away once the module is released, and ends the module when the outermost call returns. Host
/// thread only.
///
///     gate.Pass("OnLoadEnd", [&] { handler.OnLoadEnd(url, status); });
class CEntryGate {
 public:
  /// Logs exceptions and refusals to the engine, when there is one. The engine outlives the gate.
  explicit CEntryGate(IEngine* engine) : engine_(engine) {}
  CEntryGate(const CEntryGate&) = delete;
  CEntryGate& operator=(const CEntryGate&) = delete;

  /// What ends the module, which owns the gate: it runs once, when the module has been released and no call is under
  /// way. It replaces any given before.
  void SetEnding(std::function<void()> ending) { ending_ = std::move(ending); }

  /// Whether the module has been released; it may still be running the call in which that happened.
  bool released() const { return released_; }
  /// Whether a call from outside is under way.
  bool busy() const { return depth_ > 0; }

  /// Runs one call from outside, unless the module has been released. An exception stops here and goes to the host's
  /// log under the operation's name. True when the function ran to its end. The module, and the gate with it, may be
  /// gone when this returns: the caller touches neither afterwards.
  template <typename Function>
  bool Pass(const char* operation, Function function) noexcept {
    if (released_) return false;
    ++depth_;
    bool done = false;
    Catch(operation, [&] {
      function();
      done = true;
    });
    Leave();
    return done;
  }

  /// From now on every call is turned away. The module ends now or, inside a call, when the outermost one returns.
  void Release() noexcept;

  /// Logs that a call which may not nest arrived inside another one and was refused; `what` names it.
  void LogRefusal(const char* what) noexcept;

 private:
  template <typename Function>
  void Catch(const char* operation, Function function) noexcept {
    if (engine_) {
      RunCatching(*engine_, operation, function);
    } else {
      try {
        function();
      } catch (...) {  // Nowhere to log it; the call fails all the same.
      }
    }
  }
  void Leave() noexcept;

  IEngine* engine_;
  std::function<void()> ending_;
  int depth_ = 0;
  bool released_ = false;
};

}  // namespace vendrel
