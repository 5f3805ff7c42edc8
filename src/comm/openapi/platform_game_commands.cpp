/*
 * Wraps the game's messages in a GameCommand for their window and unwraps the string commands that
 * come back. A classic packet goes out as a list of string parameters. An incoming one is rebuilt
 * in carried_packet_, which OnPacket hands on once the dispatch is over.
 */
#include <cstddef>
#include <utility>

#include "comm/comm_owner.h"
#include "comm/hub_session.h"
#include "comm/openapi/messages/game.h"
#include "comm/openapi/platform_client.h"
#include "comm/packet_ids.h"
#include "core/numbers.h"
#include "vendrel/hub_services.h"

namespace vendrel::openapi {
namespace {

/// The parameters ahead of the packet in an incoming string game command. An outgoing one has only two.
constexpr std::size_t kIncomingHeaderSize = 3;

}  // namespace

void CPlatform::SendGameCommand(const CMessage& game_data, PlatformHandler on_response) {
  SendGameCommandTo(window_id_, game_data, std::move(on_response));
}

// NotTaken means that the game data could not be put into the command and nothing was sent.
// Refused means that SendRequest failed.
GameCommandResult CPlatform::SendGameCommandTo(const std::string& window_id, const CMessage& game_data,
                                               PlatformHandler on_response) {
  GameCommand command;
  if (!window_id.empty()) command.SetWindowId(window_id);
  if (!command.MutableGameData()->SetMessage(game_data, marshallers_)) return GameCommandResult::NotTaken;
  return SendRequest(command, std::move(on_response), {}) ? GameCommandResult::Sent : GameCommandResult::Refused;
}

GameCommandResult CPlatform::SendPacketAsGameCommand(const CGSPacket& packet, const std::string& session_id) {
  CHubSession* session = owner_.GetHubSession();
  if (!InPlatformMode() || !session || StringToInt(session->GetCustom("lobby_game")) == 0) {
    return GameCommandResult::NotTaken;
  }
  // The packet id and the session id go ahead of the fields, so a packet with the fields "7" and
  // "1" yields four parameters.
  StringList parameters = {std::to_string(static_cast<int>(PacketId::StringGameCommand)), session_id};
  for (int i = 0; i < packet.GetFieldCount(); ++i) parameters.push_back(packet.GetField(i));
  StringGameCommand command;
  command.SetParameters(std::move(parameters));
  // The session id also serves as the window id, so the command goes to that window and not to
  // window_id_.
  return SendGameCommandTo(session_id, command, {});
}

void CPlatform::SendCheat(const std::string& cheat) {
  if (InPlatformMode()) {
    CheatRequest request;
    request.SetWindowId(window_id_);
    request.SetCheat(cheat);
    Send(request);
  } else if (CHubHandle* services = owner_.GetHubServices()) {
    services->SendPacket(window_id_.c_str(), MakePacket(PacketId::Chat).AddText("test " + cheat));
  }
}

void CPlatform::SubscribeStringGameCommands() {
  SubscribeGameData(StringGameCommand::kTypeName, [this](IIncoming& incoming) { OnStringGameCommand(incoming); });
}

void CPlatform::OnGameCommand(IIncoming& incoming) {
  if (const auto* command = dynamic_cast<const GameCommand*>(&incoming.GetMessage())) {
    // Handlers are found by the type of the data inside the command, the name they gave to
    // SubscribeGameData.
    Tell(game_data_subscribers_.Find(command->GetGameData().GetTypeName()), incoming);
  }
}

void CPlatform::OnStringGameCommand(IIncoming& incoming) {
  const auto* game_data = dynamic_cast<const StringGameCommand*>(&incoming.GetGameData());
  if (!game_data) return;
  const StringList& parameters = game_data->GetParameters();
  // Clearing first means that a command with nothing behind its header leaves an empty packet, and
  // OnPacket then hands nothing on. Of five parameters, those at 3 and 4 become fields 0 and 1.
  carried_packet_.Clear();
  for (std::size_t i = kIncomingHeaderSize; i < parameters.size(); ++i) carried_packet_.AddField(parameters[i]);

  const auto* command = dynamic_cast<const GameCommand*>(&incoming.GetMessage());
  // A clone outlasts the dispatch. A later command without an error leaves it in place.
  if (command && command->HasError()) failed_command_ = CloneAs(*command);
}

}  // namespace vendrel::openapi
