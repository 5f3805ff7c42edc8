#include "game/table/table_funds.h"

#include <limits>
#include <optional>

#include "core/numbers.h"

namespace vendrel {

std::int64_t TableFunds::TotalBrought() const {
  return SaturatingAdd(money_brought, SaturatingMultiply(spins_brought, spin_cost));
}

bool TableFunds::ExceedsLimit(std::int64_t money, std::int64_t spins) const {
  // The largest value is what a typed amount beyond the range reads as.
  if (money == std::numeric_limits<std::int64_t>::max()) return true;
  std::optional<std::int64_t> total = CheckedAdd(spins_brought, spins);
  if (total) total = CheckedMultiply(*total, spin_cost);
  if (total) total = CheckedAdd(*total, money_brought);
  if (total) total = CheckedAdd(*total, money);
  return !total || *total > limit;
}

}  // namespace vendrel
