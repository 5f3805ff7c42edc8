/*
 * Builds jackpot updates from the inside out: the figures first, then the tickers that list them,
 * then the notification that gathers the tickers. Two bases run side by side, JackpotTicker with
 * the jackpot's code and JackpotTickerData with a value. The coin and level kinds extend both,
 * while the calculable kind extends only the ticker and lists balances instead.
 */
#pragma once

#include "comm/openapi/declare.h"

/// Jackpot tickers. The module only carries these: the values that it shows come from the hub.
namespace vendrel::openapi::inline com_qm_casino_platform_jackpot {

OPENAPI_NAMESPACE("com.qm.casino.platform.jackpot.");

OPENAPI_MESSAGE(CalculableLevelBalance, CMessage,
                (std::string, LevelCode, "levelCode"),
                (CBigDecimal, SeedMultiplier, "seedMultiplier"),
                (CBigDecimal, BetMultiplier, "betMultiplier"),
                (CBigDecimal, FixedWinPart, "fixedWinPart"),
                (CBigDecimal, WinCap, "winCap"));

OPENAPI_MESSAGE(CalculableBalance, CMessage,
                (CBigDecimal, MaxBet, "maxBet"),
                (MessageList<CalculableLevelBalance>, Levels, "levels"));

OPENAPI_MESSAGE(JackpotTicker, CMessage,
                (std::string, JackpotCode, "jackpotCode"));

// Has no ready value as the coin and level tickers do: a reader gets the bets, multipliers and
// caps of each level.
OPENAPI_MESSAGE(JackpotCalculableTicker, JackpotTicker,
                (MessageList<CalculableBalance>, Balances, "balances"));

OPENAPI_MESSAGE(JackpotTickerData, CMessage,
                (CBigDecimal, Value, "value"));

OPENAPI_MESSAGE(JackpotCoinTickerData, JackpotTickerData,
                (CBigDecimal, CoinSize, "coinSize"));

OPENAPI_MESSAGE(JackpotCoinTicker, JackpotTicker,
                (MessageList<JackpotCoinTickerData>, TickerData, "tickerData"));

OPENAPI_MESSAGE(JackpotLevelTickerData, JackpotTickerData,
                (int, Level, "level"));

OPENAPI_MESSAGE(JackpotLevelTicker, JackpotTicker,
                (MessageList<JackpotLevelTickerData>, TickerData, "tickerData"));

// Keeps a list for each kind, so the fields of a derived ticker are reached without a cast. This
// winCap is separate from the one in each CalculableLevelBalance.
OPENAPI_MESSAGE(JackpotUpdateNotification, CMessage,
                (MessageList<JackpotCoinTicker>, CoinTickers, "coinTickers"),
                (MessageList<JackpotLevelTicker>, LevelTickers, "levelTickers"),
                (MessageList<JackpotCalculableTicker>, CalculableTickers, "calculableTickers"),
                (CBigDecimal, WinCap, "winCap"));

OPENAPI_MESSAGE(JackpotUpdateSubscribeRequest, CMessage,
                (StringList, JackpotCodes, "jackpotCodes"));

// Names no jackpot codes, so its payload cannot pick out part of a subscription.
OPENAPI_MESSAGE(JackpotUpdateUnsubscribeRequest, CMessage);

}  // namespace vendrel::openapi::inline com_qm_casino_platform_jackpot
