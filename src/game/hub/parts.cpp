// What the hub game hands out: its parts, the settings and its status.

#include "comm/hub.h"
#include "comm/hub_session.h"
#include "game/hub/hub_state.h"
#include "host/object.h"

namespace vendrel {

CHubHandle* CBaseHubGame::GetHubServices() {
  return state_->link.hub ? state_->link.hub->GetServices() : nullptr;
}

CHubSession* CBaseHubGame::GetHubSession() {
  return state_->link.session.get();
}

CHubSession& CBaseHubGame::GetSession() {
  return *state_->link.session;
}

CReserveBalance* CBaseHubGame::GetGameBalance() {
  return state_->balances.game.get();
}

CTableBalance* CBaseHubGame::GetTableBalance() {
  return state_->balances.table.get();
}

CFlashMiniGame* CBaseHubGame::GetFlashMiniGame() {
  return state_->features.mini_game.get();
}

CPromoBanner* CBaseHubGame::GetPromoBanner() {
  return state_->features.promo_banner.get();
}

CGameMaster* CBaseHubGame::GetGameMaster() {
  return state_->features.game_master.get();
}

CGameRoundCounter* CBaseHubGame::GetRoundCounter() {
  return state_->features.round_counter.get();
}

CTimeoutTrigger* CBaseHubGame::GetTimeoutTrigger() {
  return state_->inactivity.trigger.get();
}

std::string CBaseHubGame::GetCurrency() {
  CHubSession* session = GetHubSession();
  return session ? session->GetPlayer().GetBalance().GetCurrency() : "";
}

std::string CBaseHubGame::GetValue(const std::string& name, int argument) {
  return state_->link.hub ? state_->link.hub->GetValue(name, argument) : "";
}

void CBaseHubGame::SetHubValue(const std::string& value, const std::string& name) {
  if (state_->link.hub) state_->link.hub->SetValue(name, value);
}

std::string CBaseHubGame::GetSuffixedSetting(const std::string& key, const std::string& suffix) {
  const CEngine engine(*this);
  if (!suffix.empty()) {
    const std::string suffixed = key + "_" + suffix;
    if (engine.HasSetting(suffixed)) return VarToString(engine.GetSetting(suffixed));
  }
  if (engine.HasSetting(key)) return VarToString(engine.GetSetting(key));
  return state_->link.hub ? state_->link.hub->GetSetting(key, suffix) : "";
}

std::string CBaseHubGame::GetSetting(const std::string& key) {
  return GetSuffixedSetting(key, "");
}

std::string CBaseHubGame::GetCurrencySetting(const std::string& key) {
  return GetSuffixedSetting(key, GetCurrency());
}

std::string CBaseHubGame::GetGameNameText() {
  std::string name = GetStringOption("txt_gamename");
  if (!name.empty()) return name;
  const std::string code = GetSession().GetModuleCode();
  return code.empty() ? "" : GetGameName(code, /*short_name=*/true);
}

bool CBaseHubGame::IsTableBalanceInUse() {
  return GetSession().GetGameMode() == GameMode::Real && CObject(*this, "button_bringmoney");
}

bool CBaseHubGame::IsReconnectAllowed() {
  return GetInt64Option("game_reconnect_allowed", 0) != 0;
}

bool CBaseHubGame::IsListedInMobileGames() {
  return CEngine(*this).GetSetting("mobilegames").HasChild(GetSession().GetModuleCode());
}

bool CBaseHubGame::IsCheatEnabled() {
  return static_cast<bool>(CObject(*this, "browser_tests"));
}

int CBaseHubGame::OnRootEvent2159(const IGraphObject*, const IQMVar& param) {
  if (const CEngine engine{*this}) {
    const bool idle = IsIdle();
    IQMVar& answers = engine->GetSetting(param.FindChild("response_var").GetString());
    answers.GetOrCreateChild(GetSession().GetSessionId()).SetInt(idle ? 1 : 0);
  }
  return kHandled;
}

}  // namespace vendrel
