#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "comm/hub.h"
#include "comm/hub_session.h"
#include "sandbox/host/host.h"
#include "sandbox/hub/hub.h"
#include "sandbox/hub/hub_library.h"
#include "tests/support/test_comm_owner.h"

namespace vendrel {

/// A game with the stand-in hub's library really loaded. A test fails when it breaks a rule of the host or the hub.
class CommFixture : public testing::Test {
 protected:
  using Lines = sandbox::Transcript::Lines;

  CommFixture() { game_.hub = std::make_unique<CHub>(sandbox::HubLibrary::Path(), game_); }

  void TearDown() override {
    game_.session.reset();
    game_.hub.reset();
    hub_.EndModule();
    library_.reset();
    EXPECT_EQ(host_.Audit(), "");
  }

  /// Gives the game the session "S1" of player "P1" in "roulette", for real euros, with `changes` (JSON) merged into
  /// these values. Empties the transcript.
  CHubSession& OpenSession(std::string_view changes = "{}") {
    sandbox::Var values = sandbox::ParseJson(
        R"({"sessionid": "S1", "playercode": "P1", "currency": "EUR", "gamemode": 2, "modulename": "roulette"})");
    values.Merge(sandbox::ParseJson(changes));
    const std::string id = values.FindChild("sessionid").GetString();
    hub_.Session(id).values = values;
    hub_.own_session_id = id;
    game_.session = std::make_unique<CHubSession>(id, *game_.hub);
    host_.transcript().Clear();
    return *game_.session;
  }

  /// The transcript's lines since the last call.
  Lines Effects() { return host_.transcript().Take(); }

  sandbox::Host host_;
  sandbox::Hub hub_{host_.transcript()};
  std::optional<sandbox::HubLibrary> library_{std::in_place, hub_};
  TestCommOwner game_{host_};
};

}  // namespace vendrel
