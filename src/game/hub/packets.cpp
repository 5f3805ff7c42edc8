// The pump of the game server's classic packets.

#include <cstddef>

#include "comm/hub_session.h"
#include "comm/packet_ids.h"
#include "features/report_issue/report_issue.h"
#include "game/balance/reserve_balance.h"
#include "game/hub/chat_bubble_trigger.h"
#include "game/hub/hub_state.h"
#include "game/table/table_balance.h"

namespace vendrel {
namespace {

/// The field of a server dialog or a close text that holds the text.
constexpr int kTextField = 2;
constexpr int kAllFields = -1;

constexpr int kBubbleIdField = 2;
constexpr int kBubbleTextField = 4;

struct PacketRoute {
  PacketId id;
  void (*handle)(CBaseHubGame& game, CGSPacketIn& packet);
  bool ends_tick = false;
};

template <std::size_t N>
const PacketRoute* FindRoute(const PacketRoute (&routes)[N], const CGSPacket& packet) {
  const PacketId id = GetPacketId(packet);
  for (const PacketRoute& route : routes) {
    if (route.id == id) return &route;
  }
  return nullptr;
}

void ShowDialog(CBaseHubGame& game, CGSPacketIn& packet) {
  game.ShowServerDialog(packet, kTextField, kAllFields);
}

bool OfferToTableBalance(CBaseHubGame& game, const CGSPacket& packet) {
  CTableBalance* table = game.GetTableBalance();
  return table && table->OnPacket(packet);
}

}  // namespace

void CBaseHubGame::PumpPackets(Tick& tick) {
  while (!tick.ended) {
    const std::unique_ptr<CGSPacketIn> packet = GetSession().ReceivePacket();
    if (!packet) return;
    DispatchPacket(*packet, tick);
  }
}

void CBaseHubGame::DispatchPacket(CGSPacketIn& packet, Tick& tick) {
  static constexpr PacketRoute kRoutes[] = {
      {PacketId::BrokenGame, [](CBaseHubGame& game, CGSPacketIn&) { game.GetSession().SetFlag(kBrokenGameFlag); }},
      {PacketId::Chat, [](CBaseHubGame& game, CGSPacketIn& in) { game.ShowChatBubble(in); }},
      {PacketId::ServerText, ShowDialog},
      {PacketId::SettleReserve, [](CBaseHubGame& game, CGSPacketIn& in) { game.SettleReserve(in); }},
      {PacketId::SessionError, [](CBaseHubGame& game, CGSPacketIn& in) { game.OnSessionErrorPacket(in); }},
      {PacketId::CloseText, [](CBaseHubGame& game, CGSPacketIn& in) { game.KeepCloseText(in); }},
      {PacketId::Packet199, [](CBaseHubGame& game, CGSPacketIn& in) { game.OnPacket199(in); }},
      {PacketId::ContactUs, [](CBaseHubGame& game, CGSPacketIn& in) { game.OpenContactWindows(in); },
       /*ends_tick=*/true},
  };
  if (const PacketRoute* route = FindRoute(kRoutes, packet)) {
    route->handle(*this, packet);
    tick.ended = route->ends_tick;
    return;
  }
  if (OfferToTableBalance(*this, packet)) return;
  if (const auto& report = state_->features.report_issue; report && report->OnReportIssuePacket(packet)) return;
  if (GetPacketId(packet) == PacketId::GameLogin && GetSlotLimits()) {
    state_->play.held_packet = std::make_unique<CGSPacketIn>(packet);
    ShowSlotLimitsDialog();
    return;
  }
  OnGamePacket(packet);
}

// These packets do not pass the platform client.
void CBaseHubGame::PumpAdditionalSessions() {
  // By index and with a copy of the id, as a handler may open one more session.
  const std::vector<std::string>& ids = state_->link.additional_sessions;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const std::string id = ids[i];
    while (const std::unique_ptr<CGSPacketIn> packet = FetchHubPacket(GetHubServices(), id)) {
      packet->source_session = id;
      DispatchAdditionalPacket(*packet);
    }
  }
}

void CBaseHubGame::DispatchAdditionalPacket(CGSPacketIn& packet) {
  static constexpr PacketRoute kRoutes[] = {
      {PacketId::Chat, [](CBaseHubGame& game, CGSPacketIn& in) { game.ShowChatBubble(in); }},
      {PacketId::ServerText, ShowDialog},
      {PacketId::SettleReserve, [](CBaseHubGame& game, CGSPacketIn& in) { game.SettleReserve(in); }},
  };
  if (const PacketRoute* route = FindRoute(kRoutes, packet)) {
    route->handle(*this, packet);
    return;
  }
  if (OfferToTableBalance(*this, packet)) return;
  OnGamePacket(packet);
}

bool CBaseHubGame::ShowChatBubble(const CGSPacket& packet) {
  const int id = StringToInt(packet.GetField(kBubbleIdField));
  auto& bubbles = state_->chat.bubbles;
  if (!bubbles.contains(id)) bubbles.emplace(id, std::make_unique<CChatBubbleTrigger>(*this, id));
  bubbles.at(id)->Show(packet.GetField(kBubbleTextField));
  return true;
}

void CBaseHubGame::OnSessionErrorPacket(const CGSPacketIn& packet) {
  if (!packet.source_session.empty()) return;
  GetGameBalance()->Settle();
  ReportToHub(/*close_game=*/false);
}

void CBaseHubGame::KeepCloseText(const CGSPacket& packet) {
  state_->play.close_text = ReplaceTags(packet.GetField(kTextField), GetTagReplacer());
}

}  // namespace vendrel
