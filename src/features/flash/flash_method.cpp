/*
 * Carries each call from the movie to the handler whose table row has the called name, and gives
 * the handler's answer back. The table balance is offered the call between lookup and handler, so
 * it can take any call but an early method's, even one that no table names.
 */
#include "features/flash/flash_method.h"

#include "core/numbers.h"
#include "features/flash/flash_mini_game.h"
#include "game/hub/hub_game.h"
#include "game/table/table_balance.h"

namespace vendrel {
namespace {

using MethodFamily = FlashMethods (*)();

constexpr MethodFamily kFamilies[] = {
    TrafficMethods, BalanceMethods, LimitMethods, ValueMethods, DialogMethods, PopupMethods, HubMethods, BonusMethods,
};

const FlashMethod* FindMethod(std::string_view name) {
  for (const MethodFamily family : kFamilies) {
    for (const FlashMethod& method : family()) {
      // The first match wins, so a name in two tables runs the handler of the family that stands
      // earlier in kFamilies.
      if (method.name == name) return &method;
    }
  }
  return nullptr;
}

bool OfferToTableBalance(CFlashMiniGame& mini_game, const IQMVar& call) {
  CTableBalance* table = mini_game.game().GetTableBalance();
  return table && table->HandleGameMethod(call, mini_game.FlashObject().host());
}

}  // namespace

std::int64_t FlashCall::Amount(int index) const {
  const IQMVar& argument = Tree(index);
  switch (argument.GetType()) {
    case VarType::Int:
      return argument.GetInt64();
    case VarType::Double:
      // Its text keeps six significant digits, so 1234567.0 would read as 1.
      return TruncateToInt64(argument.GetDouble());
    default:
      return StringToInt64(argument.GetString());
  }
}

void OnFlashMethodCall(CFlashMiniGame& mini_game, const IQMVar& call) {
  const FlashMethod* method = FindMethod(call.FindChild("method").GetString());
  const bool early = method && method->stage == FlashStage::Early;
  if (!early && OfferToTableBalance(mini_game, call)) return;
  if (!method) return;

  // The values fill FlashCall's members in their order of declaration; `declined` is left out and
  // keeps its false.
  FlashCall running{mini_game, mini_game.state(), mini_game.game(), call.FindChild("args"),
                    early ? CQMVar() : CQMVar(1)};
  method->handler(running);
  if (running.declined) return;
  // Looked up again, because the handler may have closed the module.
  if (const auto flash = mini_game.FlashObject().GetFlashObject()) flash->SetReturnValue(running.answer);
}

}  // namespace vendrel
