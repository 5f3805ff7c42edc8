#include "game/base/game_mode.h"

#include <utility>

#include "host/object_group.h"
#include "vendrel/session.h"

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
  for (IGraphObject* found : CObjects(owner, "gamemode_change")) {
    const CObject object(owner, found);
    object.SetVisible(MatchesGameMode(session, object.GetProperty("gamemode").GetString()));
  }
}

}  // namespace vendrel
