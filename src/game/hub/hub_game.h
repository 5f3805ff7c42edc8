#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/base/base_game.h"

namespace vendrel {

class CFlashMiniGame;
class CGameMaster;
class CGameRoundCounter;
class CGSPacketIn;
class CHubSession;
class CMenu;
class CMenuManager;
class CNotifications;
class CPromoBanner;
class CReserveBalance;
class CSlotLimits;
class CTableBalance;
class CTimeoutTrigger;
class CUKAutoplay;
class CURLPack;
struct HubState;

/// Where ShowUrlTemplate sends a URL pack.
enum class UrlTemplateMode : int { Browser = 0, HelpWindow = 2, MobileDownload = 3 };

/// A game that is tied to the hub. It owns the hub library, the session, the chain of balances and the player features,
/// and answers the skin's standard buttons and windows. Without a hub library it goes on, and whatever needs the hub
/// gives its failure result. Host thread only. The bodies lie in this folder, one file to a topic.
class CBaseHubGame : public CBaseGame {
 public:
  class CGameMenu;

  /// Gets the answer, or null when the hub failed or took too long. The pack lives for the call.
  using UrlPackCompletion = std::function<void(CURLPack* pack)>;
  /// Runs under the hub lock.
  using HubRequestCompletion = std::function<void(const IQMVar& answer)>;

  ~CBaseHubGame() override;

  using CBaseGame::Start;
  int Start(const IGraphObject* root, const IQMVar& param) override;
  /// Holds the close back during a round and for a reconnection.
  int Close(const std::string& target, const IQMVar& data) override;
  /// Fetches the module first when the host does not have all of it.
  int LeaveTo(const std::string& module, const IQMVar& data, const std::string& extra) override;
  /// Leaves for the session's exit module.
  int LeaveToExitModule();
  /// Adds the hub's own page commands to those of the base game.
  int OnCommand(const IGraphObject* source, const IQMVar& command) override;

  CHubHandle* GetHubServices() override;
  CHubSession* GetHubSession() override;
  /// The module's own session, which exists from before the first feature is made until the balances are deleted.
  CHubSession& GetSession();
  std::string GetCurrency() override;
  void TrackEvent(int kind, const std::string& category, const std::string& action, const std::string& label,
                  std::int64_t value) override;

  // What the game owns. A pointer is null when the skin or the session has no such feature, or while it is being made.
  CReserveBalance* GetGameBalance();
  CTableBalance* GetTableBalance();
  CFlashMiniGame* GetFlashMiniGame();
  CSlotLimits* GetSlotLimits();
  CUKAutoplay* GetUKAutoplay();
  CPromoBanner* GetPromoBanner();
  CGameMaster* GetGameMaster();
  CGameRoundCounter* GetRoundCounter();
  CTimeoutTrigger* GetTimeoutTrigger();
  /// A menu of the skin; there is none before the start.
  CMenu* FindMenu(const std::string& name);
  /// Made on first use.
  CNotifications& GetNotifications();

  /// The first that exists of the host's settings key_suffix and key, then of the hub's; else the empty text.
  std::string GetSuffixedSetting(const std::string& key, const std::string& suffix);
  std::string GetSetting(const std::string& key);
  /// GetSuffixedSetting with the session's currency.
  std::string GetCurrencySetting(const std::string& key);
  std::string GetValue(const std::string& name, int argument = 0) override;
  /// Sets a value that all modules share. The value comes first.
  void SetHubValue(const std::string& value, const std::string& name);
  /// The game's name as the player sees it.
  std::string GetGameNameText();

  /// Whether the game is between rounds, so that a dialog may open or the module close.
  virtual bool IsIdle() { return false; }
  virtual bool IsAutoplayAvailable(int /*kind*/) { return false; }
  bool IsTableBalanceInUse();
  bool IsReconnectAllowed();
  bool UsesAmbientTracks();
  /// Whether the host knows of a version of this game for mobile devices.
  bool IsListedInMobileGames();

  /// Refreshes the balance display, at once or counting up.
  virtual void OnBalanceChanged(bool instant);
  /// An amount to show in place of the balance; the empty text goes back to the balance.
  void SetBalanceDisplayText(std::string text);
  /// The amount that the balance display shows in place of the balance, read from the number at the start of that
  /// text; nothing while the display shows the balance. Every reader of the shown balance takes it from here.
  std::optional<std::int64_t> GetBalanceDisplayAmount() const;
  bool IsBalanceHidden();
  /// Whether there is an amount to show yet.
  bool IsBalanceReceived();

