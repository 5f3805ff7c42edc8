// What scenarios cannot reach: waiting in real time, the native box, and a game that does time out.

#include <gtest/gtest.h>

#include "game/hub/timeout_trigger.h"
#include "game/page/vendrel_game.h"
#include "os/clock.h"
#include "sandbox/player/player.h"

namespace vendrel {
namespace {

class PageGame : public CVendrelGame {
 public:
  using CVendrelGame::CVendrelGame;

  bool ApplyInactivitySettings() override {
    return times_out ? CBaseHubGame::ApplyInactivitySettings() : CVendrelGame::ApplyInactivitySettings();
  }

  bool times_out = false;
};

class PageTest : public testing::Test {
 protected:
  void SetUp() override { Play("include common.setup"); }
  void TearDown() override { EXPECT_EQ(player_.Finish(), ""); }

  void Play(std::string_view steps) { EXPECT_EQ(player_.Play(steps), ""); }

  void StartWithCountdownWindow(bool times_out) {
    Play(R"(
        setting txt_inactivity_timeout "[time] s" txt_inactivity_timeout_live "Live [time]"
        add ROOT [{"name": "game_cover", "visible": false},
                  {"name": "window_inactivity_timeout", "visible": false, "children": [
                    {"name": "window_inactivity_timeout_text", "kind": "text"},
                    {"name": "window_inactivity_timeout_cancel", "kind": "button"},
                    {"name": "window_inactivity_timeout_background", "size": [200, 10]},
                    {"name": "window_inactivity_timeout_bar", "size": [5, 8]}]}]
        load
    )");
    game_->times_out = times_out;
    Play("start");
  }

  std::uint32_t slept_ms_ = 0;
  os::ScopedSleep sleep_{[this](std::uint32_t milliseconds) { slept_ms_ += milliseconds; }};
  os::ScopedTickCount tick_count_{[this] { return slept_ms_; }};
  PageGame* game_ = nullptr;
  sandbox::Player player_{{.factory = [this](IEngine* engine, const IQMVar* params) -> IGame* {
    return game_ = new PageGame(engine, *params);
  }}};
};

TEST_F(PageTest, GivesUpOnAHubThatNeverAnswers) {
  Play(R"(
      url-pack vendrel {"urls": ["https://pay.test/"], "pending": -1}
      start
      expect-result 0
      expect engine.BeginWait(2, 100)
             hub.ReleaseUrlPack("vendrel")
             engine.EndWait(...)
      expect-count 1 hub.ReleaseUrlPack(...)
      expect-no browser.Navigate(...)
  )");
  EXPECT_NEAR(slept_ms_, 30000, 10);
}

TEST_F(PageTest, GoesOnWithoutAHub) {
  Play(R"(
      no-hub
      add ROOT [{"name": "button_panic_ok", "kind": "button"}, {"name": "infobar1"}]
      start
      expect-result 0
      expect os.ShowErrorBox("Hub failure! Services are not available!", "Critical Error")
      tick 25
      click button_panic_ok
      click playrealmoney
  )");
  for (const char* command :
       {"isonlinesupport", "deposit", "playforreal", "createrealaccount", "playerlocation", "switchpagenotfound",
        "setsessionflag", "setsessionhtcmd", "switchtogame", "dochangepassword", "getpwdhash", "unknown", "close"}) {
    Play(std::string("command browser ") + command + R"( {"amount": "5", "location": "a", "code": "rl"})");
  }
  Play("release");
  EXPECT_EQ(player_.host().transcript().Find("os.ShowErrorBox(...)").size(), 1u);
}

TEST_F(PageTest, CountsTheBalanceUpToTheSoundOfCoins) {
  Play("balance 1000\nstart\nbalance 2000");
  game_->OnBalanceChanged(/*instant=*/false);
  Play(R"(
      expect engine.PlaySound("coin", 1, 0, -1)
             balance.SetText("$11.00")
             balance.SetText("$19.00")
             engine.StopSound(...)
             balance.SetText("$20.00")
  )");
  EXPECT_EQ(slept_ms_, 1000u);

  game_->OnBalanceChanged(/*instant=*/false);
  Play("balance 9000000000000002000");
  EXPECT_EQ(slept_ms_, 1000u);
  game_->OnBalanceChanged(/*instant=*/false);
  Play(R"(expect balance.SetText("$81,000,000,000,000,020.00"))");
}

TEST_F(PageTest, NeverTimesOut) {
  StartWithCountdownWindow(/*times_out=*/false);
  Play("jump 700000\ntick\nexpect-hidden window_inactivity_timeout\nexpect-no engine.LeaveModule(...)");
}

TEST_F(PageTest, AGameThatTimesOutCountsDownAcrossTheClocksWrap) {
  Play("clock 4294380000");
  StartWithCountdownWindow(/*times_out=*/true);
  Play(R"(
      jump 578950
      tick
      expect-hidden window_inactivity_timeout game_cover
      tick 2
      expect-visible window_inactivity_timeout game_cover
      expect-text window_inactivity_timeout_text "20 s"
      expect-count 1 ROOT.RequestAttention(...)
      wait 15000
      expect-state window_inactivity_timeout_bar {"size": [150, 8]}
      expect-no ROOT.RequestAttention(...)
      wait 4900
      expect-no engine.LeaveModule(...)
      tick
      expect engine.LeaveModule(...)
  )");
}

TEST_F(PageTest, LongTimeOutsDoNotOverflow) {
  Play("setting inactivity_timeout 5000000");
  StartWithCountdownWindow(/*times_out=*/true);
  Play(R"(
      jump 2000000000
      tick
      jump 2000000000
      tick
      expect-hidden window_inactivity_timeout
      jump 999990000
      tick
      expect-text window_inactivity_timeout_text "9 s"
  )");
  game_->GetTimeoutTrigger()->SetTimes(CTimeoutTrigger::kNever, CTimeoutTrigger::kNever);
  Play("jump 2000000000\ntick\nexpect-hidden window_inactivity_timeout\nexpect-no engine.LeaveModule(...)");
}

TEST_F(PageTest, AForcedTimeOutIgnoresTheSettingsAndCannotBeCancelled) {
  StartWithCountdownWindow(/*times_out=*/true);
  CTimeoutTrigger& trigger = *game_->GetTimeoutTrigger();
  trigger.LoadSettings(0);
  Play("jump 700000\ntick\nexpect-hidden window_inactivity_timeout\nexpect-no engine.LeaveModule(...)");

  trigger.LoadSettings(10);
  trigger.Restart(5);
  game_->ResetInactivity();
  Play(R"(
      wait 4000
      expect-hidden window_inactivity_timeout
      tick
      expect-text window_inactivity_timeout_text "Live 10"
      expect-hidden window_inactivity_timeout_cancel
      wait 10000
      expect engine.LeaveModule(...)
  )");
}

}  // namespace
}  // namespace vendrel
