#pragma once

#include "comm/openapi/declare.h"

/// Small records that other namespaces embed, and the messages of the connection layer.
namespace vendrel::openapi::inline com_qm_casino_common {

OPENAPI_NAMESPACE("com.qm.casino.common.");

/// A reply without data.
OPENAPI_MESSAGE(AckResponse, CMessage);

OPENAPI_MESSAGE(AuthenticateWithKDSTokenRequest, CMessage,
                (std::string, Username, "username"),
                (std::string, Token, "token"));

OPENAPI_MESSAGE(BatchMessageWrapper, CMessage,
                (std::string, CorrelationId, "correlationId"),
                (std::string, SubscriptionId, "subscriptionId"),
                (CAnything, Data, "data"));

/// Delivered as one message; the module does not unpack it.
OPENAPI_MESSAGE(BatchMessage, CMessage,
                (MessageList<BatchMessageWrapper>, Messages, "messages"));

OPENAPI_MESSAGE(CompressedMessage, CMessage,
                (std::string, Data, "data"));

/// One named parameter of a player message or dialog.
OPENAPI_MESSAGE(KeyValue, CMessage,
                (std::string, Key, "key"),
                (std::string, Value, "value"));

OPENAPI_MESSAGE(Money, CMessage,
                (CBigDecimal, Amount, "amount"),
                (std::string, Currency, "currency"));

OPENAPI_MESSAGE(SetCompressionMethodRequest, CMessage,
                (std::string, Method, "method"));

/// A duration. The only unit that the module writes is "MINUTES".
OPENAPI_MESSAGE(TimeInterval, CMessage,
                (double, Value, "value"),
                (std::string, TimeUnit, "timeUnit"));

}  // namespace vendrel::openapi::inline com_qm_casino_common
