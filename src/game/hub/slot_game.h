#pragma once

namespace vendrel {

class CBaseHubGame;

/// Whether the game itself is a movie in the skin object "flash". That is not the mini game's object.
bool HasFlashGame(CBaseHubGame& game);

/// Whether a slot game is played for real money in a skin that has the named dialog for its limits.
bool NeedsLimitsDialog(CBaseHubGame& game, const char* dialog);

}  // namespace vendrel
