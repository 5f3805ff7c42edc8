/*
 * Turns the platform's balance reports into hub balances and free-spin events. SubscribeBalance
 * opens the subscription, and OnBalanceNotification then sorts each entry by its class: money and
 * fun bonus go to the hub in cents, free spins to one of two listener lists. The table balance
 * option and the window id decide which entries are applied.
 */
#include <utility>

#include "comm/comm_owner.h"
#include "comm/hub_balance.h"
#include "comm/openapi/messages/balance.h"
#include "comm/openapi/platform_client.h"

namespace vendrel::openapi {

void CPlatform::SubscribeBalance() {
  if (!InPlatformMode()) return;
  BalanceSubscribeRequest request;
  if (!window_id_.empty()) request.SetWindowId(window_id_);
  // Capturing this is sound because the handler is stored in a member of the same client.
  SendSubscribe(request, [this](IIncoming& incoming) { OnBalanceNotification(incoming); });
}

void CPlatform::OnBalanceNotification(IIncoming& incoming) {
  const auto* notification = dynamic_cast<const BalanceNotification*>(&incoming.GetMessage());
  if (!notification) return;
  const bool table_balance = TableBalanceOption() != 0;
  const bool has_window = !window_id_.empty();
  // With window id "7" the name is kPlatformBalanceName followed by "-7"; without a window it is
  // the constant alone. It is built for each notification, so a window id set after subscribing
  // still counts.
  const std::string name = kPlatformBalanceName + (has_window ? "-" + window_id_ : "");

  // As with the handlers of a message (Tell), once a listener has had the module leave, the entries after it reach
  // nothing.
  for (const BalanceData& entry : notification->GetBalance()) {
    if (OwnerHasLeft()) return;
    if (const auto* money = dynamic_cast<const MonetaryBalanceData*>(&entry)) {
      // The table balance keeps the money of its own window itself.
      if (!table_balance || !has_window) ApplyPlatformBalance(owner_, name, BigDecimalToCents(money->GetAmount()));
    } else if (const auto* spins = dynamic_cast<const FreespinBalanceData*>(&entry)) {
      // Only one of the two lists is told, depending on the option, so a listener on the other
      // hears nothing.
      if (table_balance) {
        Tell(table_free_spins_listeners_, spins->GetAmount());
      } else {
        // The entry holds a single count, so the second argument is 0; NotifyFreeSpinsListeners
        // passes a real one.
        Tell(free_spins_listeners_, spins->GetAmount(), 0);
      }
    } else if (const auto* bonus = dynamic_cast<const FunBonusBalanceData*>(&entry)) {
      // Stricter than the money case: without the table balance option, or with a window, the fun
      // bonus is ignored.
      if (table_balance && !has_window) {
        ApplyPlatformBalance(owner_, kFunBonusBalanceName, BigDecimalToCents(bonus->GetAmount()));
      }
    }
  }
}

void CPlatform::AddFreeSpinsListener(FreeSpinsListener listener) {
  free_spins_listeners_.Add(std::move(listener));
}

void CPlatform::AddTableFreeSpinsListener(TableFreeSpinsListener listener) {
  table_free_spins_listeners_.Add(std::move(listener));
}

void CPlatform::NotifyFreeSpinsListeners(int count, int second) {
  Tell(free_spins_listeners_, count, second);
}

}  // namespace vendrel::openapi
