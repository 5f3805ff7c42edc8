// The movie's methods for what it shows in the skin and then forgets: the info bar, the tooltip, notifications, windows
// and the bonus-chip icon.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

#include "comm/hub_session.h"
#include "features/flash/flash_method.h"
#include "features/flash/flash_mini_game.h"
#include "features/notifications/notifications.h"
#include "game/hub/hub_game.h"
#include "game/hub/info_views.h"
#include "host/object_tree.h"

namespace vendrel {
namespace {

/// The module codes of the games whose movies may not write to the info bar.
constexpr std::string_view kGamesWithoutInfoBar[] = {"ravo_uk", "kzr"};

/// How far the tooltip stands from the movie's point, to the right and down.
constexpr int kTooltipOffset = 8;
/// What the tooltip is larger than its text.
constexpr Size kTooltipPadding = {8, 4};

/// Other names by which movies ask for windows of the skin.
constexpr std::pair<std::string_view, const char*> kWindowAliases[] = {
    {"window_bonus_info_freespin", kFreeSpinInfoWindow},
    {"window_bonus_info_vennabrix", "window_vennabrixs_bonus_info"},
};

/// The session flag that says that the player has seen the chip icon's bubble.
constexpr char kChipBubbleSeenFlag[] = "vennabrixsbubble";
constexpr int kChipBubbleMs = 15000;

/// (texts)
void SetInfoBar(FlashCall& call) {
  const std::string_view code = call.game.GetSession().GetModuleCode();
  if (std::count(std::begin(kGamesWithoutInfoBar), std::end(kGamesWithoutInfoBar), code) != 0) return;
  CText_Info(call.game).SetText(call.mini_game.AlignInfoBarText(CText_Info::kName, call.args).value_or(call.Text(0)));
}

/// Where on the screen the tooltip for a point of the movie stands.
Point PlaceTooltip(const CFlashMiniGame& mini_game, Point in_movie) {
  const CObject root(mini_game.game(), kRootName);
  const auto window = root.GetWindowObject();
  const Point on_screen = window ? window->GetWindowPosition() : Point{};
  const Point in_window = GetPositionRelativeTo(mini_game.game(), root.host(), mini_game.FlashObject().host());
  return {ClampToInt(std::int64_t{in_movie.x} + on_screen.x + in_window.x + kTooltipOffset),
          ClampToInt(std::int64_t{in_movie.y} + on_screen.y + in_window.y + kTooltipOffset)};
}

/// (text, x, y). The empty text hides it.
void ShowTooltip(FlashCall& call) {
  const CObject tooltip(call.game, "dialog_tooltip");
  if (!tooltip) return;
  const std::string text = call.Text(0);
  if (!text.empty()) {
    tooltip.SetPosition(PlaceTooltip(call.mini_game, {call.Int(1), call.Int(2)}));
    const std::string font = tooltip.GetFont();
    const Size extent = tooltip.GetEngine()->MeasureText(text.c_str(), font.c_str());
    tooltip.SetSize(extent.width + kTooltipPadding.width, extent.height + kTooltipPadding.height);
    tooltip.SetText(text);
  }
  tooltip.SetVisible(!text.empty());
}

/// (text)
void OpenSideMessage(FlashCall& call) {
  call.game.GetNotifications().AddNotification(call.Text(0), /*type=*/"", /*do_not_show_option=*/"module");
}

/// (type, text, do-not-show option, do-not-show group)
void ShowNotification(FlashCall& call) {
  call.game.GetNotifications().AddNotification(call.Text(1), call.Text(0), call.Text(2), call.Text(3));
}

void ShowPlayForReal(FlashCall& call) {
  call.game.ShowPlayForRealWindow("");
}

/// (text)
void ShowWkpMessage(FlashCall& call) {
  call.game.ShowWkpMessage(call.Text(0));
}

/// (the name of a skin object)
void ShowCustomDialog(FlashCall& call) {
  std::string name = call.Text(0);
  for (const auto& [alias, window] : kWindowAliases) {
    if (name == alias) name = window;
  }
  CObject(call.game, name).SetVisible(true);
}

void ShowChipBubbleOnce(CBaseHubGame& game) {
  CHubSession& session = game.GetSession();
  if (!session.GetFlag(kChipBubbleSeenFlag)) {
    const CObject bubble(game, kChipBubble);
    bubble.SetVisible(true);
    bubble.SetTimer(kChipBubbleMs);
  }
  // Reading the flag has lowered it.
  session.SetFlag(kChipBubbleSeenFlag);
}

/// (not 0 to show the bonus-chip icon)
void ShowChipIcon(FlashCall& call) {
  const bool visible = call.Int(0) != 0;
  CObject(call.game, kChipIcon).SetVisible(visible);
  const CObject twin(call.game, "vennabrixs_bonus_iconbutton_blink");
  twin.SetVisible(visible);
  if (const auto animation = twin.GetAnimationObject()) animation->Reset(1);
  if (visible) ShowChipBubbleOnce(call.game);
}

constexpr FlashMethod kMethods[] = {
    {"dlSetInfoBar", SetInfoBar},
    {"dlShowTooltip", ShowTooltip},
    {"dlOpenSideMessage", OpenSideMessage},
    {"dlShowNotification", ShowNotification},
    {"dlShowPlayForReal", ShowPlayForReal},
    {"dlShowWkpMessage", ShowWkpMessage},
    {"dlShowCustomDialog", ShowCustomDialog},
    {"dlShowVennabrix", ShowChipIcon},
};

}  // namespace

FlashMethods PopupMethods() {
  return kMethods;
}

}  // namespace vendrel
