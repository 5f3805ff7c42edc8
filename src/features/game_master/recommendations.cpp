#include "features/game_master/recommendations.h"

#include <limits>
#include <string>
#include <utility>

#include "comm/lobby_handle.h"
#include "core/strings.h"
#include "core/tags.h"
#include "features/game_master/game_master_page.h"
#include "host/strict_json.h"

namespace vendrel {
namespace {

constexpr Json::ArrayIndex kMinGamesOfCategory = 3;

std::string GetFieldText(CLobbyNode& record, const std::string& name) {
  CLobbyField* field = record.GetField(name);
  const char* text = field ? field->GetText() : nullptr;
  return text ? text : "";
}

std::string GetModuleCode(CLobbyNode& record) {
  CLobbyField* field = record.GetField("modulecode");
  const IQMVar* value = field ? field->GetValue() : nullptr;
  return value ? value->GetString() : "";
}

Json::Value DescribeGame(Json::Value game, CLobbyNode& record, const GameMasterDesign& design) {
  game["title"] = FormatWithValue(design.text_format, GetFieldText(record, "name"));
  if (record.HasField("jackpot")) {
    game["jp"] =
        FormatWithTag(design.jackpot_format, "value", ReplaceAll(GetFieldText(record, "jackpot"), "\x01", " "));
  }
  if (record.HasField("modulecode_alt")) game["sh"] = GetModuleCode(record);
  return game;
}

// A text or a number counts as no list at all, although jsoncpp does not call it empty.
bool HasElements(const Json::Value& value) {
  return (value.isArray() || value.isObject()) && !value.empty();
}

const Json::Value& ChooseGameList(const Json::Value& category, bool prefer_liked) {
  const Json::Value& played = JsonMember(category, "games");
  if (JsonText(JsonMember(category, "id")) != "other_players") return played;
  const Json::Value& liked = JsonMember(category, "likedGames");
  return HasElements(liked) && (prefer_liked || !HasElements(played)) ? liked : played;
}

Json::Value SelectGames(const Json::Value& list, CLobbyHandle& lobby, const GameMasterDesign& design) {
  Json::Value known(Json::arrayValue);
  for (const Json::Value& game : list) {
    const Json::Value& code = JsonMember(game, "sh");
    CLobbyNode* record = code.isString() ? lobby.FindGame(code.asString().c_str()) : nullptr;
    if (record) known.append(DescribeGame(game, *record, design));
  }
  return known;
}

}  // namespace

int GetLikeThreshold(const Json::Value& feed) {
  const Json::Value& threshold = JsonMember(feed, "likeTreshold");
  if (!threshold.isNumeric() && !threshold.isBool()) return 0;
  const double value = threshold.asDouble();
  const bool fits = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
  return fits ? static_cast<int>(value) : 0;
}

Json::Value SelectCategories(const Json::Value& feed, bool prefer_liked, CLobbyHandle& lobby,
                             const GameMasterDesign& design) {
  Json::Value selected(Json::arrayValue);
  for (const Json::Value& category : JsonMember(feed, "categories")) {
    Json::Value games = SelectGames(ChooseGameList(category, prefer_liked), lobby, design);
    if (games.size() < kMinGamesOfCategory) continue;
    Json::Value& kept = selected.append(category);
    // The page counts on these two, if only as null.
    for (const char* name : {"id", "title"}) kept[name] = JsonMember(category, name);
    kept["games"] = std::move(games);
  }
  return selected;
}

}  // namespace vendrel
