// The notifications that the hub game itself queues.

#include "core/web.h"
#include "features/notifications/do_not_show.h"
#include "features/notifications/notifications.h"
#include "features/uk_autoplay/uk_autoplay.h"
#include "game/hub/hub_state.h"

namespace vendrel {

CNotifications& CBaseHubGame::GetNotifications() {
  std::unique_ptr<CNotifications>& notifications = state_->features.notifications;
  if (!notifications) notifications = std::make_unique<CNotifications>(*this);
  return *notifications;
}

// A game without a jackpot of its own passes on only the news that is meant for everybody.
void CBaseHubGame::OnJackpotNotification(const IQMVar& message) {
  constexpr int kTimeoutMs = 5000;
  const bool for_everybody = VarToString(message.FindChild("messageid")) == "ulq_jp_won_someone";
  if (!for_everybody && !GetSharedData().GetBool(kGameIsProgressiveFlag)) return;
  const std::string text = EscapeXmlEntities(message.FindChild("message").GetString());
  GetNotifications().AddNotification(text, /*type=*/"", kDoNotShowOff, kDoNotShowOff, kTimeoutMs);
}

}  // namespace vendrel
