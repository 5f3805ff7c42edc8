// What happens to the session, and what the game reports about it.

#include <string_view>

#include "comm/hub.h"
#include "comm/hub_session.h"
#include "comm/packet_ids.h"
#include "core/web.h"
#include "game/base/game_mode.h"
#include "game/hub/hub_game.h"
#include "game/hub/info_views.h"
#include "host/engine_handle.h"

namespace vendrel {
namespace {

std::string JoinEncodedFields(const CGSPacket& packet) {
  CGSPacketOut encoded;
  for (int i = 0; i < packet.GetFieldCount(); ++i) encoded.AddText(UrlEncode(packet.GetField(i)));
  return encoded.ToString();
}

void SendLocation(CHubSession& session, const std::string& location, bool entering) {
  if (!location.empty()) session.Send(MakePacket(PacketId::PlayerLocation).AddText(location).AddInt(entering ? 1 : 0));
}

}  // namespace

bool CBaseHubGame::OnBrokenGame() {
  if (!GetSession().GetFlag(kBrokenGameFlag)) return false;
  GetSession().PostRequest(static_cast<int>(PacketId::GameLogin));
  return true;
}

bool CBaseHubGame::ReportCloseState(bool closing) {
  if (GetSession().GetGameMode() == GameMode::Real && IsIdle()) GetSession().SignalIdle(closing);
  return true;
}

bool CBaseHubGame::OnGameModeChanged(int, const std::string& info_text) {
  ShowGameModeObjects(*this, GetSession());
  CText_Info(*this).SetText(info_text);
  ResetInactivity();
  return true;
}

bool CBaseHubGame::ReportInvalidPacket(const CGSPacket& packet, bool critical, const std::string& detail) {
  CGSPacketOut report = MakePacket(PacketId::InvalidPacket);
  report.AddText(GetSession().GetModuleCode()).AddText("err").AddText("invalidpacket");
  report.AddText(critical ? "CRITICAL!" : " ").AddText(JoinEncodedFields(packet)).AddText(detail);
  GetSession().Send(report);
  return true;
}

void CBaseHubGame::OnShutdown(const CGSPacket& packet) {
  SettleReserve(packet);
  ShowErrorMessageFor(packet);
  MarkForcedShutdown(GetSession());
  LeaveToExitModule();
}

void CBaseHubGame::ReportPlayerLocation(const std::string& location) {
  if (const CEngine engine{*this}) {
    IQMVar& sequence = engine->GetSetting("playerlocation_sequence");
    sequence.SetInt64(SaturatingAdd(sequence.GetInt64(), 1));
  }

  CHubSession& session = GetSession();
  const std::string_view module = session.GetModuleName();
  if (module == "lobby" || module == "vendrel" || GetInt64Option("report_playerlocation", 0) != 0) {
    SendLocation(session, session.GetCustom("playerlocation"), /*entering=*/false);
    SendLocation(session, location, /*entering=*/true);
  }
  SetSessionCustom(session, "playerlocation", location);
}

}  // namespace vendrel
