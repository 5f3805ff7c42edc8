#include "features/flash/flash_method.h"

#include "features/flash/flash_mini_game.h"
#include "game/hub/hub_game.h"

namespace vendrel {
namespace {

using MethodFamily = FlashMethods (*)();

constexpr MethodFamily kFamilies[] = {
    TrafficMethods, BalanceMethods, ValueMethods, DialogMethods, PopupMethods, HubMethods, BonusMethods,
};

const FlashMethod* FindMethod(std::string_view name) {
  for (const MethodFamily family : kFamilies) {
    for (const FlashMethod& method : family()) {
      if (method.name == name) return &method;
    }
  }
  return nullptr;
}

}  // namespace

void OnFlashMethodCall(CFlashMiniGame& mini_game, const IQMVar& call) {
  const FlashMethod* method = FindMethod(call.FindChild("method").GetString());
  const bool early = method && method->stage == FlashStage::Early;
  if (!method) return;

  FlashCall running{mini_game, mini_game.state(), mini_game.game(), call.FindChild("args"),
                    early ? CQMVar() : CQMVar(1)};
  method->handler(running);
  if (running.declined) return;
  if (IFlashObject* flash = mini_game.FlashObject().GetFlashObject()) flash->SetReturnValue(running.answer);
}

}  // namespace vendrel
