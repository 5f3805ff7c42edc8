// The button that leads to the account page.

#include <optional>

#include "comm/hub_session.h"
#include "core/strings.h"
#include "game/base/game_mode.h"
#include "game/hub/error_codes.h"
#include "game/hub/hub_game.h"
#include "host/object.h"

namespace vendrel {
namespace {

// The members that say what the button does outside real money: "disabled", "switch" or anything else.
constexpr char kFunRule[] = "funmode";
constexpr char kOfflineRule[] = "offlinemode";

bool Says(const IQMVar& config, const char* rule, std::string_view word) {
  return ToLowerCase(config.FindChild(rule).GetString()) == word;
}

/// The code of the error with which the button is refused, if it is.
std::optional<int> FindRefusal(const IQMVar& config, CHubSession& session) {
  const GameMode mode = session.GetGameMode();
  if (mode == GameMode::Fun && Says(config, kFunRule, "disabled")) return kErrorRealMoneyOnly;
  if (Says(config, kOfflineRule, "disabled")) {
    if (mode == GameMode::Offline) return kErrorOnlineOnly;
    if (session.IsAnonymous()) return kErrorRealMoneyOnly;
  }
  return std::nullopt;
}

/// "gotopage" beats "page", and for each of them the request beats the button.
std::string ChoosePage(const IQMVar& config, const IQMVar& request, GameMode mode) {
  if (request.HasChild("gotopage")) return VarToExactText(request.FindChild("gotopage"));
  if (auto page = ReadMemberByMode(config, "gotopage", mode)) return *page;
  return VarToExactText((request.HasChild("page") ? request : config).FindChild("page"));
}

bool WantsOfflineForm(const IQMVar& config, GameMode mode) {
  if (mode == GameMode::Fun) return !Says(config, kFunRule, "switch");
  return mode == GameMode::Offline && !Says(config, kOfflineRule, "switch");
}

}  // namespace

int CBaseHubGame::OnVendrelButton(const IGraphObject* source, const IQMVar& param) {
  PlayClickSound();
  const IQMVar& config = source ? CObject(*this, source).GetProperties() : param;
  CHubSession& session = GetSession();
  if (const std::optional<int> refusal = FindRefusal(config, session)) {
    ShowErrorMessage(*refusal, "", "", EmptyVar());
    return kHandled;
  }
  const GameMode mode = session.GetGameMode();
  const std::string page = ChoosePage(config, param, mode);
  const bool offline_form = WantsOfflineForm(config, mode);
  // An invitation is tracked under a category of its own.
  if (page != "Invite" && page != "FunInvite") TrackEvent(kTrackClient, "Vendrel", "Click", "", kNoTrackValue);
  return InviteToModule(page, offline_form);
}

}  // namespace vendrel
