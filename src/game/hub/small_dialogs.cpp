// The buttons of the skin's small windows: inactivity, play for real, chat and ask-deposit.

#include "comm/hub_session.h"
#include "comm/packet_ids.h"
#include "game/hub/hub_game.h"
#include "game/hub/timeout_trigger.h"
#include "host/object.h"

namespace vendrel {
namespace {

constexpr char kChatWindow[] = "window_chat";
constexpr char kChatEdit[] = "chat_edit";

}  // namespace

int CBaseHubGame::OnInactivityOk(const IGraphObject* source, const IQMVar& param) {
  // Read before OnInactivityCancel runs, so that hiding the window and applying the settings
  // cannot change the answer. A player who is busy gets the window closed and stays in the game.
  const bool may_leave = IsIdle();
  OnInactivityCancel(source, param);
  return may_leave ? LeaveToExitModule() : kHandled;
}

int CBaseHubGame::OnInactivityCancel(const IGraphObject*, const IQMVar&) {
  PlayClickSound();
  ApplyInactivitySettings();
  // A forced time-out ignores HideWindow, so its window stays up after this handler.
  if (CTimeoutTrigger* trigger = GetTimeoutTrigger()) trigger->HideWindow();
  return kHandled;
}

// Closing the window already plays the click sound. The rest is the real-money button's own path,
// entered without a source object.
int CBaseHubGame::OnPlayForRealOk(const IGraphObject* source, const IQMVar& param) {
  OnPlayForRealCancel(source, param);
  return OnPlayRealMoneyButton(nullptr, EmptyVar());
}

int CBaseHubGame::OnPlayForRealCancel(const IGraphObject*, const IQMVar&) {
  return DismissWindow("window_playforreal");
}

int CBaseHubGame::OnChatOpen(const IGraphObject*, const IQMVar&) {
  PlayClickSound();
  CObject(*this, kChatWindow).SetVisible(true);
  CObject(*this, kChatEdit).SetFocus();
  return kHandled;
}

int CBaseHubGame::OnChatSend(const IGraphObject*, const IQMVar&) {
  PlayClickSound();
  const CObject edit(*this, kChatEdit);
  if (!edit) return kHandled;
  // The text has to be copied before the field is emptied below. An empty line sends no packet,
  // but the window closes all the same.
  const std::string line = edit.GetText();
  edit.SetFocus();
  edit.SetText("");
  if (!line.empty()) GetSession().Send(MakePacket(PacketId::Chat).AddText(line));
  CObject(*this, kChatWindow).SetVisible(false);
  return kHandled;
}

int CBaseHubGame::OnChatClose(const IGraphObject*, const IQMVar&) {
  return DismissWindow(kChatWindow);
}

int CBaseHubGame::OnAskDepositOk(const IGraphObject* source, const IQMVar& param) {
  OnAskDepositCancel(source, param);
  const CObject button(*this, source);
  // A button with a "custompage" property opens that page; without one the player is led to the
  // account module's offline form.
  if (button.GetProperties().HasChild("custompage")) {
    OpenPage(CQMVar(button.GetProperty("custompage")));
  } else {
    InviteToModule("", /*offline_form=*/true);
  }
  return kHandled;
}

int CBaseHubGame::OnAskDepositCancel(const IGraphObject*, const IQMVar&) {
  return DismissWindow("window_askdeposit");
}

}  // namespace vendrel
