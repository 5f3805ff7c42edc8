#pragma once

#include <cstdint>
#include <string>

#include "core/amount_format.h"
#include "core/engine_source.h"
#include "vendrel/engine.h"
#include "vendrel/events.h"

namespace vendrel {

class CEntryGate;
class CSmartObjectRegistry;

/// All that the handles and the widgets need of the game that owns them. Host thread only.
///
/// GetEngine, GetRegistry and GetEntryGate must work while the game is being built and torn down, also while the
/// registry deletes its widgets. No widget's destructor calls any other operation. GetEngine is null once the module is
/// closed.
class IHostOwner : public IEngineSource {
 public:
  /// The one registry of the module's widgets.
  virtual CSmartObjectRegistry& GetRegistry() = 0;
  /// What every handler and listener that the module hands to the host or the hub passes when it is called; see
  /// CEntryGate. It lives as long as the owner.
  virtual CEntryGate& GetEntryGate() = 0;
  /// The layout that the game shows: Normal or FullScreen.
  virtual ScreenMode GetScreenMode() = 0;

  /// Delivers an event that a widget raises itself: to the widgets and, when none takes it, to the game's handlers.
  virtual int RouteObjectEvent(const IGraphObject* source, Event event, const IQMVar& param) = 0;
  /// Carries out a page command {"command", "params"}.
  virtual int OnCommand(const IGraphObject* source, const IQMVar& command) = 0;
  /// Takes back the waiting and the shown message boxes whose parameters match (see NotificationMatches).
  virtual void DismissMessageBoxes(const std::string& key, const std::string& value) = 0;

  /// Plays a skin sound in place of `previous` and returns its handle; `previous` when the player muted the sounds.
  virtual int PlaySound(const std::string& name, int previous = kNoSound, int loop = 0, int flags = 0) = 0;
  /// An amount (minor units) as money text in the session's currency.
  virtual std::string FormatAmount(std::int64_t amount, AmountStyle style = AmountStyle::Default,
                                   const std::string& outer_template = {}) = 0;
  /// The "language" of the server's configuration; empty when there is none.
  virtual std::string GetServerLanguage() = 0;

  /// Reports an event to the hub's trackers.
  virtual void TrackEvent(int kind, const std::string& category, const std::string& action, const std::string& label,
                          std::int64_t value) = 0;
  /// Tells the hub's dialog observer that the message box of that name showed a message with that button set. The id,
  /// which may be the server's, reaches the observer as LoggableText, as it reaches the trackers.
  virtual void OnDialogShown(const std::string& box_name, const std::string& message_id, int type) = 0;

 protected:
  ~IHostOwner() = default;
};

}  // namespace vendrel
