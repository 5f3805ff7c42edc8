// Custom pages: web pages in a "custompage" window of the skin, or in the system's browser.

#include <optional>

#include "comm/hub_session.h"
#include "core/case_map.h"
#include "core/strings.h"
#include "core/url_pack.h"
#include "core/web.h"
#include "game/base/game_mode.h"
#include "game/base/object_helpers.h"
#include "game/hub/error_codes.h"
#include "game/hub/hub_game.h"
#include "game/hub/url_packs.h"
#include "game/table/table_balance.h"
#include "host/browser_object.h"
#include "host/object_tree.h"
#include "vendrel/hub_services.h"

namespace vendrel {
namespace {

// A skin may have several page windows. The objects of one share a suffix after these names.
constexpr char kPageWindow[] = "custompage";
constexpr char kPageBrowser[] = "custompage_browser";
constexpr char kPageOk[] = "custompage_ok";

/// The code of the error to show; nothing when all went well.
using Failure = std::optional<int>;

/// A pack without addresses that holds the tags for the hub to fill them with.
CURLPack MakePagePack(CBaseHubGame& game) {
  CURLPack pack;
  pack.SetTag("realmode", game.GetSession().GetGameMode() == GameMode::Real ? "1" : "0");
  if (const CTableBalance* table = game.GetTableBalance()) {
    pack.SetTag("tablesessioncode", table->GetTableSessionCode());
    pack.SetTag("aamscode", table->GetAamsCode());
  }
  return pack;
}

/// Has the hub put the addresses of a URL id into the pack.
Failure AskHubForPage(CBaseHubGame& game, const std::string& url_id, CURLPack& pack) {
  if (url_id.empty()) {
    return game.GetSession().GetGameMode() == GameMode::Real ? kErrorPageNotFound : kErrorRealMoneyOnly;
  }
  CHubHandle* hub = game.GetHubServices();
  if (!hub || hub->GetLinkState() < 1) return kErrorSystem;
  if (!QueryUrlPack(game, url_id, pack)) return kErrorPageNotFound;
  return std::nullopt;
}

/// An external page opens only at a web address, whether a page, the skin or the hub named it.
Failure OpenOutside(CBaseHubGame& game, const CURLPack& pack) {
  // The form data is left out: the shell cannot pass it on.
  const std::string address = pack.GetAddress(static_cast<std::size_t>(pack.GetRank(0)));
  if (address.empty() || !ShellOpenAnsi(game, address, OutsideAddress::Web)) return kErrorPageNotFound;
  return std::nullopt;
}

/// Hands the request to the module whose skin has the page's window. False when none has.
bool ForwardPage(CBaseHubGame& game, const IQMVar& request, const std::string& suffix) {
  const CObject window(game, kPageWindow + suffix, nullptr, /*all_modules=*/true);
  return CGraphObject(game, FindAncestorByName(game, window.host(), kRootName))
      .SendEvent(Event::OpenPageRequest, request);
}

Failure OpenInSkin(CBaseHubGame& game, const CURLPack& pack, const IQMVar& request, PageOrigin origin) {
  const std::string suffix = VarToExactText(request.FindChild("idsuffix"));
  const CObject browser(game, kPageBrowser + suffix);
  if (!browser.GetBrowserObject() && origin != PageOrigin::Forwarded && ForwardPage(game, request, suffix)) {
    return std::nullopt;
  }
  if (!OpenUrls(browser, pack)) return kErrorPageNotFound;
  const CObject window(game, kPageWindow + suffix);
  window.SetVisible(true);
  if (const auto frame = window.GetWindowObject()) frame->RequestAttention(1);
  return std::nullopt;
}

Failure TryOpenPage(CBaseHubGame& game, const IQMVar& request, PageOrigin origin) {
  const GameMode mode = game.GetSession().GetGameMode();
  const IQMVar& url = request.FindChild("url");
  const bool has_url = url.Compare(EmptyVar()) != 0;
  const bool may_use_id = mode != GameMode::Offline || request.HasChild("urlid_offlinemode");
  if (!has_url && !may_use_id) return kErrorOnlineOnly;

  const std::string url_id = ReadMemberByMode(request, "urlid", mode).value_or("");
  if (url_id == "vendrel") {
    game.OnVendrelButton(nullptr, request);
    return std::nullopt;
  }
  if (url_id == "link_latest") game.TrackEvent(kTrackClient, "Promotions", "Click", "", kNoTrackValue);

  CURLPack pack = MakePagePack(game);
  if (may_use_id) {
    const Failure failure = AskHubForPage(game, url_id, pack);
    if (failure && !has_url) return failure;
  }
  if (has_url && pack.urls.empty()) pack.Load(url, EmptyVar());

  if (request.FindChild("external").GetInt() == 0) return OpenInSkin(game, pack, request, origin);
  return OpenOutside(game, pack);
}

/// Hides the window and blanks its browser, so that the page stops.
int ClosePage(CBaseHubGame& game, const std::string& suffix) {
  game.DismissWindow(kPageWindow + suffix);
  if (const auto browser = CObject(game, kPageBrowser + suffix).GetBrowserObject()) browser->OpenUrl("about:blank");
  return kHandled;
}

}  // namespace

void CBaseHubGame::OpenPage(const IQMVar& request, PageOrigin origin) {
  if (const Failure failure = TryOpenPage(*this, request, origin)) ShowErrorMessage(*failure, "", "", EmptyVar());
}

int CBaseHubGame::OnRootEvent2154(const IGraphObject*, const IQMVar& param) {
  OpenPage(param, PageOrigin::Forwarded);
  return kHandled;
}

int CBaseHubGame::OnCustomPageEvent(const IGraphObject* source, const IQMVar&) {
  return ClosePage(*this, TextAfterPrefix(NameOf(*this, source), kPageWindow));
}

int CBaseHubGame::OnCustomPageOk(const IGraphObject* source, const IQMVar&) {
  return ClosePage(*this, TextAfterPrefix(NameOf(*this, source), kPageOk));
}

int CBaseHubGame::OnCustomPageBrowserCommand(const IGraphObject* source, const IQMVar& param) {
  if (Utf8ToLower(param.FindChild("command").GetString()) == "close") {
    return ClosePage(*this, TextAfterPrefix(NameOf(*this, source), kPageBrowser));
  }
  OnCommand(source, param);
  return kHandled;
}

int CBaseHubGame::OnCustomPageBrowserResize(const IGraphObject* source, const IQMVar&) {
  const CObject browser(*this, kPageBrowser + TextAfterPrefix(NameOf(*this, source), kPageWindow));
  if (browser.GetProperty("resizetoparent").GetInt() != 0) FitIntoFrame(browser);
  return kHandled;
}

}  // namespace vendrel
