// Small windows and objects of the skin that the game shows on request.

#include "game/hub/hub_state.h"
#include "host/object.h"
#include "host/object_content.h"

namespace vendrel {

bool CBaseHubGame::ActivateWindow() {
  // A skin root without a window object is passed over, and the result is true either way.
  if (const auto window = CObject(*this, kRootName).GetWindowObject()) window->Activate(true);
  return true;
}

int CBaseHubGame::DismissWindow(const std::string& name) {
  PlayClickSound();
  CObject(*this, name).SetVisible(false);
  return kHandled;
}

void CBaseHubGame::ShowPlayForRealWindow(const std::string& text) {
  const CObject window(*this, "window_playforreal");
  SetObjectBitmap(window.Find("dialog_icon"), "dialog_icon_W");
  // An empty text leaves whatever text the window already holds.
  if (!text.empty()) window.Find("window_playforreal_text").SetText(text);
  window.SetVisible(true);
}

void CBaseHubGame::ShowWkpMessage(const std::string& text) {
  SetBrowserMessageText(CObject(*this, "wkpmessage_browser"), text, GetStringOption("messagebox_template"));
  // Visibility follows the text, so a call with an empty text is also the way to close the window.
  CObject(*this, "window_wkpmessage").SetVisible(!text.empty());
}

void CBaseHubGame::PlaySmallDieAnimation(bool run) {
  const auto animation = CObject(*this, "smalldie_anim").GetAnimationObject();
  if (!animation) return;
  // Stopping also puts the animation back to 0, before Play(false); a start does not reset it
  // first.
  if (!run) animation->Reset(0);
  animation->Play(run);
}

void CBaseHubGame::SetChatAvailable(bool available) {
  // The flag is kept besides the button's visibility, so the two have to change together here.
  state_->chat.available = available;
  CObject(*this, "button_chat").SetVisible(available);
}

}  // namespace vendrel
