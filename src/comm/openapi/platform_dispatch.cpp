#include <utility>

#include "comm/comm_owner.h"
#include "comm/openapi/envelope.h"
#include "comm/openapi/incoming.h"
#include "comm/openapi/platform_client.h"

namespace vendrel::openapi {

bool CPlatform::OnPacket(CGSPacketIn& packet) {
  GenericMessageWrapper envelope;
  if (!ReadPlatformPacket(packet, envelope)) return false;
  Dispatch(envelope);
  if (carried_packet_.GetFieldCount() == 0) return true;
  packet = *carried_packet_.ToPacketIn();
  carried_packet_.Clear();
  return false;
}

void CPlatform::Dispatch(const GenericMessageWrapper& envelope) {
  // Every handler is chosen before the first one runs, because any of them may send, subscribe or cancel.
  const std::string& correlation_id = envelope.GetCorrelationId();
  const auto reply = pending_replies_.extract(correlation_id);
  PlatformHandler on_notification;
  if (envelope.HasSubscriptionId() && envelope.GetSubscriptionId() != correlation_id) {
    const auto subscription = subscriptions_.find(envelope.GetSubscriptionId());
    if (subscription != subscriptions_.end()) on_notification = subscription->second;
  }
  const auto of_this_type = type_subscribers_.Find(envelope.GetData().GetTypeName());
  const auto of_every_type = type_subscribers_.Find(kEveryMessage);

  // Once a handler has had the module leave, the handlers after it hear nothing (see Tell).
  CIncoming incoming(*this, &envelope);
  if (reply && !OwnerHasLeft()) reply.mapped()(incoming);
  if (on_notification && !OwnerHasLeft()) on_notification(incoming);
  Tell(of_this_type, incoming);
  Tell(of_every_type, incoming);
}

}  // namespace vendrel::openapi
