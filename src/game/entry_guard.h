#pragma once

#include <memory>

#include "game/game.h"
#include "vendrel/game.h"

namespace vendrel {

/// Builds a module object.
using GameFactory = std::unique_ptr<CGame> (*)(const IEngine* engine, const IQMVar& params);

/// Builds a game and returns the IGame that stands between it and the host; the caller ends both with IGame::Release.
/// Null when there is no engine or the game cannot be built.
///
/// Every operation passes the game's gate (CGame::entry_gate): an exception stops there, is written to the host's log,
/// and makes the operation answer -1. A Release that arrives inside another operation, or inside a call of a handler or
/// listener that the game handed out, takes effect when the outermost one returns, and from the Release on the game
/// receives nothing more. Start and the create event inside another call answer -1, change nothing and are logged.
IGame* CreateGuardedGame(GameFactory factory, const IEngine* engine, const IQMVar* params) noexcept;

}  // namespace vendrel
