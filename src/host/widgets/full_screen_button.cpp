/*
 * Keeps one of two buttons visible, depending on the screen mode of the host. A click only asks
 * the engine for a mode; the buttons are swapped later, when the root object reports a resize, so
 * they follow the mode that is really in force.
 */
#include "host/widgets/full_screen_button.h"

#include "host/object.h"
#include "host/object_tree.h"

namespace vendrel {
namespace {

constexpr char kFullScreenButton[] = "button_fullscreenmode";
constexpr char kWindowButton[] = "button_windowmode";

/// The mode that is in force afterwards.
ScreenMode SetScreenMode(IHostOwner& owner, ScreenMode mode) {
  const CEngine engine(owner);
  // Without an engine the answer is Normal, so the button for full screen is the one shown.
  return engine ? engine->SetScreenMode(mode) : ScreenMode::Normal;
}

}  // namespace

CFullScreenButton::CFullScreenButton(const IGraphObject& host, IHostOwner& owner) : CSmartGraphObject(host, owner) {
  UpdateButtons();
}

int CFullScreenButton::OnBroadcastEvent(const IGraphObject* source, Event event, const IQMVar&) {
  if (event == Event::Resize && NameOf(owner(), source) == kRootName) {
    UpdateButtons();
  } else if (event == Event::Click && NameOf(owner(), source) == kWindowButton) {
    SetScreenMode(owner(), ScreenMode::Normal);
  } else if (event == Event::Click && NameOf(owner(), source) == kFullScreenButton) {
    SetScreenMode(owner(), ScreenMode::FullScreen);
  }
  return kNotHandled;
}

void CFullScreenButton::UpdateButtons() {
  // Asking for Current serves as a query: it returns the mode in force.
  const bool windowed = SetScreenMode(owner(), ScreenMode::Current) == ScreenMode::Normal;
  CObject(owner(), kFullScreenButton, host().get()).SetVisible(windowed);
  CObject(owner(), kWindowButton, host().get()).SetVisible(!windowed);
}

}  // namespace vendrel
