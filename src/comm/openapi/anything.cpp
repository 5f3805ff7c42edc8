/*
 * Moves messages in and out of an undecoded tree, with a marshaller either found in a registry or
 * handed over by the caller. Decoding into an existing message checks the type tag before any
 * field is read.
 */
#include "comm/openapi/anything.h"

#include "comm/openapi/marshalling.h"

namespace vendrel::openapi {

std::string_view CAnything::GetTypeName() const {
  return GetTypeTag(tree_);
}

bool CAnything::SetMessage(const CMessage& message, const MarshallerRegistry& registry) {
  return WriteTypedMessage(message, tree_, registry);
}

std::unique_ptr<CMessage> CAnything::CreateMessage(const MarshallerRegistry& registry) const {
  return ReadTypedMessage(registry, tree_);
}

bool CAnything::UnmarshalInto(CMessage& destination, const MarshallerRegistry& registry) const {
  const IVarMarshaller* marshaller = FindMarshaller(registry, destination.GetTypeName());
  return MayHold(destination) && marshaller && marshaller->Unmarshal(destination, tree_, registry);
}

bool CAnything::MarshalWith(const CMessage& message, const IVarMarshaller& marshaller) {
  return marshaller.Marshal(message, tree_, MarshallerRegistry());
}

bool CAnything::UnmarshalWith(CMessage& destination, const IVarMarshaller& marshaller) const {
  return MayHold(destination) && marshaller.Unmarshal(destination, tree_, MarshallerRegistry());
}

// A tree without a tag fits any class, which lets UnmarshalWith read back what MarshalWith wrote
// into an empty holder.
bool CAnything::MayHold(const CMessage& message) const {
  const std::string_view held = GetTypeName();
  return held.empty() || held == message.GetTypeName();
}

}  // namespace vendrel::openapi
