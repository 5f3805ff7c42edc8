#pragma once

#include "comm/openapi/declare.h"
#include "comm/openapi/messages/common.h"
#include "comm/openapi/messages/error.h"
#include "comm/openapi/messages/player_message.h"

/// Session and cooldown timers, the panic button, the reality check and gaming limits.
namespace vendrel::openapi::inline com_qm_casino_platform_responsiblegaming {

OPENAPI_NAMESPACE("com.qm.casino.platform.responsiblegaming.");

OPENAPI_MESSAGE(CooldownTimerSubscribeRequest, CMessage);

OPENAPI_MESSAGE(CooldownTimerUnsubscribeRequest, CMessage);

OPENAPI_MESSAGE(ExtendSessionTimerRequest, CMessage,
                (TimeInterval, Extend, "extend"));

OPENAPI_MESSAGE(PanicButtonUseRequest, CMessage);

/// Turns a player dialog into the scheduled reality check.
OPENAPI_MESSAGE(RealityCheckDialog, DialogData);

/// The base of the errors that go to the hub whole instead of becoming a message box.
OPENAPI_MESSAGE(ResponsibleGamingError, ErrResponse);

OPENAPI_MESSAGE(GamingLimitError, ResponsibleGamingError,
                (CBigDecimal, Remaining, "remaining"),
                (bool, GameGroupError, "gameGroupError"));

/// Its dialog is shown in place of an error.
OPENAPI_MESSAGE(RealityCheckError, ResponsibleGamingError,
                (PlayerDialogNotification, RealityCheckDialog, "realityCheckDialog"));

OPENAPI_MESSAGE(SessionTimerError, ResponsibleGamingError,
                (TimeInterval, Limit, "limit"),
                (MessageList<TimeInterval>, ExtensionPeriods, "extensionPeriods"));

OPENAPI_MESSAGE(SessionTimerNotification, CMessage,
                (TimeInterval, Limit, "limit"),
                (TimeInterval, CurrentValue, "currentValue"));

OPENAPI_MESSAGE(CooldownTimerNotification, SessionTimerNotification,
                (TimeInterval, TimeToReset, "timeToReset"));

OPENAPI_MESSAGE(SessionTimerSubscribeRequest, CMessage);

OPENAPI_MESSAGE(SessionTimerUnsubscribeRequest, CMessage);

OPENAPI_MESSAGE(ShowPanicButtonNotification, CMessage,
                (bool, PanicButtonEnabled, "panicButtonEnabled"),
                (TimeInterval, SelfExcludeTime, "selfExcludeTime"));

OPENAPI_MESSAGE(ShowPanicButtonSubscribeRequest, CMessage);

OPENAPI_MESSAGE(ShowPanicButtonUnsubscribeRequest, CMessage);

}  // namespace vendrel::openapi::inline com_qm_casino_platform_responsiblegaming
