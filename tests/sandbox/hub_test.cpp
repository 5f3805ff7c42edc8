#include "sandbox/hub/hub.h"

#include <gtest/gtest.h>

#include <thread>

#include "sandbox/hub/hub_library.h"

namespace vendrel::sandbox {
namespace {

// The module's tests are only as strict as the stand-in, so each of its rules is shown to bite.
TEST(StandInHub, ReportsEachBrokenRule) {
  const std::pair<const char*, void (*)(Hub&)> cases[] = {
      {"the hub is still locked", [](Hub& hub) { hub.Lock(); }},
      {"the hub was unlocked without...", [](Hub& hub) { hub.Unlock(); }},
      {"...GetSetting was called without the hub lock", [](Hub& hub) { hub.GetSetting("a", nullptr); }},
      {"...session object was called without the hub lock", [](Hub& hub) { hub.Session("a").GetCurrency(); }},
      {"...OpenLogin...", [](Hub& hub) { std::thread([&] { hub.OpenLogin(); }).join(); }},
      {"...OpenLogin was called after Release",
       [](Hub& hub) {
         // The loop below ends the module a second time, and that must add no further failure.
         hub.EndModule();
         hub.OpenLogin();
       }},
      {"...URL pack \"help\" was not released",
       [](Hub& hub) {
         int id = 0;
         hub.RequestUrlPack("help", nullptr, &id);
       }},
      {"the URL-pack query 7 is not open", [](Hub& hub) { hub.ReleaseUrlPack(7); }},
      {"the hub request \"a\" was not released", [](Hub& hub) { hub.poller.Start("a", "b"); }},
      {"the lobby database is still locked", [](Hub& hub) { hub.lobby.Lock(); }},
      {"...FindGame was called without its lock", [](Hub& hub) { hub.lobby.FindGame("bj"); }},
      {"the lobby listener \"a\" was not removed", [](Hub& hub) { hub.lobby.AddListener(nullptr, "a"); }},
      {"the hub was locked after the lobby database...",
       [](Hub& hub) {
         // Both locks are given back, so the order in which they were taken is the one rule
         // broken.
         hub.lobby.Lock();
         hub.Lock();
         hub.Unlock();
         hub.lobby.Unlock();
       }},
      {"hub call after leaving: OpenLogin",
       [](Hub& hub) {
         // Taken before the probe says that the module has left, so the later Unlock balances an
         // earlier call, while OpenLogin is a new one.
         hub.Lock();
         hub.calls.SetLeftProbe([] { return true; });
         // What balances or closes an earlier call may still come.
         hub.Unlock();
         hub.CloseSession("s1");
         hub.OpenLogin();
       }},
      {"the hub library was not unloaded",
       [](Hub& hub) {
         // Locals are destroyed in reverse order, so `held` still keeps the library loaded when
         // HubLibrary goes. Swapping the two lines would lose the fault.
         const os::Library held(HubLibrary::Path());
         const HubLibrary library(hub);
       }},
  };
  for (const auto& [failure, misbehave] : cases) {
    Transcript transcript;
    Hub hub(transcript);
    misbehave(hub);
    hub.EndModule();
    const Transcript::Lines failures = transcript.TakeFailures();
    ASSERT_EQ(failures.size(), 1u) << failure;
    EXPECT_TRUE(Matches(failures[0], failure)) << failures[0];
  }
}

TEST(StandInHub, FailsTheChosenCallAndNoOther) {
  Transcript transcript;
  Hub hub(transcript);
  hub.calls.FailCall(2);
  hub.Lock();
  // Lock is not counted: the first OpenLogin is call 1 and SetValue is call 2. The failed call
  // stores no value and leaves no transcript line, so two OpenLogin lines remain.
  const std::vector<int> results = {hub.OpenLogin(), hub.SetValue("a", 0, "1"), hub.OpenLogin()};
  hub.Unlock();
  EXPECT_EQ(results, (std::vector{kHubOk, kHubFailed, kHubOk}));
  EXPECT_TRUE(hub.values.empty());
  EXPECT_EQ(transcript.lines(), Transcript::Lines(2, "hub.OpenLogin()"));
}

TEST(StandInHub, FindsGamesButNotCategoriesByCode) {
  Transcript transcript;
  Hub hub(transcript);
  hub.lobby.Load(ParseJson(R"({"categories": [{"id": "cards", "children": [{"id": "bj", "kinds": [3]}]}],
                               "games": [{"id": "rl", "fields": {"title": "Roulette"}}], "selected": {"game": "bj"}})"));
  hub.lobby.Lock();
  // "cards" is loaded, but as a category, so the game lookup gives null.
  EXPECT_EQ(hub.lobby.FindGame("cards"), nullptr);
  EXPECT_STREQ(hub.lobby.FindGame("rl")->GetField("title")->GetText(), "Roulette");
  // The selected game is "bj", whose kinds hold 3. Selecting a game selects no category, even
  // though "bj" is nested in one.
  EXPECT_TRUE(hub.lobby.GetView("lobby")->GetSelectedGame()->Matches(3));
  EXPECT_EQ(hub.lobby.GetView("lobby")->GetSelectedCategory(), nullptr);
}

}  // namespace
}  // namespace vendrel::sandbox
