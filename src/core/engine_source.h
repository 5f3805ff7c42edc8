#pragma once

#include "vendrel/engine.h"

// The bottom of the handle layer: where the module finds the host's engine, and the one flag that cuts it off. The
// handles of host/ and the code of this layer that writes to the host's log ask for the engine at each use, so that
// none reaches the host once the module has left it, also within a call that was already running then.

namespace vendrel {

/// Where the host's engine is to be found. Host thread only.
class IEngineSource {
 public:
  /// The engine as an identity, which can call nothing, without a new reference; null once the module has left the
  /// host, and from then on for good. Only the handle layer turns it into an engine that it calls (CEngine).
  virtual const IEngine* GetEngine() = 0;
  /// Whether the module has left the host: the one question for it, which every handle asks at each use.
  bool HasLeft() { return GetEngine() == nullptr; }

 protected:
  ~IEngineSource() = default;
};

/// The engine that the host gave the module, until the module leaves the host. Host thread only.
class CHostEngine final : public IEngineSource {
 public:
  /// Borrows the engine, which outlives the module; null stands for none. The identity that the door hands in becomes
  /// the engine that this calls, here only.
  explicit CHostEngine(const IEngine* engine) : engine_(const_cast<IEngine*>(engine)) {}
  CHostEngine(const CHostEngine&) = delete;
  CHostEngine& operator=(const CHostEngine&) = delete;

  const IEngine* GetEngine() override { return left_ ? nullptr : engine_; }
  bool HasLeft() const { return left_; }
  /// Cuts every handle off the host. There is no way back.
  void LeaveHost() { left_ = true; }
  /// Asks the host to open `module`; with `replaces_this_module` every handle is cut off first, so that what the host
  /// calls in from inside the leave reaches nothing. Does nothing without an engine or once the module has left.
  void LeaveModule(const char* module, const IQMVar& data, const char* extra, bool replaces_this_module) {
    if (left_ || !engine_) return;
    if (replaces_this_module) LeaveHost();
    engine_->LeaveModule(module, data, extra);
  }

 private:
  IEngine* engine_;
  bool left_ = false;
};

/// A reference on the engine for as long as this lives, taken only while the module is with the host. Its release
/// balances the reference, so it reaches the engine also once the module has left.
class CEngineReference {
 public:
  /// Takes nothing from a null source.
  explicit CEngineReference(IEngineSource* source)
      : engine_(source ? const_cast<IEngine*>(source->GetEngine()) : nullptr) {
    if (engine_) engine_->AddRef();
  }
  CEngineReference(const CEngineReference&) = delete;
  CEngineReference& operator=(const CEngineReference&) = delete;
  ~CEngineReference() {
    if (engine_) engine_->Release();
  }

 private:
  IEngine* const engine_;
};

}  // namespace vendrel
