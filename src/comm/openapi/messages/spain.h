#pragma once

#include "comm/openapi/declare.h"
#include "comm/openapi/messages/common.h"

/// Regulated slot sessions in Spain.
namespace vendrel::openapi::inline com_qm_casino_platform_spain {

OPENAPI_NAMESPACE("com.qm.casino.platform.spain.");

/// Sent when a session ends at one of its limits and the player asked to be excluded then.
OPENAPI_MESSAGE(SelfExcludeRequest, CMessage,
                (TimeInterval, SelfExclusionPeriod, "selfExclusionPeriod"));

/// The limits that the player chose for the session.
OPENAPI_MESSAGE(SetSessionLimitsRequest, CMessage,
                (TimeInterval, DurationLimit, "durationLimit"),
                (CBigDecimal, LossLimit, "lossLimit"),
                (std::string, WindowId, "windowId"),
                (bool, SelfExclusionLimitEnabled, "selfExclusionLimitEnabled"));

}  // namespace vendrel::openapi::inline com_qm_casino_platform_spain
