#pragma once

#include "comm/openapi/declare.h"
#include "comm/openapi/messages/error.h"

/// The login error of an in-house game system.
namespace vendrel::openapi::inline com_qm_casino_platform_game_vexomir {

OPENAPI_NAMESPACE("com.qm.casino.platform.game.vexomir.");

OPENAPI_MESSAGE(BreltLoginError, ErrResponse,
                (int, BreltErrorCode, "breltErrorCode"));

}  // namespace vendrel::openapi::inline com_qm_casino_platform_game_vexomir
