#include "game/base/game_mode.h"

#include <utility>

#include "core/var.h"
#include "host/object_group.h"

namespace vendrel {

bool MatchesGameMode(ISession& session, std::string_view word) {
  const GameMode mode = session.GetGameMode();
  const bool anonymous_fun = mode == GameMode::Fun && session.IsAnonymous();
  const bool offline = mode == GameMode::Offline || anonymous_fun;
  const std::pair<std::string_view, bool> answers[] = {
      {"real", mode == GameMode::Real},
      {"notreal", mode != GameMode::Real},
      {"fun", mode == GameMode::Fun},
      {"afun", anonymous_fun},
      {"online", !offline},
      {"offline", offline},
  };
  for (const auto& [known, answer] : answers) {
    if (known == word) return answer;
  }
  return word.empty();
}

void ShowGameModeObjects(IHostOwner& owner, ISession& session) {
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
    if (known == mode && tree.HasChild((name + suffix).c_str())) member += suffix;
  }
  if (!tree.HasChild(member.c_str())) return std::nullopt;
  return VarToExactText(tree.FindChild(member.c_str()));
}

}  // namespace vendrel
