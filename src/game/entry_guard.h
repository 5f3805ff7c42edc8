#pragma once

#include <memory>

#include "vendrel/game.h"

namespace vendrel {

/// Builds a module object.
using GameFactory = std::unique_ptr<IGame> (*)(IEngine* engine, const IQMVar& params);

/// Builds a game and returns the IGame that stands between it and the host; the caller ends both with IGame::Release.
/// Null when there is no engine or the game cannot be built.
///
/// An exception stops at that IGame, is written to the host's log, and makes the operation answer -1. A Release that
/// arrives inside another operation takes effect when the outermost one returns, and from the Release on the game
/// receives nothing more.
IGame* CreateGuardedGame(GameFactory factory, IEngine* engine, const IQMVar* params) noexcept;

}  // namespace vendrel
