#include "features/help/help_menu.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "comm/lobby_handle.h"
#include "core/known_tags.h"
#include "core/strings.h"
#include "core/web.h"

namespace vendrel {
namespace {

// The lobby's kind numbers, named by what the menu does with them.
constexpr int kUnselectableKind = 9;
/// Categories that the menu leaves out.
constexpr std::array kUnlistedKinds = {1, kUnselectableKind};
/// Categories that list nothing but the special game.
constexpr std::array kSpecialCategoryKinds = {3, 4, 2};
/// The game that any other category lists only when it has no other.
constexpr int kSpecialGameKind = 5;

constexpr char kAlternativesField[] = "alternative_gametypes";

using Node = CLobbyNode;

bool IsSpecialId(CLobbyHandle& database, std::string_view id, int kind) {
  const char* special = database.GetSpecialId(kind);
  return id == (special ? special : "");
}

/// The nodes of a list, which may be null, up to the first that is missing.
std::vector<Node*> GetNodes(CLobbyNodeList* list) {
  std::vector<Node*> nodes;
  const int count = list ? list->GetCount() : 0;
  for (int i = 0; i < count; ++i) {
    Node* node = list->NodeAt(i);
    if (!node) break;
    nodes.push_back(node);
  }
  return nodes;
}

// The names, ids and topics come from the lobby and go into the page's HTML; the items are this menu's own.
std::string WriteGroup(const HelpMenuTemplates& templates, Node& node, const std::string& items) {
  return FormatKnownTags(templates.category,
                         {{"name", node.GetName()}, {"id", ToMenuId(node.GetId())}, {"items", items}},
                         {EscapeXmlEntities, {"name", "id"}});
}

std::string WriteTopic(const HelpMenuTemplates& templates, const std::string& topic, const std::string& name) {
  return FormatKnownTags(templates.game, {{"helptopic", topic}, {"name", name}},
                         {EscapeXmlEntities, {"helptopic", "name"}});
}

/// The variant's own topic and those of its alternative game types; nothing at all without one of its own.
std::string WriteVariant(const HelpMenuTemplates& templates, Node& variant) {
  const std::string topic = variant.GetHelpTopic();
  if (topic.empty()) return {};
  std::string text = WriteTopic(templates, topic, variant.GetName());

  CLobbyField* field = variant.HasField(kAlternativesField) ? variant.GetField(kAlternativesField) : nullptr;
  const IQMVar* alternatives = field ? field->GetValue() : nullptr;
  for (int i = 0; alternatives && i < alternatives->GetChildCount(); ++i) {
    const IQMVar& entry = alternatives->FindChildAt(i);
    text += WriteTopic(templates, VarToString(entry.FindChild("helptopic")), VarToString(entry.FindChild("name")));
  }
  return text;
}

/// The topics of a game, which may be none; nothing for a game without variants.
std::optional<std::string> WriteGame(const HelpMenuTemplates& templates, Node& game) {
  const std::vector<Node*> variants = GetNodes(game.GetChildren());
  if (variants.empty()) return std::nullopt;
  std::string text;
  for (Node* variant : variants) text += WriteVariant(templates, *variant);
  return text;
}

std::string WriteCategory(CLobbyHandle& database, const HelpMenuTemplates& templates, Node& category) {
  if (std::ranges::any_of(kUnlistedKinds, [&](int kind) { return category.Matches(kind); })) return {};
  const bool special = std::ranges::any_of(kSpecialCategoryKinds,
                                           [&](int kind) { return IsSpecialId(database, category.GetId(), kind); });
  CLobbyNodeList* games = category.GetChildren();
  const bool one_game = games && games->GetCount() == 1;

  std::string items;
  bool any_variants = false;
  for (Node* game : GetNodes(games)) {
    const bool special_game = IsSpecialId(database, game->GetId(), kSpecialGameKind);
    const bool listed = special ? special_game : one_game || !special_game;
    const std::optional<std::string> topics = listed ? WriteGame(templates, *game) : std::nullopt;
    if (!topics) continue;
    any_variants = true;
    // A game that stands alone in its category needs no heading of its own.
    items += special || one_game ? *topics : WriteGroup(templates, *game, *topics);
  }
  return any_variants ? WriteGroup(templates, category, items) : "";
}

}  // namespace

std::string WriteHelpMenu(CLobbyHandle& database, const HelpMenuTemplates& templates) {
  std::string menu;
  for (Node* category : GetNodes(database.GetCategories())) menu += WriteCategory(database, templates, *category);
  return menu;
}

bool IsUnselectableCategory(CLobbyHandle& database, std::string_view category_id) {
  return IsSpecialId(database, category_id, kUnselectableKind);
}

std::string ToMenuId(std::string_view id) {
  return ReplaceAll(id, " ", "-");
}

}  // namespace vendrel
