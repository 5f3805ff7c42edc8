/*
 * Looks up the message line and the real-money button by name at each call; the views hold only a
 * reference, so the game must outlive them.
 */
#include "game/hub/info_views.h"

#include "comm/hub_session.h"
#include "game/base/base_game.h"
#include "host/object.h"

namespace vendrel {

bool CText_Info::SetText(const std::string& text) const {
  return CObject(game_, kName).SetText(text);
}

bool CButton_PlayForRealMoney::Update() const {
  const CObject button(game_, "playrealmoney");
  if (!button.SetVisible(game_.GetHubSession()->GetGameMode() != GameMode::Real)) return false;
  if (const auto animation = button.GetAnimationObject()) {
    animation->Reset(0);
    animation->Play(false);
  }
  return true;
}

}  // namespace vendrel
