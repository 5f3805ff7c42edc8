#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "comm/openapi/message.h"

/// Messages as value trees and as JSON text, where the member "_type" names their class.
namespace vendrel::openapi {

/// Enters the marshaller under the type name of its class, in place of any earlier one.
void MarshallerRegistryAdd(MarshallerRegistry& registry, const IVarMarshaller& marshaller);

/// The marshaller registered under the type name, or null.
const IVarMarshaller* FindMarshaller(const MarshallerRegistry& registry, std::string_view type_name);

/// The text of an object's "_type"; empty when there is none. Lives until the object changes.
std::string_view GetTypeTag(const IVal& object);

/// Whether the actual marshaller's class is the expected one's or derives from it, going by type names.
bool IsSameOrDerivedMarshaller(const IVarMarshaller& expected, const IVarMarshaller& actual);

/// Reads a nested message: of the expected class, or of the registered class derived from it that "_type" names.
/// Null when the source is no object, names any other class or does not unmarshal.
std::unique_ptr<CMessage> ReadTypedMessageAs(const IVarMarshaller& expected, const IVal& source,
                                             const MarshallerRegistry& registry);

/// Replaces the destination by a nested message, with "_type" only when its class is not the declared one. False when
/// that other class is not registered or does not derive from the declared one.
bool MarshalNestedMessage(IVar& destination, const IVarMarshaller& declared, const CMessage& message,
                          const MarshallerRegistry& registry);

/// Reads a whole message. Null when the source is no object, names no registered class or does not unmarshal.
std::unique_ptr<CMessage> ReadTypedMessage(const MarshallerRegistry& registry, const IVal& source);

/// Replaces the destination by the message's fields and "_type". False, with the destination untouched, when the class
/// is not registered; false, with it partly written, when a nested message fails.
bool WriteTypedMessage(const CMessage& message, IVar& destination, const MarshallerRegistry& registry);

/// The JSON text of WriteTypedMessage; empty when that fails.
std::string MessageToJson(const CMessage& message, const MarshallerRegistry& registry);

/// ReadTypedMessage of a JSON text; also null when the text does not parse.
std::unique_ptr<CMessage> ParseMessageJson(std::string_view json, const MarshallerRegistry& registry);

}  // namespace vendrel::openapi
