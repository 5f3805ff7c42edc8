/*
 * Opens and closes one small skin window, closes it again when its time is up, and keeps the
 * player's choice not to see it. Show notes the wanted state in shown_ and starts the effect; the
 * end of that effect comes back through OnObjectEvent to OnEffectDone, which goes by shown_ to
 * hide the window or to start the time-out. The timer and the close button lead back to Show. The
 * time-out and the stored choice are reached through virtual calls, so that the derived class can
 * take them from its record.
 */
#include "features/notifications/notification_window.h"

#include <utility>

#include "comm/hub_session.h"
#include "features/notifications/do_not_show.h"
#include "game/base/object_helpers.h"
#include "game/hub/hub_game.h"
#include "host/object_tree.h"

namespace vendrel {
namespace {

constexpr float kPhaseAbsent = 0;
constexpr float kPhaseShown = 1;
constexpr float kPhaseGone = 2;

}  // namespace

std::string NotificationWindowName(std::string_view name) {
  return std::string("window_").append(name);
}

bool ShowWithEffect(const CObject& window, bool show, bool immediate) {
  const auto effect = window.GetEffectObject();
  if (!effect) return window.SetVisible(show);

  const Timeline running = effect->GetTimeline();
  // What the running effect still had to go becomes the starting offset of the new one. An opening
  // stopped at 0.3 has 0.7 left, so the closing starts at 1.7 and has 0.3 to go. An effect that
  // stands at its end has 0 left, and the new one runs in full.
  const float rest = running.to - effect->GetPhase();
  const float from = show ? kPhaseAbsent : kPhaseShown;
  const float to = show ? kPhaseShown : kPhaseGone;
  effect->SetTimeline(from, to, running.rate);
  effect->SetTime(immediate ? to : from + rest);
  if (const auto animation = window.GetAnimationObject()) animation->Play(true);
  return true;
}

CNotificationWindow::CNotificationWindow(CBaseHubGame& game, std::string name) : game_(game), name_(std::move(name)) {}

void CNotificationWindow::Show(bool show, bool animate) {
  const CObject window(game_, GetWindowObjectName());
  // The closing effect, too, needs a visible window to start from.
  window.SetVisible(true);
  // This must be set before the effect starts, since OnEffectDone decides by it. With the deadline
  // cleared, OnCloseTimer ignores a timer left over from an earlier opening.
  shown_ = show;
  close_deadline_.reset();
  // At the opening the check button says nothing yet, and must not overwrite a stored choice.
  if (!show) OnDoNotShowButton(nullptr, EmptyVar());
  ShowWithEffect(window, show, /*immediate=*/!animate);
  // Without an effect there is no end to wait for, so the end is handled here. Otherwise a closing
  // window would stay visible, as it was made so above, and an opened one would never start its
  // time-out.
  if (!window.GetEffectObject()) OnEffectDone(window.host(), EmptyVar());
  if (show) PlayOpeningSounds();
}

void CNotificationWindow::PlayOpeningSounds() {
  game_.PlaySound(GetWindowObjectName());
  if (game_.GetInt64Option("new_voicepack", 0) == 1) game_.PlaySound("window_popup");
}

bool CNotificationWindow::IsVisible() const {
  return CObject(game_, GetWindowObjectName()).IsVisible();
}

int CNotificationWindow::OnObjectEvent(const IGraphObject* source, Event event, const IQMVar& param) {
  // The names depend on the window, so a row says how to get one.
  struct Row {
    Event event;
    std::string (CNotificationWindow::*name)() const;
    int (CNotificationWindow::*handler)(const IGraphObject* source, const IQMVar& param);
  };
  static constexpr Row kRows[] = {
      {Event::AnimationEnd, &CNotificationWindow::GetWindowObjectName, &CNotificationWindow::OnEffectDone},
      {Event::Timer, &CNotificationWindow::GetCloseButtonName, &CNotificationWindow::OnCloseTimer},
      {Event::Click, &CNotificationWindow::GetCloseButtonName, &CNotificationWindow::OnCloseButton},
      {Event::Click, &CNotificationWindow::GetDoNotShowButtonName, &CNotificationWindow::OnDoNotShowButton},
  };
  for (const Row& row : kRows) {
    if (row.event == event && (this->*row.name)() == NameOf(game_, source)) return (this->*row.handler)(source, param);
  }
  return kNotHandled;
}

int CNotificationWindow::OnEffectDone(const IGraphObject* source, const IQMVar&) {
  const CObject window(game_, source);
  if (!window) return kHandled;
  if (!shown_) {
    window.SetVisible(false);
  } else if (const int timeout = GetTimeout(); timeout > 0) {
    // The timer is set on the close button, which is why OnObjectEvent looks for Event::Timer
    // under that name.
    close_deadline_ = TimeAfter(window.GetEngine().GetTime(), timeout);
    CObject(game_, GetCloseButtonName()).SetTimer(timeout);
  }
  return kHandled;
}

int CNotificationWindow::OnCloseTimer(const IGraphObject*, const IQMVar&) {
  if (close_deadline_ && IsDue(CEngine(game_).GetTime(), *close_deadline_)) Show(false, /*animate=*/true);
  return kHandled;
}

int CNotificationWindow::OnCloseButton(const IGraphObject*, const IQMVar&) {
  // A second click during the closing effect finds shown_ false and does not begin the closing
  // again.
  if (shown_) Show(false, /*animate=*/false);
  return kHandled;
}

int CNotificationWindow::OnDoNotShowButton(const IGraphObject*, const IQMVar&) {
  const CObject button(game_, GetDoNotShowButtonName());
  // IsDoNotShow reads a missing entry as false, so closing a window whose box is not ticked
  // creates no entry.
  if (button.GetButtonObject() && button.IsChecked() != IsDoNotShow()) SetDoNotShow(button.IsChecked());
  return kHandled;
}

CQMVar CNotificationWindow::GetDoNotShowPath() const {
  return VarList({game_.GetSession().GetModuleCode(), name_ + kDoNotShowSuffix});
}

bool CNotificationWindow::IsDoNotShow() {
  const IQMVar* choice = FollowVarPath(GetRegistryRoot(CEngine(game_)), /*create=*/false, GetDoNotShowPath());
  return choice && choice->GetInt() != 0;
}

void CNotificationWindow::SetDoNotShow(bool do_not_show) {
  IQMVar* choice = FollowVarPath(GetRegistryRoot(CEngine(game_)), /*create=*/true, GetDoNotShowPath());
  if (choice) choice->SetLong(do_not_show ? 1 : 0);
}

int CNotificationWindow::GetTimeout() {
  return ClampToInt(game_.GetInt64Option(GetWindowObjectName() + "_timeout", 0));
}

// The base is built before record_, so the name has to be read from the argument.
CNotificationsNotification::CNotificationsNotification(CBaseHubGame& game, const IQMVar& record)
    : CNotificationWindow(game, VarToString(record.FindChild("window_name"))), record_(record) {}

void CNotificationsNotification::Show(bool show, bool animate) {
  // Closing must not do this: Fill clears the check button, which the base has yet to read to
  // store the choice.
  if (show) Fill();
  CNotificationWindow::Show(show, animate);
}

void CNotificationsNotification::Fill() {
  const std::string text = VarToString(record_.FindChild("text"));
  // Without a text in the record, the text object keeps what it has.
  if (!text.empty()) CObject(game(), GetTextObjectName()).SetText(text);

  const CObject button(game(), GetDoNotShowButtonName());
  if (button.SetChecked(false)) button.SetVisible(VarToString(record_.FindChild("donotshow_option")) != kDoNotShowOff);

  if (const CObject window{game(), GetWindowObjectName()}) {
    ApplyShowOn(game(), window.host(), record_.FindChild("type").GetString());
  }
}

bool CNotificationsNotification::IsDoNotShow() {
  return IsDoNotShowStored(game(), record_);
}

void CNotificationsNotification::SetDoNotShow(bool do_not_show) {
  IQMVar* choice = GetDoNotShowVar(record_, game(), /*create=*/true);
  if (choice) choice->SetLong(do_not_show ? 1 : 0);
}

int CNotificationsNotification::GetTimeout() {
  // CNotifications settled this when it completed the record, so no option is read here.
  return record_.FindChild("timeout").GetInt();
}

}  // namespace vendrel
