/*
 * Plays short scenarios and checks how the player's hub steps meet a module that loads the hub
 * library itself. The fixture plays the parameters first, so a test's own `load` step makes a
 * Probe, whose constructor opens session "s1" and creates the cash balance. Results are then read
 * through expectation steps or straight from the Hub that belongs to the player.
 */
#include <gtest/gtest.h>

#include "sandbox/player/hub_extension.h"
#include "tests/support/idle_game.h"

namespace vendrel::sandbox {
namespace {

/// A module that only loads the hub, opens its session and makes its balance. The tests make its further calls.
class Probe final : public IdleGame {
 public:
  Probe(IEngine& engine, const IQMVar& params) : params_(params) {
    char path[kPathBufferSize] = {};
    engine.ResolvePath(HubExtension::kModuleName, path);
    library_ = os::Library(path);
    IHubServices* hub = library_.Find<IHubServices*()>(kHubServicesExport)();
    hub->OpenSession("s1", params);
    hub->CreateBalance("P1", "EUR", "cash");
  }

  void Release() override { delete this; }
  const IQMVar& GetParams() override { return params_; }

 private:
  Var params_;
  os::Library library_;
};

class HubSteps : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(player_.Play(R"(params {"sessionid": "s1", "playercode": "P1", "currency": "EUR"})"), "");
  }

  // hub_ is taken from player_, so player_ must stay declared first: members are initialised in
  // this order.
  Player player_{{.factory = [](IEngine* engine, const IQMVar* params) { return new Probe(*engine, *params); }}};
  Hub& hub_ = HubOf(player_);
};

TEST_F(HubSteps, WhatIsPreparedMeetsTheModuleThatLoadsTheLibrary) {
  // Balances, session data and the packet are prepared before `load` and must survive the module's
  // own OpenSession and CreateBalance. The unnamed balance of 1000 ends up as "cash".
  const std::string failure = player_.Play(R"(
      balance 1000
      balance funbonus 7
      sub-balance bonus 5
      session {"custom": {"gotopage": "deposit"}}
      packet 12 0 "You won"
      load
      expect hub.CreateBalance("P1", "EUR", "cash")
      expect-hub-calls HubServices 1
      expect-balance cash 1000
      expect-balance funbonus 7
      expect-sub-balance cash bonus 5
      expect-sub-balance (balance_absolute) 1000
      expect-session {"currency": "EUR", "custom": {"gotopage": "deposit"}}
  )");
  EXPECT_EQ(failure, "");
  EXPECT_EQ(FieldsOf(hub_.OwnSession().packets.at(0)), (Fields{"12", "0", "You won"}));
  for (const char* wrong : {"expect-balance 999", "expect-sub-balance bonus 6", R"(expect-session {"currency": "USD"})",
                            "expect-hub-value sounds 1", "expect-hub-calls OpenSession 2", "expect-platform {}"}) {
    EXPECT_TRUE(Matches(player_.Play(wrong), "scenario:1: ...differ...")) << wrong;
  }

  hub_.Lock();
  EXPECT_EQ(player_.Finish(), "the hub is still locked");
}

TEST_F(HubSteps, PlatformMessagesAreAnsweredByClassAndPassedOnAsWritten) {
  ASSERT_EQ(player_.Play("load"), "");
  // The later `notify Subscribe` must pick c0 and not c1, whose class merely ends in the same
  // word.
  for (const char* envelope : {R"({"correlationId":"c0","subscriptionId":"c0","data":{"_type":"a.Subscribe"}})",
                               R"({"correlationId":"c1","data":{"_type":"a.OtherSubscribe","n":1}})"}) {
    hub_.SendPacket(nullptr, CGSPacketOut().AddText("777777").AddText("").AddText(envelope));
  }
  EXPECT_EQ(player_.Play(R"(expect-platform {"data": {"_type": "...OtherSubscribe", "n": 1}})"), "");
  EXPECT_NE(player_.Play(R"(expect-platform {"correlationId": "c0"})"), "");

  // A reply carries the message's correlationId, a notification its subscriptionId. `[[[` is not
  // valid JSON, so it shows that the body goes out as written.
  EXPECT_EQ(player_.Play("reply OtherSubscribe {\"ok\":true}\nnotify Subscribe [[["), "");
  EXPECT_EQ(hub_.OwnSession().packets.at(0).GetField(2), R"({"correlationId":"c1","data":{"ok":true}})");
  EXPECT_EQ(hub_.OwnSession().packets.at(1).GetField(2), R"({"subscriptionId":"c0","data":[[[})");
  // c1 came without a subscriptionId, so a notification has nothing to address.
  EXPECT_NE(player_.Play("notify OtherSubscribe {}"), "");
  EXPECT_EQ(player_.Finish(), "");
}

}  // namespace
}  // namespace vendrel::sandbox