  void ShowMessageBox(const std::string& text, const IQMVar& params) override;
  void ShowErrorMessage(int code, const std::string& detail1, const std::string& detail2,
                        const IQMVar& params) override;
  std::string FormatErrorMessage(int code, const std::string& detail1, const std::string& detail2) override;
  /// Hands a text to the hub's own display.
  void ShowHubMessage(const std::string& text, const IQMVar& params = EmptyVar());
  void ShowMessageBoxText(const std::string& text);
  void ShowErrorMessageText(int code, const std::string& detail1 = {}, const std::string& detail2 = {});
  /// Shows an error that ShowCategorizedError2 can take back, with `value` put into the named tag if asked.
  void ShowCategorizedError(int code, int type, int category, bool with_value, int value, const std::string& tag_name,
                            bool value_is_amount);
  /// Takes back the errors of a category.
  void ShowCategorizedError2(int category);
  /// Tells the hub and the platform client of an error that ends the session.
  void ReportToHub(bool close_game);
  /// ReportToHub when the code is a session error, which the result says.
  bool ReportIfSessionError(int code, bool close_game);
  /// Reports a session error and shows any other.
  void HandleErrorCode(int code, bool close_game);
  /// HandleErrorCode of the packet's sub id.
  void HandlePacketError(const CGSPacket& packet, bool close_game);
  /// Shows the error that a packet carries.
  void OnPacket(const CGSPacket& packet);
  /// Tells the server of a packet that could not be read.
  bool ReportInvalidPacket(const CGSPacket& packet, bool critical, const std::string& detail);
  /// Asks the server for a broken round, if the session has one.
  bool OnBrokenGame();
  bool OnGameModeChanged(int mode, const std::string& info_text);
  /// Settles the stake, tells the player and leaves.
  void OnShutdown(const CGSPacket& packet);
  void ReportPlayerLocation(const std::string& location);
  /// Writes a line to the hub's external log, when that is switched on.
  void SetupExternalLogging(const std::string& line, const std::string& detail);
  /// The one way to the hub's external log: line and detail go as LoggableText, under the hub lock. Nothing without a
  /// hub.
  void WriteExternalLog(int kind, const std::string& line, const std::string& detail, const IQMVar& values);
  /// A hook for games that can resume a broken round.
  virtual void SetBrokenGameTime(EngineTime /*time*/) {}

  /// Asks the hub for a URL pack; a later tick runs the completion.
  void AddUrlPackRequest(const CURLPack& request, const std::string& name, UrlPackCompletion completion);
  /// AddUrlPackRequest with ShowUrlTemplate as the completion.
  void RequestUrlTemplate(const CURLPack& request, const std::string& name, UrlTemplateMode mode,
                          const IGraphObject* browser = nullptr);
  /// Starts a hub request; a later tick runs the completion. Without a hub it never runs.
  void AddHubRequest(const std::string& first, const std::string& second, HubRequestCompletion completion);
  /// Hands a received pack on. 0 on success, -1 when the mode needs a pack and none came.
  int ShowUrlTemplate(const std::string& name, CURLPack* pack, UrlTemplateMode mode, const IGraphObject* browser);
  /// Opens one more hub session, which is closed with the game, and returns its id; empty when the hub gives none.
  std::string CreateAdditionalSession();
  int SendHubCommand(const IQMVar& command) override;

  /// Shows the page in the skin's "custompage" window or in the system's browser, or tells the player why it cannot.
  /// Blocks while the hub looks the address up.
  void OpenPage(const IQMVar& request, PageOrigin origin = PageOrigin::Module) override;
  /// Opens the page in the help window, once the hub has looked its address up.
  void ShowHelp(const std::string& page_id) override;
  int InviteToModule(const std::string& page, bool offline_form) override;
  /// What a window's cancel button does: the click sound, and the window goes. Answers kHandled.
  int DismissWindow(const std::string& name);
  void ShowPlayForRealWindow(const std::string& text);
  /// Shows a text in its own window; the empty text hides that.
  void ShowWkpMessage(const std::string& text);
  bool ShowJackpotWin(std::int64_t amount);
  bool HideJackpotWin();
  /// Opens the contact window that the packet describes.
  void OpenContactWindows(CGSPacketIn& packet);
  /// Starts or stops the busy animation.
  void PlaySmallDieAnimation(bool run);
  void SetChatAvailable(bool available);
  /// Enables the game menu's entries that apply just now: those of `menu`, or with null the skin objects of their
  /// names.
  void UpdateGameMenuItems(CMenu* menu);
  /// Whether the skin has the test page.
  bool IsCheatEnabled();
  /// Sends the tree's "cheat" as the cheat field's button does.
  void SendCheat(const IQMVar& cheat);

  /// Starts the inactivity time-out anew.
  bool ResetInactivity(int reason = 0);
  virtual bool ApplyInactivitySettings();
  /// A hook for games that place the countdown window themselves.
  virtual void PlaceInactivityWindow(const IGraphObject* /*window*/, int /*position*/) {}

