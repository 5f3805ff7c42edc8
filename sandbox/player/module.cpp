#include "sandbox/player/module.h"

#include <type_traits>
#include <utility>

namespace vendrel::sandbox {

Module::Module(Host& host, const ModuleFactory& factory, const std::string& library_path, const IQMVar& params)
    : host_(host) {
  ModuleFactory initialize = factory;
  if (!initialize) {
    library_ = os::Library(library_path);
    if (!library_.IsLoaded()) throw Error("cannot load " + library_path);
    initialize = library_.Find<std::remove_pointer_t<InitializeFunction>>(kInitializeExport);
    if (!initialize) throw Error(library_path + " does not export " + kInitializeExport);
    seal_.emplace(library_path, host.transcript());
  }
  host.SetModuleLeft(false);  // A module that left before is gone.
  host.SetReleaseCalled(false);
  // The parameters need to live only for the call; a sanitizer sees it if the module keeps them.
  game_ = initialize(&host.engine(), std::make_unique<Var>(params).get());
  if (!game_) throw Error("Initialize gave no module");
  host.SetEventSink([game = game_](IGraphObject* source, Event event, const IQMVar& param) {
    return game->OnObjectEvent(source, event, param);
  });
}

void Module::ReleaseGame() {
  host_.SetEventSink(nullptr);
  if (game_ == nullptr) return;
  host_.SetReleaseCalled(true);
  std::exchange(game_, nullptr)->Release();
}

Module::~Module() {
  ReleaseGame();
  // From here on only the library's static destructors run on this thread, and the host checks other threads anyway.
  host_.SetModuleReleased(true);
  library_ = {};
  host_.SetModuleReleased(false);
  host_.CheckNothingHeld();
}

}  // namespace vendrel::sandbox
