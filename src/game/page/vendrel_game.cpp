// The account page's life: start, tick and close, and what it is sent unasked.

#include "game/page/vendrel_game.h"

#include <algorithm>

#include "comm/hub_session.h"
#include "core/amount_format.h"
#include "game/balance/reserve_balance.h"
#include "game/base/object_helpers.h"
#include "game/hub/timeout_trigger.h"
#include "game/page/page_script.h"
#include "game/routing.h"
#include "host/browser_object.h"

namespace vendrel {
namespace {

constexpr int kStartFailed = -1;
constexpr int kTicksPerBalancePush = 20;

/// A list of the sub-balances that the page gets.
CQMVar ReadSubBalanceNames(IHostOwner& owner) {
  const IQMVar& names = CEngine(owner).GetSetting("balance_polling_types");
  return names.GetType() == VarType::Map ? CQMVar(names) : VarList({"balance", "bonus"});
}

}  // namespace

int CVendrelGame::Start(const IGraphObject* root, const IQMVar& param) {
  balance_ticks_ = 0;
  if (CBaseHubGame::Start(root, param) != 0) return kStartFailed;
  CChromiumBrowserObject(*this, kBrowserName).Activate();
  NavigateToPage(/*by_address=*/true);
  return 0;
}

int CVendrelGame::Close(const std::string& target, const IQMVar& data) {
  TrackEvent(kTrackClient, "Vendrel", "Close", "", kNoTrackValue);
  return CBaseHubGame::Close(target, data);
}

int CVendrelGame::RouteToHandlers(const IGraphObject* source, Event event, const IQMVar& param) {
  static constexpr Route<CVendrelGame> kRoutes[] = {
      {Event::Resize, kRootName, &CVendrelGame::OnRootResized},
      {Event::PageCommand, kBrowserName, &CVendrelGame::OnBrowserCommand},
  };
  if (event == Event::Create && NameOf(*this, source) == kRootName) return Start(source, param);
  if (const auto answer = RouteEvent(*this, *this, kRoutes, source, event, param)) return *answer;
  return CBaseHubGame::RouteToHandlers(source, event, param);
}

int CVendrelGame::OnRootResized(const IGraphObject* root, const IQMVar&) {
  FitIntoFrame(CObject(*this, kBrowserName, root));
  return kHandled;
}

bool CVendrelGame::ApplyInactivitySettings() {
  GetTimeoutTrigger()->SetEnabled(false);
  return true;
}

int CVendrelGame::OnTimer(const IGraphObject* root, const IQMVar& param) {
  const int result = CBaseHubGame::OnTimer(root, param);
  confirmations_.TellWaiting();
  // Reading a flag lowers it; once the module has left, the hub's handle reads none, and leaves it for the next.
  const auto requested = [this](const char* flag) { return GetHubSession()->GetFlag(flag); };
  if (requested(kGoToPageKey)) NavigateToPage(/*by_address=*/false);
  if (requested("execute_script")) RunBrowserScript();
  if (requested("password_changed")) RunInPage(SetPasswordScript(GetHubSession()->GetPlayer().GetPassword()));
  return result;
}

void CVendrelGame::OnBalanceChanged(bool instant) {
  const bool due = balance_ticks_ == 0;
  balance_ticks_ = (balance_ticks_ + 1) % kTicksPerBalancePush;
  if (due) PushBalance();
  CBaseHubGame::OnBalanceChanged(instant);
}

void CVendrelGame::PushBalance() {
  IBalance& balance = *GetGameBalance();
  const std::string shown_part = GetSetting("vendrel_showsubbalance");
  const std::int64_t amount = shown_part.empty() ? balance.GetBalance() : balance.GetSubBalance(shown_part);
  const CHubFormatAmountStruct formats(GetHubServices(), GetCurrency());
  RunInPage(SetBalanceScript(formats.FormatAmount(std::max<std::int64_t>(amount, 0), AmountStyle::Long)));

  const CQMVar names = ReadSubBalanceNames(*this);
  for (int position = 0; position < names.GetChildCount(); ++position) {
    const std::string name = names.FindChild(names.GetChildName(position)).GetString();
    RunInPage(SetSubBalanceScript(name, formats.FormatAmount(balance.GetSubBalance(name), AmountStyle::Long)));
  }
}

std::string CVendrelGame::GetModeSetting(const std::string& key) {
  const std::string value = GetSetting(key + (GetHubSession()->GetGameMode() == GameMode::Real ? "_real" : "_fun"));
  return value.empty() ? GetSetting(key) : value;
}

}  // namespace vendrel
