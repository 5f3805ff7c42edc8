#pragma once

#include "comm/openapi/declare.h"
#include "comm/openapi/messages/error.h"

/// The game window, the platform's view of one running game, and the game's own traffic.
namespace vendrel::openapi::inline com_qm_casino_platform_game {

OPENAPI_NAMESPACE("com.qm.casino.platform.game.");

OPENAPI_MESSAGE(CheatRequest, CMessage,
                (std::string, WindowId, "windowId"),
                (std::string, Cheat, "cheat"));

OPENAPI_MESSAGE(CloseGameWindowRequest, CMessage,
                (std::string, WindowId, "windowId"));

/// The game's traffic in both directions; the game data is a message of any registered class.
OPENAPI_MESSAGE(GameCommand, CMessage,
                (std::string, WindowId, "windowId"),
                (CAnything, GameData, "gameData"),
                (ErrResponse, Error, "error"));

OPENAPI_MESSAGE(GameUnavailableError, ErrResponse);

OPENAPI_MESSAGE(GameWindowSessionKilledNotification, CMessage,
                (std::string, WindowId, "windowId"),
                (ErrResponse, Error, "error"));

OPENAPI_MESSAGE(GameWindowSessionKilledSubscribeRequest, CMessage);

OPENAPI_MESSAGE(GameWindowSessionKilledUnsubscribeRequest, CMessage);

OPENAPI_MESSAGE(GetActivatedGameFeaturesRequest, CMessage,
                (std::string, WindowId, "windowId"));

OPENAPI_MESSAGE(GetActivatedGameFeaturesResponse, CMessage,
                (StringList, ActivatedGameFeatures, "activatedGameFeatures"));

OPENAPI_MESSAGE(GetBrokenGameListRequest, CMessage);

OPENAPI_MESSAGE(GetBrokenGameListResponse, CMessage,
                (StringList, GameCodes, "gameCodes"));

/// Carries the fields of the game's login packet: never log it.
OPENAPI_MESSAGE(InitGameEngineRequest, CMessage,
                (std::string, WindowId, "windowId"),
                (StringList, LoginParameters, "loginParameters"));

OPENAPI_MESSAGE(InitGameEngineResponse, CMessage,
                (StringList, LoginParameters, "loginParameters"));

OPENAPI_MESSAGE(KillGameWindowSessionRequest, CMessage,
                (std::string, WindowId, "windowId"));

OPENAPI_MESSAGE(KillGameWindowSessionResponse, CMessage,
                (bool, BrokenGame, "brokenGame"));

OPENAPI_MESSAGE(LowBalanceError, ErrResponse);

OPENAPI_MESSAGE(OpenGameWindowRequest, CMessage,
                (std::string, WindowId, "windowId"),
                (std::string, GameCode, "gameCode"),
                (bool, WrappedStringProtocol, "wrappedStringProtocol"),
                (std::string, GameTech, "gameTech"));

OPENAPI_MESSAGE(OpenGameWindowResponse, CMessage,
                (bool, BrokenGame, "brokenGame"),
                (std::string, MoneyMode, "moneyMode"));

OPENAPI_MESSAGE(RealModeOnlyError, ErrResponse);

OPENAPI_MESSAGE(ReserveBrokenGameError, ErrResponse);

OPENAPI_MESSAGE(ReserveBrokenGameRequest, CMessage,
                (std::string, GameCode, "gameCode"));

OPENAPI_MESSAGE(ReserveBrokenGameResponse, CMessage,
                (std::string, MoneyMode, "moneyMode"));

OPENAPI_MESSAGE(SetMoneyModeRequest, CMessage,
                (std::string, WindowId, "windowId"),
                (std::string, MoneyMode, "moneyMode"));

OPENAPI_MESSAGE(SingleInstanceGameError, ErrResponse);

/// A classic game-server packet as the game data of a GameCommand. Two parameters precede the fields of an outgoing
/// packet, and three those of an incoming one.
OPENAPI_MESSAGE(StringGameCommand, CMessage,
                (StringList, Parameters, "parameters"));

}  // namespace vendrel::openapi::inline com_qm_casino_platform_game
