// The movie that plays the banners without an image. It is loaded, says that it is ready, is given the banner, and
// reports the end.

#include "core/numbers.h"
#include "features/promo_banner/promo_banner.h"
#include "game/base/lobby.h"
#include "game/base/object_helpers.h"
#include "game/hub/hub_game.h"
#include "host/object_tree.h"
#include "os/clock.h"

namespace vendrel {
namespace {

constexpr int kNextTickMs = 1;
constexpr int kTooltipOffset = 8;
constexpr Size kTooltipPadding = {8, 4};

/// A web address as it is; anything else is a path on the content server.
std::string ToAbsoluteUrl(IHostOwner& owner, const std::string& address) {
  return address.starts_with("http") ? address : MakeServerUrl(owner, address);
}

/// (text, x, y), with the point in the movie's coordinates. The empty text hides the tooltip. A number stands for its
/// exact digits, as in the game's movie.
void ShowTooltip(IHostOwner& owner, const IGraphObject* movie, const IQMVar& args) {
  const CObject tooltip(owner, "dialog_tooltip");
  const std::string text = VarToExactText(args.FindChildAt(0));
  if (!tooltip || text.empty()) {
    tooltip.SetVisible(false);
    return;
  }
  const CObject root(owner, kRootName);
  const auto window = root.GetWindowObject();
  const Point origin = window ? window->GetWindowPosition() : Point{};
  const Point corner = GetPositionRelativeTo(owner, root.host(), movie);
  tooltip.SetPosition(ClampToInt(std::int64_t{args.FindChildAt(1).GetInt()} + origin.x + corner.x + kTooltipOffset),
                      ClampToInt(std::int64_t{args.FindChildAt(2).GetInt()} + origin.y + corner.y + kTooltipOffset));
  const std::string font = tooltip.GetFont();
  const Size size = tooltip.GetEngine()->MeasureText(text.c_str(), font.c_str());
  tooltip.SetSize(size.width + kTooltipPadding.width, size.height + kTooltipPadding.height);
  tooltip.SetText(text);
  tooltip.SetVisible(true);
}

}  // namespace

void CPromoBanner::LoadMovie() {
  const CObject movie(game_, kMovieName);
  const auto flash = movie.GetFlashObject();
  if (!flash) return;
  const std::string base = movie.GetProperties().HasChild("url")
                               ? ToAbsoluteUrl(game_, VarToString(movie.GetProperty("url")))
                               : MakeServerUrl(game_, VarToString(movie.GetProperty("file")));
  flash->LoadMovie((base + "?rnd=" + Int64ToString(os::WallClock())).c_str());
}

void CPromoBanner::HideMovie() {
  CObject(game_, kMovieName).SetVisible(false);
}

int CPromoBanner::OnMovieCall(const IGraphObject* source, const IQMVar& param) {
  const std::string method = VarToString(param.FindChild("method"));
  const IQMVar& args = param.FindChild("args");
  if (method == "dlGPBReady") {
    OnMovieReady(CObject(game_, source));
  } else if (method == "dlGPBExit") {
    OnMovieExit(args.FindChildAt(0));
  } else if (method == "dlShowTooltip") {
    ShowTooltip(game_, source, args);
  }
  return kHandled;
}

void CPromoBanner::OnMovieReady(const CObject& movie) {
  const std::string code =
      banner_.type == Banner::kGameMasterType ? VarToString(movie.GetProperty("game_master")) : banner_.game_code;
  CQMVar record = MakeMovieRecord(ToAbsoluteUrl(game_, VarToString(movie.GetProperty("bannerbase")) + code + ".swf"));
  const IQMVar& texts = movie.GetProperty("ui_texts");
  for (int i = 0; i < texts.GetChildCount(); ++i) {
    const char* name = texts.GetChildName(i);
    record.Set(name, texts.FindChild(name));
  }
  CQMVar ignored;
  CallFlashFunction(movie, "flShowBanner", VarList({record}), ignored);
  movie.SetVisible(true);
  TrackMovieEvent("Display");
}

void CPromoBanner::OnMovieExit(const IQMVar& reason) {
  const auto why = static_cast<ExitReason>(reason.GetInt());
  OnBannerExit(reason);
  HideMovie();
  switch (why) {
    case ExitReason::Play:
      // The game master tracks its own opening.
      if (banner_.type != Banner::kGameMasterType) TrackMovieEvent(GetPlayAction());
      break;
    case ExitReason::Close:
      TrackMovieEvent("Close");
      break;
    case ExitReason::HideForever:
      TrackMovieEvent("Don't display");
      break;
    case ExitReason::TimeOut:
      TrackMovieEvent("Auto close");
      break;
  }
}

void CPromoBanner::OnBannerExit(const IQMVar& reason) {
  // The next banner is not to follow at once.
  showing_ = true;
  ScheduleNextBanner();
  const auto why = static_cast<ExitReason>(reason.GetInt());
  if (why == ExitReason::Play) ScheduleTarget(kNextTickMs, MakeTarget());
  if (why == ExitReason::HideForever) DisableBanners();
}

void CPromoBanner::TrackMovieEvent(const std::string& action) {
  TrackBannerEvent(banner_.type == Banner::kGameMasterType ? kGameMasterCategory : kCategory, action);
}

}  // namespace vendrel
