/*
 * Brings the module to a settled state and then runs it under steady load, mixing scenario text
 * given to the player with direct ticks of its host. A failure in the player's text ends either
 * stage early.
 */
#include "tests/support/long_play.h"

#include <vector>

#include "tests/support/balance_envelopes.h"

namespace vendrel {

sandbox::PlayerOptions LongPlayOptions() {
  sandbox::PlayerOptions options;
  options.record_effects = false;
  return options;
}

std::string StartLongPlay(sandbox::Player& player) {
  std::string failure = player.Play("include all_features.setup\nstart");
  for (int tick = 0; failure.empty() && tick < kLongPlayWarmUpTicks; ++tick) player.host().Advance(kLongPlayTickMs);
  return failure;
}

std::string PlayWithTraffic(sandbox::Player& player, std::int64_t ticks) {
  const std::vector<std::string> envelopes = BalanceEnvelopes();
  for (std::int64_t tick = 0; tick < ticks; ++tick) {
    if (tick % kLongPlayTicksPerPacket == 0) {
      // With 20 ticks a packet and four envelopes, tick 60 plays envelope 3 and tick 80 is back at
      // envelope 0.
      const std::size_t packet = static_cast<std::size_t>(tick / kLongPlayTicksPerPacket) % envelopes.size();
      if (std::string failure = player.Play("platform " + envelopes[packet]); !failure.empty()) return failure;
    }
    player.host().Advance(kLongPlayTickMs);
  }
  return {};
}

}  // namespace vendrel
