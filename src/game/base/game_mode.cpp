/*
 * Applies the session's game mode to a skin's objects, and picks the member of a tree that fits a
 * mode.
 */
#include "game/base/game_mode.h"

#include <utility>

#include "comm/hub_session.h"
#include "core/var.h"
#include "host/object_group.h"

namespace vendrel {

void ShowGameModeObjects(IHostOwner& owner, CHubSession& session) {
  for (const IGraphObject* found : CObjects(owner, "gamemode_change")) {
    const CObject object(owner, found);
    object.SetVisible(MatchesGameMode(session, object.GetProperty("gamemode").GetString()));
  }
}

std::optional<std::string> ReadMemberByMode(const IQMVar& tree, const std::string& name, GameMode mode) {
  static constexpr std::pair<GameMode, const char*> kSuffixes[] = {
      {GameMode::Real, "_realmode"}, {GameMode::Fun, "_funmode"}, {GameMode::Offline, "_offlinemode"}};
  std::string member = name;
  for (const auto& [known, suffix] : kSuffixes) {
    // For mode Fun and the name "url", a tree that has "url_funmode" is read there; without it the
    // plain "url" is tried. One suffix at most is added, since each mode stands in the table once.
    if (known == mode && tree.HasChild((name + suffix).c_str())) member += suffix;
  }
  if (!tree.HasChild(member.c_str())) return std::nullopt;
  return VarToExactText(tree.FindChild(member.c_str()));
}

}  // namespace vendrel
