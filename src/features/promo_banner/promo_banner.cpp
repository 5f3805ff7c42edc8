// Which banner comes up when, and what taking one up leads to.

#include "features/promo_banner/promo_banner.h"

#include <utility>

#include "comm/hub_session.h"
#include "comm/promotions_lock.h"
#include "core/url_download_thread.h"
#include "core/web.h"
#include "features/flash/flash_mini_game.h"
#include "game/base/lobby.h"
#include "game/hub/hub_game.h"
#include "game/hub/round_counter.h"
#include "game/routing.h"
#include "host/object.h"

namespace vendrel {
namespace {

/// An action address that begins so is a page command.
constexpr std::string_view kCommandPrefix = "htcmd:";

// Turns a null into an empty string. The copy lets the text outlive the hub lock under which
// PickBanner reads it.
std::string CopyText(const char* text) {
  return text ? text : "";
}

}  // namespace

std::unique_ptr<CPromoBanner> CPromoBanner::Create(CBaseHubGame& game) {
  return CObject(game, kWindowName) ? std::make_unique<CPromoBanner>(game) : nullptr;
}

CPromoBanner::CPromoBanner(CBaseHubGame& game) : game_(game) {
  if (const CPromotionsLock promotions{game.GetHubServices()}) {
    CHubSession& session = game.GetSession();
    promotions->RequestBanners(session.GetSessionId(), session.GetModuleCode());
  }
  if (const CEngine engine{game}) engine->DownloadModule(kPromoPackage);
  if (const auto movie = CObject(game, kMovieName).GetFlashObject()) movie->SetVariable("", EmptyVar());
}

// Defined here, where CUrlDownloadThread is a complete type, as the unique_ptr in download_ needs
// it to delete the thread object.
CPromoBanner::~CPromoBanner() = default;

int CPromoBanner::OnObjectEvent(const IGraphObject* source, Event event, const IQMVar& param) {
  static constexpr Route<CPromoBanner> kRoutes[] = {
      {Event::Click, "button_promobanners_close", &CPromoBanner::OnCloseButton},
      {Event::Click, "button_promobanners_play", &CPromoBanner::OnPlayButton},
      {Event::Click, "button_promobanners_hide", &CPromoBanner::OnHideButton},
      {Event::Click, "button_promobanners_hideforever", &CPromoBanner::OnHideForeverButton},
      {Event::PointerEnter, "*promobanners*", &CPromoBanner::OnPointerEnter},
      {Event::PointerLeave, "*promobanners*", &CPromoBanner::OnPointerLeave},
      {Event::FlashCall, kMovieName, &CPromoBanner::OnMovieCall},
  };
  return RouteEvent(game_, *this, kRoutes, source, event, param).value_or(kNotHandled);
}

int CPromoBanner::Update(const IGraphObject*, const IQMVar&) {
  // Until this flag has been seen, position_ is empty and no banner is due.
  if (game_.GetSession().GetFlag("promobanners_received")) position_ = 0;
  // The position moves on even if ShowBanner finds nothing there, so a gap is passed over and the
  // next Update tries the one after it. As showing_ is set on success alone, a gap costs no pause.
  if (IsNextBannerDue() && ShowBanner(++*position_)) showing_ = true;
  // The pointer on the banner holds up the closing but does not move the deadline. If that has
  // passed meanwhile, the first Update after the pointer leaves closes the window.
  if (deadline_ && !hovered_ && IsAfter(CEngine(game_).GetTime(), *deadline_)) HideWindow("Auto close");
  return kNotHandled;
}

bool CPromoBanner::IsNextBannerDue() {
  // The pause after an earlier banner may run out, and clear showing_, while an image is on its way or on the screen.
  // A new record would then lend its text or its action to that image.
  if (!position_ || showing_ || download_ || deadline_) return false;
  const CGameRoundCounter* rounds = game_.GetRoundCounter();
  // Position n needs a count of at least n. With a count of 2 and position_ at 1, the banner at
  // position 2 may come; after it, 2 >= 2 holds the queue until the count reaches 3.
  if (!rounds || *position_ >= rounds->GetCount()) return false;
  const CEngine engine(game_);
  // The package asked for in the constructor must have arrived in full, and the game must be idle.
  return engine && engine->GetDownloadRemaining(kPromoPackage, nullptr) <= 0 && game_.IsIdle();
}

// The banner is copied under the hub lock (PickBanner), which nothing that shows it holds.
bool CPromoBanner::ShowBanner(int position) {
  std::optional<Banner> picked = PickBanner(position);
  if (!picked) {
    HideMovie();
    return false;
  }
  banner_ = std::move(*picked);
  if (banner_.text.empty()) banner_.text = CObject(game_, kTextName).GetText();
  if (banner_.type == Banner::kGameMasterType) {
    banner_.game_code = VarToString(CObject(game_, kMovieName).GetProperty("game_master"));
  }

  CFlashMiniGame* mini_game = game_.GetFlashMiniGame();
  // Here the mini game plays the banner in place of the window and the movie. No download starts
  // and deadline_ stays empty, so Update does not close it.
  if (mini_game && CObject(game_, "flash")) {
    HideMovie();
    mini_game->ShowGamePromoBanner(VarList({MakeMovieRecord(banner_.image_url).Set("actionurl", banner_.action_url)}));
    return true;
  }
  if (!banner_.image_url.empty()) HideMovie();
  ShowBannerWindow();
  return true;
}

std::optional<CPromoBanner::Banner> CPromoBanner::PickBanner(int position) {
  // Held to the end of the function, because list and the strings it hands out are read until the
  // last copy is made.
  const CPromotionsLock promotions(game_.GetHubServices());
  CHubBannerList* list = promotions ? promotions->GetBanners(game_.GetSession().GetModuleCode()) : nullptr;
  const int count = list ? list->GetCount(position) : 0;
  if (count <= 0) return std::nullopt;
  const int index = static_cast<int>(game_.RandomIndex(static_cast<std::size_t>(count)));
  return Banner{.type = list->GetType(position, index),
                .game_code = CopyText(list->GetGameCode(position, index)),
                .text = CopyText(list->GetText(position, index)),
                .image_url = CopyText(list->GetBannerUrl(position, index)),
                .action_url = CopyText(list->GetActionUrl(position, index))};
}

// Reads banner_, so ShowBanner must have set it first. The address is passed in because it
// differs: the image for the mini game, a .swf file for the movie.
CQMVar CPromoBanner::MakeMovieRecord(const std::string& banner_url) {
  return VarMap({{"gameCode", banner_.game_code},
                 {"text", banner_.text},
                 {"closeTimeout", GetHideTimeoutMs()},
                 {"bannerurl", banner_url},
                 {"startDelay", 0},
                 {"type", banner_.type}});
}

// A snapshot for ScheduleTarget. Once the window is hidden, another banner may replace banner_
// before the delay is over, and the player must still get the one that was clicked.
CQMVar CPromoBanner::MakeTarget() const {
  return VarMap({{"type", banner_.type}, {"action", banner_.action_url}, {"code", banner_.game_code}});
}

void CPromoBanner::ScheduleTarget(int delay_ms, const IQMVar& target) {
  game_.AddCallback(
      delay_ms, [this](const IQMVar& param) { OpenBannerTarget(param); }, target);
}

void CPromoBanner::OpenBannerTarget(const IQMVar& target) {
  const std::string action = VarToString(target.FindChild("action"));
  // The order matters. The game master's type wins over whatever action the banner has, a page
  // command must be caught before the address is opened as a web page, and a banner without an
  // action falls back to its game code.
  if (target.FindChild("type").GetInt() == Banner::kGameMasterType) {
    const CQMVar params = VarMap({{"source", "Promo banner"}, {"code", game_.GetSession().GetModuleCode()}});
    game_.OnCommand(nullptr, VarMap({{"command", "GameMasterOpen"}, {"params", params}}));
  } else if (action.starts_with(kCommandPrefix)) {
    game_.OnCommand(nullptr, ParseHtcmd(action));
  } else if (!action.empty()) {
    OpenHttpUrl(game_, action);
  } else {
    game_.SendHubCommand(VarMap({{"code", target.FindChild("code")}}));
  }
}

void CPromoBanner::ScheduleNextBanner() {
  // The pause before the next banner is as long as a banner's own time on the screen.
  game_.AddCallback(ClampToInt(GetHideTimeoutMs()), [this](const IQMVar&) { AllowNextBanner(); });
}

void CPromoBanner::DisableBanners() {
  if (const CPromotionsLock promotions{game_.GetHubServices()}) promotions->DisableBanners();
}

// One option sets three times: the deadline of the image window, the closeTimeout given to the
// movie, and the pause in ScheduleNextBanner. At 5000, an image stays for five seconds and the
// pause lasts another five. Changing it for one changes it for the others.
std::int64_t CPromoBanner::GetHideTimeoutMs() {
  return game_.GetInt64Option("promobanners_hide_timeout_msec", 0);
}

void CPromoBanner::TrackBannerEvent(const std::string& category, const std::string& action) {
  // The label is what the banner leads to: its action without the command prefix, so "htcmd:abc"
  // is tracked as "abc", or the game code if there is no action. Events of the game master have an
  // empty label.
  std::string_view label;
  if (category != kGameMasterCategory) {
    label = banner_.action_url;
    if (label.empty()) {
      label = banner_.game_code;
    } else {
      TakePrefix(label, kCommandPrefix);
    }
  }
  game_.TrackEvent(kTrackClient, category, action, std::string(label), kNoTrackValue);
}

}  // namespace vendrel
