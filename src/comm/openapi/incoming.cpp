#include "comm/openapi/incoming.h"

#include "comm/openapi/envelope.h"
#include "comm/openapi/messages/game.h"

namespace vendrel::openapi {
namespace {

const GenericMessageWrapper& OrEmpty(const GenericMessageWrapper* envelope) {
  return envelope ? *envelope : GenericMessageWrapper::DefaultInstance();
}

const CMessage& DecodeOnce(std::unique_ptr<CMessage>& decoded, const CAnything& payload, IPlatform& platform) {
  if (!decoded) decoded = payload.CreateMessage(platform.GetMarshallers());
  if (!decoded) decoded = std::make_unique<CEmptyMessage>();
  return *decoded;
}

}  // namespace

CIncoming::CIncoming(IPlatform& platform, const GenericMessageWrapper* envelope, const GenericMessageWrapper* linked)
    : platform_(platform), envelope_(OrEmpty(envelope)), linked_envelope_(OrEmpty(linked)) {}

const CMessage& CIncoming::GetMessage() {
  return DecodeOnce(message_, envelope_.GetData(), platform_);
}

const CMessage& CIncoming::GetGameData() {
  const auto* command = dynamic_cast<const GameCommand*>(&GetMessage());
  return DecodeOnce(game_data_, (command ? *command : GameCommand::DefaultInstance()).GetGameData(), platform_);
}

const CMessage& CIncoming::GetLinkedMessage() {
  return DecodeOnce(linked_message_, linked_envelope_.GetData(), platform_);
}

}  // namespace vendrel::openapi
