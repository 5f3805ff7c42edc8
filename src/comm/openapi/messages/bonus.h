#pragma once

#include "comm/openapi/declare.h"
#include "comm/openapi/messages/balance.h"

/// The player's bonuses.
namespace vendrel::openapi::inline com_qm_casino_platform_bonus {

OPENAPI_NAMESPACE("com.qm.casino.platform.bonus.");

OPENAPI_MESSAGE(BonusData, CMessage,
                (std::string, DisplayName, "displayName"),
                (std::string, MarketingText, "marketingText"),
                (BalanceData, Balance, "balance"),
                (StringList, GameCodes, "gameCodes"),
                (CBigDecimal, Winnings, "winnings"));

OPENAPI_MESSAGE(VennabrixBonusData, BonusData,
                (CBigDecimal, VennabrixValue, "vennabrixValue"));

OPENAPI_MESSAGE(GetAllBonusesRequest, CMessage);

OPENAPI_MESSAGE(GetAllBonusesResponse, CMessage,
                (CBigDecimal, TotalBalance, "totalBalance"),
                (std::string, DisplayName, "displayName"),
                (CBigDecimal, TotalFunBonusBalance, "totalFunBonusBalance"),
                (std::string, DisplayNameFunBalance, "displayNameFunBalance"),
                (MessageList<BonusData>, Bonuses, "bonuses"));

OPENAPI_MESSAGE(GetBonusesByContextRequest, CMessage,
                (std::string, WindowId, "windowId"));

OPENAPI_MESSAGE(GetBonusesByContextResponse, CMessage,
                (MessageList<BalanceData>, Balances, "balances"));

OPENAPI_MESSAGE(GetVennabrixConfigurationRequest, CMessage,
                (std::string, BonusId, "bonusId"));

OPENAPI_MESSAGE(GetVennabrixConfigurationResponse, CMessage,
                (CBigDecimal, VennabrixValue, "vennabrixValue"));

OPENAPI_MESSAGE(SetFreeSpinBonusModeRequest, CMessage,
                (std::string, WindowId, "windowId"),
                (bool, FsbEnabled, "fsbEnabled"));

}  // namespace vendrel::openapi::inline com_qm_casino_platform_bonus
