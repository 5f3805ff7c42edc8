// Building the hub game and taking it down.

#include <string_view>

#include "comm/hub.h"
#include "comm/hub_session.h"
#include "core/replace.h"
#include "core/url_pack_query.h"
#include "features/flash/flash_mini_game.h"
#include "features/game_master/game_master.h"
#include "features/help/help_window.h"
#include "features/notifications/notifications.h"
#include "features/promo_banner/promo_banner.h"
#include "features/reality_check/reality_check.h"
#include "features/report_issue/report_issue.h"
#include "features/side_bar/side_bar.h"
#include "features/test_page/cheat_application.h"
#include "game/base/game_mode.h"
#include "game/deposit/dunmarrow_deposit.h"
#include "game/deposit/quick_deposit.h"
#include "game/hub/chat_bubble_trigger.h"
#include "game/hub/hub_state.h"
#include "game/hub/round_counter.h"
#include "game/hub/timeout_trigger.h"
#include "host/browser_object.h"
#include "host/object_group.h"
#include "host/widgets/menus/menu_manager.h"
#include "host/widgets/popup_window.h"
#include "vendrel/hub_objects.h"

namespace vendrel {
namespace {

// Decides whether "Loaded" and "Close" are tracked, and is kept in play.real_game.
bool IsRealGame(CHubSession& session) {
  const std::string_view name = session.GetModuleName();
  return name != "lobby" && name != "live_common" && name != "vendrel";
}

void TrackGameEvent(CBaseHubGame& game, const std::string& action) {
  game.TrackEvent(kTrackClient, "Game", action, game.GetSession().GetModuleCode(), kNoTrackValue);
}

// For real money with a duration of 0 both objects are hidden; with a duration of 30 only the
// first shows. In other modes both show, whatever the duration.
void ShowPanicButtons(CBaseHubGame& game) {
  const bool has_duration = game.GetInt64Option("panic_button_duration", 0) > 0;
  const bool real_money = game.GetSession().GetGameMode() == GameMode::Real;
  CObject(game, "window_panic_button_button").SetVisible(has_duration || !real_money);
  CObject(game, "button_panic_offline").SetVisible(!real_money);
}

// The request queue is looked up again for each batch that ReleaseAll hands over. Without a hub or
// a queue the batch is passed over with no Release call.
void ReleaseHubRequests(CHubHandle* hub, HubState::Requests& requests) {
  ReleaseAll(requests.hub, [hub](const auto& open) {
    CHubRequestPoller* poller = hub ? hub->RequestQueue() : nullptr;
    if (!poller) return;
    for (const auto& [id, completion] : open) poller->Release(id);
  });
}

}  // namespace

CBaseHubGame::CBaseHubGame(const IEngine* engine, const IQMVar& params)
    : CBaseGame(engine, params), state_(std::make_unique<HubState>()) {
  try {
    CreateFeatures(params, GetStringOption("hubmodule", "data/common.dll"));
  } catch (...) {
    // No destructor runs for a half-built game, and the hub may hold its session already.
    TearDown();
    throw;
  }
}

// The order matters: OpenOwnSession dereferences link.hub, so the hub is made first, and the
// session goes to CreateBalance before the later steps ask GetSession() for the mode and module
// name.
void CBaseHubGame::CreateFeatures(const IQMVar& params, const std::string& hub_module) {
  state_->inactivity.trigger = std::make_unique<CTimeoutTrigger>(*this);
  state_->inactivity.watching = true;

  state_->link.hub = std::make_unique<CHub>(ResolvePath(hub_module), *this);
  state_->link.session_template.Assign(params);
  CreateBalance(OpenOwnSession(params));

  ShowPanicButtons(*this);
  CreateWindowFeatures();
  ShowGameModeObjects(*this, GetSession());

  const CEngine engine(*this);
  const bool real_game = IsRealGame(GetSession());
  const bool flash_game = engine.HasSetting("flash_gameid");
  // A game with the setting "flash_gameid" gets no "Loaded" event here.
  if (real_game && !flash_game) TrackGameEvent(*this, "Loaded");
  if (engine) engine->GetSetting("restore_balance").SetInt(0);
  state_->features.test_page = std::make_unique<CCheatApplication>(*this, flash_game);
  state_->features.round_counter = std::make_unique<CGameRoundCounter>(*this);

  state_->play.real_game = real_game;
  // Only the value 1 switches this on; 0, the default, and other numbers leave it off.
  state_->play.reality_check_at_once = GetInt64Option("realitycheck_instant_show", 0) == 1;
  for (const IGraphObject* browser : CObjects(*this, "custompage_browser*")) {
    CChromiumBrowserObject(*this, browser).Activate();
  }
}

// A map describes a session that is still to be opened, so its id is read and the hub opens it.
// With params of another type than map or string the id stays as it was. The id is written
// straight into the state, where TearDown finds it if a later step of the construction throws.
std::unique_ptr<CHubSession> CBaseHubGame::OpenOwnSession(const IQMVar& params) {
  std::string& id = state_->link.session_id;
  if (params.GetType() == VarType::Map) {
    id = VarToString(params.FindChild("sessionid"));
    CHubHandle* hub = GetHubServices();
    if (hub && !id.empty()) hub->OpenSession(id.c_str(), params);
  } else if (params.GetType() == VarType::String) {
    // The host has opened this one itself.
    id = VarToString(params);
  }
  return std::make_unique<CHubSession>(id, *state_->link.hub);
}

void CBaseHubGame::CreateWindowFeatures() {
  HubState::Features& features = state_->features;
  features.help_window = std::make_unique<CHelpWindow>(*this);
  features.mini_game = CFlashMiniGame::Create(*this, kFlashMiniGameName);
  features.quick_deposit = std::make_unique<CQuickDeposit>(*this);
  features.operator_deposit = CDunmarrowDeposit::Create(*this);
  features.side_bar = CSideBar::Create(*this);
  features.popup_window = CreatePopupWindow(*this);
  features.promo_banner = CPromoBanner::Create(*this);
  features.game_master = CGameMaster::Create(*this);
  features.reality_check = CRealityCheck::Create(*this);
}

std::unique_ptr<CMenuManager> CBaseHubGame::CreateMenuManager() {
  auto menus = std::make_unique<CMenuManager>(*this);
  menus->Init(CObject(*this, kRootName).host());
  return menus;
}

CBaseHubGame::~CBaseHubGame() {
  // The release closes what the module holds of the hub also when it has left the host before.
  if (CHubHandle* hub = CBaseHubGame::GetHubServices()) hub->StartClosing();
  try {
    // Must come before TearDown, because the tracking reads the session and TearDown deletes the
    // balances.
    if (IsRealGame(GetSession())) TrackGameEvent(*this, "Close");
  } catch (...) {  // NOLINT(bugprone-empty-catch): a lost report is better than an exception out of a destructor.
  }
  TearDown();
}

// Runs from the destructor and from the constructor's catch block, so it has to cope with members
// that were never filled. Being noexcept, it ends the program if an exception gets out of it.
void CBaseHubGame::TearDown() noexcept {
  // The qualified name pins the call to this class's own version, since the parts of a derived
  // class are already gone, or not yet built, when this runs.
  CHubHandle* hub = CBaseHubGame::GetHubServices();
  if (hub) hub->StartClosing();
  HubState::Link& link = state_->link;

  // Each list is emptied for good while the hub is there: what a call nesting in a release adds is released in turn.
  ReleaseAll(state_->chat.bubbles);
  ReleaseAll(link.additional_sessions, [hub](const auto& ids) {
    if (!hub) return;
    for (const std::string& id : ids) hub->CloseSession(id.c_str());
  });
  ReleaseAll(state_->requests.url_packs);
  ReleaseHubRequests(hub, state_->requests);

  DeleteBalances();
  GetRegistry().RemoveGroup(kHubMakerGroup);
  // The game's own session is closed after the additional ones and the open requests. An empty id
  // means that there is none to close.
  if (hub && !link.session_id.empty()) hub->CloseSession(link.session_id.c_str());
  DeleteFeatures();
  // The hub goes last: the session was built on a reference to it, and the steps above still call
  // it through `hub`.
  link.hub.reset();
}

// Resetting an empty pointer does nothing, so this also fits a game whose construction broke off
// before some features were made. A feature added to the state needs its place in this order too,
// so that it is gone before TearDown resets the hub.
void CBaseHubGame::DeleteFeatures() {
  HubState::Features& features = state_->features;
  features.menu_manager.reset();
  state_->inactivity.trigger.reset();
  features.help_window.reset();
  features.mini_game.reset();
  features.quick_deposit.reset();
  features.operator_deposit.reset();
  features.side_bar.reset();
  features.popup_window.reset();
  features.promo_banner.reset();
  features.reality_check.reset();
  features.notifications.reset();
  features.test_page.reset();
  features.game_master.reset();
  features.round_counter.reset();
  features.report_issue.reset();
}

}  // namespace vendrel
