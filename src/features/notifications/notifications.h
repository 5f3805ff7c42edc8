#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "core/var.h"
#include "vendrel/events.h"
#include "vendrel/graph_object.h"

namespace vendrel {

class CBaseHubGame;
class CNotificationsNotification;

/// The types of notification that have a skin window of their own, "window_TYPE". All others share
/// "window_notification".
inline constexpr char kTutorialNotification[] = "tutorial";
inline constexpr char kMobileGameNotification[] = "mobilegame";

/// The queue of small pop-ups, which are shown one at a time in the order of their arrival. Host thread only.
///
/// Each is a record of "text", "type", "window_name", "notification_id", "timeout", "donotshow_option" and
/// "donotshow_group"; do_not_show.h explains the last two.
class CNotifications {
 public:
  /// Leaves the time-out to the options; without one there, the window stays until it is closed.
  static constexpr int kDefaultTimeout = -1;

  /// The game must outlive the queue.
  explicit CNotifications(CBaseHubGame& game) : game_(game) {}

  /// Queues a notification and returns its id. An empty argument takes its default: the text of the option
  /// "txt_TYPE_notification", a choice stored as "reg_module", and the type as the group.
  ///
  /// The id is empty when the notification is dropped: the skin has no window for it, it has nothing to say, the player
  /// has turned it off, or the same text and type are shown or waiting already.
  std::string AddNotification(const std::string& text, const std::string& type,
                              const std::string& do_not_show_option = {}, const std::string& do_not_show_group = {},
                              int timeout_ms = kDefaultTimeout);
  /// Drops the waiting records that match (see NotificationMatches), and fades out the shown one if it does.
  void RemoveNotifications(const std::string& key, const std::string& value);

  /// Takes the shown window's events, and moves the queue on at each tick.
  int OnObjectEvent(const IGraphObject* source, Event event, const IQMVar& param);

 private:
  CQMVar CompleteRecord(const IQMVar& record);
  std::string Enqueue(const IQMVar& record);
  bool IsShownOrWaiting(const IQMVar& record) const;
  /// Always answers kNotHandled, as others need the tick too.
  int ShowNext(const IGraphObject* source, const IQMVar& param);

  CBaseHubGame& game_;
  std::deque<CQMVar> queue_;
  std::int64_t next_id_ = 0;
  /// Null while nothing is on the screen. A call into it holds a share, since a nested tick may let go of it.
  std::shared_ptr<CNotificationsNotification> window_;
};

}  // namespace vendrel
