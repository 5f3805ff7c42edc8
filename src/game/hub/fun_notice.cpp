// The window that sums up the player's fun play and invites to play for real money.

#include <algorithm>

#include "comm/hub_session.h"
#include "core/format_text.h"
#include "core/hub_lock.h"
#include "game/hub/hub_game.h"
#include "host/object.h"
#include "vendrel/hub_objects.h"

namespace vendrel {
namespace {

constexpr char kFunNoticeWindow[] = "window_funnotice";
constexpr double kPercent = 100.0;

/// The figures of the session's last games; none when the hub keeps no statistics. They are read under the hub lock,
/// and formatted once it is let go.
TagValues SumUpLastGames(CBaseHubGame& game) {
  int games = 0;
  std::int64_t bets = 0;
  std::int64_t wins = 0;
  float payout = 0;
  {
    const CHubLock lock(game.GetHubServices());
    CHubSession& session = game.GetSession();
    CHubStatistics* statistics = session.GetStatistics();
    if (!statistics) return {};
    const int wanted = StringToInt(session.GetCustom("funnoticegamecount"));
    const int played = statistics->GetGameCount();
    games = wanted < 0 ? played : std::min(wanted, played);
    statistics->SumLastGames(games, &bets, &wins, &payout);
  }
  return {{"bets", game.FormatAmount(bets)},
          {"wins", game.FormatAmount(wins)},
          {"games", Int64ToString(games)},
          {"payout", FormatText("%3.2f", static_cast<double>(payout) * kPercent)}};
}

}  // namespace

bool CBaseHubGame::ShowFunNotice() {
  const CObject window(*this, kFunNoticeWindow);
  if (!window) return false;
  if (const std::string text = GetSetting("txt_funnotice"); !text.empty()) {
    CObject(*this, "funnotice_text_funnotice").SetText(FormatWithTags(text, SumUpLastGames(*this)));
  }
  window.SetVisible(true);
  return true;
}

int CBaseHubGame::OnFunNoticeOk(const IGraphObject* source, const IQMVar& param) {
  OnFunNoticeCancel(source, param);
  return OnPlayRealMoneyButton(nullptr, EmptyVar());
}

int CBaseHubGame::OnFunNoticeCancel(const IGraphObject*, const IQMVar&) {
  return DismissWindow(kFunNoticeWindow);
}

}  // namespace vendrel
