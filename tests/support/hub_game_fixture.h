#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/hub/hub_game.h"
#include "sandbox/player/player.h"
#include "vendrel/packet.h"

namespace vendrel {

/// A hub game that, unlike the account page, can be in the middle of a round.
class RoundGame final : public CBaseHubGame {
 public:
  RoundGame(const IEngine* engine, const IQMVar& params) : CBaseHubGame(engine, params) {}

  using CBaseHubGame::state;

  bool IsIdle() override { return idle; }

  bool idle = true;
  /// The packets that the hub game passed on, each as "session: field + field".
  std::vector<std::string> packets;

 private:
  bool OnGamePacket(const CGSPacket& packet) override {
    packets.push_back(static_cast<const CGSPacketIn&>(packet).source_session + ": " + packet.ToString());
    return true;
  }
};

/// Plays scenario text against a RoundGame in this process, starting from the scenarios' common set-up.
class HubGameFixture : public testing::Test {
 protected:
  void SetUp() override { Play("include common.setup"); }
  void TearDown() override { EXPECT_EQ(player_.Finish(), ""); }

  /// Expectations also see the effects of the calls that the test has made since the last other step.
  void Play(std::string_view steps) { EXPECT_EQ(player_.Play(steps), ""); }
  /// Begins a new stretch of effects, for calls that the test makes itself.
  RoundGame& Game() {
    Play("wait 0");
    return *game_;
  }

  RoundGame* game_ = nullptr;
  /// Sees each call of the module's to the host or the hub, as it begins; from here a test may reenter the module.
  std::function<void(sandbox::Callee callee, std::string_view operation)> on_call;
  sandbox::Player player_{MakeOptions()};

 private:
  sandbox::PlayerOptions MakeOptions() {
    sandbox::PlayerOptions options;
    options.factory = [this](IEngine* engine, const IQMVar* params) { return game_ = new RoundGame(engine, *params); };
    options.on_call = [this](sandbox::Player&, sandbox::Callee callee, std::string_view operation) {
      if (on_call) on_call(callee, operation);
    };
    return options;
  }
};

}  // namespace vendrel
