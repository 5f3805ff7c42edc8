#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/engine_time.h"
#include "core/var.h"
#include "host/object.h"

namespace vendrel {

class CBaseHubGame;

/// The skin object of the notification window of that name.
std::string NotificationWindowName(std::string_view name);

/// Shows or hides a window by its effect, whose phases 0 to 1 bring it in and 1 to 2 take it away; an interrupted
/// effect turns back from where it stands. A window without an effect just appears or goes. False for an empty handle.
bool ShowWithEffect(const CObject& window, bool show, bool immediate);

/// A small pop-up of the skin: "window_NAME" with "text_NAME", "button_NAME_close" and the check button
/// "button_NAME_dontshow", any of which may be missing. Host thread only.
class CNotificationWindow {
 public:
  /// The game must outlive the window.
  CNotificationWindow(CBaseHubGame& game, std::string name);
  virtual ~CNotificationWindow() = default;

  /// Begins to open or to close the window. The time-out runs from the end of the opening effect.
  virtual void Show(bool show, bool animate);
  /// What Show was last asked for.
  bool IsShown() const { return shown_; }
  /// Whether the window is on the screen, which it still is while it fades out.
  bool IsVisible() const;

  int OnObjectEvent(const IGraphObject* source, Event event, const IQMVar& param);

 protected:
  // Unless overridden, the choice lies in this game's part of the registry and the time-out is the option
  // "window_NAME_timeout".
  virtual bool IsDoNotShow();
  virtual void SetDoNotShow(bool do_not_show);
  /// In milliseconds; 0 or less keeps the window open.
  virtual int GetTimeout();

  std::string GetWindowObjectName() const { return NotificationWindowName(name_); }
  std::string GetDoNotShowButtonName() const { return "button_" + name_ + "_dontshow"; }
  std::string GetCloseButtonName() const { return "button_" + name_ + "_close"; }
  std::string GetTextObjectName() const { return "text_" + name_; }
  CBaseHubGame& game() const { return game_; }

 private:
  CQMVar GetDoNotShowPath() const;
  void PlayOpeningSounds();

  int OnEffectDone(const IGraphObject* source, const IQMVar& param);
  int OnCloseTimer(const IGraphObject* source, const IQMVar& param);
  int OnCloseButton(const IGraphObject* source, const IQMVar& param);
  int OnDoNotShowButton(const IGraphObject* source, const IQMVar& param);

  CBaseHubGame& game_;
  const std::string name_;
  bool shown_ = false;
  std::optional<EngineTime> close_deadline_;
};

/// The window for one record of CNotifications.
class CNotificationsNotification final : public CNotificationWindow {
 public:
  CNotificationsNotification(CBaseHubGame& game, const IQMVar& record);

  /// Opening first fills the window from the record.
  void Show(bool show, bool animate) override;
  const CQMVar& record() const { return record_; }

 private:
  bool IsDoNotShow() override;
  void SetDoNotShow(bool do_not_show) override;
  int GetTimeout() override;
  void Fill();

  const CQMVar record_;
};

}  // namespace vendrel
