#pragma once

#include "comm/openapi/declare.h"

/// Platform errors. One arrives in place of a response, or in the "error" field of another message.
namespace vendrel::openapi::inline com_qm_casino_error {

OPENAPI_NAMESPACE("com.qm.casino.error.");

/// The base of every platform error: the text to show, its icon, and what to do afterwards ("closeGame", "logout" or
/// "openLogin").
OPENAPI_MESSAGE(ErrResponse, CMessage,
                (std::string, CustomMessage, "customMessage"),
                (std::string, DisplayType, "displayType"),
                (std::string, MessageId, "messageId"),
                (std::string, Action, "action"));

/// The action of an error that ends the game.
inline constexpr char kCloseGameAction[] = "closeGame";

OPENAPI_MESSAGE(AlreadyAuthenticatedError, ErrResponse);

OPENAPI_MESSAGE(AuthenticationFailedError, ErrResponse);

/// Shows nothing unless it has a custom message.
OPENAPI_MESSAGE(SilentSystemError, ErrResponse);

OPENAPI_MESSAGE(SystemError, ErrResponse,
                (std::string, DebugMessage, "debugMessage"));

OPENAPI_MESSAGE(UnauthorizedError, ErrResponse);

}  // namespace vendrel::openapi::inline com_qm_casino_error
