/*
 * Carries a game's betting limits to the client and the chosen limits back, and asks what a free
 * spin is worth. GameLimits ties a game code to its list of limits and is the shared payload of
 * the response and the notification.
 */
#pragma once

#include "comm/openapi/declare.h"
#include "comm/openapi/messages/error.h"

/// A game's betting limits and its free-spin configuration.
namespace vendrel::openapi::inline com_qm_casino_platform_limits {

OPENAPI_NAMESPACE("com.qm.casino.platform.limits.");

OPENAPI_MESSAGE(FreeSpinNotConfiguredError, ErrResponse);

/// The base of the kinds of limits.
OPENAPI_MESSAGE(GameLimitsData, CMessage,
                (std::string, LimitsId, "limitsId"));

// The list is declared with the base class, which holds only an id. The figures are in derived
// classes such as LegacyGameLimits, so a reader has to check the class of each element.
OPENAPI_MESSAGE(GameLimits, CMessage,
                (std::string, GameCode, "gameCode"),
                (MessageList<GameLimitsData>, GameLimits, "gameLimits"));

OPENAPI_MESSAGE(GetFreeSpinConfigurationRequest, CMessage,
                (std::string, GameCode, "gameCode"));

/// One free spin is worth the product of the three fields.
OPENAPI_MESSAGE(GetFreeSpinConfigurationResponse, CMessage,
                (CBigDecimal, CoinSize, "coinSize"),
                (int, CoinsPerLine, "coinsPerLine"),
                (int, FreeSpinLinesNumber, "freeSpinLinesNumber"));

OPENAPI_MESSAGE(GetGameLimitsBatchRequest, CMessage,
                (StringList, GameCodes, "gameCodes"));

// Holds the limits of one game, so reporting several games takes several notifications.
OPENAPI_MESSAGE(GetGameLimitsNotification, CMessage,
                (GameLimits, Limits, "limits"));

OPENAPI_MESSAGE(GetGameLimitsRequest, CMessage,
                (std::string, GameCode, "gameCode"));

OPENAPI_MESSAGE(GetGameLimitsResponse, CMessage,
                (GameLimits, Limits, "limits"));

// Sends the id of the limits and not their figures, and names the window instead of the game code.
OPENAPI_MESSAGE(SetGameLimitsRequest, CMessage,
                (std::string, WindowId, "windowId"),
                (std::string, LimitsId, "limitsId"));

}  // namespace vendrel::openapi::inline com_qm_casino_platform_limits
