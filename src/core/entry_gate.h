#pragma once

#include <exception>
#include <functional>

#include "core/client_log.h"
#include "core/engine_source.h"

namespace vendrel {

/// The one way in from the host and the hub: every call of IGame, and every call of a handler, listener or value that
/// the module hands out, passes the module's one gate. It counts how deeply such calls nest, stops their exceptions,
/// turns every call away once the module is released, and ends the module when the outermost call returns. Host
/// thread only.
///
///     gate.Pass("OnLoadEnd", [&] { handler.OnLoadEnd(url, status); });
class CEntryGate {
 public:
  /// Logs exceptions and refusals through CClientLog to the engine that the source gives at that moment, if any: none
  /// once the module has left the host. The source outlives the gate.
  explicit CEntryGate(IEngineSource& engine) : engine_(engine) {}
  CEntryGate(const CEntryGate&) = delete;
  CEntryGate& operator=(const CEntryGate&) = delete;

  /// What ends the module, which owns the gate: it runs once, when the module has been released and no call is under
  /// way. It replaces any given before.
  void SetEnding(std::function<void()> ending) { ending_ = std::move(ending); }

  /// Whether the module has been released; it may still be running the call in which that happened.
  bool released() const { return released_; }
  /// Whether a call from outside is under way.
  bool busy() const { return depth_ > 0; }
  /// Whether the call under way arrived inside another one.
  bool nested() const { return depth_ > 1; }

  /// What waits for the outermost call: once Defer has asked for it, it runs when that call's own work is done, before
  /// the call returns, so that it nests in nothing. `operation` names it in the log. It replaces any given before.
  void SetDeferred(const char* operation, std::function<void()> deferred) {
    deferred_operation_ = operation;
    deferred_ = std::move(deferred);
  }
  /// Asks, from inside a call, for the deferred work to run once more. Once the module is released it runs no more.
  void Defer() noexcept { deferred_asked_ = true; }

  /// Runs one call from outside, unless the module has been released. An exception stops here and goes to the host's
  /// log under the operation's name, unless the module has left the host. True when the function ran to its end. The
  /// module, and the gate with it, may be gone when this returns: the caller touches neither afterwards.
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
    try {
      function();
    } catch (const std::exception& error) {
      Log().WriteException(operation, error.what());
    } catch (...) {
      Log().WriteException(operation, "unknown exception");
    }
  }
  void Leave() noexcept;
  /// The log as the engine stands now: one that leads nowhere once the module has left.
  CClientLog Log() const { return CClientLog(engine_.GetEngine()); }

  IEngineSource& engine_;
  std::function<void()> ending_;
  std::function<void()> deferred_;
  const char* deferred_operation_ = "";
  bool deferred_asked_ = false;
  int depth_ = 0;
  bool released_ = false;
};

}  // namespace vendrel
