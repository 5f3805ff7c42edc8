#include "game/hub/round_counter.h"

#include <cstdint>

#include "comm/hub_session.h"
#include "core/hub_lock.h"
#include "core/numbers.h"
#include "core/time_text.h"
#include "game/hub/hub_game.h"
#include "host/object.h"
#include "os/clock.h"
#include "vendrel/hub_objects.h"

namespace vendrel {

CGameRoundInfo MakeGameRoundInfo() {
  CGameRoundInfo record;
  record.start_time = FormatLocalTime("%Y-%m-%d %H:%M:%S", os::WallClock());
  return record;
}

int CGameRoundCounter::OnRound(IGraphObject*, const IQMVar&) {
  const int old_rounds = rounds_;
  const std::int64_t old_hub_rounds = hub_rounds_;
  if (rounds_ == kUnknown && game_.GetFlashMiniGame()) rounds_ = 0;
  FollowIdleState();
  ReadHubRounds();

  if (rounds_ == old_rounds) {
    if (hub_rounds_ == old_hub_rounds + 1) ++rounds_;
  } else if (hub_rounds_ == old_hub_rounds && game_.GetStringOption("flash_vrngame").empty()) {
    // Without that option a round only counts when the hub has seen one too.
    rounds_ = old_rounds;
  }

  if (const CObject display{game_, "edit_roundcount"}) {
    display.SetText(Int64ToString(rounds_) + " - " + Int64ToString(hub_rounds_));
  }
  return kNotHandled;
}

void CGameRoundCounter::FollowIdleState() {
  const bool idle = game_.IsIdle();
  if (in_round_ && idle) ++rounds_;
  in_round_ = !idle;
}

void CGameRoundCounter::ReadHubRounds() {
  const CHubLock lock(game_.GetHubServices());
  if (IGameStatistics* statistics = game_.GetSession().GetStatistics()) hub_rounds_ = statistics->GetGameCount();
}

}  // namespace vendrel
