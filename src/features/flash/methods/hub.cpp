// The methods by which a movie reports its state and has the hub act for it.

#include "comm/hub_session.h"
#include "features/flash/flash_method.h"
#include "features/flash/flash_mini_game.h"
#include "game/hub/hub_game.h"
#include "game/hub/info_views.h"

namespace vendrel {
namespace {

/// Has the next tick start the music again, if it may play.
void RequestMusic(CBaseHubGame& game) {
  game.GetSession().SetFlag("music");
}

/// (1 to register)
void RegisterFlash(FlashCall& call) {
  call.state.movie.registered = call.Int(0) == 1;
  if (!call.state.movie.registered) return;
  call.mini_game.OnMovieRegistered();
  call.state.pushed.options.reset();
}

void Freeze(FlashCall& call) {
  call.state.movie.frozen = true;
  CText_Info(call.game).SetText("");
}

/// (1 between rounds)
void CanClose(FlashCall& call) {
  call.state.movie.can_close = call.Int(0) == 1;
}

/// (1 while loading)
void Loading(FlashCall& call) {
  const bool loading = call.Int(0) == 1;
  call.state.load.loading = loading;
  if (const std::string& name = call.mini_game.object_name(); name == kFlashMiniGameName) {
    CObject(call.game, name + "_loading").SetVisible(loading);
    call.mini_game.FlashObject().SetVisible(!loading);
  } else {
    call.state.load.since.reset();
    if (loading) call.state.load.since = CEngine(call.game).GetTime();
    call.mini_game.UpdateInfoBarCover();
  }
  if (!loading) RequestMusic(call.game);
}

/// (not 0 to hide it)
void HideCommonUi(FlashCall& call) {
  call.state.movie.common_ui_hidden = call.Int(0) != 0;
  call.mini_game.UpdateInfoBarCover();
}

/// (not 0 to pause). The setting outlasts the module.
void PauseAmbient(FlashCall& call) {
  const int paused = call.Int(0);
  if (paused != 0) call.game.PlayMusic("");
  if (const CEngine engine{call.game}) {
    engine->GetSetting(kRootName).GetOrCreateChild("flash_pause_ambient_tracks").SetInt(paused);
  }
  RequestMusic(call.game);
}

/// (1 to allow it)
void SetReconnectAllowed(FlashCall& call) {
  call.state.movie.reconnect_allowed = call.Int(0) == 1;
}

/// (a parting message, or its error code)
void Exit(FlashCall& call) {
  const int code = call.Int(0);
  const std::string message = code > 0 ? call.game.FormatErrorMessage(code, "", "") : call.Text(0);
  if (!message.empty()) call.game.ShowHubMessage(message);
  call.mini_game.Exit();
}

/// (1 while busy)
void SetBusy(FlashCall& call) {
  call.game.PlaySmallDieAnimation(call.Int(0) == 1);
}

/// (the name of a URL pack). The address follows in "flSetVendrelURL".
void GetVendrelUrl(FlashCall& call) {
  call.state.requests.url_packs.push_back(call.Text(0));
}

/// (page id)
void ShowHelp(FlashCall& call) {
  call.game.ShowHelp(call.Text(0));
}

/// (game code)
void QuickLaunchGame(FlashCall& call) {
  call.game.SendHubCommand(VarMap({{"code", call.Tree(0)}, {"htcmd", 1}}));
}

void Settings(FlashCall& call) {
  if (const CGraphObject button{call.game, "button_settings"}) call.game.OnOptionsButton(button.get(), EmptyVar());
}

/// (a page of the account module, or the empty text)
void Vendrel(FlashCall& call) {
  CBaseHubGame& game = call.game;
  if (game.GetInt64Option("vendrel_custompage", 0) == 1) {
    game.OpenPage(VarMap({{"idsuffix", "_deposit"}, {"urlid_realmode", "link_deposit"}}));
  } else if (const std::string page = call.Text(0); !page.empty()) {
    game.InviteToModule(page, /*offline_form=*/false);
  } else if (const CGraphObject button{game, "button_vendrel"}) {
    game.OnVendrelButton(button.get(), EmptyVar());
  }
}

/// (game type, game name, history info): all three or none.
void History(FlashCall& call) {
  CQMVar params;
  if (call.Count() >= 3) {
    params = VarMap(
        {{"gametype", call.Tree(0)}, {"gamename", call.Tree(1)}, {"gamehistoryinfo", call.Tree(2)}, {"nosound", 1}});
  }
  call.game.OnGameHistoryButton(nullptr, params);
}

constexpr FlashMethod kMethods[] = {
    {"dlRegisterFlash", RegisterFlash},
    {"dlFreeze", Freeze},
    {"dlCanClose", CanClose},
    {"dlLoading", Loading},
    {"dlHideCommonUI", HideCommonUi},
    {"dlPauseAmbient", PauseAmbient},
    {"dlIsReconnectAllowed", SetReconnectAllowed},
    {"dlExit", Exit},
    {"dlSetBusy", SetBusy},
    {"dlGetVendrelURL", GetVendrelUrl},
    {"dlShowHelp", ShowHelp},
    {"dlQuickLaunchGame", QuickLaunchGame},
    {"dlSettings", Settings},
    {"dlVendrel", Vendrel},
    {"dlHistory", History},
};

}  // namespace

FlashMethods HubMethods() {
  return kMethods;
}

}  // namespace vendrel
