#pragma once

#include <cstdint>

#include "vendrel/var.h"

namespace vendrel {

// The objects that IHubServices hands out. The hub owns them; the module asks anew for each use and keeps none.
// Host thread only. The hub copies the arguments, and what it returns is to be copied before the hub lock is let go.

/// Takes the player's actions for analytics.
class IEventTracker {
 public:
  /// `value` is -1 when the event has none.
  virtual void TrackEvent(int kind, const char* category, const char* action, const char* label,
                          std::int64_t value) = 0;

 protected:
  ~IEventTracker() = default;
};

/// Runs requests whose answers the module polls for.
class IHubRequestPoller {
 public:
  /// Starts a request. Every id goes back to Release.
  virtual int Start(const char* first, const char* second) = 0;
  /// The answer, valid until Release; null while it is pending.
  virtual const IQMVar* Poll(int id) = 0;
  /// Ends a request, answered or not.
  virtual void Release(int id) = 0;

 protected:
  ~IHubRequestPoller() = default;
};

/// What a session has played. Amounts are in minor units.
class IGameStatistics {
 public:
  /// The sum of the bets; the module passes 0 for `kind`.
  virtual std::int64_t GetBetTotal(int kind) = 0;
  /// The sum of the wins; the module passes 0 for `kind`.
  virtual std::int64_t GetWinTotal(int kind) = 0;
  /// The number of games played.
  virtual int GetGameCount() = 0;
  /// Adds the last `count` games to the two sums and writes their payout ratio. No pointer may be null.
  virtual void SumLastGames(int count, std::int64_t* bets, std::int64_t* wins, float* payout) = 0;

 protected:
  ~IGameStatistics() = default;
};

/// The messages of one info bar. A null text counts as empty.
class IInfoBarItem {
 public:
  /// The number of messages.
  virtual int GetCount() = 0;
  /// 0 or less when the text stands still.
  virtual int GetScrollSpeed() = 0;
  /// What a click on the bar opens.
  virtual const char* GetLink() = 0;
  /// One message.
  virtual const char* GetText(int index) = 0;
  /// The message as it is to be shown, given the widths of one blank and of the message in the bar's font.
  virtual const char* GetDisplayText(int index, int blank_width, int message_width) = 0;

 protected:
  ~IInfoBarItem() = default;
};

/// Hears of every message box that is shown.
class IDialogObserver {
 public:
  /// `type` is the box's set of buttons.
  virtual void OnDialogShown(const char* session_id, const char* box_name, const char* message_id, int type) = 0;

 protected:
  ~IDialogObserver() = default;
};

/// Takes the answers of a module that is under remote control.
class IObjectReporter {
 public:
  /// The state of a skin object; everything after `exists` is zero or empty for a missing one.
  virtual void ReportObject(const char* session_id, const char* name, bool exists, bool enabled, bool visible, int x,
                            int y, int width, int height, const char* text) = 0;
  /// The module has started.
  virtual void ReportStart(const char* module_code, const char* session_id) = 0;

 protected:
  ~IObjectReporter() = default;
};

/// The promotion banners of one module, by position and index. A null text counts as empty.
class IHubBannerList {
 public:
  /// The number of banners at a position; 0 or less means none.
  virtual int GetCount(int position) = 0;
  /// What a click on the banner leads to.
  virtual int GetType(int position, int index) = 0;
  /// The game that the banner promotes.
  virtual const char* GetGameCode(int position, int index) = 0;
  /// The text beside the picture.
  virtual const char* GetText(int position, int index) = 0;
  /// The address of the picture or movie.
  virtual const char* GetBannerUrl(int position, int index) = 0;
  /// The address that a click opens.
  virtual const char* GetActionUrl(int position, int index) = 0;

 protected:
  ~IHubBannerList() = default;
};

/// Promotion banners and game recommendations. Called under the hub lock.
class IHubPromotions {
 public:
  /// Fetches the banners; the hub raises the session flag "promobanners_received" when it has them.
  virtual void RequestBanners(const char* session_id, const char* module_code) = 0;
  /// Null when there are none.
  virtual IHubBannerList* GetBanners(const char* module_code) = 0;
  /// Remembers that the player wants no banners.
  virtual void DisableBanners() = 0;
  /// Fetches the recommendations; the hub raises the session flag "gamemaster_received" when it has them.
  virtual void RequestGameMaster(const char* session_id, const char* module_code) = 0;
  /// A value whose text is the recommendations as JSON, or null.
  virtual const IQMVar* GetGameMaster(const char* module_code) = 0;

 protected:
  ~IHubPromotions() = default;
};

}  // namespace vendrel
