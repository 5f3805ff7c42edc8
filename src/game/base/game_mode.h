#pragma once

#include <string_view>

namespace vendrel {

class IHostOwner;
class ISession;

/// Whether a skin's "gamemode" word applies to the session: "real", "notreal", "fun", "afun" (anonymous fun), "online"
/// or "offline", the last of which includes anonymous fun. The empty word always applies, and any other never.
bool MatchesGameMode(ISession& session, std::string_view word);

/// Shows each "gamemode_change" of the skin whose "gamemode" word applies to the session, and hides the others.
void ShowGameModeObjects(IHostOwner& owner, ISession& session);

}  // namespace vendrel
