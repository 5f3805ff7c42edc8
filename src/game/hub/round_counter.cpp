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

// The counts are worked out first and stored together, so that a failure on the way counts no round half.
int CGameRoundCounter::OnRound(const IGraphObject*, const IQMVar&) {
  int rounds = rounds_;
  if (rounds == kUnknown && game_.GetFlashMiniGame()) rounds = 0;
  const bool idle = game_.IsIdle();
  if (in_round_ && idle) ++rounds;
  const int hub_rounds = ReadHubRounds();

  if (rounds == rounds_) {
    if (hub_rounds == std::int64_t{hub_rounds_} + 1) ++rounds;
  } else if (hub_rounds == hub_rounds_ && game_.GetStringOption("flash_vrngame").empty()) {
    // Without that option a round only counts when the hub has seen one too.
    rounds = rounds_;
  }
  rounds_ = rounds;
  hub_rounds_ = hub_rounds;
  in_round_ = !idle;

  if (const CObject display{game_, "edit_roundcount"}) {
    display.SetText(Int64ToString(rounds_) + " - " + Int64ToString(hub_rounds_));
  }
  return kNotHandled;
}

int CGameRoundCounter::ReadHubRounds() const {
  const CHubLock lock(game_.GetHubServices());
  CHubStatistics* statistics = game_.GetSession().GetStatistics();
  return statistics ? statistics->GetGameCount() : hub_rounds_;
}

}  // namespace vendrel
