/*
 * Writes the regulator's codes into the skin's text objects, one object for each pair of group and
 * key. Each text is built from a currency setting, with the codes put in for its tags.
 */
#include "game/table/regulation_texts.h"

#include <string_view>

#include "core/ascii.h"
#include "core/strings.h"
#include "core/tags.h"
#include "game/hub/hub_game.h"
#include "host/object_group.h"

namespace vendrel {
namespace {

constexpr const char* kGroups[] = {"tablebalance", "bringmoney", "bringmoney2"};

std::string ToDayFirst(const std::string& date) {
  constexpr std::string_view kForm = "YYYY-MM-DD";
  if (date.size() != kForm.size()) return date;
  const std::string year = date.substr(0, kForm.find('-'));
  if (!IsIntegerText(year)) return date;
  // The first four characters are checked above, the rest here against the form: 2024-03-05
  // becomes 05-03-2024, while 2024/03/05 comes back unchanged.
  for (std::size_t i = year.size(); i < kForm.size(); ++i) {
    if (kForm[i] == '-' ? date[i] != '-' : !IsAsciiDigit(date[i])) return date;
  }
  return date.substr(kForm.find("DD")) + '-' + date.substr(kForm.find("MM"), 2) + '-' + year;
}

void ShowText(CBaseHubGame& game, const std::string& group, const std::string& key, const TagValues& values) {
  const std::string suffix = group + "_" + key;
  const CObjectLN object(game, "text_" + suffix);
  // A skin need not have every one of these objects.
  if (!object.Get()) return;
  const std::string pattern = game.GetCurrencySetting("txt_" + suffix);
  // Without a template the pattern is the tag alone, which shows the bare code. An empty code then
  // gives an empty text, and the object is hidden.
  const std::string text = FormatWithTags(pattern.empty() ? "[" + key + "]" : pattern, values);
  object.SetVisible(!text.empty());
  object.SetText(text);
}

}  // namespace

void ShowRegulationTexts(CBaseHubGame& game, const RegulationCodes& codes) {
  const TagValues values = {
      {"aamscode", codes.aams_code}, {"ropcode", codes.rop_code}, {"roptimestamp", ToDayFirst(codes.rop_timestamp)}};
  for (const char* group : kGroups) {
    for (const auto& entry : values) ShowText(game, group, entry.first, values);
  }
}

}  // namespace vendrel
