#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "vendrel/session.h"

namespace vendrel {

class IHostOwner;

/// Whether a skin's "gamemode" word applies to the session: "real", "notreal", "fun", "afun" (anonymous fun), "online"
/// or "offline", the last of which includes anonymous fun. The empty word always applies, and any other never.
bool MatchesGameMode(ISession& session, std::string_view word);

/// Shows each "gamemode_change" of the skin whose "gamemode" word applies to the session, and hides the others.
void ShowGameModeObjects(IHostOwner& owner, ISession& session);

/// The text of the member NAME_realmode, NAME_funmode or NAME_offlinemode, whichever fits the mode, else that of NAME.
/// Nothing when the tree has neither; a member that is there counts even when it is empty. A number stands for its
/// exact digits (VarToExactText), as a page or a host may hand one over.
std::optional<std::string> ReadMemberByMode(const IQMVar& tree, const std::string& name, GameMode mode);

}  // namespace vendrel
