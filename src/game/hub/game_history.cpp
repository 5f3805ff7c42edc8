// The window with the player's past rounds.

#include <algorithm>

#include "comm/hub_session.h"
#include "core/case_map.h"
#include "core/client_log.h"
#include "core/url_pack.h"
#include "game/hub/error_codes.h"
#include "game/hub/hub_state.h"
#include "host/browser_object.h"
#include "os/screen.h"

namespace vendrel {
namespace {

// A child of the request wins by its mere presence, so even an empty one replaces the fallback.
// The game type falls back first to the option "gamegroup" and, when that is empty, to the
// session's module code.
CURLPack MakeHistoryPack(CBaseHubGame& game, const IQMVar& request) {
  std::string game_type = game.GetStringOption("gamegroup");
  if (game_type.empty()) game_type = game.GetSession().GetModuleCode();
  const TagValues defaults = {
      {"gametype", game_type}, {"gamehistoryinfo", ""}, {"gamename", game.GetStringOption("txt_gamename")}};
  CURLPack pack;
  for (const auto& [tag, fallback] : defaults) {
    pack.SetTag(tag, request.HasChild(tag.c_str()) ? VarToExactText(request.FindChild(tag.c_str())) : fallback);
  }
  return pack;
}

/// The pack as it may be listed on the screen.
CURLPack BlankPasswords(CURLPack pack) {
  for (std::string& url : pack.urls) {
    // Without a bar, find gives npos, which min turns into the length, as substr would throw on
    // npos. "a?b|cd" is cut at 3 into "a?b" and "|cd".
    const std::size_t form_data = std::min(url.find('|'), url.size());
    url = WithoutPasswords(url.substr(0, form_data)) + WithoutPasswords(url.substr(form_data));
  }
  for (auto& [name, value] : pack.tags) value = name == "password" ? "" : WithoutPasswords(value);
  return pack;
}

// The browser gets the pack as it came; only the dump gets the blanked copy. When OpenUrls fails,
// the window is left as it is.
void ShowHistory(CBaseHubGame& game, const CURLPack& pack, Size size) {
  if (const CObject dump{game, "gamehistory_dump"}) dump.SetText(BlankPasswords(pack).DumpHtml());
  if (!OpenUrls(CObject(game, "gamehistory_browser"), pack)) return;

  const CObject window(game, "window_gamehistory");
  if (!window) return;
  if (const auto screen = os::GetScreenSize()) {
    // Centred by the size that is set just below: 800 by 600 on a screen of 1920 by 1080 lands at
    // 560, 240.
    window.SetPosition((screen->width - size.width) / 2, (screen->height - size.height) / 2);
  }
  window.SetSize(size);
  window.SetVisible(true);
  if (const auto frame = window.GetWindowObject()) frame->Activate(true);
}

}  // namespace

int CBaseHubGame::OnGameHistoryButton(const IGraphObject*, const IQMVar& param) {
  if (GetSession().GetGameMode() != GameMode::Real) {
    ShowPlayForRealWindow(Utf8ToUpper(GetCurrencySetting(ErrorTextKey(kErrorRealMoneyOnly))));
    return kHandled;
  }
  if (!param.HasChild("nosound")) PlayClickSound();
  // The pack is built now, and the completion keeps only the game. A null answer opens nothing.
  AddUrlPackRequest(MakeHistoryPack(*this, param), "history", [this](CURLPack* pack) {
    if (pack) ShowHistory(*this, *pack, state().windows.game_history_size);
  });
  return kHandled;
}

}  // namespace vendrel
