/*
 * Builds the side bar, starts it and routes the host's events. The constructor fixes what cannot
 * change later and may call Start, which resets the sizes, notes the game mode and loads the page,
 * in that order. Reset measures the window that is widened later, and OnObjectEvent finds the
 * handler for an event in its table.
 */
#include "features/side_bar/side_bar.h"

#include "comm/hub_session.h"
#include "game/hub/hub_game.h"
#include "game/routing.h"
#include "host/browser_object.h"

namespace vendrel {
namespace {

bool IsRootResizable(CBaseHubGame& game) {
  const auto window = CObject(game, kRootName).GetWindowObject();
  return window && (window->GetStyle() & kWindowStyleResizable) != 0;
}

}  // namespace

std::unique_ptr<CSideBar> CSideBar::Create(CBaseHubGame& game) {
  return CObject(game, kBrowser) ? std::make_unique<CSideBar>(game) : nullptr;
}

CSideBar::CSideBar(CBaseHubGame& game)
    : game_(game),
      root_resizable_(IsRootResizable(game)),
      animate_(game.GetInt64Option("sidebar_animate", 0) == 1),
      in_lobby_(*game.GetSession().GetCustom("lobby_game") == '\0') {
  if (in_lobby_ && game.GetInt64Option("widescreen", 0) == 0) Start();
}

void CSideBar::Start() {
  Reset(nullptr, EmptyVar());
  started_ = true;
  // LoadPage needs this first: GetPlayerName reads it to choose the name put into the address.
  game_mode_ = game_.GetSession().GetGameMode();
  LoadPage(nullptr, EmptyVar());
}

int CSideBar::Reset(const IGraphObject*, const IQMVar&) {
  for (const char* name : {kBrowser, kPopupBrowser}) CChromiumBrowserObject(game_, name).Activate();
  // The window counts as the game's alone from here, so Update will widen it again if the page has
  // asked for a width.
  applied_width_ = 0;
  full_screen_ = IsHostFullScreen();

  const CObject root(game_, kRootName);
  if (const auto window = root.GetWindowObject()) {
    size_limit_ = window->GetWindowSize();
    const Point outer = window->GetOuterPosition();
    resize_limit_ = {outer.x, outer.y};
  }
  // Update does nothing while reset_size_ is zero, so this is what lets its turns begin.
  game_size_ = reset_size_ = root.GetSize();
  return kHandled;
}

bool CSideBar::IsHostFullScreen() const {
  const CEngine engine(game_);
  return engine && engine->SetScreenMode(ScreenMode::Current) == ScreenMode::FullScreen;
}

int CSideBar::OnObjectEvent(const IGraphObject* source, Event event, const IQMVar& param) {
  static constexpr Route<CSideBar> kRoutes[] = {
      {Event::PageCommand, kBrowser, &CSideBar::HandleCommand},
      {Event::PageCommand, kPopupBrowser, &CSideBar::HandleCommand},
      {Event::Timer, kBrowser, &CSideBar::LoadPage},
      {Event::Resize, kRootName, &CSideBar::OnRootResized},
      {Event::Close, kPopup, &CSideBar::ClosePopup},
      {Event::WindowListChanged, kRootName, &CSideBar::OnWindowListChanged},
  };
  return RouteEvent(game_, *this, kRoutes, source, event, param).value_or(kNotHandled);
}

}  // namespace vendrel
