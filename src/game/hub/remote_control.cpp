// The commands with which the hub drives the skin from outside. Field 1 of a command names the object.

#include "comm/hub_session.h"
#include "comm/packet_ids.h"
#include "core/case_map.h"
#include "game/hub/hub_game.h"
#include "host/object.h"
#include "vendrel/hub_objects.h"
#include "vendrel/hub_services.h"

namespace vendrel {
namespace {

const std::string& TargetName(const CGSPacket& command) {
  return command.GetField(1);
}

/// The two numbers after the name.
template <typename Pair>
Pair ReadPair(const CGSPacket& command) {
  return {StringToInt(command.GetField(2)), StringToInt(command.GetField(3))};
}

void Click(CBaseHubGame& game, const CGSPacket& command) {
  const std::string& name = TargetName(command);
  const std::string& parent = command.GetField(2);
  (parent.empty() ? CObject(game, name) : CObject(game, parent).Find(name)).SendEvent(Event::Click);
}

void Report(CBaseHubGame& game, const CGSPacket& command) {
  CHubHandle* hub = game.GetHubServices();
  CHubObjectReporter* reporter = hub ? hub->ObjectReporter() : nullptr;
  if (!reporter) return;
  const CObject object(game, TargetName(command));
  const Point position = object.GetPosition();
  const Size size = object.GetSize();
  reporter->ReportObject(game.GetSession().GetSessionId(), TargetName(command).c_str(), static_cast<bool>(object),
                         object.IsEnabled(), object.IsVisible(), position.x, position.y, size.width, size.height,
                         object.GetText().c_str());
}

/// The script is the hub's own, and runs as it is.
void RunScript(CBaseHubGame& game, const CGSPacket& command) {
  CObject(game, TargetName(command)).ExecuteScript(command.GetField(2));
}

void Move(CBaseHubGame& game, const CGSPacket& command) {
  CObject(game, TargetName(command)).SetPosition(ReadPair<Point>(command));
}

void SetText(CBaseHubGame& game, const CGSPacket& command) {
  CObject(game, TargetName(command)).SetText(command.GetField(2));
}

void Resize(CBaseHubGame& game, const CGSPacket& command) {
  const CObject object(game, TargetName(command));
  const auto size = ReadPair<Size>(command);
  const auto window = Utf8ToLower(TargetName(command)) == "root" ? object.GetWindowObject() : CWindowHandle();
  if (window) window->SetWindowSize(size.width, size.height);
  object.SetSize(size);
}

void ShutDown(CBaseHubGame& game, const CGSPacket&) {
  MarkForcedShutdown(game.GetSession());
  game.LeaveToExitModule();
}

struct RemoteCommand {
  PacketId id;
  void (*run)(CBaseHubGame& game, const CGSPacket& command);
};

constexpr RemoteCommand kCommands[] = {
    {PacketId::RemoteClick, Click},       {PacketId::RemoteReport, Report},   {PacketId::RemoteScript, RunScript},
    {PacketId::RemoteMove, Move},         {PacketId::RemoteSetText, SetText}, {PacketId::RemoteResize, Resize},
    {PacketId::RemoteShutdown, ShutDown},
};

}  // namespace

void CBaseHubGame::ServeRemoteControl() {
  while (const std::unique_ptr<CGSPacketIn> packet = GetSession().TakePendingPacket()) {
    for (const RemoteCommand& command : kCommands) {
      if (command.id == GetPacketId(*packet)) command.run(*this, *packet);
    }
    // A command that left the host ends the loop too: the hub's handle then hands out no further packet.
  }
}

}  // namespace vendrel
