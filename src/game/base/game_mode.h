#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "vendrel/session.h"

namespace vendrel {

class CHubSession;
class IHostOwner;

/// Whether a skin's "gamemode" word applies to the session: "real", "notreal", "fun", "afun" (anonymous fun), "online"
/// or "offline", the last of which includes anonymous fun. The empty word always applies, and any other never. The
/// session is the module's own or a copy of its values.
template <typename Session>
bool MatchesGameMode(Session& session, std::string_view word) {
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

/// Shows each "gamemode_change" of the skin whose "gamemode" word applies to the session, and hides the others.
void ShowGameModeObjects(IHostOwner& owner, CHubSession& session);

/// The text of the member NAME_realmode, NAME_funmode or NAME_offlinemode, whichever fits the mode, else that of NAME.
/// Nothing when the tree has neither; a member that is there counts even when it is empty. A number stands for its
/// exact digits (VarToExactText), as a page or a host may hand one over.
std::optional<std::string> ReadMemberByMode(const IQMVar& tree, const std::string& name, GameMode mode);

}  // namespace vendrel
