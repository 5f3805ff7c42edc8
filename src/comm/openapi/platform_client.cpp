/*
 * Sends requests to the hub and keeps the handlers that wait for what comes back. Each send passes
 * through Wrap, which fills an envelope, and then Transmit, which files the reply handler and
 * hands the packet to the hub. Reply handlers are keyed by correlation id and subscription
 * handlers by subscription id, while the other handlers are kept by name.
 */
#include "comm/openapi/platform_client.h"

#include <utility>

#include "comm/comm_owner.h"
#include "comm/hub.h"
#include "comm/openapi/catalogue.h"
#include "comm/openapi/envelope.h"
#include "comm/openapi/messages/game.h"
#include "vendrel/hub_services.h"

namespace vendrel::openapi {

// The client's own handlers are added here, before a caller can subscribe to the same types.
CPlatform::CPlatform(ICommOwner& owner) : owner_(owner), marshallers_(MakeCatalogueRegistry()) {
  type_subscribers_.Add(GameCommand::kTypeName, [this](IIncoming& incoming) { OnGameCommand(incoming); });
  type_subscribers_.Add(GameWindowSessionKilledNotification::kTypeName,
                        [this](IIncoming& incoming) { OnSessionKilled(incoming); });
}

CPlatform::~CPlatform() = default;

bool CPlatform::InPlatformMode() const {
  return IsPlatformMode(owner_.GetHubServices());
}

bool CPlatform::OwnerHasLeft() const {
  return owner_.HasLeft();
}

std::int64_t CPlatform::TableBalanceOption() const {
  return owner_.GetInt64Option("use_tablebalance", 0);
}

std::string CPlatform::NewCorrelationId() {
  const CQMLockGuard guard(counter_lock_);
  // With window id "7" the first ids are "client-7-0" and "client-7-1"; with no window yet,
  // "client--0".
  return "client-" + window_id_ + "-" + std::to_string(correlation_counter_++);
}

void CPlatform::Send(const CMessage& message, PlatformHandler on_response, const std::string& qualifier) {
  SendRequest(message, std::move(on_response), qualifier);
}

bool CPlatform::SendRequest(const CMessage& message, PlatformHandler on_response, const std::string& qualifier) {
  GenericMessageWrapper envelope;
  // Transmit runs only if Wrap succeeded. True means that the hub accepted the packet, not that a
  // reply came.
  return Wrap(message, qualifier, envelope) && Transmit(envelope, std::move(on_response));
}

void CPlatform::SendSubscribe(const CMessage& request, PlatformHandler on_notification, PlatformHandler on_response) {
  GenericMessageWrapper envelope;
  if (!Wrap(request, {}, envelope)) return;
  // Reusing the fresh correlation id gives each subscription its own key, so a second one for the
  // same type does not replace the first. It must be set before Transmit builds the packet.
  envelope.SetSubscriptionId(envelope.GetCorrelationId());
  // Stored before sending, so that a notification arriving at once finds its handler.
  if (on_notification) subscriptions_[envelope.GetSubscriptionId()] = std::move(on_notification);
  Transmit(envelope, std::move(on_response));
}

bool CPlatform::Wrap(const CMessage& message, const std::string& qualifier, GenericMessageWrapper& envelope) {
  // Transmit uses the hub services without a check of its own and relies on this one. A message
  // that fails here takes no number from the counter.
  if (!owner_.GetHubServices() || !envelope.MutableData()->SetMessage(message, marshallers_)) return false;
  envelope.SetCorrelationId(NewCorrelationId());
  envelope.SetQualifier(qualifier.empty() ? QualifierFromTypeName(message) : qualifier);
  return true;
}

bool CPlatform::Transmit(const GenericMessageWrapper& envelope, PlatformHandler on_response) {
  // Filed before the packet leaves, for the same reason as in SendSubscribe.
  if (on_response) pending_replies_[envelope.GetCorrelationId()] = std::move(on_response);
  return owner_.GetHubServices()->SendPacket(nullptr, BuildPlatformPacket(envelope)) == kHubOk;
}

void CPlatform::Subscribe(std::string_view type_name, PlatformHandler handler) {
  type_subscribers_.Add(type_name, std::move(handler));
}

void CPlatform::SubscribeGameData(std::string_view type_name, PlatformHandler handler) {
  game_data_subscribers_.Add(type_name, std::move(handler));
}

void CPlatform::AddDialogHandler(std::string_view name, DialogHandler handler) {
  dialog_handlers_.Add(name, std::move(handler));
}

// Handlers added by type, game data type or dialog name stay, so a late reply can still reach the
// subscribers of its type.
void CPlatform::CancelPending() {
  pending_replies_.clear();
  subscriptions_.clear();
}

}  // namespace vendrel::openapi
