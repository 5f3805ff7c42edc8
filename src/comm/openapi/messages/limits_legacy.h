#pragma once

#include "comm/openapi/declare.h"
#include "comm/openapi/messages/limits.h"

/// The classic bet limits and coin sizes of a game.
namespace vendrel::openapi::inline com_qm_casino_platform_limits_legacy {

OPENAPI_NAMESPACE("com.qm.casino.platform.limits.legacy.");

OPENAPI_MESSAGE(LegacyGameLimits, GameLimitsData,
                (CBigDecimal, MinBet, "minBet"),
                (CBigDecimal, MaxBet, "maxBet"),
                (CBigDecimal, MinPosBet, "minPosBet"),
                (CBigDecimal, MaxPosBet, "maxPosBet"),
                (DecimalList, CoinSizes, "coinSizes"));

}  // namespace vendrel::openapi::inline com_qm_casino_platform_limits_legacy
