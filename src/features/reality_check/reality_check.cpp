/*
 * Measures how long the game has run and, at every full interval, puts up a window with the
 * elapsed minutes and hours. Create settles once whether the check applies; from then on Update
 * compares the clock with the number of intervals already reminded of and hands the minutes to
 * ShowReminder. The window's two buttons arrive through OnObjectEvent, and both take the window
 * down, one of them then going on to the game's exit handling.
 */
#include "features/reality_check/reality_check.h"

#include "comm/hub_session.h"
#include "core/tags.h"
#include "game/hub/hub_game.h"
#include "game/routing.h"
#include "host/object.h"

namespace vendrel {
namespace {

constexpr char kWindow[] = "window_realitycheck";
constexpr char kMessage[] = "window_realitycheck_message";

constexpr int kDefaultIntervalMinutes = 60;
constexpr int kMillisecondsPerMinute = 60'000;
constexpr int kMinutesPerHour = 60;

}  // namespace

std::unique_ptr<CRealityCheck> CRealityCheck::Create(CBaseHubGame& game) {
  if (!CObject(game, kWindow) || game.GetSession().GetGameMode() != GameMode::Real) return nullptr;
  const auto interval = static_cast<int>(game.GetInt64Option("realitycheck_timeout_minutes", kDefaultIntervalMinutes));
  // A positive interval is also what keeps the division in Update valid.
  return interval > 0 ? std::make_unique<CRealityCheck>(game, interval) : nullptr;
}

CRealityCheck::CRealityCheck(CBaseHubGame& game, int interval_minutes)
    : game_(game),
      start_(CEngine(game).GetTime()),
      interval_minutes_(interval_minutes),
      template_(CObject(game, kMessage).GetText()) {}

int CRealityCheck::OnObjectEvent(const IGraphObject* source, Event event, const IQMVar& param) {
  static constexpr Route<CRealityCheck> kRoutes[] = {
      {Event::Click, "button_realitycheck_close", &CRealityCheck::OnCloseButton},
      {Event::Click, "button_realitycheck_continue", &CRealityCheck::OnContinueButton},
  };
  return RouteEvent(game_, *this, kRoutes, source, event, param).value_or(kNotHandled);
}

int CRealityCheck::Update(const IGraphObject*, const IQMVar&) {
  // Both divisions round down. With an interval of 60, 125 minutes make 2 full intervals.
  const int minutes = TimeDifference(CEngine(game_).GetTime(), start_) / kMillisecondsPerMinute;
  const int intervals = minutes / interval_minutes_;
  // The count moves on only together with a reminder, so one that falls due during a round stays
  // due until the game is idle.
  if (intervals > intervals_reminded_ && game_.IsIdle()) {
    intervals_reminded_ = intervals;
    ShowReminder(minutes);
  }
  return kNotHandled;
}

void CRealityCheck::ShowReminder(int minutes) {
  const std::string minutes_text = Int64ToString(minutes);
  // Whole hours only: 59 minutes give 0 and 125 give 2.
  const std::string hours_text = Int64ToString(minutes / kMinutesPerHour);
  const TagValues tags = {{"TIMEOUT_MINUTES", minutes_text},
                          {"timeout_minutes", minutes_text},
                          {"TIMEOUT_HOUR", hours_text},
                          {"timeout_hour", hours_text}};
  CObject(game_, kMessage).SetText(FormatWithTags(template_, tags));
  CObject(game_, kWindow).SetVisible(true);
}

int CRealityCheck::OnContinueButton(const IGraphObject*, const IQMVar&) {
  return game_.DismissWindow(kWindow);
}

int CRealityCheck::OnCloseButton(const IGraphObject* source, const IQMVar& param) {
  game_.DismissWindow(kWindow);
  game_.OnExitButton(source, param);
  return kHandled;
}

}  // namespace vendrel
