#pragma once

#include <compare>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "vendrel/session.h"

// The money that the hub keeps, in minor units.

namespace vendrel::sandbox {

/// Adds to an amount. False, with the amount unchanged, when the sum does not fit.
inline bool AddAmount(std::int64_t& amount, std::int64_t delta) {
  using Limits = std::numeric_limits<std::int64_t>;
  if (delta > 0 ? amount > Limits::max() - delta : amount < Limits::min() - delta) return false;
  amount += delta;
  return true;
}

struct BalanceKey {
  std::string player;
  std::string currency;
  std::string name;

  auto operator<=>(const BalanceKey&) const = default;
};

struct Balance {
  /// Sets the amount as a report of the server does, so that real-money sessions see it too.
  void Report(std::int64_t reported) {
    amount = reported;
    parts["(balance_absolute)"] = reported;
    parts["(balance_received)"] = 1;
  }

  std::int64_t amount = 0;
  std::map<std::string, std::int64_t> parts;
};

/// A jackpot. It is the same in every game mode unless `mode` says otherwise.
struct Jackpot {
  struct Instance {
    std::int64_t base = 0;
    std::int64_t value = 0;
  };

  std::map<std::int64_t, Instance> instances;  ///< kSingleJackpotInstance is the single value.
  std::int64_t max_bet = 0;
  std::optional<GameMode> mode;
};

}  // namespace vendrel::sandbox
