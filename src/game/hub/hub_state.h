#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/engine_time.h"
#include "core/var.h"
#include "game/hub/hub_game.h"
#include "vendrel/geometry.h"

namespace vendrel {

class CBalanceSlotLimits;
class CChatBubbleTrigger;
class CCheatApplication;
class CDunmarrowDeposit;
class CFlashMiniGame;
class CHelpWindow;
class CHub;
class CPopupWindow;
class CPromoBanner;
class CQuickDeposit;
class CRealityCheck;
class CReportIssue;
class CSideBar;
class CText_Balance;
class CUrlPackQuery;

/// The group under which the hub game registers its own component types.
inline constexpr char kHubMakerGroup[] = "basehubgame";

/// What the hub game owns and remembers, by topic. Only the bodies of the game classes include this.
///
/// The classes are only declared here, and hub_state.cpp includes their headers. CBaseHubGame::TearDown deletes the
/// parts one by one, as the order of their destructors can be seen from outside.
struct HubState {
  HubState();
  ~HubState();

  /// The way to the casino. The hub and the session exist once the game is built, even without a hub library.
  struct Link {
    std::unique_ptr<CHub> hub;
    std::unique_ptr<CHubSession> session;
    std::string session_id;   ///< Outlives the session object, as the hub's session is closed after it.
    CQMVar session_template;  ///< The values of the next additional session.
    std::vector<std::string> additional_sessions;
  } link;

  /// The chain of balances, inner ones first, and its display.
  struct Balances {
    std::unique_ptr<CTableBalance> table;  ///< In a regulated table session, stands in for the player's balance.
    std::unique_ptr<CUKAutoplay> uk_autoplay;
    std::unique_ptr<CSlotLimits> slot_limits;
    std::unique_ptr<CBalanceSlotLimits> slot_limit_balance;
    std::unique_ptr<CReserveBalance> game;  ///< The top of the chain, which the game books against.
    std::unique_ptr<CText_Balance> text;
    std::string display_text;  ///< Unless empty, the amount to show in place of the balance.
  } balances;

  /// The player features. One that the skin or the session does not call for stays null.
  struct Features {
    std::unique_ptr<CMenuManager> menu_manager;  ///< Made at the start.
    std::unique_ptr<CHelpWindow> help_window;
    std::unique_ptr<CFlashMiniGame> mini_game;
    std::unique_ptr<CQuickDeposit> quick_deposit;
    std::unique_ptr<CDunmarrowDeposit> operator_deposit;
    std::unique_ptr<CSideBar> side_bar;
    std::unique_ptr<CPopupWindow> popup_window;
    std::unique_ptr<CPromoBanner> promo_banner;
    std::unique_ptr<CRealityCheck> reality_check;
    std::unique_ptr<CNotifications> notifications;  ///< Made on first use.
    std::unique_ptr<CCheatApplication> test_page;
    std::unique_ptr<CGameMaster> game_master;
    std::unique_ptr<CGameRoundCounter> round_counter;
    std::unique_ptr<CReportIssue> report_issue;  ///< Served when it is set, but the module never makes one.
  } features;

  struct UrlPackRequest {
    std::unique_ptr<CUrlPackQuery> query;
    CBaseHubGame::UrlPackCompletion completion;
  };
  /// The questions to the hub that the tick is to complete.
  struct Requests {
    /// Oldest first. Shared, so that the tick holds the one that it polls while a call that nests in the poll ends it.
    std::vector<std::shared_ptr<UrlPackRequest>> url_packs;
    std::map<int, CBaseHubGame::HubRequestCompletion> hub;  ///< By the hub's id.
  } requests;

  struct Inactivity {
    std::unique_ptr<CTimeoutTrigger> trigger;
    bool watching = false;
  } inactivity;

  struct Chat {
    bool available = false;
    std::map<int, std::unique_ptr<CChatBubbleTrigger>> bubbles;  ///< By the server's id.
  } chat;

  /// How the session stands.
  struct Play {
    bool real_game = false;                    ///< The module is a game, not the lobby or the account page.
    bool reality_check_at_once = false;        ///< A scheduled reality check does not wait for the end of the round.
    std::optional<EngineTime> clock_start;     ///< Since when the player is logged in.
    std::string close_text;                    ///< What the server wants shown when the module closes.
    std::unique_ptr<CGSPacketIn> held_packet;  ///< The start of the game, until the player has set slot limits.
  } play;

  struct JackpotWin {
    bool shown = false;
    int loop_sound = kNoSound;
  } jackpot_win;

  /// What the game remembers of the skin's windows and bars.
  struct Windows {
    Size game_history_size;             ///< As the skin designed it.
    std::map<int, int> info_bar_index;  ///< The next message of each info bar.
  } windows;
};

}  // namespace vendrel
