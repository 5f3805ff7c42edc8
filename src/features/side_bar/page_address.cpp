// The address of the side bar's page. It holds the address of the page's configuration, and both hold the one to which
// the page sends its commands.

#include "comm/hub_session.h"
#include "core/hub_lock.h"
#include "core/strings.h"
#include "core/url_pack_query.h"
#include "features/side_bar/side_bar.h"
#include "game/hub/hub_game.h"
#include "host/browser_object.h"

namespace vendrel {

int CSideBar::LoadPage(const IGraphObject*, const IQMVar&) {
  const CChromiumBrowserObject browser(game_, kBrowser);
  const auto property = [&](const char* name) { return VarToString(browser.GetProperty(name)); };
  TagValues values = {{"gametype", in_lobby_ ? "lobby" : game_.GetSession().GetModuleCode()},
                      {"username", GetPlayerName()}};

  std::string command_url = game_.GetStringOption("sidebar_htcmd_url");
  if (command_url.empty()) command_url = BuildUrl("sidebar_htcmd_url", property("sidebar_htcmd_url"), values);
  values.emplace("sidebar_htcmd_url", command_url);

  const std::string config_template =
      FormatWithTag(property("config_url"), "gadgetconf_url", game_.GetStringOption("gadgetconf_url"));
  values.emplace("config_url", BuildUrl("sidebar_conf", config_template, values));

  const std::string page = game_.GetStringOption("sidebar_url");
  const std::string page_template =
      page.empty() ? property("sidebar_url_default") : FormatWithTag(property("sidebar_url"), "sidebar_url", page);
  browser.OpenOutsideUrl(BuildUrl("sidebar_url", page_template, values));
  return kHandled;
}

std::string CSideBar::GetPlayerName() const {
  if (game_mode_ == GameMode::Offline) return "offlineuser";
  CHubSession& session = game_.GetSession();
  return session.IsAnonymous() ? "Anonymous" : session.GetPlayer().GetPlayerCode();
}

std::string CSideBar::BuildUrl(const std::string& pack_name, const std::string& url_template,
                               const TagValues& values) const {
  const std::string server = CEngine(game_).GetServerAddress();
  CURLPack request;
  request.Load(CQMVar(ReplaceAll(url_template, "[server]", server)), EmptyVar());
  for (const auto& [name, value] : values) request.SetTag(name, value);
  request.SetTag("server_encoded", server);

  CHubHandle* hub = game_.GetHubServices();
  const CHubLock lock(hub);
  CUrlPackQuery query(request, hub);
  query.Start(pack_name, &game_);
  // This also runs while the module is being built, which must not wait for the hub.
  query.Poll();
  return query.done() ? query.pack().GetAddress(0) : "";
}

}  // namespace vendrel
