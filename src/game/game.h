#pragma once

#include <string>

#include "core/engine_source.h"
#include "core/entry_gate.h"
#include "core/var.h"
#include "vendrel/engine.h"
#include "vendrel/game.h"

namespace vendrel {

/// The bottom layer of the module object: its parameters, the engine and the closed flag.
class CGame : public IGame {
 public:
  /// Copies the parameters. The engine outlives the game, which takes no reference of its own.
  CGame(const IEngine* engine, const IQMVar& params) : host_engine_(engine), gate_(host_engine_), params_(params) {
    gate_.SetEnding([this] { delete this; });
  }
  CGame(const CGame&) = delete;
  CGame& operator=(const CGame&) = delete;

  /// Ends the game through its gate: at once, or when the outermost call from outside returns.
  void Release() override { gate_.Release(); }
  // The contract's operations that name an object hand it on at once as an identity, which can call nothing: the game
  // reaches the object only through the handles (host/graph_handle.h), which reach nothing once the module has left.
  int OnObjectEvent(IGraphObject* source, Event event, const IQMVar& param) final {
    return OnObjectEvent(static_cast<const IGraphObject*>(source), event, param);
  }
  int Start(IGraphObject* root, const IQMVar& param) final {
    return Start(static_cast<const IGraphObject*>(root), param);
  }
  int OnModuleMessage(IGraphObject* source, const IQMVar& message) final {
    return OnModuleMessage(static_cast<const IGraphObject*>(source), message);
  }

  /// The end of every event's route: Event::Create and Event::ModuleMessage on "ROOT". An event without a named source
  /// is ignored.
  virtual int OnObjectEvent(const IGraphObject* source, Event event, const IQMVar& param);
  const IQMVar& GetParams() override { return params_; }
  virtual int Start(const IGraphObject* root, const IQMVar& param);
  int Close(const std::string& target, const IQMVar& data) override;
  /// Does nothing once the module is closed.
  int LeaveTo(const std::string& module, const IQMVar& data, const std::string& extra) override;
  virtual int OnModuleMessage(const IGraphObject* source, const IQMVar& message);

  /// Whether the module has left the host, handing over to another module. It never opens again.
  bool HasLeft() const { return host_engine_.HasLeft(); }
  /// The engine as an identity, without a new reference; null once the module is closed.
  const IEngine* engine() { return host_engine_.GetEngine(); }
  /// What every call from the host and the hub into this game passes. It lives as long as the game, to its very end.
  CEntryGate& entry_gate() { return gate_; }

 protected:
  /// Replaces what GetParams answers by a copy of these values.
  void SetParams(const IQMVar& params) { params_.Assign(params); }

 private:
  CHostEngine host_engine_;
  CEntryGate gate_;  // Before all else that it does not read, so that it outlasts what the game's teardown may call.
  CQMVar params_;
};

}  // namespace vendrel
