// The commands of the account page.

#include <string_view>

#include "comm/hub_session.h"
#include "comm/session.h"
#include "core/amount_format.h"
#include "core/amount_text.h"
#include "core/hub_lock.h"
#include "game/balance/reserve_balance.h"
#include "game/hub/error_codes.h"
#include "game/page/vendrel_game.h"
#include "game/routing.h"
#include "host/browser_object.h"

namespace vendrel {
namespace {

constexpr std::int64_t kMaxFunDeposit = 5'000'000;

/// The session through which the client itself is asked for things.
constexpr char kClientSessionId[] = ".0";

/// In minor units; nothing for a text that is no amount, or too large a one.
std::optional<std::int64_t> ReadFunDeposit(const std::string& text) {
  if (!IsValidAmountText(text)) return std::nullopt;
  const std::int64_t amount = ParseAmountText(Trim(text), "+", {}, {}, ".").amount;
  return amount <= kMaxFunDeposit ? std::optional(amount) : std::nullopt;
}

}  // namespace

int CVendrelGame::OnBrowserCommand(const IGraphObject* source, const IQMVar& message) {
  struct Row {
    std::string_view name;
    int (CVendrelGame::*run)(const PageCommand& command);
  };
  static constexpr Row kCommands[] = {
      {"close", &CVendrelGame::ClosePage},
      {"isonlinesupport", &CVendrelGame::ReportOnlineSupport},
      {"deposit", &CVendrelGame::DepositFunMoney},
      {"playforreal*", &CVendrelGame::PlayForReal},
      {"playrealmoney", &CVendrelGame::PlayForReal},
      {"createrealaccount", &CVendrelGame::CreateRealAccount},
      {"playerlocation", &CVendrelGame::ReportLocation},
      {"switchpagenotfound", &CVendrelGame::LoadMissingPage},
      {"setsessionflag", &CVendrelGame::RaiseSessionFlag},
      {"setsessionhtcmd", &CVendrelGame::PassCommandToSession},
      {"switchtogame", &CVendrelGame::SwitchToGame},
      {"dochangepassword", &CVendrelGame::ChangePassword},
      {"getpwdhash", &CVendrelGame::SendPasswordHash},
  };
  const std::string_view name = message.FindChild("command").GetString();
  for (const Row& row : kCommands) {
    if (MatchesRouteName(row.name, name)) return (this->*row.run)({source, message});
  }
  return PassOn({source, message});
}

int CVendrelGame::PassOn(const PageCommand& command) {
  OnCommand(command.source, command.message);
  return kHandled;
}

int CVendrelGame::ClosePage(const PageCommand&) {
  return OnExitButton(nullptr, EmptyVar());
}

int CVendrelGame::ReportOnlineSupport(const PageCommand& command) {
  const bool online = GetHubSession()->GetFlag(kOnlineSupportStatusFlag);
  CChromiumBrowserObject(*this, kBrowserName)
      .SetElementValue(command.Param("framename"), command.Param("elementid"),
                       command.Param(online ? "truevalue" : "falsevalue"));
  return kHandled;
}

int CVendrelGame::DepositFunMoney(const PageCommand& command) {
  if (GetHubSession()->GetGameMode() == GameMode::Real) return kHandled;
  PlayClickSound();
  const std::optional<std::int64_t> amount = ReadFunDeposit(command.Param("amount"));
  if (!amount) {
    ShowErrorMessageText(kErrorInvalidAmount);
    return kHandled;
  }
  IBalance& balance = *GetGameBalance();
  CTellingQueue::Ready confirmation = confirmations_.Prepare({[this] {
    ShowErrorMessageText(kMessageDepositDone, FormatAmount(GetGameBalance()->GetBalance(), AmountStyle::Compact));
  }});
  balance.Add(*amount);
  confirmations_.Tell(std::move(confirmation));
  return kHandled;
}

int CVendrelGame::PlayForReal(const PageCommand&) {
  return OnPlayRealMoneyButton(nullptr, EmptyVar());
}

int CVendrelGame::CreateRealAccount(const PageCommand& command) {
  const CQMVar login = VarMap({{"mode", "real"}, {"createaccount", 1}, {"createaccount_params", command.params()}});
  if (CHubHandle* hub = GetHubServices()) hub->RequestLogin(VarMap({{"forced", 1}, {"login", login}}));
  return kHandled;
}

int CVendrelGame::ReportLocation(const PageCommand& command) {
  const std::string location = command.Param("location");
  ReportPlayerLocation(location);
  if (!location.empty()) TrackEvent(kTrackClient, "Vendrel", "Page displayed", location, kNoTrackValue);
  return kHandled;
}

int CVendrelGame::LoadMissingPage(const PageCommand&) {
  return NavigateToPage(/*by_address=*/true) ? kHandled : kNotHandled;
}

int CVendrelGame::RaiseSessionFlag(const PageCommand& command) {
  CHubHandle* hub = GetHubServices();
  const CHubLock lock(hub);
  if (hub) hub->SetSessionFlag(command.Param("sessionid").c_str(), command.Param("flag").c_str());
  return kHandled;
}

int CVendrelGame::PassCommandToSession(const PageCommand& command) {
  const std::string id = command.Param("sessionid");
  CHubHandle* hub = GetHubServices();
  const CHubLock lock(hub);
  CHubSessionObject* session = hub ? hub->Session(id.c_str()) : nullptr;
  if (!session) return kHandled;

  CQMVar values(session->GetVars());
  values.GetOrCreateChild("custom").Set("htcmd", command.params());
  hub->UpdateSessionVars(id.c_str(), values);
  hub->SetSessionFlag(id.c_str(), "customhtcmd");
  return kHandled;
}

int CVendrelGame::SwitchToGame(const PageCommand& command) {
  if (command.Param("code") != kOwnModuleName && command.Param("name") != kOwnModuleName) return PassOn(command);
  SetSessionCustom(*GetHubSession(), kGoToPageKey, command.Param("page"));
  NavigateToPage(/*by_address=*/false);
  return kHandled;
}

int CVendrelGame::ChangePassword(const PageCommand&) {
  if (CObject(*this, "gameinfobar").IsVisible()) {
    ShowErrorMessageText(kErrorGameIsOpen);
  } else if (CHubHandle* hub = GetHubServices()) {
    hub->SetSessionFlag(kClientSessionId, "changepassword");
  }
  return kHandled;
}

}  // namespace vendrel
