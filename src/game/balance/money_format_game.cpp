/*
 * Looks up a money template, first among the currency's settings and then among the general ones,
 * and formats amounts with it.
 */
#include "game/balance/money_format_game.h"

#include "core/case_map.h"
#include "game/hub/hub_game.h"

namespace vendrel {

CMoneyFormatGame::CMoneyFormatGame(CBaseHubGame& game, const std::string& key) {
  std::string format = game.GetCurrencySetting(key);
  if (format.empty()) format = game.GetSetting(key);
  // HasFormat then stays false, and CText_Balance uses its currency format.
  if (format.empty()) return;
  format_.emplace(format, game.GetCurrencySetting("currency_sign"), Utf8ToUpper(game.GetCurrency()));
}

std::string CMoneyFormatGame::FormatAmount(std::int64_t amount) const {
  return format_ ? format_->FormatAmount(amount) : std::string();
}

}  // namespace vendrel
