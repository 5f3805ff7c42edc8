#include "game/entry_guard.h"

#include <utility>

#include "core/entry_gate.h"
#include "core/exception_barrier.h"
#include "core/var.h"
#include "vendrel/engine.h"

namespace vendrel {
namespace {

constexpr int kFailure = -1;

/// The IGame that the host holds. Every call passes the game's gate, which the handlers and listeners that the game
/// hands out pass too, so that all of them count as one nesting.
class CEntryGuard final : public IGame {
 public:
  explicit CEntryGuard(std::unique_ptr<CGame> game) : game_(std::move(game)), gate_(game_->entry_gate()) {
    gate_.SetEnding([this] { delete this; });
  }

  ~CEntryGuard() override {
    // What the game does as it dies may make the host call in. The gate, which the game destroys last, turns that away.
    game_.reset();
  }

  void Release() override { gate_.Release(); }

  int OnObjectEvent(IGraphObject* source, Event event, const IQMVar& param) override {
    const auto function = [&] { return game_->OnObjectEvent(source, event, param); };
    // The create event starts the module, which may not happen inside another call.
    return Call("OnObjectEvent", function, event == Event::Create ? "the Create event" : nullptr);
  }

  const IQMVar& GetParams() override { return gate_.released() ? EmptyVar() : game_->GetParams(); }

  int Start(IGraphObject* root, const IQMVar& param) override {
    const auto function = [&] { return game_->Start(root, param); };
    return Call("Start", function, "Start");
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
  /// 0 once the module is released, -1 after an exception. An operation that names what it is `alone` may not nest:
  /// inside another call it answers -1 and changes nothing. May destroy the guard.
  template <typename Function>
  int Call(const char* operation, Function function, const char* alone = nullptr) {
    if (gate_.released()) return 0;
    if (alone != nullptr && gate_.busy()) {
      gate_.LogRefusal(alone);
      return kFailure;
    }
    int result = kFailure;
    gate_.Pass(operation, [&] { result = function(); });
    return result;
  }

  std::unique_ptr<CGame> game_;
  CEntryGate& gate_;
};

}  // namespace

IGame* CreateGuardedGame(GameFactory factory, const IEngine* engine, const IQMVar* params) noexcept {
  if (engine == nullptr) return nullptr;
  std::unique_ptr<IGame> guard;
  // Before the game exists the module cannot have left the host.
  CHostEngine source(engine);
  RunCatching(source, kInitializeExport,
              [&] { guard = std::make_unique<CEntryGuard>(factory(engine, params ? *params : EmptyVar())); });
  return guard.release();
}

}  // namespace vendrel
