// The hub game's side of the notifications and of the report-an-issue window.

#include "core/scale_point.h"
#include "core/web.h"
#include "features/notifications/do_not_show.h"
#include "features/notifications/notifications.h"
#include "features/report_issue/report_issue.h"
#include "features/uk_autoplay/uk_autoplay.h"
#include "game/hub/hub_state.h"
#include "host/object.h"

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

void CBaseHubGame::ShowReportIssue() {
  const auto& report = state_->features.report_issue;
  if (!report) return;
  const Size screen = CObject(*this, kRootName).GetSize();
  const Point middle = ScalePoint({screen.width, screen.height}, 0.5f);
  report->ShowReportIssueWindow(true, VarMap({{"pos", CQMVarPoint(middle.x, middle.y)}}));
}

}  // namespace vendrel
