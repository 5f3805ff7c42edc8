#pragma once

#include <memory>
#include <string_view>

#include "comm/openapi/platform.h"

namespace vendrel::openapi {

/// Stands for a payload that does not decode. It has no name and no marshaller, so it cannot be sent.
class CEmptyMessage final : public CMessage {
 public:
  std::string_view GetTypeName() const override { return {}; }
  std::unique_ptr<CMessage> Clone() const override { return std::make_unique<CEmptyMessage>(); }
};

/// The incoming message of one dispatch. Each payload is decoded at most once, when a handler first asks for it.
class CIncoming final : public IIncoming {
 public:
  /// The envelopes must outlive the object. A null one counts as an envelope without fields.
  CIncoming(IPlatform& platform, const GenericMessageWrapper* envelope, const GenericMessageWrapper* linked = nullptr);

  ICommOwner& GetGame() override { return platform_.GetGame(); }
  IPlatform& GetPlatform() override { return platform_; }
  const GenericMessageWrapper& GetWrapper() override { return envelope_; }
  const CMessage& GetMessage() override;
  const CMessage& GetGameData() override;
  const CMessage& GetLinkedMessage() override;
  const CMessage* GetAttachment() override { return nullptr; }

 private:
  IPlatform& platform_;
  const GenericMessageWrapper& envelope_;
  const GenericMessageWrapper& linked_envelope_;
  std::unique_ptr<CMessage> message_;
  std::unique_ptr<CMessage> game_data_;
  std::unique_ptr<CMessage> linked_message_;
};

}  // namespace vendrel::openapi
