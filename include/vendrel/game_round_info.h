#pragma once

#include <cstdint>
#include <string>

namespace vendrel {

/// One finished game round. The hub library reads the fields directly. Amounts are in minor units.
struct CGameRoundInfo {
  virtual ~CGameRoundInfo() = default;

  std::string module_code;
  std::string start_time;  ///< Local time, as "2024-01-31 23:59:59".
  std::string reserved;    ///< The module leaves it empty.
  std::string details;     ///< The round as the game describes it.
  std::int64_t first_amount = 0;
  std::int64_t second_amount = 0;
  std::int64_t balance = 0;
};

}  // namespace vendrel
