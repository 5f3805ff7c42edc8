// Asking the hub for the addresses of pages, and showing them where they were asked for.

#include "game/hub/url_packs.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

#include "core/client_log.h"
#include "core/url_pack_query.h"
#include "features/help/help_window.h"
#include "game/hub/hub_state.h"
#include "host/browser_object.h"
#include "host/object_group.h"
#include "os/clock.h"

namespace vendrel {
namespace {

constexpr std::uint32_t kPollIntervalMs = 10;
constexpr char kLoginBanner[] = "loginbanner";

/// The name and the address from its last "/" on. The form data after a "|" is no part of the address.
std::string MakeTrackingLabel(const std::string& name, const std::string& url) {
  // Cut first: a password may hold a "/" itself.
  const std::string safe = WithoutPasswords(std::string_view(url).substr(0, url.find('|')));
  const std::size_t slash = safe.rfind('/');
  return name + "/" + (slash == std::string::npos ? safe : safe.substr(slash + 1));
}

void ShowInBrowser(CBaseHubGame& game, const std::string& name, const CURLPack& pack, const IGraphObject* browser) {
  const CObject object(game, browser);
  const std::string url = pack.GetUrl(0);
  if (!url.empty()) {
    game.TrackEvent(kTrackClient, "URL template", "Display", MakeTrackingLabel(name, url), kNoTrackValue);
  }
  if (OpenUrls(object, pack)) object.SetVisible(true);
}

}  // namespace

bool QueryUrlPack(ICommOwner& game, const std::string& name, CURLPack& pack) {
  CUrlPackQuery query(pack, game.GetHubServices());
  query.Start(name, &game);
  if (!query.Poll()) {
    const CWaitScope wait(game);
    do {
      os::Sleep(kPollIntervalMs);
    } while (!query.Poll());
  }
  if (query.done()) pack = query.pack();
  return query.done();
}

void CBaseHubGame::AddUrlPackRequest(const CURLPack& request, const std::string& name, UrlPackCompletion completion) {
  auto query = std::make_unique<CUrlPackQuery>(request, GetHubServices());
  query->Start(name, this);
  state_->requests.url_packs.push_back(
      std::make_shared<HubState::UrlPackRequest>(std::move(query), std::move(completion)));
}

void CBaseHubGame::CompleteUrlPackRequests() {
  auto& requests = state_->requests.url_packs;
  // A copy that holds each request: what the hub lets in while one is polled may end any of them. What a completion
  // asks for waits for the next tick, so that one which retries cannot hold this one for ever.
  const std::vector<std::shared_ptr<HubState::UrlPackRequest>> walk = requests;
  for (const auto& request : walk) {
    if (HasLeft()) return;
    const auto listed = [&] { return std::find(requests.begin(), requests.end(), request); };
    if (listed() == requests.end() || !request->query->Poll()) continue;
    // Looked up anew: the poll may have ended it.
    const auto found = listed();
    if (found == requests.end()) continue;
    requests.erase(found);
    request->completion(request->query->done() ? &request->query->pack() : nullptr);
  }
}

void CBaseHubGame::RequestUrlTemplate(const CURLPack& request, const std::string& name, UrlTemplateMode mode,
                                      const IGraphObject* browser) {
  AddUrlPackRequest(request, name, [=, this](CURLPack* pack) { ShowUrlTemplate(name, pack, mode, browser); });
}

int CBaseHubGame::ShowUrlTemplate(const std::string& name, CURLPack* pack, UrlTemplateMode mode,
                                  const IGraphObject* browser) {
  if (mode == UrlTemplateMode::Browser && pack) {
    ShowInBrowser(*this, name, *pack, browser);
    return 0;
  }
  if (mode == UrlTemplateMode::HelpWindow && pack) {
    state_->features.help_window->Show(*pack);
    return 0;
  }
  if (mode == UrlTemplateMode::MobileDownload) {
    OpenMobileGameDownload(pack);
    return 0;
  }
  return -1;
}

void CBaseHubGame::ShowHelp(const std::string& page_id) {
  state_->features.help_window->OpenGameHelp(/*game_id=*/"", page_id, /*category_id=*/"");
}

void CBaseHubGame::ShowLoginBanner(bool show) {
  const CObjects banners(*this, kLoginBanner);
  banners.SetVisible(false);
  if (!show) return;
  for (const IGraphObject* found : banners) {
    const CObject banner(*this, found);
    const bool has_id = banner.GetProperties().HasChild("urlid");
    const std::string name = has_id ? VarToString(banner.GetProperty("urlid")) : kLoginBanner;
    RequestUrlTemplate(CURLPack(), name, UrlTemplateMode::Browser, found);
  }
}

void CBaseHubGame::ShowLoginBannerNow() {
  ShowLoginBanner(true);
}

}  // namespace vendrel
