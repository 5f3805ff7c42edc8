// The chain of balances that the game books against, and its display.

#include <algorithm>
#include <optional>
#include <utility>

#include "comm/hub.h"
#include "comm/hub_session.h"
#include "comm/openapi/platform.h"
#include "comm/packet_ids.h"
#include "features/slot_limits/slot_limit_balances.h"
#include "features/slot_limits/slot_limits.h"
#include "features/uk_autoplay/uk_autoplay.h"
#include "game/balance/balance_text.h"
#include "game/balance/reserve_balance.h"
#include "game/hub/hub_state.h"
#include "game/hub/slot_game.h"
#include "game/table/table_balance.h"
#include "host/object_group.h"

namespace vendrel {
namespace {

// How long the shown amount counts up or down to a new one, unless the change is instant.
constexpr int kCountUpMs = 1000;

/// Tells a classic server which money the lobby chose to play with, and shows the skin's groups for it.
void ApplyBalanceMode(CBaseHubGame& game) {
  CHubSession& session = game.GetSession();
  const std::string mode = session.GetCustom(kBalanceModeKey);
  // An empty mode means that the lobby made no choice, so there is nothing to tell. In platform
  // mode the packet is left out too, but the groups below are still set.
  if (!mode.empty() && !IsPlatformMode(game.GetHubServices())) {
    session.Send(MakePacket(PacketId::BalanceMode).AddText(mode));
  }

  // Playing with the fun bonus counts as having it, so the "enabled" group shows even when
  // HasFunBonus says no. The two pairs are independent: a bonus that is there but not chosen shows
  // "enabled" together with "notused".
  const bool used = mode == kBalanceModeFunBonus;
  const bool enabled = used || HasFunBonus(game.GetHubServices());
  CObjects(game, "showon_funbonus_disabled").SetVisible(!enabled);
  CObjects(game, "showon_funbonus_enabled").SetVisible(enabled);
  CObjects(game, "showon_funbonus_used").SetVisible(used);
  CObjects(game, "showon_funbonus_notused").SetVisible(!used);
}

/// Real money is shown without the stake that is on the table.
std::int64_t GetAmountToShow(CReserveBalance& balance) {
  const std::int64_t amount = balance.GetBalance();
  if (!balance.IsRealMoney()) return amount;
  // While the balance is frozen, the frozen reserve is taken off instead of the current one. With
  // a balance of 1000 and a reserve of 300, 700 is shown; a reserve of 1200 would give -200, which
  // is raised to 0.
  const std::int64_t reserve = balance.IsFrozen() ? balance.GetFrozenReserve() : balance.GetReserved();
  return std::max<std::int64_t>(SaturatingSubtract(amount, reserve), 0);
}

}  // namespace

// Takes ownership of the session, which must be in place before the rest: the chain starts at its
// player's balance, and ApplyBalanceMode reads its custom values. The text is made after the chain
// because OnBalanceChanged takes its existence as the sign that balances.game can be read.
void CBaseHubGame::CreateBalance(std::unique_ptr<CHubSession> session) {
  state_->link.session = std::move(session);
  GetPlatform().SetWindowId(GetSession().GetSessionId());
  CreateBalanceChain();
  state_->balances.text = std::make_unique<CText_Balance>(*this, "balance");
  ApplyBalanceMode(*this);
}

// Builds from the inside out. "base" is the innermost link so far, and each new part keeps
// pointing at the one it wraps. The outermost link ends up in balances.game, which is what the
// display reads and SettleReserve settles.
void CBaseHubGame::CreateBalanceChain() {
  HubState::Balances& balances = state_->balances;
  IBalance* base = &GetSession().GetPlayer().GetBalance();
  if (IsTableBalanceInUse()) {
    balances.table = std::make_unique<CTableBalance>(*this, *state_->link.hub);
    base = balances.table.get();
  }
  balances.slot_limits = CSlotLimits::Create(*this);
  // Made on the base as it stands here, so the autoplay works on the table balance if there is
  // one, and otherwise on the player's own.
  balances.uk_autoplay = CUKAutoplay::Create(*this, *base);

  // A movie reports its rounds itself, and they must not count twice.
  const bool flash_game = HasFlashGame(*this);
  // Slot limits take precedence: their branch returns before the autoplay's balance could join the
  // chain, even when both features were created.
  if (balances.slot_limits && !flash_game) {
    balances.slot_limit_balance = std::make_unique<CBalanceSlotLimits>(*base, *balances.slot_limits);
    balances.game = std::make_unique<CReserveBalanceSlotLimits>(*balances.slot_limit_balance);
    return;
  }
  if (balances.uk_autoplay && !flash_game) base = &balances.uk_autoplay->balance();
  balances.game = std::make_unique<CReserveBalance>(*base);
}

// Outermost first, as each part points at the ones below it.
void CBaseHubGame::DeleteBalances() {
  HubState::Balances& balances = state_->balances;
  // Once the text is gone, OnBalanceChanged returns early and no longer touches balances.game,
  // which goes next.
  balances.text.reset();
  balances.game.reset();
  balances.slot_limit_balance.reset();
  balances.slot_limits.reset();
  balances.uk_autoplay.reset();
  balances.table.reset();
  // Goes last, since without a table balance the chain starts at a balance that belongs to this
  // session's player.
  state_->link.session.reset();
}

void CBaseHubGame::OnBalanceChanged(bool instant) {
  HubState::Balances& balances = state_->balances;
  if (!balances.text) return;
  const std::optional<std::int64_t> shown = GetBalanceDisplayAmount();
  // A display text that has been set replaces the amount altogether, so neither the balance nor
  // the stake on the table then has a say.
  const std::int64_t amount = shown ? *shown : GetAmountToShow(*balances.game);
  balances.text->AnimateChange(amount, instant ? 0 : kCountUpMs);
}

void CBaseHubGame::SetBalanceDisplayText(std::string text) {
  state_->balances.display_text = std::move(text);
}

std::optional<std::int64_t> CBaseHubGame::GetBalanceDisplayAmount() const {
  const std::string& text = state_->balances.display_text;
  // Only an empty text means that nothing overrides the balance. A text of "0" is a real amount
  // and shows zero.
  return text.empty() ? std::nullopt : std::optional(StringToInt64(text));
}

bool CBaseHubGame::SettleReserve(const CGSPacket&) {
  state_->balances.game->Settle();
  return true;
}

}  // namespace vendrel
