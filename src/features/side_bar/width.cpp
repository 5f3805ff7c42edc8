// The side bar's share of the window: its width, full screen, and the warning that full screen hides a tournament.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "comm/hub_session.h"
#include "core/numbers.h"
#include "features/side_bar/side_bar.h"
#include "game/hub/hub_game.h"
#include "host/object.h"

namespace vendrel {
namespace {

constexpr char kGameContainer[] = "game-container";
/// How many pixels an animated side bar moves in one turn.
constexpr int kWidthStep = 15;

/// The page chooses the side bar's width, so every sum that it enters saturates.
int AddWidth(int width, int extra) {
  return ClampToInt(std::int64_t{width} + extra);
}

Size Widen(Size size, int extra) {
  return {AddWidth(size.width, extra), size.height};
}

int StepToward(int width, int goal) {
  return width < goal ? std::min(AddWidth(width, kWidthStep), goal) : std::max(width - kWidthStep, goal);
}

void WidenGameContainer(CBaseHubGame& game, int extra) {
  const CObject container(game, kGameContainer);
  container.SetSize(Widen(container.GetSize(), extra));
}

/// While it lives, the object neither moves nor stretches with its parent.
class CAutoSizePause {
 public:
  CAutoSizePause(CBaseHubGame& game, const char* name) : object_(game, name) {
    if (!object_) return;
    object_->GetAutoSize(&left_, &width_, &top_, &height_);
    object_->SetAutoSize(0, 0, 0, 0);
  }
  CAutoSizePause(const CAutoSizePause&) = delete;
  CAutoSizePause& operator=(const CAutoSizePause&) = delete;
  ~CAutoSizePause() {
    if (object_) object_->SetAutoSize(left_, width_, top_, height_);
  }

 private:
  CObject object_;
  int left_ = 0;
  int width_ = 0;
  int top_ = 0;
  int height_ = 0;
};

}  // namespace

int CSideBar::Update(const IGraphObject*, const IQMVar&) {
  if (reset_size_ == Size{} || !CObject(game_, kBrowser)) return kNotHandled;
  const bool now_full = IsHostFullScreen();
  if (now_full != full_screen_) {
    full_screen_ = now_full;
    now_full ? EnterFullScreen() : LeaveFullScreen();
  } else if (!now_full && requested_width_ != applied_width_) {
    FollowRequestedWidth();
  }
  WarnOfTournament();
  return kNotHandled;
}

void CSideBar::EnterFullScreen() {
  CObject(game_, kBrowser).SetVisible(false);
  const CObject root(game_, kRootName);
  SetWindowLimits(root, 0);
  // Makes the host lay the window out under the new limits.
  root.SetSize(root.GetSize());
  WidenGameContainer(game_, applied_width_);
  ClosePopup(nullptr, EmptyVar());
}

void CSideBar::LeaveFullScreen() {
  if (applied_width_ == 0) return;
  AnnounceRootChange();
  const CObject root(game_, kRootName);
  SetWindowLimits(root, applied_width_);
  root.SetSize(Widen(game_size_, applied_width_));
  WidenGameContainer(game_, -applied_width_);
  CObject(game_, kBrowser).SetVisible(true);
}

void CSideBar::FollowRequestedWidth() {
  const Size size = CObject(game_, kBrowser).GetSize();
  ApplyWidth({animate_ ? StepToward(size.width, requested_width_) : requested_width_, size.height});
}

void CSideBar::ApplyWidth(Size size) {
  AnnounceRootChange();
  const CObject browser(game_, kBrowser);
  browser.SetSize(size);
  browser.SetVisible(size.width > 0);

  const CObject root(game_, kRootName);
  game_size_ = MeasureGame(root);
  // Before the window changes, or OnRootResized would take a closing side bar for the host's doing and undo it.
  applied_width_ = size.width;
  {
    const CAutoSizePause browser_pause(game_, kBrowser);
    const CAutoSizePause container_pause(game_, kGameContainer);
    SetWindowLimits(root, size.width);
    root.SetSize(Widen(game_size_, size.width));
  }
  // The host may have settled on another size.
  game_size_ = MeasureGame(root);
}

void CSideBar::SetWindowLimits(const CObject& root, int extra_width) const {
  const auto window = root.GetWindowObject();
  if (!window) return;
  if (size_limit_.width >= 0) window->SetWindowSize(AddWidth(size_limit_.width, extra_width), size_limit_.height);
  if (root_resizable_ && resize_limit_.width >= 0) {
    window->SetOuterPosition(AddWidth(resize_limit_.width, extra_width), resize_limit_.height);
  }
}

Size CSideBar::MeasureGame(const CObject& root) const {
  const Size size = root.GetSize();
  // A width that has saturated no longer tells how much of it is the game's.
  if (size.width == std::numeric_limits<int>::max()) return {game_size_.width, size.height};
  return Widen(size, -applied_width_);
}

void CSideBar::AnnounceRootChange() const {
  game_.GetSession().SetFlag("brenmoor_ignore_root_change");
}

int CSideBar::OnRootResized(const IGraphObject*, const IQMVar&) {
  if (IsHostFullScreen()) return kNotHandled;
  const CObject root(game_, kRootName);
  if (!root_resizable_ && applied_width_ != 0 && root.GetSize() == game_size_) {
    AnnounceRootChange();
    root.SetSize(Widen(game_size_, applied_width_));
  }
  return kHandled;
}

int CSideBar::RecordGameSize(const IGraphObject* source, const IQMVar& param) {
  if (!root_resizable_) return OnRootResized(source, param);
  if (!IsHostFullScreen() && !full_screen_) game_size_ = MeasureGame(CObject(game_, kRootName));
  return kHandled;
}

void CSideBar::WarnOfTournament() {
  constexpr char kShownBefore[] = "tournaments_fullscreen_warning";
  CHubSession& session = game_.GetSession();
  if (tournament_message_.empty() || session.GetGameMode() != GameMode::Real) return;
  const bool just_entered = full_screen_ && warning_armed_;
  warning_armed_ = !full_screen_;
  // Every open module sees the switch to full screen; only the one in front speaks.
  if (!just_entered || top_window_ != session.GetModuleWindow()) return;

  const CEngine engine(game_);
  if (!engine || engine.HasSetting(kShownBefore)) return;
  engine->GetSetting(kShownBefore).SetLong(1);
  // A copy, as the page may report its tournaments anew while the box opens.
  game_.ShowMessageBox(std::string(tournament_message_), EmptyVar());
}

int CSideBar::OnWindowListChanged(const IGraphObject*, const IQMVar& param) {
  const int count = param.GetChildCount();
  if (count > 0) top_window_ = VarToString(param.FindChildAt(count - 1).FindChild("window"));
  return kNotHandled;
}

}  // namespace vendrel
