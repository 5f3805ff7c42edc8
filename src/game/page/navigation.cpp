// Choosing and opening the account page, and running scripts in it.

#include <string_view>
#include <utility>

#include "comm/hub_session.h"
#include "core/ascii.h"
#include "game/hub/url_packs.h"
#include "game/page/page_script.h"
#include "game/page/vendrel_game.h"
#include "host/browser_object.h"

namespace vendrel {
namespace {

bool HaveSameUrls(const CURLPack& a, const CURLPack& b) {
  if (a.urls.size() != b.urls.size()) return false;
  for (std::size_t i = 0; i < a.urls.size(); ++i) {
    if (a.GetUrl(i) != b.GetUrl(i)) return false;
  }
  return true;
}

}  // namespace

bool CVendrelGame::NavigateToPage(bool by_address) {
  const std::string page_id = GetHubSession()->GetCustom(kGoToPageKey);
  if (by_address) return OpenPageByAddress(page_id);
  RunInPage(SwitchPageScript(page_id));
  return true;
}

bool CVendrelGame::OpenPageByAddress(const std::string& page_id) {
  std::string_view page = page_id;
  const bool offline = TakePrefix(page, "offline:");

  CURLPack pack;
  pack.SetTag("vendrelpageid", std::string(page));
  pack.SetTag("gamecode", GetHubSession()->GetVars().FindChild("gamecode").GetString());
  if (!QueryUrlPack(*this, offline ? "offlinevendrel" : "vendrel", pack)) return false;

  // Only a pack that the browser took counts as open, so that a refused page can be tried again.
  if (!HaveSameUrls(pack, current_page_) && OpenUrls(CObject(*this, kBrowserName), pack)) {
    current_page_ = std::move(pack);
  }
  return true;
}

void CVendrelGame::RunBrowserScript() {
  const std::string script = GetHubSession()->GetCustom("script");
  if (!script.empty()) RunInPage(script);
}

void CVendrelGame::RunInPage(const std::string& script) {
  CObject(*this, kBrowserName).ExecuteScript(script);
}

}  // namespace vendrel
