#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/money_format.h"

namespace vendrel {

class CBaseHubGame;

/// The money template that a setting holds for the game's currency, as it stood when this was made.
class CMoneyFormatGame {
 public:
  CMoneyFormatGame(CBaseHubGame& game, const std::string& key);

  /// Whether the operator has set a template.
  bool HasFormat() const { return format_.has_value(); }
  /// The empty text without a template.
  std::string FormatAmount(std::int64_t amount) const;

 private:
  std::optional<CMoneyFormat> format_;
};

}  // namespace vendrel
