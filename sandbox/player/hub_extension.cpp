#include "sandbox/player/hub_extension.h"

namespace vendrel::sandbox {
namespace {

/// The parameters are the session's values, or only its id.
std::string SessionIdOf(const Var& params) {
  return (params.GetType() == VarType::Map ? params.FindChild("sessionid") : params).GetString();
}

}  // namespace

HubExtension::HubExtension(Player& player) : player_(player), hub_(player.host().transcript()) {
  player.host().engine().SetPath(kModuleName, HubLibrary::Path());
  // The hub holds the module to the host's rule: once it has left, only what balances an earlier call may follow, and
  // what the release does to close the module.
  hub_.calls.SetLeftProbe([&host = player.host()] { return host.module_left() && !host.release_called(); });
  hub_.on_message_xml = [&player](const std::string&) {
    if (Object* window = player.host().skin().Find("window_responsiblegaming")) window->attributes().visible = true;
  };
  player.AddSteps(HubSetUpSteps());
  player.AddSteps(HubTrafficSteps());
}

void HubExtension::BeforeLoad() {
  hub_.BeginModule();
  if (const std::string id = SessionIdOf(player_.params()); !id.empty()) hub_.own_session_id = id;
  library_.emplace(hub_);
}

void HubExtension::AfterRelease() {
  hub_.EndModule();
  library_.reset();
}

Hub& HubOf(Player& player) {
  return player.Find<HubExtension>()->hub();
}

HubSession& OwnSessionOf(Player& player) {
  Hub& hub = HubOf(player);
  if (player.IsLoaded()) return hub.OwnSession();

  const Var& params = player.params();
  if (SessionIdOf(params).empty()) throw Error("the parameters name no session");
  hub.own_session_id = SessionIdOf(params);
  if (params.GetType() == VarType::Map) hub.OwnSession().values.Merge(params);
  return hub.OwnSession();
}

HubSession& TakeSession(Player& player, Arguments& arguments) {
  return arguments.NextIsTree() ? OwnSessionOf(player) : HubOf(player).Session(arguments.Text());
}

Balance& TakeBalance(Player& player, Arguments& arguments, int further_arguments) {
  Hub& hub = HubOf(player);
  if (Arguments(arguments).List().GetChildCount() <= further_arguments) return hub.OwnBalance();
  OwnSessionOf(player);  // Gives the hub the player and the currency that the name goes with.
  return hub.NamedBalance(arguments.Text());
}

}  // namespace vendrel::sandbox
