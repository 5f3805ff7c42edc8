#pragma once

#include <memory>
#include <string>

#include "core/engine_time.h"
#include "vendrel/events.h"
#include "vendrel/graph_object.h"

namespace vendrel {

class CBaseHubGame;

/// Reminds a player of real money how long the game has been running, and offers to leave it. This is the module's own
/// clock; the checks that the platform schedules go through the hub's display. Host thread only.
class CRealityCheck {
 public:
  /// Null without "window_realitycheck", without real money, or when "realitycheck_timeout_minutes" is 0 or less.
  static std::unique_ptr<CRealityCheck> Create(CBaseHubGame& game);

  /// Starts the clock. The interval must be positive, and the game must outlive the object.
  CRealityCheck(CBaseHubGame& game, int interval_minutes);

  int OnObjectEvent(const IGraphObject* source, Event event, const IQMVar& param);
  /// Shows the reminder once a further interval is full and the game is between rounds. Intervals that pass within one
  /// round give one reminder. Always answers kNotHandled.
  int Update(const IGraphObject* source, const IQMVar& param);

 private:
  void ShowReminder(int minutes);
  int OnContinueButton(const IGraphObject* source, const IQMVar& param);
  int OnCloseButton(const IGraphObject* source, const IQMVar& param);

  CBaseHubGame& game_;
  const EngineTime start_;
  const int interval_minutes_;
  int intervals_reminded_ = 0;
  /// The skin's own text of the message, which the first reminder overwrites.
  const std::string template_;
};

}  // namespace vendrel
