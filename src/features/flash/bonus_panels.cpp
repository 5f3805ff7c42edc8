// The skin's panels around the movie: the free spins and the bonus chips.

#include <cstdint>

#include "comm/hub_session.h"
#include "core/strings.h"
#include "features/flash/flash_mini_game.h"
#include "features/notifications/notifications.h"
#include "game/hub/hub_game.h"
#include "host/object_content.h"
#include "host/object_group.h"

namespace vendrel {
namespace {

constexpr char kFreeSpinNotificationType[] = "fsb";
/// The error code under which the text of the free spins left is kept.
constexpr int kFreeSpinsLeftText = 10032;
/// How long the free-spin window stays open after the last spin.
constexpr int kFreeSpinWindowLingerMs = 5000;

void AnnounceFreeSpins(CBaseHubGame& game) {
  // A player who resumes a broken game knows of the spins. Reading the flag lowers it, and others still need it.
  CHubSession& session = game.GetSession();
  if (session.GetFlag(kBrokenGameFlag)) {
    session.SetFlag(kBrokenGameFlag);
    return;
  }
  game.GetNotifications().AddNotification("", kFreeSpinNotificationType, /*do_not_show_option=*/"global");
}

void WithdrawFreeSpinNotifications(CBaseHubGame& game) {
  game.GetNotifications().RemoveNotifications("type", kFreeSpinNotificationType);
}

/// Where the movie is to open its chip panel: at the icon, which lies in the window of the game's info bar.
CQMVar GetChipPanelAnchor(CBaseHubGame& game, const CGraphObject& icon) {
  const auto info_bar = CObject(game, "gameinfobar").GetWindowObject();
  const Point origin = info_bar ? info_bar->GetPosition() : Point{};
  const Point position = icon.GetPosition();
  return VarMap({{"x", std::int64_t{origin.x} + position.x + icon.GetProperty("cx").GetInt()},
                 {"y", std::int64_t{origin.y} + position.y}});
}

}  // namespace

void CFlashMiniGame::ShowFreeSpinBonusIcon(bool visible, bool blink) {
  CObject(game_, kFreeSpinIcon).SetVisible(visible);
  const CObject twin(game_, "freespin_bonus_iconbutton_blink");
  twin.SetVisible(visible);
  if (!blink) return;
  if (const auto animation = twin.GetAnimationObject()) {
    animation->Reset(0);
    animation->Play(true);
  }
  AnnounceFreeSpins(game_);
}

// The count is stored before the movie and the icons hear of it, as a failure in telling them must not lose it.
void CFlashMiniGame::SetFsbSpinCount(int spins_left) {
  FlashState::FreeSpins& spins = state_.free_spins;
  const bool first_spins = spins_left > 0 && spins.spins_left <= 0;
  spins.spins_left = spins_left;
  CallFlash("flFsbFreespinsLeft", VarList({spins_left}));
  if (!spins.window_open) {
    ShowFreeSpinBonusIcon(spins_left > 0, first_spins);
  } else if (spins_left > 0) {
    spins.close_at.reset();
  } else {
    spins.close_at = TimeAfter(CEngine(game_).GetTime(), kFreeSpinWindowLingerMs);
  }

  const std::string text =
      ReplaceAll(game_.FormatErrorMessage(kFreeSpinsLeftText, "", ""), "[remaining]", FormatInt64(spins_left));
  SetBrowserMessageText(CObject(game_, "freespin_bonus_info_browser"), text, "");
}

void CFlashMiniGame::OnFsbWindowClosed() {
  FlashState::FreeSpins& spins = state_.free_spins;
  spins.window_open = false;
  spins.close_at.reset();
  if (spins.spins_left == 0) ShowFreeSpinBonusIcon(false, false);
}

void CFlashMiniGame::ToggleFreeSpinWindow(bool open) {
  CallFlash("flFsbToggleWindow", VarList({open}));
  if (!open) return OnFsbWindowClosed();
  state_.free_spins.window_open = true;
  WithdrawFreeSpinNotifications(game_);
}

void CFlashMiniGame::UpdateFreeSpinPanel() {
  CObjects(game_, kFreeSpinIcon).SetEnabled(state_.movie.can_close);
  const std::optional<EngineTime> close_at = state_.free_spins.close_at;
  if (close_at && state_.movie.can_close && IsDue(CEngine(game_).GetTime(), *close_at)) ToggleFreeSpinWindow(false);
}

int CFlashMiniGame::OnFsbIconButton(const IGraphObject*, const IQMVar&) {
  if (state_.movie.can_close) {
    game_.PlayClickSound();
    ToggleFreeSpinWindow(!state_.free_spins.window_open);
  }
  return kNotHandled;
}

int CFlashMiniGame::OnFsbNotificationButton(const IGraphObject*, const IQMVar&) {
  WithdrawFreeSpinNotifications(game_);
  if (!state_.free_spins.window_open) CObject(game_, kFreeSpinIcon).SendEvent(Event::Click);
  return kNotHandled;
}

int CFlashMiniGame::CloseFsbInfoWindow(const IGraphObject*, const IQMVar&) {
  game_.PlayClickSound();
  CObject(game_, kFreeSpinInfoWindow).SetVisible(false);
  return kHandled;
}

int CFlashMiniGame::OnChipIconButton(const IGraphObject* source, const IQMVar&) {
  game_.PlayClickSound();
  CallFlash("flToggleChipPanel", VarList({GetChipPanelAnchor(game_, CGraphObject(game_, source))}));
  FlashObject().SetFocus();
  CObject(game_, kChipBubble).SetVisible(false);
  SendFocus();
  return kHandled;
}

int CFlashMiniGame::CloseChipBubble(const IGraphObject*, const IQMVar&) {
  game_.PlayClickSound();
  CObject(game_, kChipBubble).SetVisible(false);
  return kHandled;
}

}  // namespace vendrel
