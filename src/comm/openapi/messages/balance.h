#pragma once

#include "comm/openapi/declare.h"

/// The player's balances in one game window. Money is in major units.
namespace vendrel::openapi::inline com_qm_casino_platform_balance {

OPENAPI_NAMESPACE("com.qm.casino.platform.balance.");

/// The base of the balance entries. An entry without "_type" is a plain one and carries nothing.
OPENAPI_MESSAGE(BalanceData, CMessage);

/// A number of free spins.
OPENAPI_MESSAGE(FreespinBalanceData, BalanceData,
                (int, Amount, "amount"));

OPENAPI_MESSAGE(FunBonusBalanceData, BalanceData,
                (CBigDecimal, Amount, "amount"),
                (CBigDecimal, Delta, "delta"));

OPENAPI_MESSAGE(VennabrixBalanceData, BalanceData,
                (int, VennabrixsCount, "vennabrixsCount"),
                (std::string, BonusId, "bonusId"));

OPENAPI_MESSAGE(MonetaryBalanceData, BalanceData,
                (CBigDecimal, Amount, "amount"),
                (CBigDecimal, Delta, "delta"));

OPENAPI_MESSAGE(BalanceNotification, CMessage,
                (std::string, WindowId, "windowId"),
                (MessageList<BalanceData>, Balance, "balance"));

OPENAPI_MESSAGE(BalanceSubscribeRequest, CMessage,
                (std::string, WindowId, "windowId"));

OPENAPI_MESSAGE(BalanceUnsubscribeRequest, CMessage);

}  // namespace vendrel::openapi::inline com_qm_casino_platform_balance
