/*
 * Describes the traffic of an Italian table session: a request that brings in money and free
 * spins, its response, and two notifications about the table. ItalyTableData is embedded in the
 * response and in both notifications, so it has to be declared before them. Each notification has
 * its own pair of requests without fields, one to subscribe and one to unsubscribe.
 */
#pragma once

#include "comm/openapi/declare.h"
#include "comm/openapi/messages/error.h"

/// Regulated table sessions in Italy.
namespace vendrel::openapi::inline com_qm_casino_platform_italy {

OPENAPI_NAMESPACE("com.qm.casino.platform.italy.");

/// The regulator's record of a table session.
OPENAPI_MESSAGE(ItalyTableData, CMessage,
                (std::string, TableSessionCode, "tableSessionCode"),
                (std::string, AamsCode, "aamsCode"),
                (std::string, RopCode, "ropCode"),
                (CDate, RopDate, "ropDate"));

// The subscribe request names no window, so windowId is what ties a report to its table.
OPENAPI_MESSAGE(ItalyTableMoneyTransactionNotification, CMessage,
                (std::string, WindowId, "windowId"),
                (ItalyTableData, TableData, "tableData"),
                (CBigDecimal, BalanceVersion, "balanceVersion"),
                (CBigDecimal, BalanceChange, "balanceChange"),
                (CBigDecimal, Balance, "balance"),
                (int, FreeSpinsCount, "freeSpinsCount"));

/// Brings money and free spins to the table.
OPENAPI_MESSAGE(ItalyTableMoneyTransactionRequest, CMessage,
                (std::string, WindowId, "windowId"),
                (CBigDecimal, Amount, "amount"),
                (int, FreeSpinsCount, "freeSpinsCount"));

// Needs no windowId, because CPlatform files reply handlers under the correlation id of the
// request.
OPENAPI_MESSAGE(ItalyTableMoneyTransactionResponse, CMessage,
                (ItalyTableData, TableData, "tableData"),
                (CBigDecimal, TotalTransferAmount, "totalTransferAmount"),
                (int, TotalTransferFSBsAmount, "totalTransferFSBsAmount"));

OPENAPI_MESSAGE(ItalyTableMoneyTransactionSubscribeRequest, CMessage);

// Sending this leaves the handler that SendSubscribe stored in place; CancelPending drops it.
OPENAPI_MESSAGE(ItalyTableMoneyTransactionUnsubscribeRequest, CMessage);

OPENAPI_MESSAGE(ItalyTableSessionReadyNotification, CMessage,
                (std::string, WindowId, "windowId"),
                (ItalyTableData, TableData, "tableData"),
                (CBigDecimal, TotalTransferAmount, "totalTransferAmount"),
                (int, TotalTransferFSBsAmount, "totalTransferFSBsAmount"));

OPENAPI_MESSAGE(ItalyTableSessionReadySubscribeRequest, CMessage);

OPENAPI_MESSAGE(ItalyTableSessionReadyUnsubscribeRequest, CMessage);

// Adds no field, so its class alone tells it from other errors.
OPENAPI_MESSAGE(OpenGameSessionExistsError, ErrResponse);

}  // namespace vendrel::openapi::inline com_qm_casino_platform_italy
