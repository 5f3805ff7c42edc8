#include "game/entry_guard.h"

#include <utility>

#include "core/exception_barrier.h"
#include "core/var.h"
#include "vendrel/engine.h"

namespace vendrel {
namespace {

constexpr int kFailure = -1;

class CEntryGuard final : public IGame {
 public:
  CEntryGuard(IEngine& engine, std::unique_ptr<IGame> game) : engine_(engine), game_(std::move(game)) {}

  ~CEntryGuard() override {
    // What the game does as it dies may make the host send events. They find the guard whole, and busy.
    released_ = true;
    ++depth_;
    game_.reset();
  }

  void Release() override {
    released_ = true;
    if (depth_ == 0) delete this;
  }

  int OnObjectEvent(IGraphObject* source, Event event, const IQMVar& param) override {
    return Call("OnObjectEvent", [&] { return game_->OnObjectEvent(source, event, param); });
  }

  const IQMVar& GetParams() override { return released_ ? EmptyVar() : game_->GetParams(); }

  int Start(IGraphObject* root, const IQMVar& param) override {
    return Call("Start", [&] { return game_->Start(root, param); });
  }

  int Close(const std::string& target, const IQMVar& data) override {
    return Call("Close", [&] { return game_->Close(target, data); });
  }

  int LeaveTo(const std::string& module, const IQMVar& data, const std::string& extra) override {
    return Call("LeaveTo", [&] { return game_->LeaveTo(module, data, extra); });
  }

  int OnModuleMessage(IGraphObject* source, const IQMVar& message) override {
    return Call("OnModuleMessage", [&] { return game_->OnModuleMessage(source, message); });
  }

 private:
  /// May destroy the guard.
  template <typename Function>
  int Call(const char* operation, Function function) {
    if (released_) return 0;
    int result = kFailure;
    ++depth_;
    RunCatching(engine_, operation, [&] { result = function(); });
    if (--depth_ == 0 && released_) delete this;
    return result;
  }

  IEngine& engine_;
  std::unique_ptr<IGame> game_;
  int depth_ = 0;
  bool released_ = false;
};

}  // namespace

IGame* CreateGuardedGame(GameFactory factory, IEngine* engine, const IQMVar* params) noexcept {
  if (engine == nullptr) return nullptr;
  std::unique_ptr<IGame> guard;
  RunCatching(*engine, kInitializeExport,
              [&] { guard = std::make_unique<CEntryGuard>(*engine, factory(engine, params ? *params : EmptyVar())); });
  return guard.release();
}

}  // namespace vendrel
