// The hub's player, balances and jackpots.

#include <utility>

#include "sandbox/hub/hub.h"

namespace vendrel::sandbox {

const char* Hub::CurrentPlayer() {
  if (current_player) return current_player->c_str();
  const HubSession* session = own_session_id ? LookUpSession(own_session_id->c_str()) : nullptr;
  return session ? session->values.FindChild("playercode").GetString() : "";
}

int Hub::GetPlayerProperty(const char* player, const char* key, const char** value) {
  if (!calls.AdmitLocked("GetPlayerProperty") || std::string_view(player) != CurrentPlayer()) return kHubFailed;
  return HandOut(player_properties, key, value);
}

const char* Hub::GetCurrentPlayerCode() {
  return calls.Admit("GetCurrentPlayerCode") ? CurrentPlayer() : nullptr;
}

Balance& Hub::NamedBalance(const std::string& name) {
  if (own_balance_key_) return balances[{own_balance_key_->player, own_balance_key_->currency, name}];
  const Var& session = OwnSession().values;
  return balances[{session.FindChild("playercode").GetString(), session.FindChild("currency").GetString(), name}];
}

Balance& Hub::OwnBalance() {
  return own_balance_key_ ? balances[*own_balance_key_] : opening_balance_;
}

Balance* Hub::LookUpBalance(const char* player, const char* currency, const char* name) {
  return FindEntry(balances, BalanceKey{player, currency, name});
}

int Hub::CreateBalance(const char* player, const char* currency, const char* name) {
  if (!Effect("CreateBalance", player, currency, name)) return kHubFailed;
  const BalanceKey key{player, currency, name};
  balances.try_emplace(key, std::exchange(opening_balance_, {}));
  if (!own_balance_key_) own_balance_key_ = key;
  return kHubOk;
}

int Hub::GetBalance(const char* player, const char* currency, const char* name, std::int64_t* amount) {
  const Balance* balance = calls.Admit("GetBalance") ? LookUpBalance(player, currency, name) : nullptr;
  if (balance) *amount = balance->amount;
  return Result(balance != nullptr);
}

int Hub::AddToBalance(const char* player, const char* currency, const char* name, std::int64_t delta) {
  if (!Effect("AddToBalance", player, currency, name, delta)) return kHubFailed;
  Balance* balance = LookUpBalance(player, currency, name);
  return Result(balance && AddAmount(balance->amount, delta));
}

int Hub::GetSubBalance(const char* player, const char* currency, const char* name, const char* part,
                       std::int64_t* amount) {
  const Balance* balance = calls.Admit("GetSubBalance") ? LookUpBalance(player, currency, name) : nullptr;
  const std::int64_t* found = balance ? FindEntry(balance->parts, part) : nullptr;
  if (found) *amount = *found;
  return Result(found != nullptr);
}

int Hub::AddToSubBalance(const char* player, const char* currency, const char* name, const char* part,
                         std::int64_t delta) {
  if (!Effect("AddToSubBalance", player, currency, name, part, delta)) return kHubFailed;
  Balance* balance = LookUpBalance(player, currency, name);
  return Result(balance && AddAmount(balance->parts[part], delta));
}

int Hub::TransferBalance(const char* player, const char* currency, const char* name, std::int64_t delta, int part_count,
                         const char* const* parts, const std::int64_t* part_deltas) {
  Var shown_parts = Var::Map();
  for (int i = 0; i < part_count; ++i) shown_parts.Set(parts[i], part_deltas[i]);
  if (!Effect("TransferBalance", player, currency, name, delta, shown_parts)) return kHubFailed;
  Balance* balance = LookUpBalance(player, currency, name);
  if (!balance) return kHubFailed;

  Balance changed = *balance;
  bool fits = AddAmount(changed.amount, delta);
  for (int i = 0; i < part_count; ++i) fits = fits && AddAmount(changed.parts[parts[i]], part_deltas[i]);
  if (fits) *balance = std::move(changed);
  return Result(fits);
}

Jackpot* Hub::LookUpJackpot(const char* key, GameMode mode) {
  Jackpot* jackpot = FindEntry(jackpots, key);
  return jackpot && jackpot->mode.value_or(mode) == mode ? jackpot : nullptr;
}

Jackpot::Instance* Hub::LookUpInstance(const char* key, std::int64_t instance, GameMode mode) {
  Jackpot* jackpot = LookUpJackpot(key, mode);
  return jackpot ? FindEntry(jackpot->instances, instance) : nullptr;
}

int Hub::GetJackpotValue(const char* key, std::int64_t instance, GameMode mode, std::int64_t* base,
                         std::int64_t* value) {
  const Jackpot::Instance* found = calls.Admit("GetJackpotValue") ? LookUpInstance(key, instance, mode) : nullptr;
  if (!found) return kHubFailed;
  *base = found->base;
  if (value) *value = found->value;
  return kHubOk;
}

int Hub::SetJackpotValue(const char* key, std::int64_t instance, GameMode mode, std::int64_t value) {
  if (!Effect("SetJackpotValue", key, instance, mode, value)) return kHubFailed;
  Jackpot::Instance* found = LookUpInstance(key, instance, mode);
  if (found) found->value = value;
  return Result(found != nullptr);
}

int Hub::CreateJackpotValue(const char* key, std::int64_t instance, GameMode mode, std::int64_t base) {
  if (!Effect("CreateJackpotValue", key, instance, mode, base)) return kHubFailed;
  jackpots[key].instances[instance] = {base, base};
  return kHubOk;
}

int Hub::GetJackpotInstances(const char* key, GameMode mode, int capacity, std::int64_t* instances) {
  const Jackpot* jackpot = calls.Admit("GetJackpotInstances") ? LookUpJackpot(key, mode) : nullptr;
  if (!jackpot) return 0;
  int count = 0;
  for (const auto& entry : jackpot->instances) {
    if (count < capacity) instances[count] = entry.first;
    ++count;
  }
  return count;
}

std::int64_t Hub::GetJackpotMaxBet(const char* key) {
  const Jackpot* jackpot = calls.Admit("GetJackpotMaxBet") ? FindEntry(jackpots, key) : nullptr;
  return jackpot ? jackpot->max_bet : 0;
}

int Hub::SetJackpotBet(const char* session_id, const char* key, std::int64_t bet) {
  return Result(SessionEffect("SetJackpotBet", session_id, key, bet) != nullptr);
}

}  // namespace vendrel::sandbox
