/*
 * Opens a deposit page from a skin button, either by an event sent to the root object or in a
 * browser window of the skin. For the window, a click starts a query to the hub, Update polls it
 * and loads the address, and the page's own "loaded" command makes the browser visible. `query_`
 * ties these steps together: closing or reopening the window replaces it, and an answer to the
 * older query is then ignored.
 */
#include "game/deposit/dunmarrow_deposit.h"

#include <string_view>
#include <utility>

#include "comm/hub_session.h"
#include "core/case_map.h"
#include "core/replace.h"
#include "game/base/object_helpers.h"
#include "game/hub/error_codes.h"
#include "game/hub/hub_game.h"
#include "game/routing.h"
#include "host/browser_object.h"
#include "host/object_group.h"

namespace vendrel {
namespace {

constexpr char kButton[] = "button_dunmarrow_deposit";
constexpr char kWindow[] = "window_dunmarrow_quickdeposit";
constexpr char kBrowser[] = "dunmarrow_quickdeposit_browser";

// Where the page opens.
constexpr char kPlaceOption[] = "dunmarrow_deposit_config";
constexpr std::string_view kOutside = "0";
constexpr std::string_view kInWindow = "1";

}  // namespace

std::unique_ptr<CDunmarrowDeposit> CDunmarrowDeposit::Create(CBaseHubGame& game) {
  const bool wanted = game.GetInt64Option("dunmarrow_deposit", 0) != 0 &&
                      game.GetSession().GetGameMode() == GameMode::Real && CObject(game, kButton);
  return wanted ? std::make_unique<CDunmarrowDeposit>(game) : nullptr;
}

CDunmarrowDeposit::CDunmarrowDeposit(CBaseHubGame& game) : game_(game) {
  // Only an empty option hides the button. With a value such as "2" it stays visible, and a click
  // on it ends in the page-not-found message.
  CObjectLN(game, kButton).SetVisible(!game.GetStringOption(kPlaceOption).empty());
  CChromiumBrowserObject(game, kBrowser).Activate();
}

int CDunmarrowDeposit::OnObjectEvent(const IGraphObject* source, Event event, const IQMVar& param) {
  static constexpr Route<CDunmarrowDeposit> kRoutes[] = {
      {Event::Click, kButton, &CDunmarrowDeposit::Open},
      {Event::Click, "button_dunmarrow_quickdeposit_close", &CDunmarrowDeposit::Close},
      {Event::PageCommand, kBrowser, &CDunmarrowDeposit::OnBrowserCommand},
      {Event::Close, kWindow, &CDunmarrowDeposit::Close},
  };
  return RouteEvent(game_, *this, kRoutes, source, event, param).value_or(kNotHandled);
}

int CDunmarrowDeposit::Open(const IGraphObject*, const IQMVar&) {
  game_.PlayClickSound();
  const std::string place = game_.GetStringOption(kPlaceOption);
  if (place == kOutside) {
    CObject(game_, kRootName).SendEvent(Event::OpenPageRequest, VarMap({{"urlid", "zddeposit"}, {"external", 1}}));
  } else if (place == kInWindow) {
    OpenWindow();
  } else {
    game_.ShowErrorMessage(kErrorPageNotFound, "", "", EmptyVar());
  }
  return kHandled;
}

// The browser stays hidden until its page says that it has loaded.
void CDunmarrowDeposit::OpenWindow() {
  const CObject browser(game_, kBrowser);
  FitIntoFrame(browser);
  // Done before the window appears, so that a page loaded on an earlier opening is not seen in it.
  browser.SetVisible(false);
  CObject(game_, kWindow).SetVisible(true);
  const auto query = std::make_shared<CUrlPackQuery>(CURLPack(), game_.GetHubServices());
  // The request that this one replaces is given back to the hub, which may let a click in that opens the window anew.
  Replace(query_, query);
  // If a nested click has changed `query_` during the replacement, that later click wins and this
  // query is never started.
  if (query_ == query) query->Start("zdquickdeposit", &game_);
}

int CDunmarrowDeposit::Update(const IGraphObject*, const IQMVar&) {
  // The copy keeps the query alive after it is taken out of `query_`, and gives the check after
  // the poll something to compare with.
  const std::shared_ptr<CUrlPackQuery> query = query_;
  // A window closed, or opened anew, during the poll no longer waits for this answer.
  if (!query || !query->Poll() || query != query_) return kNotHandled;
  // Taken out first, as what follows may lead back here to open or close the window.
  Replace(query_, {});
  // The option is read again because it may have changed since the click; the answer is then
  // dropped without a message.
  if (game_.GetStringOption(kPlaceOption) != kInWindow) return kNotHandled;
  const CObject browser(game_, kBrowser);
  // A query that ended without being done and a pack whose address cannot be opened get the same
  // treatment: the window goes and the error shows.
  if (!query->done() || !OpenUrls(browser, query->pack())) {
    CObject(game_, kWindow).SetVisible(false);
    game_.ShowErrorMessage(kErrorPageNotFound, "", "", EmptyVar());
  }
  return kNotHandled;
}

int CDunmarrowDeposit::OnBrowserCommand(const IGraphObject* source, const IQMVar& param) {
  // Lower case lets the page write "Loaded" or "CLOSE" as well.
  const std::string command = Utf8ToLower(param.FindChild("command").GetString());
  if (command == "loaded") {
    CObject(game_, source).SetVisible(true);
  } else if (command == "close") {
    CObject(game_, kWindow).SetVisible(false);
  } else {
    game_.OnCommand(source, param);
  }
  return kHandled;
}

int CDunmarrowDeposit::Close(const IGraphObject*, const IQMVar&) {
  game_.PlayClickSound();
  CObject(game_, kWindow).SetVisible(false);
  Replace(query_, {});
  return kHandled;
}

}  // namespace vendrel
