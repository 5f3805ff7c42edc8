#pragma once

#include <cstdint>

namespace vendrel {

/// What a table session is played with. The numbers are those of the session's custom value "game_balance_mode".
enum class MoneyMode : int { Real = 0, FunBonus = 1 };

/// What has been brought to a table session, and what still may be. Amounts are in minor units.
struct TableFunds {
  /// The money brought plus the value of the free spins brought; saturates.
  std::int64_t TotalBrought() const;
  /// Whether bringing this much more would pass the limit. A sum too large to compute passes it.
  bool ExceedsLimit(std::int64_t money, std::int64_t spins) const;
  /// Whether the player can choose free spins just now.
  bool OffersSpins() const { return mode == MoneyMode::FunBonus && spins_available > 0; }

  MoneyMode mode = MoneyMode::Real;
  std::int64_t limit = 0;  ///< The most that TotalBrought may reach.
  std::int64_t money_brought = 0;
  std::int64_t fun_bonus = 0;  ///< 0 until the platform reports one.

  std::int64_t spins_brought = 0;
  std::int64_t spins_available = 0;
  std::int64_t spins_granted = 0;
  std::int64_t spin_cost = 0;  ///< 0 until the platform reports it.
};

}  // namespace vendrel
