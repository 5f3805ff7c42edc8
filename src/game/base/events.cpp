// The way of an event through the base game.

#include <utility>

#include "core/depth_scope.h"
#include "game/base/base_game.h"
#include "game/routing.h"
#include "host/object_group.h"

namespace vendrel {
namespace {

/// The child of a pointer event's parameter that holds the state of the keys.
constexpr int kKeyStateIndex = 2;
/// The bit of that state by which the host marks a movement.
constexpr int kKeyStateMoved = 1 << 5;

bool IsMarkedAsMoved(const IQMVar& param) {
  return param.GetChildCount() > kKeyStateIndex && (param.FindChildAt(kKeyStateIndex).GetInt() & kKeyStateMoved) != 0;
}

}  // namespace

int CBaseGame::OnObjectEvent(const IGraphObject* source, Event event, const IQMVar& param) {
  if (HasLeft()) return kHandled;
  if (event == Event::Timer && GetEntryGate().nested()) return DeferTimer(source, param);
  if (event == Event::Create && NameOf(*this, source) == kRootName) {
    RegisterObjectMakers();
    registry_.CreateObjects(source);
  }

  const bool nested = routing_.depth > 0;
  const DepthScope scope(routing_.depth);
  const IQMVar& routed = nested ? param : FlagPointerMove(event, param);
  if (!nested && registry_.DispatchEvent(source, event, routed) != kNotHandled) return kHandled;
  if (NameOf(*this, source).empty()) return kHandled;
  return RouteToHandlers(source, event, routed);
}

int CBaseGame::DeferTimer(const IGraphObject* source, const IQMVar& param) {
  GetEntryGate().Defer();
  // The tick re-arms its own timer, so losing one for want of memory would end the chain for good: it is only counted.
  if (NameOf(*this, source) == kRootName) {
    ++deferred_ticks_;
    return kHandled;
  }
  deferred_timers_.push_back({CGraphObject(*this, source), CQMVar(param)});
  return kHandled;
}

void CBaseGame::RunDeferredTimer() {
  if (deferred_ticks_ == 0 && deferred_timers_.empty()) return;
  // One at a time, each after the one before has ended, as if the host had sent them one by one.
  if (deferred_ticks_ > 0) {
    --deferred_ticks_;
    if (deferred_ticks_ > 0 || !deferred_timers_.empty()) GetEntryGate().Defer();
    OnObjectEvent(CObject(*this, kRootName).host(), Event::Timer, EmptyVar());
    return;
  }
  const DeferredTimer timer = std::move(deferred_timers_.front());
  deferred_timers_.pop_front();
  if (!deferred_timers_.empty()) GetEntryGate().Defer();
  OnObjectEvent(timer.source.get(), Event::Timer, timer.param);
}

int CBaseGame::RouteObjectEvent(const IGraphObject* source, Event event, const IQMVar& param) {
  // Always counts as nested, so that the widgets are not asked a second time.
  const DepthScope scope(routing_.depth);
  if (registry_.DispatchEvent(source, event, param) != kNotHandled) return kHandled;
  return OnObjectEvent(source, event, param);
}

int CBaseGame::RouteToHandlers(const IGraphObject* source, Event event, const IQMVar& param) {
  static constexpr Route<CBaseGame> kRoutes[] = {
      {Event::Timer, kRootName, &CBaseGame::OnTimer},
      {Event::Activate, kRootName, &CBaseGame::OnActivate},
      {Event::Resize, "window_gamehistory", &CBaseGame::OnGameHistoryWindow},
      {Event::Resize, "window_help", &CBaseGame::OnHelpWindow},
      {Event::Close, "window_gamehistory", &CBaseGame::CloseGameHistory},
      {Event::Close, "window_help", &CBaseGame::CloseHelp},
      {Event::Click, "window_gamehistory_ok", &CBaseGame::CloseGameHistory},
      {Event::Click, "window_gamehistory_cancel", &CBaseGame::CloseGameHistory},
      {Event::Click, "window_help_ok", &CBaseGame::CloseHelp},
      {Event::Click, "window_help_cancel", &CBaseGame::CloseHelp},
      {Event::Click, "window_downloadgame_cancel", &CBaseGame::CancelGameDownload},
      {Event::Click, "shellexec", &CBaseGame::OnShellExecButton},
      {Event::Click, "button_custompage*", &CBaseGame::OnCustomPageButton},
      {Event::PageCommand, "gamehistory_browser", &CBaseGame::OnGameHistoryBrowserCommand},
      {Event::PageCommand, "help_browser", &CBaseGame::OnHelpBrowserCommand},
  };
  if (const auto answer = RouteEvent(*this, *this, kRoutes, source, event, param)) return *answer;
  // The start and the messages of other modules are routed there.
  return CGame::OnObjectEvent(source, event, param);
}

const IQMVar& CBaseGame::FlagPointerMove(Event event, const IQMVar& param) {
  if (event != Event::PointerEnter && event != Event::PointerMove && event != Event::Wheel) return param;
  if (event == Event::Wheel || registry_.PointerMovedHint() || IsMarkedAsMoved(param)) routing_.pointer_moved = true;
  if (!routing_.pointer_moved || event == Event::Wheel) return param;

  if (event == Event::PointerEnter) routing_.pointer_moved = false;
  routing_.flagged_param.Assign(param);
  return routing_.flagged_param.Set("moved", 1);
}

CSmartGraphObject* CBaseGame::GetSmartObject(const IGraphObject* object, const std::string& component_type) {
  return registry_.GetSmartObject(object, component_type);
}

int CBaseGame::NotifyRoot(int) {
  // The host is always sent 0, whatever the value.
  CObjects(*this, kRootName).SendEvent(Event::RootNotice, CQMVar(0));
  return 1;
}

int CBaseGame::OnActivate(const IGraphObject*, const IQMVar& param) {
  active_ = param.GetInt() != 0;
  return kHandled;
}

int CBaseGame::OnRootResized(const IGraphObject*, const IQMVar&) {
  return kHandled;
}

int CBaseGame::OnPlayRealMoneyButton(const IGraphObject*, const IQMVar&) {
  return kHandled;
}

int CBaseGame::OnOnlineSupportButton(const IGraphObject*, const IQMVar&) {
  return kHandled;
}

}  // namespace vendrel
