#pragma once

#include <string>

#include "core/engine_source.h"
#include "core/entry_gate.h"
#include "core/var.h"
#include "vendrel/engine.h"
#include "vendrel/game.h"

namespace vendrel {

/// The bottom layer of the module object: its parameters, the engine and the closed flag.
class CGame : public IGame, public IEngineSource {
 public:
  /// Copies the parameters. The engine outlives the game, which takes no reference of its own.
  CGame(IEngine* engine, const IQMVar& params) : engine_(engine), gate_(*this), params_(params) {
    gate_.SetEnding([this] { delete this; });
  }
  CGame(const CGame&) = delete;
  CGame& operator=(const CGame&) = delete;

  /// Ends the game through its gate: at once, or when the outermost call from outside returns.
  void Release() override { gate_.Release(); }
  /// The end of every event's route: Event::Create and Event::ModuleMessage on "ROOT". An event without a named source
  /// is ignored.
  int OnObjectEvent(IGraphObject* source, Event event, const IQMVar& param) override;
  const IQMVar& GetParams() override { return params_; }
  int Start(IGraphObject* root, const IQMVar& param) override;
  int Close(const std::string& target, const IQMVar& data) override;
  /// Does nothing once the module is closed.
  int LeaveTo(const std::string& module, const IQMVar& data, const std::string& extra) override;
  int OnModuleMessage(IGraphObject* source, const IQMVar& message) override;

  /// Whether the module has handed over to another one. It never opens again.
  bool IsClosed() const { return closed_; }
  /// The engine, without a new reference; null once the module is closed, so that no further call reaches the host.
  IEngine* engine() const { return closed_ ? nullptr : engine_; }
  IEngine* GetEngine() override { return engine(); }
  /// What every call from the host and the hub into this game passes. It lives as long as the game, to its very end.
  CEntryGate& entry_gate() { return gate_; }

 protected:
  /// Replaces what GetParams answers by a copy of these values.
  void SetParams(const IQMVar& params) { params_.Assign(params); }

 private:
  IEngine* engine_;
  bool closed_ = false;
  CEntryGate gate_;  // Before all else that it does not read, so that it outlasts what the game's teardown may call.
  CQMVar params_;
};

}  // namespace vendrel
