#include "comm/server_text.h"

#include <utility>

#include "comm/comm_owner.h"
#include "core/case_map.h"
#include "core/numbers.h"

namespace vendrel {

std::string GetMessageIconCode(std::string_view type) {
  static constexpr std::pair<std::string_view, const char*> kIcons[] = {
      {"1", "W"}, {"{warn}", "W"}, {"warn", "W"}, {"w", "W"}, {"{w}", "W"},
      {"2", "E"}, {"{err}", "E"},  {"err", "E"},  {"e", "E"}, {"{e}", "E"},
  };
  const std::string lowered = Utf8ToLower(type);
  for (const auto& [word, icon] : kIcons) {
    if (word == lowered) return icon;
  }
  return "I";
}

std::string FormatServerText(ICommOwner& owner, std::string_view text, TagValues values) {
  const std::string& currency = values.try_emplace("currency", owner.GetCurrency()).first->second;
  if (const auto amount = values.find("amount"); amount != values.end()) {
    amount->second = owner.FormatAmountIn(currency, StringToInt64(amount->second));
  }
  return ReplaceTags(FormatWithTags(text, values), owner.GetTagReplacer());
}

}  // namespace vendrel
