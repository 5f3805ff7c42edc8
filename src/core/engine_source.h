#pragma once

namespace vendrel {

class IEngine;

/// Where the engine is to be had at each use. Host thread only.
class IEngineSource {
 public:
  /// The engine, without a new reference; null once the module has left the host, so that nothing which asks at each
  /// use reaches a host that the module has left.
  virtual IEngine* GetEngine() = 0;

 protected:
  ~IEngineSource() = default;
};

}  // namespace vendrel
