// The skin's standard buttons that need no window of their own.

#include <exception>

#include "comm/hub.h"
#include "comm/hub_session.h"
#include "comm/openapi/platform.h"
#include "core/url_pack.h"
#include "core/web.h"
#include "features/notifications/notifications.h"
#include "game/base/game_mode.h"
#include "game/hub/hub_game.h"
#include "host/object.h"

namespace vendrel {
namespace {

/// The name under which the hub only fills in the tags of the pack that it is given.
constexpr char kOwnUrlsPack[] = "_";
/// The one text in the cheat field that is not meant for the server.
constexpr char kLocalCheat[] = "rb";

/// Whether the filter has no such member, or has exactly that text in it.
bool Admits(const IQMVar& filter, const char* member, std::string_view text) {
  return !filter.HasChild(member) || filter.FindChild(member).GetString() == text;
}

}  // namespace

int CBaseHubGame::OnOptionsButton(const IGraphObject*, const IQMVar&) {
  PlayClickSound();
  RequestHubOptions();
  return kHandled;
}

int CBaseHubGame::OnReportIssueButton(const IGraphObject*, const IQMVar&) {
  PlayClickSound();
  ShowReportIssue();
  return kHandled;
}

int CBaseHubGame::OnAutoplayButton(const IGraphObject*, const IQMVar&) {
  return kNotHandled;
}

int CBaseHubGame::OnHelpButton(const IGraphObject* source, const IQMVar&) {
  CHubSession& session = GetSession();
  const std::string module_code = session.GetModuleCode();
  TrackEvent(kTrackInGame, "Help", "Click", module_code.empty() ? "lobby" : module_code, kNoTrackValue);
  PlayClickSound();
  const auto page_id = ReadMemberByMode(CObject(*this, source).GetProperties(), "pageid", session.GetGameMode());
  ShowHelp(page_id ? *page_id : GetStringOption("help_topic"));
  return kHandled;
}

int CBaseHubGame::OnCompointsButton(const IGraphObject*, const IQMVar&) {
  PlayClickSound();
  CURLPack request;
  request.Load(CQMVar(GetStringOption("compoints_url")), EmptyVar());
  AddUrlPackRequest(request, kOwnUrlsPack, [this](CURLPack* pack) {
    if (pack) OpenHttpUrl(*this, pack->GetAddress(0));
  });
  return kHandled;
}

int CBaseHubGame::OnCheatSend(const IGraphObject*, const IQMVar&) {
  if (!GetSession().IsOnline()) return kHandled;
  PlayClickSound();
  const std::string cheat = OnCheatEdit(/*clear=*/false);
  if (!cheat.empty() && cheat != kLocalCheat) GetPlatform().SendCheat(cheat);
  return kHandled;
}

void CBaseHubGame::SendCheat(const IQMVar& cheat) {
  if (CObject(*this, "edit_cheat").SetText(VarToString(cheat.FindChild("cheat")))) OnCheatSend(nullptr, cheat);
}

int CBaseHubGame::OnActivateGameButton(const IGraphObject* source, const IQMVar&) {
  PlayClickSound();
  const CQMVar wanted = CObject(*this, source).GetProperties();
  for (CHubSessionObject* session : GetHubSessions(GetHubServices())) {
    if (Admits(wanted, "modulename", session->GetModuleName()) &&
        Admits(wanted, "modulewindow", session->GetModuleWindow())) {
      GetHubServices()->SetSessionFlag(session->GetSessionId(), "activate");
      break;
    }
  }
  return kHandled;
}

int CBaseHubGame::OnMobileGameButton(const IGraphObject*, const IQMVar&) {
  GetNotifications().RemoveNotifications("type", kMobileGameNotification);
  RequestUrlTemplate(CURLPack(), "mobiledownload", UrlTemplateMode::MobileDownload);
  return kHandled;
}

int CBaseHubGame::OpenMobileGameDownload(CURLPack* pack) {
  if (pack && !pack->urls.empty()) {
    try {
      const CWaitScope wait(*this);
      OpenHttpUrl(*this, pack->GetAddress(0));
      return kHandled;
    } catch (const std::exception&) {
      // The player can still ask for the game on the account page.
    }
  }
  return InviteToModule("MobileGameRequest", /*offline_form=*/false);
}

int CBaseHubGame::OnTutorialButton(const IGraphObject*, const IQMVar&) {
  GetNotifications().RemoveNotifications("type", kTutorialNotification);
  SendHubCommand(CQMVar(GetStringOption("gametutorial")));
  return kHandled;
}

}  // namespace vendrel