  /// Whether the slot limits allow a change of the balance; true without limits.
  bool CanBet(std::int64_t change);
  void ShowSlotLimitsDialog();
  bool OnServerText(const std::string& dialog_id, const std::string& text) override;
  /// The player has accepted limits.
  void OnSlotLimitsSet();
  void OnSlotLimitsInfo(const std::string& timer, const std::string& session_balance, const std::string& total_bets,
                        const std::string& total_wins);
  virtual void OnBetRefused() {}
  virtual bool AllowsSlotLimitsCheck() { return true; }
  virtual bool SuppressesLossLimitMessage() { return false; }
  void OnAutoplayLimitsSet();
  void OnAutoplayLimitsExit();

  // Handlers that pages, movies and features also call.
  int OnPlayRealMoneyButton(const IGraphObject* source, const IQMVar& param) override;
  int OnOnlineSupportButton(const IGraphObject* source, const IQMVar& param) override;
  int OnExitButton(const IGraphObject* source, const IQMVar& param);
  int OnOptionsButton(const IGraphObject* source, const IQMVar& param);
  int OnVendrelButton(const IGraphObject* source, const IQMVar& param);
  int OnGameHistoryButton(const IGraphObject* source, const IQMVar& param);
  int OnGameMenuAction(const IGraphObject* source, const IQMVar& param);
  int ShowCheatWindow(const IGraphObject* source, const IQMVar& param);

 protected:
  /// Loads the hub library, opens the session and makes the features that the skin has.
  CBaseHubGame(const IEngine* engine, const IQMVar& params);

  int RouteToHandlers(const IGraphObject* source, Event event, const IQMVar& param) override;
  void RegisterObjectMakers() override;
  void GetAmbientTracks(std::vector<std::string>& tracks) override;
  int OnTimer(const IGraphObject* root, const IQMVar& param) override;

  /// Takes every packet that the hub game does not know. True when it was consumed.
  virtual bool OnGamePacket(const CGSPacket& packet) = 0;
  // Hooks for games that need them.
  virtual void OnPacket199(const CGSPacket& /*packet*/) {}
  virtual bool OnGameClose() { return true; }
  virtual void OnDisconnect() {}
  virtual void OnReconnect() {}

  /// The game's parts and its running state; see hub_state.h.
  HubState& state() { return *state_; }

 private:
  /// One run of the tick.
  struct Tick {
    const IGraphObject* source;
    const IQMVar& param;
    bool ended = false;  ///< Set by a step that leaves the rest of the work to the next tick.

    /// Gives a feature its periodic turn, when it exists.
    template <typename Feature>
    void Update(const std::unique_ptr<Feature>& feature) const {
      if (feature) feature->Update(source, param);
    }
  };

  // Building and taking down.
  void CreateFeatures(const IQMVar& params, const std::string& hub_module);
  std::unique_ptr<CHubSession> OpenOwnSession(const IQMVar& params);
  void CreateBalance(std::unique_ptr<CHubSession> session);
  void CreateBalanceChain();
  void CreateWindowFeatures();
  std::unique_ptr<CMenuManager> CreateMenuManager();
  /// Takes down whatever has been built, also of a half-built game.
  void TearDown() noexcept;
  void DeleteBalances();
  void DeleteFeatures();

  // The start and the routing.
  void PrepareSkin();
  void AnnounceStart(const IGraphObject* root, const IQMVar& param);
  bool OfferToFeatures(const IGraphObject* source, Event event, const IQMVar& param);
  bool OfferToMenusAndMovie(const IGraphObject* source, Event event, const IQMVar& param);
  std::optional<int> RouteByName(const IGraphObject* source, Event event, const IQMVar& param);

  // The steps of the tick.
  void PumpPackets(Tick& tick);
  void PumpAdditionalSessions();
  void DispatchPacket(CGSPacketIn& packet, Tick& tick);
  void DispatchAdditionalPacket(CGSPacketIn& packet);
  void UpdateClientClock();
  void UpdateSessionDuration();
  void TickChatBubbles();
  void ServeSessionFlags(Tick& tick);
  void CheckInactivity(Tick& tick);
  void CompleteUrlPackRequests();
  void CompleteHubRequests();
  void ServeRemoteControl();
  void ServeScheduledRealityCheck();

  // What packets and flags lead to.
  bool ShowChatBubble(const CGSPacket& packet);
  bool SettleReserve(const CGSPacket& packet);
  void OnSessionErrorPacket(const CGSPacketIn& packet);
  void KeepCloseText(const CGSPacket& packet);
  void ShowErrorMessageFor(const CGSPacket& packet);
  void RestartMusic();
  void ResumeAfterReconnect();
  void OnJackpotNotification(const IQMVar& message);

