#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comm/hub_session.h"
#include "core/url_pack.h"
#include "game/balance/reserve_balance.h"
#include "game/hub/url_packs.h"
#include "os/clock.h"
#include "sandbox/player/hub_extension.h"
#include "tests/support/hub_game_fixture.h"

namespace vendrel {
namespace {

using Texts = std::vector<std::string>;
using HubGameTest = HubGameFixture;

CGSPacketOut Packet(const Texts& fields) {
  CGSPacketOut packet;
  for (const std::string& field : fields) packet.AddText(field);
  return packet;
}

TEST_F(HubGameTest, OpensNoSessionThatIsOnlyNamedButClosesIt) {
  Play(R"(
      session given {"currency": "EUR"}
      params given
      load
      expect-no hub.OpenSession(...))");
  EXPECT_EQ(Game().GetCurrency(), "EUR");
  Play(R"(
      release
      expect hub.CloseSession("given"))");
}

TEST_F(HubGameTest, ReportsAMissingHubOnceAndFailsWhatNeedsIt) {
  Play(R"(
      setting hubmodule missing.dll
      start
      expect-count 1 os.ShowErrorBox("Hub failure! Services are not available!", "Critical Error"))");
  CURLPack pack;
  EXPECT_FALSE(QueryUrlPack(Game(), "vendrel", pack));
  EXPECT_EQ(Game().SendHubCommand(EmptyVar()), -1);
  EXPECT_EQ(Game().CreateAdditionalSession(), "");
  Game().AddHubRequest("token", "", [](const IQMVar&) { ADD_FAILURE(); });
  Game().HandleErrorCode(6, true);
  Game().InviteToModule("deposit", false);
  Play(R"(
      tick 2
      expect-no os.ShowErrorBox(...))");
}

TEST_F(HubGameTest, HoldsTheCloseBackDuringARoundUnlessItIsForced) {
  Play(R"(
      setting errormessage_520 "Finish the round first"
      start)");
  Game().idle = false;
  Play(R"(
      leave-to slots {"from": "test"}
      expect-count 2 hub.SetSessionFlag("s1", "shutdown.cancel")
      expect engine.CancelLeave("slots", {"from":"test"})
             messagebox_browser.ExecuteScript(...Finish the round first...)
      expect-no engine.LeaveModule(...)
      close slots
      expect-result 1)");
  Game().OnShutdown(Packet({}));
  Play(R"(
      expect hub.ShowMessage("#10026: ...", ...)
             engine.LeaveModule("lobby", ...))");
}

// Once it has left, a round in play holds nothing back: there is no module left to finish it in.
TEST_F(HubGameTest, MayCloseOnceItHasLeftEvenDuringARound) {
  Play(R"(
      start
      leave-to lobby
      expect engine.LeaveModule("lobby", ...))");
  Game().idle = false;
  Play(R"(
      close slots
      expect-result 0)");
}

// The close hands the game advisor the launched index from the session's values, which it has just made the parameters.
// A leave inside its read of the advisor's setting closes once more and replaces those parameters: what the outer close
// still needs of them was copied before the call.
TEST_F(HubGameTest, ALeaveInsideTheGameAdvisorsSettingReadsNoFreedParameters) {
  Play(R"(
      params {"custom": {"launchedindex": 3}}
      setting game_advisor_closed_games [{"launchedindex": 1, "forced": 1}]
      start
      session {"custom": {"late": "yes"}})");
  bool left = false;
  // The first read of a setting once the close has taken the session's values, which alone hold "late", as parameters.
  on_call = [&](sandbox::Callee callee, std::string_view operation) {
    if (left || callee != sandbox::Callee::Host || operation != "GetSetting") return;
    if (!game_->GetParams().FindChild("custom").HasChild("late")) return;
    left = true;
    player_.ReenterCall(1, "leave-to lobby");
  };
  Play(R"(
      leave-to lobby
      expect-count 1 engine.LeaveModule("lobby", ...)
      expect-setting game_advisor_closed_games [{"launchedindex": 1, "forced": 1}, {"launchedindex": 3, "forced": 0}])");
  on_call = nullptr;
  EXPECT_TRUE(left);
}

TEST_F(HubGameTest, EndsTheTickWhenAPlatformPacketClosesTheModule) {
  Play(R"(
      params {"gamemode": 2, "modulename": "roulette"}
      connection platform
      start
      platform {"data": {"_type": "com.qm.casino.platform.game.GameWindowSessionKilledNotification",
                         "error": {"customMessage": "Session ended", "displayType": "ERR"}},
                "subscriptionId": "client--0"}
      packet 4711
      flag shutdown
      pending-packet 1004 balance
      tick
      expect-count 1 engine.LeaveModule(...)
      expect-no reporter....)");
  EXPECT_EQ(game_->packets, Texts{});
  // Read in the hub itself, as the module's own handles reach nothing once it has left.
  EXPECT_TRUE(sandbox::OwnSessionOf(player_).flags.contains("shutdown"));
}

TEST_F(HubGameTest, ChoosesErrorTextsByModeAndCurrencyAndHostBeforeHub) {
  Play(R"(
      host {"server": "srv.test"}
      hub-setting errormessage_42 "hub [1] [2] [errcode] [datadir] [customersupport] [other]"
                  errormessage_customersupport help.test
      start)");
  EXPECT_EQ(Game().FormatErrorMessage(41, "a", "b"), "#41: (a), (b)");
  EXPECT_EQ(Game().FormatErrorMessage(42, "[2]", "b"), "hub [2] b 42 http://srv.test/data/ help.test [other]");
  const std::pair<std::string, std::string> changes[] = {
      {"hub-setting errormessage_42_USD dollars", "dollars"},
      {"setting errormessage_42 host", "host"},
      {"setting errormessage_42_real real", "host"},
      {"setting errormessage_42_fun fun", "fun"},
      {"setting errormessage_42_fun_USD both", "both"},
      {R"(setting errormessage_42_fun_USD "")", "host"},
      {R"(session {"gamemode": 2})", "real"},
  };
  for (const auto& [step, text] : changes) {
    Play(step);
    EXPECT_EQ(Game().FormatErrorMessage(42, "", ""), text) << step;
  }
}

TEST_F(HubGameTest, ReportsSessionErrorsAndShowsTheOthers) {
  Play("remove window_messagebox\nstart");
  for (const int code : {6, 27, 48, 105, 108, 129, 610, 710, 729, 737}) {
    Game().HandleErrorCode(code, true);
    Play("expect hub.ReportText(\"s1\", true)\nexpect-no hub.ShowMessage(...)");
  }
  for (const std::string code : {"564", "709", "730"}) {
    Game().HandlePacketError(Packet({"1", code}), true);
    Play("expect hub.ShowMessage(\"#" + code + ": (), ()\", ...)\nexpect-no hub.ReportText(...)");
  }

  Game().OnPacket(Packet({"1", "108", "a", "b"}));
  Play(R"(
      expect hub.ShowMessage("#501: (a), (b...", ...)
      session {"custom": {"dont_show_bg_welcome": "1"}})");
  for (const char* code : {"129", "564", "715"}) {
    Game().OnPacket(Packet({"1", code}));
    Play("expect-nothing");
  }
}

TEST_F(HubGameTest, ReportsToTheServerAndTheExternalLog) {
  Play(R"(
      params {"modulecode": "ro"}
      setting enable_game_external_logging 1
      start)");
  EXPECT_FALSE(Game().OnBrokenGame());
  Play("flag brokengame");
  EXPECT_TRUE(game_->OnBrokenGame());
  game_->ReportInvalidPacket(Packet({"5", "a b"}), false, "c d");
  game_->SetupExternalLogging("line", "detail");
  // A line from outside reaches the external log on one line, as it reaches the host's.
  game_->SetupExternalLogging("line\r\nforged", "a\x1B[2J&password=secret");
  Play(R"(
      expect hub.PostRequest("s1", 18, 18, 180)
             hub.SendPacket("s1", ["10015","ro","err","invalidpacket"," ","5 + a%20b","c d"])
             hub.WriteExternalLog(2, "(ro) line", "detail", {"modulecode":"ro"})
             hub.WriteExternalLog(2, `(ro) line\r\nforged`, `a\x1B[2J&password=`, {"modulecode":"ro"}))");
}

TEST_F(HubGameTest, AChangeOfMoneyShowsTheObjectsOfTheNewModeAndItsText) {
  Play(R"(
      add ROOT [{"name": "for_fun", "children": [{"name": "gamemode_change", "properties": {"gamemode": "fun"}}]},
                {"name": "for_real", "children": [{"name": "gamemode_change", "properties": {"gamemode": "real"}}]}]
      start
      expect-visible for_fun/gamemode_change
      expect-hidden for_real/gamemode_change
      session {"gamemode": 2})");
  EXPECT_TRUE(Game().OnGameModeChanged(/*mode=*/1, "Now for real"));
  Play(R"(
      expect-visible for_real/gamemode_change
      expect-hidden for_fun/gamemode_change
      expect-text text_info "Now for real")");
}

TEST_F(HubGameTest, ShowsRealMoneyLessTheReserveUnlessGivenAnAmount) {
  Play(R"(
      params {"gamemode": 2}
      balance 1000
      start)");
  Game().GetGameBalance()->AdjustReserve(300);
  Play("tick\nexpect-text balance $7.00");
  Game().GetGameBalance()->AdjustReserve(1200);
  Play("tick\nexpect-text balance $0.00");
  Game().SetBalanceDisplayText("4200");
  Play("tick\nexpect-text balance $42.00");
}

TEST_F(HubGameTest, PumpsAdditionalSessionsAndClosesThemFirst) {
  Play(R"(
      params {"custom": {"kept": "yes"}}
      start)");
  const std::string id = Game().CreateAdditionalSession();
  Play("expect-session " + id + R"( {"currency": "USD", "custom": {"kept": "yes", "additional": 1}})");
  Play("packet-for " + id + " 11030 a\npacket-for " + id + " 12 0 Hello\npacket 4711 b");
  Play(R"(
      tick
      expect messagebox_browser.ExecuteScript(...Hello...))");
  EXPECT_EQ(game_->packets, (Texts{": 4711 + b", id + ": 11030 + a"}));
  Play("release\nexpect hub.CloseSession(\"" + id + "\")\nexpect hub.CloseSession(\"s1\")");
}

TEST_F(HubGameTest, CompletesRequestsOnTheTickAndReleasesTheRest) {
  Play(R"(
      url-pack never {"urls": ["https://never.test/"], "pending": -1}
      start)");
  Texts answers;
  const auto note_pack = [&](CURLPack* pack) { answers.push_back(pack ? pack->GetFirstUrl() : "none"); };
  const auto note_answer = [&](const IQMVar& answer) { answers.emplace_back(answer.GetString()); };
  Game().AddUrlPackRequest({}, "never", note_pack);
  Game().AddUrlPackRequest({}, "unknown", [&](CURLPack* pack) {
    note_pack(pack);
    game_->AddUrlPackRequest({}, "vendrel", note_pack);
  });
  Game().AddHubRequest("unanswered", "", note_answer);
  Game().AddHubRequest("token", "", note_answer);
  Play("tick");
  EXPECT_EQ(answers, Texts{"none"});
  Play("hub-answer token abc\ntick 2");
  EXPECT_EQ(answers, (Texts{"none", "https://pay.test/?p=[vendrelpageid]&g=[gamecode]", "abc"}));

  // Nothing is completed after a completion has closed the module.
  Game().AddUrlPackRequest({}, "unknown", [&](CURLPack*) { game_->LeaveToExitModule(); });
  Game().AddUrlPackRequest({}, "unknown", note_pack);
  Game().AddHubRequest("token", "", note_answer);
  Play("tick\nrelease");
  EXPECT_EQ(answers.size(), 3U);
}

// The release gives back what the game holds of the hub: its URL-pack queries, its additional sessions. What the game
// opens while one is given back (a request of its own, a click's, a further session) finds the list already empty, and
// is given back in its turn while the hub is still there.
TEST_F(HubGameTest, WhatOpensInsideAReleaseAtTheTeardownIsReleasedInItsTurn) {
  using Open = void (*)(RoundGame& game, sandbox::Host& host);
  const Open request = [](RoundGame& game, sandbox::Host&) { game.AddUrlPackRequest({}, "never", [](CURLPack*) {}); };
  const Open session = [](RoundGame& game, sandbox::Host&) { EXPECT_NE(game.CreateAdditionalSession(), ""); };
  const struct {
    const char* inside;  ///< The hub call in which the game opens one more.
    Open open;
    const char* released;
  } kCases[] = {
      {"ReleaseUrlPack", request, "expect-count 2 hub.ReleaseUrlPack(...)"},
      {"ReleaseUrlPack",
       [](RoundGame& game, sandbox::Host& host) {
         EXPECT_EQ(game.OnObjectEvent(&host["button_help"], Event::Click, EmptyVar()), kHandled);
       },
       "expect-count 2 hub.ReleaseUrlPack(...)"},
      {"CloseSession", session, "expect-count 3 hub.CloseSession(...)"},
  };
  for (const auto& [inside, open, released] : kCases) {
    SCOPED_TRACE(released);
    Play(R"(
        include help/help.setup
        url-pack never {"urls": ["https://never.test/"], "pending": -1}
        url-pack help {"urls": ["https://help.test/"], "pending": -1}
        start)");
    Game().AddUrlPackRequest({}, "never", [](CURLPack*) { ADD_FAILURE(); });
    EXPECT_NE(Game().CreateAdditionalSession(), "");
    int calls = 0;
    on_call = [&, inside = inside, open = open](sandbox::Callee callee, std::string_view operation) {
      if (callee == sandbox::Callee::Hub && operation == inside && calls++ == 0) open(*game_, player_.host());
    };
    Play("release\n" + std::string(released));
    on_call = nullptr;
    EXPECT_GT(calls, 1);
    EXPECT_EQ(player_.Finish(), "");
  }
}

TEST_F(HubGameTest, WaitsVisiblyForAPackOnlyWhenItIsLate) {
  const os::ScopedSleep no_sleep([](std::uint32_t) {});
  Play(R"(
      url-pack late {"urls": ["https://late.test/"], "pending": 3}
      start)");
  CURLPack pack;
  EXPECT_TRUE(QueryUrlPack(Game(), "vendrel", pack));
  Play("expect-no engine.BeginWait(...)");
  EXPECT_TRUE(QueryUrlPack(Game(), "late", pack));
  Play("expect-count 1 engine.BeginWait(2, 100)");
  EXPECT_FALSE(QueryUrlPack(Game(), "unknown", pack));
  EXPECT_EQ(pack.GetFirstUrl(), "https://late.test/");
}

TEST_F(HubGameTest, InvitesToTheRunningAccountModuleOrOpensOne) {
  Play(R"(
      params {"modulename": "roulette", "modulecode": "ro"}
      session elsewhere {"modulename": "vendrel", "modulewindow": "main"}
      start)");
  Game().InviteToModule("Invite", /*offline_form=*/true);
  Play(R"(
      expect tracker.TrackEvent(1, "Invite a friend", "Click", "", -1)
             engine.LeaveModule("vendrel", {"balancetype":"","currency":"USD","custom":{"gotopage":"offline:Invite"},...
      expect-any-order ..."gamecode":"ro","gamemode":1,"gamemode_anonymous":0,...,"sessionid":"session..."}, "vendrel")
      session running {"modulename": "vendrel", "modulewindow": "vendrel"})");
  EXPECT_FALSE(game_->HasLeft());
  Game().InviteToModule("deposit", /*offline_form=*/false);
  Play(R"(
      expect hub.UpdateSessionVars("running", {"custom":{"gotopage":"deposit"}})
             hub.SetSessionFlag("running", "gotopage")
             hub.SetSessionFlag("running", "activate")
      expect-no engine.LeaveModule(...))");
}

TEST_F(HubGameTest, ShowsAScheduledRealityCheckOnceBetweenRounds) {
  Play(R"(
      params {"modulename": "roulette"}
      start
      setting scheduleRealityCheckDialog 1 scheduleRealityCheckDialogMessage Pause
              scheduleRealityCheckDialogData {"minutes": 60})");
  Game().idle = false;
  Play("tick\nexpect-no hub.ShowMessage(...)");
  Game().idle = true;
  Play(R"(
      tick 2
      expect-count 1 hub.ShowMessage("Pause", {"minutes":60})
      release
      params {"modulename": "lobby"}
      setting scheduleRealityCheckDialog 1
      start
      expect-no hub.ShowMessage(...))");
}

TEST_F(HubGameTest, KeepsTheClocksAcrossTheWrapOfTheEngineTime) {
  const os::ScopedWallClock wall_clock([] { return std::int64_t{1'000'000'007}; });
  Play(R"(
      add ROOT [{"name": "text_clienttime", "kind": "text"}, {"name": "text_sessionduration", "kind": "text"}]
      setting txt_localtime "at [localtime]" format_localtime %S
      clock 4294966296
      start
      expect-text text_clienttime "at 47"
      wait 2000
      expect-text text_sessionduration 00:00:02
      jump 90000000
      tick
      expect-text text_sessionduration 01:00:02
      hub-state 2
      tick
      expect-text text_sessionduration 00:00:00
      hub-state 3
      wait 1050
      expect-text text_sessionduration 00:00:01)");
}

TEST_F(HubGameTest, FollowsTheChosenAmbientTrackAndStopsItAtTheClose) {
  Play(R"(
      hub-value music 1 music_track 2
      start
      expect engine.PlaySound("ambient_track2", 1, ...)
      hub-value music_track 3
      flag music
      tick
      expect engine.StopSound(...)
             engine.PlaySound("ambient_track3", 1, ...)
      close lobby
      expect engine.StopSound(...))");
}

TEST_F(HubGameTest, ShowsTheSmallWindowsOnRequest) {
  Play(R"(
      add ROOT [{"name": "window_playforreal", "visible": false, "children": [
                  {"name": "dialog_icon", "kind": "bitmap"},
                  {"name": "window_playforreal_text", "kind": "text", "text": "As designed"}]},
                {"name": "window_wkpmessage", "visible": false},
                {"name": "wkpmessage_browser", "kind": "browser"},
                {"name": "smalldie_anim", "kind": "effect", "duration": 1000}]
      setting messagebox_template <p>[message]</p>
      start)");
  Game().ShowPlayForRealWindow("");
  game_->ShowWkpMessage("Hello");
  game_->PlaySmallDieAnimation(true);
  Play(R"(
      expect wkpmessage_browser.ExecuteScript(...<p>Hello<...)
      expect-visible window_playforreal window_wkpmessage
      expect-state window_playforreal/dialog_icon {"bitmap": "dialog_icon_W"}
      expect-text window_playforreal_text "As designed"
      expect-state smalldie_anim {"playing": true})");

  Game().ShowPlayForRealWindow("Play for real?");
  game_->ShowWkpMessage("");
  game_->PlaySmallDieAnimation(false);
  Play(R"(
      expect-text window_playforreal_text "Play for real?"
      expect-hidden window_wkpmessage
      expect-state smalldie_anim {"playing": false})");
}

}  // namespace
}  // namespace vendrel
