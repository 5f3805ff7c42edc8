#pragma once

#include <cstdint>
#include <string>

#include "core/amount_format.h"
#include "game/balance/money_format_game.h"
#include "host/object_group.h"

namespace vendrel {

class CBaseHubGame;

/// Shows the player's balance in every skin object of one name. Host thread only.
class CText_Balance {
 public:
  /// Finds the objects and reads the formats, once. The game must have its session, and must outlive the text.
  CText_Balance(CBaseHubGame& game, const std::string& name);

  /// Shows the amount, a negative one as 0. With a positive duration it first counts there from the amount last shown,
  /// and blocks the thread for that long. False when the skin has no such object.
  bool AnimateChange(std::int64_t amount, int duration_ms);
  bool SetBalance(std::int64_t amount, int duration_ms) { return AnimateChange(amount, duration_ms); }

  /// The empty text while the balance is hidden or has not arrived.
  std::string FormatBalance(std::int64_t amount) const;
  /// Writes the amount into the objects; the next count does not start from it.
  void ShowAmount(std::int64_t amount) const;

 private:
  void CountTo(std::int64_t amount, int duration_ms) const;

  CBaseHubGame& game_;
  CObjects objects_;
  CFormatAmountStruct currency_format_;
  CMoneyFormatGame money_format_;
  std::int64_t shown_ = 0;
};

}  // namespace vendrel
