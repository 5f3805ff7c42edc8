#pragma once

#include <string>

#include "core/telling.h"
#include "core/url_pack.h"
#include "game/hub/hub_game.h"

namespace vendrel {

struct PageHash;

/// The module object: the hub game that shows the account page in the skin's "browser", answers that page's commands
/// and keeps it supplied with the balance. Host thread only.
class CVendrelGame : public CBaseHubGame {
 public:
  /// The engine must outlive the game.
  CVendrelGame(const IEngine* engine, const IQMVar& params)
      : CBaseHubGame(engine, params), confirmations_(this, "a deposit's confirmation") {}

  using CBaseHubGame::Start;
  /// Starts the hub game and opens the page.
  int Start(const IGraphObject* root, const IQMVar& param) override;
  int Close(const std::string& target, const IQMVar& data) override;

  /// There are no rounds here.
  bool IsIdle() override { return true; }
  /// The page never times out.
  bool ApplyInactivitySettings() override;
  /// Every twentieth call, which is once a second, also sends the balance and its parts to the page.
  void OnBalanceChanged(bool instant) override;

  /// Goes to the page that the session's custom value "gotopage" names: by loading its address, or else by asking the
  /// loaded page to switch. False when the hub gives no address.
  bool NavigateToPage(bool by_address);
  /// Runs the session's custom value "script" in the page, as it is.
  void RunBrowserScript();
  /// The setting key_real or key_fun, by the session's money; when that is empty, the setting `key`.
  std::string GetModeSetting(const std::string& key);

 protected:
  int RouteToHandlers(const IGraphObject* source, Event event, const IQMVar& param) override;
  /// The hub game's tick, then what other modules have asked of the page.
  int OnTimer(const IGraphObject* root, const IQMVar& param) override;
  int OnRootResized(const IGraphObject* root, const IQMVar& param) override;
  bool OnGamePacket(const CGSPacket& /*packet*/) override { return false; }
  /// Carries out {"command", "params"} from the page. One that it does not know goes on to OnCommand.
  virtual int OnBrowserCommand(const IGraphObject* source, const IQMVar& message);

 private:
  static constexpr char kBrowserName[] = "browser";

  struct PageCommand {
    const IGraphObject* source;
    const IQMVar& message;

    const IQMVar& params() const { return message.FindChild("params"); }
    /// A host may hand a parameter over as a number.
    std::string Param(const char* name) const { return VarToExactText(params().FindChild(name)); }
  };

  void RunInPage(const std::string& script);
  bool OpenPageByAddress(const std::string& page_id);
  void PushBalance();
  PageHash HashPassword(const std::string& password);

  int ClosePage(const PageCommand& command);
  int ReportOnlineSupport(const PageCommand& command);
  int DepositFunMoney(const PageCommand& command);
  int PlayForReal(const PageCommand& command);
  int CreateRealAccount(const PageCommand& command);
  int ReportLocation(const PageCommand& command);
  int LoadMissingPage(const PageCommand& command);
  int RaiseSessionFlag(const PageCommand& command);
  int PassCommandToSession(const PageCommand& command);
  int SwitchToGame(const PageCommand& command);
  int ChangePassword(const PageCommand& command);
  int SendPasswordHash(const PageCommand& command);
  int PassOn(const PageCommand& command);

  CURLPack current_page_;  ///< What the browser was last given.
  int balance_ticks_ = 0;  ///< Calls of OnBalanceChanged since the page last got the balance.
  /// The confirmations of deposits that were booked and are still to be shown; the tick shows them.
  CTellingQueue confirmations_;
};

}  // namespace vendrel
