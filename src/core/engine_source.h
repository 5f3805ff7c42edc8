#pragma once

#include "vendrel/engine.h"

// The bottom of the handle layer: where the module finds the host's engine, and the one flag that cuts it off. The
// handles of host/ and the code of this layer that writes to the host's log ask for the engine at each use, so that
// none reaches the host once the module has left it, also within a call that was already running then.

namespace vendrel {

/// Where the host's engine is to be found. Host thread only.
class IEngineSource {
 public:
  /// The engine, without a new reference; null once the module has left the host, and from then on for good.
  virtual IEngine* GetEngine() = 0;

 protected:
  ~IEngineSource() = default;
};

/// The engine that the host gave the module, until the module leaves the host. Host thread only.
class CHostEngine final : public IEngineSource {
 public:
  /// Borrows the engine, which outlives the module; null stands for none.
  explicit CHostEngine(IEngine* engine) : engine_(engine) {}
  CHostEngine(const CHostEngine&) = delete;
  CHostEngine& operator=(const CHostEngine&) = delete;

  IEngine* GetEngine() override { return get(); }
  IEngine* get() const { return left_ ? nullptr : engine_; }
  bool HasLeft() const { return left_; }
  /// Cuts every handle off the host. There is no way back.
  void Leave() { left_ = true; }

 private:
  IEngine* engine_;
  bool left_ = false;
};

/// A reference on the engine for as long as this lives, taken only while the module is with the host. Its release
/// balances the reference, so it reaches the engine also once the module has left.
class CEngineReference {
 public:
  /// Takes nothing from a null source.
  explicit CEngineReference(IEngineSource* source) : engine_(source ? source->GetEngine() : nullptr) {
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
