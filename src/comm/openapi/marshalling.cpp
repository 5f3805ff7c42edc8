#include "comm/openapi/marshalling.h"

#include "comm/openapi/json.h"
#include "comm/openapi/value.h"

namespace vendrel::openapi {
namespace {

constexpr std::string_view kTypeKey = "_type";

std::string_view TypeNameOf(const IVarMarshaller& marshaller) {
  return marshaller.GetDefaultInstance().GetTypeName();
}

/// The marshaller of the named class if that may stand where the declared one is expected, else null.
const IVarMarshaller* FindSubstitute(const IVarMarshaller& declared, std::string_view type_name,
                                     const MarshallerRegistry& registry) {
  if (type_name == TypeNameOf(declared)) return &declared;
  const IVarMarshaller* found = FindMarshaller(registry, type_name);
  return found && IsSameOrDerivedMarshaller(declared, *found) ? found : nullptr;
}

std::unique_ptr<CMessage> ReadObject(const IVarMarshaller* marshaller, const IVal& source,
                                     const MarshallerRegistry& registry) {
  if (!marshaller || !source.IsMap()) return nullptr;
  std::unique_ptr<CMessage> message = marshaller->GetDefaultInstance().Clone();
  if (!marshaller->Unmarshal(*message, source, registry)) return nullptr;
  return message;
}

bool WriteObject(const IVarMarshaller* marshaller, const CMessage& message, IVar& destination,
                 const MarshallerRegistry& registry, bool tagged) {
  if (!marshaller) return false;
  destination.Assign(MakeMapVar());
  if (!marshaller->Marshal(message, destination, registry)) return false;
  if (tagged) destination.Member(kTypeKey).SetString(message.GetTypeName());
  return true;
}

}  // namespace

void MarshallerRegistryAdd(MarshallerRegistry& registry, const IVarMarshaller& marshaller) {
  registry.insert_or_assign(TypeNameOf(marshaller), &marshaller);
}

const IVarMarshaller* FindMarshaller(const MarshallerRegistry& registry, std::string_view type_name) {
  const auto found = registry.find(type_name);
  return found == registry.end() ? nullptr : found->second;
}

std::string_view GetTypeTag(const IVal& object) {
  return object.Get(kTypeKey).CStr();
}

bool IsSameOrDerivedMarshaller(const IVarMarshaller& expected, const IVarMarshaller& actual) {
  for (const IVarMarshaller* ancestor = &actual; ancestor; ancestor = ancestor->GetBaseMarshaller()) {
    if (TypeNameOf(*ancestor) == TypeNameOf(expected)) return true;
  }
  return false;
}

std::unique_ptr<CMessage> ReadTypedMessageAs(const IVarMarshaller& expected, const IVal& source,
                                             const MarshallerRegistry& registry) {
  const std::string_view tag = GetTypeTag(source);
  return ReadObject(tag.empty() ? &expected : FindSubstitute(expected, tag, registry), source, registry);
}

bool MarshalNestedMessage(IVar& destination, const IVarMarshaller& declared, const CMessage& message,
                          const MarshallerRegistry& registry) {
  const IVarMarshaller* marshaller = FindSubstitute(declared, message.GetTypeName(), registry);
  return WriteObject(marshaller, message, destination, registry, /*tagged=*/marshaller != &declared);
}

std::unique_ptr<CMessage> ReadTypedMessage(const MarshallerRegistry& registry, const IVal& source) {
  return ReadObject(FindMarshaller(registry, GetTypeTag(source)), source, registry);
}

bool WriteTypedMessage(const CMessage& message, IVar& destination, const MarshallerRegistry& registry) {
  return WriteObject(FindMarshaller(registry, message.GetTypeName()), message, destination, registry, /*tagged=*/true);
}

std::string MessageToJson(const CMessage& message, const MarshallerRegistry& registry) {
  CVar tree;
  return WriteTypedMessage(message, tree, registry) ? WriteProtocolJson(tree) : std::string();
}

std::unique_ptr<CMessage> ParseMessageJson(std::string_view json, const MarshallerRegistry& registry) {
  CVar tree;
  return ParseProtocolJson(json, tree) ? ReadTypedMessage(registry, tree) : nullptr;
}

}  // namespace vendrel::openapi
