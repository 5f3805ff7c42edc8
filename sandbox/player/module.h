#pragma once

#include <functional>
#include <optional>
#include <string>

#include "os/library.h"
#include "sandbox/host/host.h"
#include "sandbox/player/desktop_seal.h"
#include "vendrel/game.h"

namespace vendrel::sandbox {

/// Makes a module inside this process, as the library's export would.
using ModuleFactory = std::function<IGame*(IEngine* engine, const IQMVar* params)>;

/// One run of the module on a host, from Initialize to Release. The host's events go to it meanwhile.
class Module {
 public:
  /// Uses the factory or, when that is empty, loads the library. Throws Error when no module comes of it.
  Module(Host& host, const ModuleFactory& factory, const std::string& library_path, const IQMVar& params);
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;
  /// Releases the module, unloads the library and has the host check that nothing is still held.
  ~Module();

  /// Null once the module has been released.
  IGame* game() const { return game_; }
  /// Releases the module and stops the host's events, but leaves the library loaded: for a Release from inside one of
  /// the module's own calls, which is still running in it.
  void ReleaseGame();

 private:
  Host& host_;
  os::Library library_;
  std::optional<DesktopSeal> seal_;
  IGame* game_ = nullptr;
};

}  // namespace vendrel::sandbox
