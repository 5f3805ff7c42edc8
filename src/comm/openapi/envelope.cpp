#include "comm/openapi/envelope.h"

#include <utility>

#include "comm/openapi/class_marshaller.h"
#include "comm/openapi/json.h"
#include "vendrel/packet.h"

namespace vendrel::openapi {
namespace {

constexpr int kJsonField = 2;
constexpr std::string_view kPayloadKey = "data";

struct Route {
  std::string_view type_prefix;
  std::string_view qualifier;
};

// The first match holds.
constexpr Route kRoutes[] = {
    {"com.qm.casino.personalization.", "com.qm.casino.personalization"},
    {"com.qm.casino.multidomain.", "com.qm.casino.multidomain"},
    {"com.qm.casino.", "com.qm.casino.platform"},
};

}  // namespace

std::string QualifierFromTypeName(const CMessage& message) {
  const std::string_view type_name = message.GetTypeName();
  for (const Route& route : kRoutes) {
    if (type_name.starts_with(route.type_prefix)) return std::string(route.qualifier);
  }
  std::string qualifier(type_name);
  if (const auto last_dot = qualifier.rfind('.'); last_dot != std::string::npos) qualifier[last_dot] = '/';
  return qualifier;
}

std::string WrapperToJson(const GenericMessageWrapper& envelope) {
  CVar tree;
  if (!GenericMessageWrapperMarshaller::Instance().Marshal(envelope, tree, MarshallerRegistry())) return {};
  return WriteProtocolJson(tree);
}

bool JsonToWrapper(std::string_view json, GenericMessageWrapper& envelope) {
  CVar tree;
  if (!ParseProtocolJson(json, tree)) return false;

  // The payload is most of the tree. It goes around the marshaller, which would copy it.
  CVar payload;
  if (tree.Has(kPayloadKey)) payload = std::exchange(tree.Member(kPayloadKey), CVar());
  if (!GenericMessageWrapperMarshaller::Instance().Unmarshal(envelope, tree, MarshallerRegistry())) return false;
  if (envelope.HasData()) envelope.MutableData()->GetVar() = std::move(payload);
  return true;
}

CGSPacketOut BuildPlatformPacket(const GenericMessageWrapper& envelope) {
  CGSPacketOut packet;
  packet.AddInt(kPlatformPacketId);
  packet.AddField("");
  packet.AddField(WrapperToJson(envelope));
  return packet;
}

bool ReadPlatformPacket(const CGSPacket& packet, GenericMessageWrapper& envelope) {
  return packet.GetId() == kPlatformPacketId && JsonToWrapper(packet.GetField(kJsonField), envelope);
}

}  // namespace vendrel::openapi
