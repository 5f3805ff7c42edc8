// The panic button, with which players block themselves.

#include "comm/hub.h"
#include "comm/hub_session.h"
#include "comm/openapi/messages/error.h"
#include "comm/openapi/messages/responsible_gaming.h"
#include "comm/openapi/platform.h"
#include "comm/packet_ids.h"
#include "game/hub/hub_game.h"
#include "host/object.h"

namespace vendrel {
namespace {

constexpr char kPanicWindow[] = "window_panic_button";

/// A refusal has to be shown, or the player would trust a block that does not hold.
void OnPanicReply(openapi::IIncoming& reply) {
  const openapi::CMessage& message = reply.GetMessage();
  if (dynamic_cast<const openapi::ErrResponse*>(&message)) {
    reply.GetPlatform().HandleError(message, openapi::kSystemErrorCode);
  }
}

}  // namespace

int CBaseHubGame::OnPanicButton(const IGraphObject*, const IQMVar&) {
  PlayClickSound();
  const std::string text =
      FormatWithTag(GetSetting("txt_panic_button_message"), "duration", GetStringOption("panic_button_duration"));
  CObject(*this, "window_panic_button_message").SetText(text);
  CObject(*this, kPanicWindow).SetVisible(true);
  return kHandled;
}

int CBaseHubGame::OnPanicOk(const IGraphObject*, const IQMVar&) {
  PlayClickSound();
  if (IsPlatformMode(GetHubServices())) {
    GetPlatform().Send(openapi::PanicButtonUseRequest(), OnPanicReply);
  } else if (!GetSession().Send(MakePacket(PacketId::PanicButton))) {
    // The window stays, so that the player sees that nothing has happened and can try again.
    return kHandled;
  }
  CObject(*this, kPanicWindow).SetVisible(false);
  return kHandled;
}

int CBaseHubGame::OnPanicCancel(const IGraphObject*, const IQMVar&) {
  return DismissWindow(kPanicWindow);
}

}  // namespace vendrel
