/*
 * Logs the game in, through the platform or with a classic packet, and closes its window.
 * OpenGameWindow requests the window, and InitGameEngine then opens the subscriptions and requests
 * the engine, whose answer is turned back into a classic packet for the login handler. When the
 * table balance option is set, the login is stored and the engine waits for ResendInitGameEngine.
 * Error replies end in HandleError, except that a failed window silences the engine's error after
 * it.
 */
#include <utility>

#include "comm/comm_owner.h"
#include "comm/hub_session.h"
#include "comm/openapi/envelope.h"
#include "comm/openapi/messages/bonus.h"
#include "comm/openapi/messages/common.h"
#include "comm/openapi/messages/game.h"
#include "comm/openapi/messages/limits.h"
#include "comm/openapi/platform_client.h"
#include "comm/packet_ids.h"
#include "core/numbers.h"
#include "host/engine_handle.h"

namespace vendrel::openapi {
namespace {

constexpr int kGameCodeField = 1;
constexpr int kWrappedLoginIdField = 6;

/// How the ids begin that were made before any window had an id.
constexpr std::string_view kWindowlessIdPrefix = "client--";

bool IsWrapped(const CGSPacket& login) {
  return GetPacketId(login) == PacketId::WrappedLogin;
}

// A wrapped login holds the id of the real login in field 6 and that login's parameters from field
// 7 on.
int LoginId(const CGSPacket& login) {
  return IsWrapped(login) ? StringToInt(login.GetField(kWrappedLoginIdField)) : login.GetId();
}

// A wrapped login of nine fields gives fields 7 and 8, while any other login gives all its fields.
StringList LoginParameters(const CGSPacket& login) {
  StringList parameters;
  for (int i = IsWrapped(login) ? kWrappedLoginIdField + 1 : 0; i < login.GetFieldCount(); ++i) {
    parameters.push_back(login.GetField(i));
  }
  return parameters;
}

// The test uses the inner id, so a classic login stays classic even when it is wrapped.
bool StaysClassic(const CGSPacket& login) {
  const auto id = static_cast<PacketId>(LoginId(login));
  return id == PacketId::ClassicLogin || id == PacketId::SecondClassicLogin;
}

bool PlaysForRealMoney(ICommOwner& owner) {
  CHubSession* session = owner.GetHubSession();
  return session && session->GetGameMode() == GameMode::Real;
}

std::string SessionCustom(ICommOwner& owner, const char* name) {
  CHubSession* session = owner.GetHubSession();
  return session ? session->GetCustom(name) : "";
}

template <class Request>
Request ForWindow(const std::string& window_id) {
  Request request;
  request.SetWindowId(window_id);
  return request;
}

}  // namespace

void CPlatform::OpenGameWindow(const CGSPacket& login_packet, LoginReplyHandler on_login_reply) {
  if (!InPlatformMode() || StaysClassic(login_packet)) return OpenClassicWindow(login_packet);

  // Reset before the request goes out, so that a failure of an earlier window can't hide errors of
  // this login.
  game_window_failed_ = false;
  auto request = ForWindow<OpenGameWindowRequest>(window_id_);
  request.SetGameCode(login_packet.GetField(kGameCodeField));
  request.SetWrappedStringProtocol(true);
  request.SetGameTech("c++");
  // The mode is read now, so the reply is judged by the mode in which the window was requested.
  Send(request, [this, real_money = PlaysForRealMoney(owner_)](IIncoming& reply) {
    OnOpenGameWindowReply(reply.GetMessage(), real_money);
  });

  // Without the table balance the engine is requested at once, before the window's reply is in.
  // Both requests can therefore fail, which is why game_window_failed_ is kept.
  if (TableBalanceOption() == 0) return InitGameEngine(login_packet, std::move(on_login_reply));
  stored_login_.Assign(login_packet);
  stored_login_handler_ = std::move(on_login_reply);
}

void CPlatform::OpenClassicWindow(const CGSPacket& login_packet) {
  if (PlaysForRealMoney(owner_) && TableBalanceOption() == 0) SubscribeBalance();
  SubscribeStringGameCommands();
  ReservedHook();
  // The subscriptions are made before the login is sent, so that their handlers are in place when
  // the game's first messages arrive.
  if (CHubSession* session = owner_.GetHubSession()) {
    session->Send(login_packet);
    session->PostRequest(LoginId(login_packet));
  }
}

void CPlatform::OnOpenGameWindowReply(const CMessage& reply, bool real_money) {
  // A bare acknowledgement counts neither as a failure nor as the opened window.
  if (reply.GetTypeName() == AckResponse::kTypeName) return;
  if (!dynamic_cast<const OpenGameWindowResponse*>(&reply)) {
    game_window_failed_ = true;
    HandleError(reply, kSystemErrorCode);
    return;
  }
  // Only the value 1 continues from here. With any other nonzero value, the stored login waits for
  // a call of ResendInitGameEngine from elsewhere.
  if (TableBalanceOption() != 1) return;
  if (real_money) {
    // The table balance hears the answer, has the player bring money, and then starts the engine.
    Send(ForWindow<GetBonusesByContextRequest>(window_id_));
  } else {
    ResendInitGameEngine();
  }
}

// The order of sending matters: subscriptions come first, then the money mode and the limits, and
// the engine request last, so that the engine starts after its settings were sent.
void CPlatform::InitGameEngine(const CGSPacket& login_packet, LoginReplyHandler on_login_reply) {
  if (PlaysForRealMoney(owner_)) SubscribeBalance();
  SubscribeStringGameCommands();
  ReservedHook();
  SubscribePlayerDialogs();

  if (const std::string mode = SessionCustom(owner_, kBalanceModeKey); !mode.empty() && mode != kBalanceModeReal) {
    auto request = ForWindow<SetMoneyModeRequest>(window_id_);
    request.SetMoneyMode("fun_bonus_session");
    Send(request);
  }
  if (const std::string limits_id = SessionCustom(owner_, "limits_id"); !limits_id.empty()) {
    auto request = ForWindow<SetGameLimitsRequest>(window_id_);
    request.SetLimitsId(limits_id);
    Send(request);
  }
  auto request = ForWindow<InitGameEngineRequest>(window_id_);
  request.SetLoginParameters(LoginParameters(login_packet));
  // The login id is taken out now, because the packet is only borrowed and may be gone when the
  // reply arrives.
  Send(request, [this, login_id = LoginId(login_packet), handler = std::move(on_login_reply)](IIncoming& reply) {
    OnInitGameEngineReply(reply.GetMessage(), login_id, handler);
  });
}

void CPlatform::OnInitGameEngineReply(const CMessage& reply, int login_id, const LoginReplyHandler& on_login_reply) {
  const auto* response = dynamic_cast<const InitGameEngineResponse*>(&reply);
  if (!response) {
    // When the window has failed, the player has already seen an error, and a second one for the
    // same login is left out.
    if (!game_window_failed_) HandleError(reply, kSystemErrorCode);
    return;
  }
  if (!on_login_reply) return;
  CGSPacketOut packet;
  // The handler gets the login id, a 0 and then the reply's parameters: id 12 with "a" and "b"
  // becomes 12, 0, "a", "b".
  packet.AddInt(login_id).AddInt(0);
  for (const std::string& parameter : response->GetLoginParameters()) packet.AddField(parameter);
  on_login_reply(*packet.ToPacketIn());
}

void CPlatform::ResendInitGameEngine() {
  // OpenGameWindow must have stored a login before. The login and its handler stay stored, so this
  // can be called again.
  InitGameEngine(stored_login_, stored_login_handler_);
}

bool CPlatform::CloseGameWindow(int close_packet_id) {
  CHubSession* session = owner_.GetHubSession();
  if (!session || session->GetGameMode() == GameMode::Offline) return true;
  const auto id = static_cast<PacketId>(close_packet_id);
  // A classic logout goes out as a plain packet even in platform mode.
  if (InPlatformMode() && id != PacketId::ClassicLogout) {
    Send(ForWindow<CloseGameWindowRequest>(window_id_));
  } else {
    session->Send(MakePacket(id));
  }
  return true;
}

void CPlatform::OnSessionKilled(IIncoming& incoming) {
  const auto* notification = dynamic_cast<const GameWindowSessionKilledNotification*>(&incoming.GetMessage());
  if (!notification || window_id_.empty()) return;
  // Only subscriptions made before the window had an id count: "client--17" passes, "client-w5-17"
  // does not.
  if (!incoming.GetWrapper().GetSubscriptionId().starts_with(kWindowlessIdPrefix)) return;
  if (CEngine(owner_).HasSetting("flash_gameid")) return;

  // The notification is read-only, so the action is added to a copy. An action that the server
  // chose is kept.
  const auto error = CloneAs(notification->GetError());
  if (!error->HasAction()) error->SetAction(kCloseGameAction);
  HandleError(*error, kSystemErrorCode);
}

}  // namespace vendrel::openapi
