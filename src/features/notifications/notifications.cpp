/*
 * Turns requests for pop-ups into complete records, queues them and shows them one after another.
 * AddNotification passes a partial record to Enqueue, which has the gaps filled by CompleteRecord
 * and drops what cannot or should not be shown. The timer of the root object drives the rest: at
 * each tick ShowNext waits until the last window has left the screen, then takes the next record
 * from queue_ and gives it a window in window_. Other events go to that window first.
 */
#include "features/notifications/notifications.h"

#include <algorithm>

#include "features/notifications/do_not_show.h"
#include "features/notifications/notification_window.h"
#include "game/hub/hub_game.h"
#include "game/routing.h"
#include "host/object.h"

namespace vendrel {
namespace {

constexpr std::string_view kSharedWindow = "notification";

std::string_view TextOf(const IQMVar& record, const char* key) {
  return record.FindChild(key).GetString();
}

void SetWhenEmpty(CQMVar& record, const char* key, std::string_view value) {
  if (TextOf(record, key).empty()) record.Set(key, value);
}

void TakeTimeoutFromOption(CBaseHubGame& game, CQMVar& record, const std::string& option) {
  if (record.HasChild("timeout")) return;
  // The default of -1 tells a missing option from one set to 0, which is a valid value and keeps
  // the window open.
  const std::int64_t timeout = game.GetInt64Option(option, -1);
  if (timeout >= 0) record.Set("timeout", ClampToInt(timeout));
}

/// Whether the game is still loading or playing its introduction.
bool IsGameStarting(CBaseHubGame& game) {
  const CObject cover(game, "gameinfobar_cover");
  return (cover && !cover.IsVisible()) || CObject(game, "intro").IsVisible();
}

}  // namespace

std::string CNotifications::AddNotification(const std::string& text, const std::string& type,
                                            const std::string& do_not_show_option, const std::string& do_not_show_group,
                                            int timeout_ms) {
  CQMVar record;
  // Empty arguments are left out, not stored empty: CompleteRecord looks up the default text only
  // if the record has no "text" at all.
  if (!text.empty()) record.Set("text", text);
  if (!type.empty()) record.Set("type", type);
  if (!do_not_show_option.empty()) record.Set("donotshow_option", do_not_show_option);
  if (!do_not_show_group.empty()) record.Set("donotshow_group", do_not_show_group);
  if (timeout_ms >= 0) record.Set("timeout", timeout_ms);
  return Enqueue(record);
}

CQMVar CNotifications::CompleteRecord(const IQMVar& record) {
  CQMVar complete(record);
  const std::string type(TextOf(record, "type"));
  const bool own_window = type == kTutorialNotification || type == kMobileGameNotification;
  SetWhenEmpty(complete, "window_name", own_window ? type : kSharedWindow);

  const std::string window = NotificationWindowName(TextOf(complete, "window_name"));
  if (!type.empty()) {
    if (!complete.HasChild("text")) complete.Set("text", game_.GetStringOption("txt_" + type + "_notification"));
    // The first time-out found stays, so the order is from special to general: the caller's own,
    // then "window_notification_TYPE_timeout", then "window_notification_timeout" for the shared
    // window.
    TakeTimeoutFromOption(game_, complete, window + "_" + type + "_timeout");
  }
  TakeTimeoutFromOption(game_, complete, window + "_timeout");
  SetWhenEmpty(complete, "donotshow_option", "reg_module");
  SetWhenEmpty(complete, "donotshow_group", type);
  return complete;
}

std::string CNotifications::Enqueue(const IQMVar& record) {
  CQMVar complete = CompleteRecord(record);
  const std::string_view name = TextOf(complete, "window_name");
  if (!CObject(game_, NotificationWindowName(name))) return "";
  // A window of its own may do without a text from here; the shared one would have nothing to say.
  if (name == kSharedWindow && TextOf(complete, "text").empty()) return "";
  if (IsDoNotShowStored(game_, complete)) return "";

  // A duplicate uses up an id too.
  std::string id = Int64ToString(next_id_++);
  if (IsShownOrWaiting(complete)) return "";
  complete.Set("notification_id", id);
  queue_.push_back(std::move(complete));
  return id;
}

bool CNotifications::IsShownOrWaiting(const IQMVar& record) const {
  const auto is_same = [&record](const IQMVar& other) {
    return TextOf(other, "text") == TextOf(record, "text") && TextOf(other, "type") == TextOf(record, "type");
  };
  // window_ is let go at a tick, not at the closing, so a record whose window has just closed
  // counts as shown until then.
  return (window_ && is_same(window_->record())) || std::any_of(queue_.begin(), queue_.end(), is_same);
}

void CNotifications::RemoveNotifications(const std::string& key, const std::string& value) {
  const auto matches = [&](const IQMVar& record) { return NotificationMatches(record, key, value); };
  // The queue is cleared before the window closes, so that a tick nested in Show finds no matching
  // record to bring up.
  std::erase_if(queue_, matches);
  const auto window = window_;
  if (window && matches(window->record()) && window->IsShown()) window->Show(false, /*animate=*/true);
}

int CNotifications::OnObjectEvent(const IGraphObject* source, Event event, const IQMVar& param) {
  static constexpr Route<CNotifications> kRoutes[] = {{Event::Timer, kRootName, &CNotifications::ShowNext}};
  const auto window = window_;
  if (window && window->OnObjectEvent(source, event, param) != kNotHandled) return kHandled;
  return RouteEvent(game_, *this, kRoutes, source, event, param).value_or(kNotHandled);
}

int CNotifications::ShowNext(const IGraphObject*, const IQMVar&) {
  if (window_ && window_->IsVisible()) return kNotHandled;
  // Done even when nothing waits, so that the same text and type can be queued again.
  window_.reset();
  if (queue_.empty() || IsGameStarting(game_)) return kNotHandled;

  // The player may have turned off a whole group while these were waiting.
  while (!queue_.empty() && IsDoNotShowStored(game_, queue_.front())) queue_.pop_front();
  if (queue_.empty()) return kNotHandled;

  const auto window = std::make_shared<CNotificationsNotification>(game_, queue_.front());
  // Taken off the queue before Show, so that a tick nested in it cannot show the same record
  // twice.
  queue_.pop_front();
  window_ = window;
  window->Show(true, /*animate=*/true);
  return kNotHandled;
}

}  // namespace vendrel
