// Leaving for another module, and sending the player to the account page.

#include <string_view>

#include "comm/hub.h"
#include "comm/hub_session.h"
#include "comm/session.h"
#include "game/hub/hub_state.h"
#include "host/engine_handle.h"

namespace vendrel {
namespace {

/// The host's module that shows a download in a window of its own.
constexpr char kLoaderModule[] = "loader";
constexpr int kHighDownloadPriority = 1;

// Both the module and its window must bear the name; a null name counts as no match.
bool IsAccountSession(CHubSessionObject& session) {
  const auto is_account = [](const char* name) { return name && std::string_view(name) == kOwnModuleName; };
  return is_account(session.GetModuleName()) && is_account(session.GetModuleWindow());
}

/// Has a running account module switch to the page and come to the front. False when none runs.
bool TellRunningAccountModule(CHubHandle* hub, const std::string& page) {
  // Only the first matching session is told. The page is put into its variables before the flag
  // that announces it is set, so the page is there when the flag is seen.
  for (CHubSessionObject* session : GetHubSessions(hub)) {
    if (!IsAccountSession(*session)) continue;
    const std::string id = session->GetSessionId();
    hub->UpdateSessionVars(id.c_str(), VarMap({{"custom", VarMap({{kGoToPageKey, page}})}}));
    hub->SetSessionFlag(id.c_str(), kGoToPageKey);
    hub->SetSessionFlag(id.c_str(), "activate");
    return true;
  }
  return false;
}

CQMVar MakeAccountSession(CHubSession& current, const std::string& session_id, const std::string& page) {
  return VarMap({
      {"modulename", kOwnModuleName},
      {"modulewindow", kOwnModuleName},
      {"playercode", current.GetPlayerCode()},
      {"gamemode", static_cast<int>(current.GetGameMode())},
      {"gamemode_anonymous", current.IsAnonymous()},
      {"gamecode", current.GetModuleCode()},
      {"sessionid", session_id},
      {"currency", current.GetCurrency()},
      {"balancetype", current.GetBalanceType()},
      {"custom", VarMap({{kGoToPageKey, page}})},
  });
}

}  // namespace

// Goes straight to the base class when the name is empty or nothing remains to be downloaded.
// Otherwise the download is started and raised in priority before anything else happens. Without
// an engine nothing is done and the result is 0.
int CBaseHubGame::LeaveTo(const std::string& module, const IQMVar& data, const std::string& extra) {
  const CEngine engine(*this);
  if (!engine) return 0;
  if (module.empty() || engine->GetDownloadRemaining(module.c_str(), nullptr) <= 0) {
    return CBaseGame::LeaveTo(module, data, extra);
  }

  engine->DownloadModule(module.c_str());
  engine->SetDownloadPriority(module.c_str(), kHighDownloadPriority);
  // A request for a window other than the session's own gets the loader module there, with the
  // same data. For an empty name or the own window, LeaveAfterDownload takes over the leaving and
  // 0 is returned at once.
  if (!extra.empty() && extra != GetSession().GetModuleWindow()) return CBaseGame::LeaveTo(kLoaderModule, data, extra);
  LeaveAfterDownload(module, data, extra);
  return 0;
}

int CBaseHubGame::LeaveToExitModule() {
  // Copies, because the close reads the session anew.
  const std::string module = GetSession().GetModuleExitTo();
  const CQMVar data(GetSession().GetModuleExitToData());
  return LeaveTo(module, data, "");
}

int CBaseHubGame::OnExitButton(const IGraphObject*, const IQMVar&) {
  PlayClickSound();
  return LeaveToExitModule();
}

// With offline_form set, the page "Invite" becomes "offline:Invite" in any mode but Real, where it
// stays "Invite". The tracking test uses the bare page, so the prefix does not affect it.
int CBaseHubGame::InviteToModule(const std::string& page, bool offline_form) {
  if (page == "Invite" || page == "FunInvite") TrackEvent(kTrackClient, "Invite a friend", "Click", "", kNoTrackValue);
  const bool offline = offline_form && GetSession().GetGameMode() != GameMode::Real;
  const std::string target = offline ? "offline:" + page : page;
  // A running account module is reused; a new session id is made only when none was found.
  if (TellRunningAccountModule(GetHubServices(), target)) return 0;
  const CQMVar values = MakeAccountSession(GetSession(), state_->link.hub->CreateSessionId(), target);
  return LeaveTo(kOwnModuleName, values, kOwnModuleName);
}

}  // namespace vendrel
