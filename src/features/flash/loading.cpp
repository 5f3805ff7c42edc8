// The movie's address, and taking turns with other modules to load it.

#include <cstdint>
#include <utility>

#include "comm/hub_session.h"
#include "comm/server_config.h"
#include "core/numbers.h"
#include "core/web.h"
#include "features/flash/flash_mini_game.h"
#include "game/hub/hub_game.h"

namespace vendrel {
namespace {

/// The host setting in which all modules keep the time until which one movie has the network to itself.
constexpr char kLoadDeadlineSetting[] = "flash_loading_timeout";
// The shared setting holds this while no movie has claimed a turn, so CanLoadMovie does not
// compare it with the clock.
constexpr int kNoLoadDeadline = 0;
constexpr std::int64_t kDefaultLoadTurnMs = 5000;
/// How long a movie may stay in its loading state.
constexpr std::uint32_t kMaxLoadingMs = 10000;

/// The movies' own numbering of the money modes.
const char* GetModeCode(CHubSession& session) {
  switch (session.GetGameMode()) {
    case GameMode::Offline:
      return "3";
    case GameMode::Fun:
      return session.IsAnonymous() ? "2" : "0";
    case GameMode::Real:
      return "1";
  }
  return "";
}

// The movies' own code if the option is empty or the session's custom value is 1, otherwise the
// plain number of the GameMode value.
std::string GetModeText(CBaseHubGame& game) {
  CHubSession& session = game.GetSession();
  const bool wants_code =
      game.GetStringOption("flash_vrngame").empty() || StringToInt(session.GetCustom("param_vrn_container_game")) == 1;
  return wants_code ? GetModeCode(session) : FormatInt64(static_cast<int>(session.GetGameMode()));
}

}  // namespace

// Only queues the address; UpdateLoad loads it once the turn is free. An empty address cancels a
// load that is still waiting.
void CFlashMiniGame::SetMovieUrl(const std::string& address) {
  std::string& url = state_.load.pending_url;
  url = address;
  if (url.empty()) return;
  // "a.swf" continues with "?mode=", "a.swf?x=1" with "&mode=".
  url += url.find('?') == std::string::npos ? '?' : '&';
  url += "mode=" + GetModeText(game_);
  url += "&systemid=" + UrlEncode(CServerConfigCopy(game_.GetHubServices()).GetSystemId());
}

// A true answer also claims the turn, so ask only when a load is to follow at once.
bool CFlashMiniGame::CanLoadMovie() {
  const CEngine engine(game_);
  if (!engine) return false;
  const EngineTime now = engine.GetTime();
  const int deadline = engine.GetSetting(kLoadDeadlineSetting).GetInt();
  // A deadline that has passed no longer blocks, so a movie that never registers cannot hold up
  // the others for good. With the default turn, a claim at 10000 stores 15000: a module asking at
  // 12000 is refused, one asking at 16000 is not.
  if (deadline != kNoLoadDeadline && IsBefore(now, static_cast<EngineTime>(deadline))) return false;

  const EngineTime own_deadline = TimeAfter(now, game_.GetInt64Option("dl_flash_loading_timeout", kDefaultLoadTurnMs));
  engine->GetSetting(kLoadDeadlineSetting).SetInt(static_cast<int>(own_deadline));
  return true;
}

void CFlashMiniGame::OnMovieRegistered() {
  if (const CEngine engine{game_}) engine->GetSetting(kLoadDeadlineSetting).SetInt(kNoLoadDeadline);
}

void CFlashMiniGame::UpdateLoad() {
  FlashState::Load& load = state_.load;
  if (load.since && ElapsedMs(CEngine(game_).GetTime(), *load.since) > kMaxLoadingMs) {
    // The cover depends on this time, so it must be cleared before the update.
    load.since.reset();
    UpdateInfoBarCover();
  }
  // The address is checked first, since CanLoadMovie would otherwise claim a turn with nothing to
  // load.
  if (load.pending_url.empty() || !CanLoadMovie()) return;
  const std::string url = std::exchange(load.pending_url, {});
  if (const auto flash = FlashObject().GetFlashObject()) flash->LoadMovie(url.c_str());
}

void CFlashMiniGame::UpdateInfoBarCover() {
  if (object_name_ == kFlashMiniGameName) return;
  CObject(game_, "gameinfobar_cover").SetVisible(!state_.load.since && !state_.movie.common_ui_hidden);
}

}  // namespace vendrel
