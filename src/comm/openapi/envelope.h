#pragma once

#include <string>
#include <string_view>

#include "comm/openapi/declare.h"

namespace vendrel {
class CGSPacket;
class CGSPacketOut;
}  // namespace vendrel

namespace vendrel::openapi {

inline namespace qm_openapi_core {

OPENAPI_NAMESPACE("qm.openapi.core.");

/// The envelope of every platform message: the service that it is for, the request that it answers, the subscription
/// that it belongs to, and the message itself. It is in no registry. Payloads carry login parameters: never log one.
OPENAPI_MESSAGE(GenericMessageWrapper, CMessage,
                (std::string, Qualifier, "qualifier"),
                (std::string, ContextId, "contextId"),
                (std::string, CorrelationId, "correlationId"),
                (std::string, SubscriptionId, "subscriptionId"),
                (CAnything, Data, "data"));

}  // namespace qm_openapi_core

/// The id of the game-server packet that carries an envelope, in both directions.
inline constexpr int kPlatformPacketId = 777777;

/// The service that a message is routed to when its sender names none.
std::string QualifierFromTypeName(const CMessage& message);

/// The envelope's JSON text; "null" when no field is present.
std::string WrapperToJson(const GenericMessageWrapper& envelope);

/// Fills the envelope from its JSON text and leaves the payload undecoded. False when the text does not parse or a
/// routing field is no string; the envelope is then partly filled.
bool JsonToWrapper(std::string_view json, GenericMessageWrapper& envelope);

/// The three-field packet of an envelope: kPlatformPacketId, an empty text and the JSON text.
CGSPacketOut BuildPlatformPacket(const GenericMessageWrapper& envelope);

/// JsonToWrapper of a platform packet's text. False for any other packet.
bool ReadPlatformPacket(const CGSPacket& packet, GenericMessageWrapper& envelope);

}  // namespace vendrel::openapi
