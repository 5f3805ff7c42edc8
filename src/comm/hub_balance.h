#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "comm/balance.h"

namespace vendrel {

class CHub;
class ICommOwner;
class CHubHandle;

/// A balance that the hub keeps. A real-money one follows the platform's reports and ignores Add.
/// Without hub services it reads 0 and changes nothing.
class CHubBalance final : public IBalance {
 public:
  /// Makes the balance in the hub unless it exists.
  CHubBalance(const CHub& hub, std::string player_code, std::string currency, std::string name, bool real_money);
  /// The same, but the balance is made in the hub only by Open: for a step that allocates all that it needs before it
  /// changes anything.
  struct Unopened {};
  CHubBalance(Unopened, const CHub& hub, std::string player_code, std::string currency, std::string name,
              bool real_money);
  /// Makes the balance in the hub unless it exists. Allocates nothing.
  void Open();

  std::int64_t GetBalance() override;
  void Add(std::int64_t delta) override;
  std::string GetCurrency() override { return currency_; }
  std::int64_t GetSubBalance(const std::string& name) override;
  bool AddSubBalance(const std::string& name, std::int64_t delta) override;
  /// Allocates nothing, so that it cannot fail.
  void Freeze(bool on) override;
  void SetBalanceName(const std::string& name) override { name_ = name; }
  bool IsRealMoney() override { return real_money_; }

 private:
  /// A named part; 0 when there is none. Allocates nothing.
  std::int64_t ReadPart(const char* part);

  CHubHandle* services_;
  std::string player_code_;
  std::string currency_;
  std::string name_;
  bool real_money_;
  std::optional<std::int64_t> frozen_amount_;  ///< Present while a real-money balance is frozen.
};

/// Sets a named hub balance of the current player, in the game's currency, making it when it is missing. It becomes
/// the amount exactly, however far that lies from what it held.
void SetHubBalance(ICommOwner& game, const std::string& name, std::int64_t amount);

/// SetHubBalance for an amount that the platform reported: it also keeps kBalanceAbsolute and kBalanceReceived. No
/// other user of the hub sees the balance half applied.
void ApplyPlatformBalance(ICommOwner& game, const std::string& name, std::int64_t amount);

}  // namespace vendrel