  // The close.
  bool ReportCloseState(bool closing);
  int CancelClose(const std::string& target, const IQMVar& data);
  bool CanWaitForReconnect();
  void WaitForReconnect(const std::string& target, const IQMVar& data);
  void CloseNow(bool forced, bool has_exit_data);
  void ShowBetsAndWins();

  // Windows and bars.
  bool ActivateWindow();
  bool ShowFunNotice();
  void ShowLoginBanner(bool show);
  void ShowLoginBannerNow();
  void ShowReportIssue();
  int RequestHubOptions();
  int OpenMobileGameDownload(CURLPack* pack);
  void UpdateInfoBar();
  void ShowInfoBar(int bar);

  // Buttons.
  int OnMenuButton(const IGraphObject* source, const IQMVar& param);
  int OnPlayerProfileAction(const IGraphObject* source, const IQMVar& param);
  int OnOnlinePlayersAction(const IGraphObject* source, const IQMVar& param);
  int OnReportIssueButton(const IGraphObject* source, const IQMVar& param);
  int OnHelpButton(const IGraphObject* source, const IQMVar& param);
  int OnAutoplayButton(const IGraphObject* source, const IQMVar& param);
  int OnCompointsButton(const IGraphObject* source, const IQMVar& param);
  int OnCheatSend(const IGraphObject* source, const IQMVar& param);
  int OnActivateGameButton(const IGraphObject* source, const IQMVar& param);
  int OnMobileGameButton(const IGraphObject* source, const IQMVar& param);
  int OnTutorialButton(const IGraphObject* source, const IQMVar& param);
  int OnInfoBarText(const IGraphObject* source, const IQMVar& param);
  int OnInfoBarAnimationEnd(const IGraphObject* source, const IQMVar& param);

  // Small dialogs.
  int OnInactivityOk(const IGraphObject* source, const IQMVar& param);
  int OnInactivityCancel(const IGraphObject* source, const IQMVar& param);
  int OnFunNoticeOk(const IGraphObject* source, const IQMVar& param);
  int OnFunNoticeCancel(const IGraphObject* source, const IQMVar& param);
  int OnPlayForRealOk(const IGraphObject* source, const IQMVar& param);
  int OnPlayForRealCancel(const IGraphObject* source, const IQMVar& param);
  int OnChatOpen(const IGraphObject* source, const IQMVar& param);
  int OnChatSend(const IGraphObject* source, const IQMVar& param);
  int OnChatClose(const IGraphObject* source, const IQMVar& param);
  int OnAskDepositOk(const IGraphObject* source, const IQMVar& param);
  int OnAskDepositCancel(const IGraphObject* source, const IQMVar& param);

  // Custom pages.
  int OnCustomPageEvent(const IGraphObject* source, const IQMVar& param);
  int OnCustomPageOk(const IGraphObject* source, const IQMVar& param);
  int OnCustomPageBrowserCommand(const IGraphObject* source, const IQMVar& param);
  int OnCustomPageBrowserResize(const IGraphObject* source, const IQMVar& param);

  // The panic button and hiding the balance.
  int OnPanicButton(const IGraphObject* source, const IQMVar& param);
  int OnPanicOk(const IGraphObject* source, const IQMVar& param);
  int OnPanicCancel(const IGraphObject* source, const IQMVar& param);
  int OnHideBalanceButton(const IGraphObject* source, const IQMVar& param);

  // The contact windows.
  int OnContactUsButton(const IGraphObject* source, const IQMVar& param);
  int OnContactUsClose(const IGraphObject* source, const IQMVar& param);
  int OnOnlineContactUsOk(const IGraphObject* source, const IQMVar& param);
  int OnOnlineContactUsBrowserCommand(const IGraphObject* source, const IQMVar& param);
  int OnOnlineContactUs2Ok(const IGraphObject* source, const IQMVar& param);
  int OnOnlineContactUs2BrowserCommand(const IGraphObject* source, const IQMVar& param);

  /// Event::OpenPageRequest: opens the page of a request that comes as an event, as from a module whose skin lacks the
  /// page's window.
  int OnRootEvent2154(const IGraphObject* source, const IQMVar& param);
  /// Event::HideBalanceChanged: shows the balance, or hides it, as the hub's value now says; a module sends this to
  /// every module.
  int OnRootEvent2155(const IGraphObject* source, const IQMVar& param);
  /// Event::IdleQuery: answers whether the player is idle, in the setting that the host names.
  int OnRootEvent2159(const IGraphObject* source, const IQMVar& param);

  std::unique_ptr<HubState> state_;
};

}  // namespace vendrel
