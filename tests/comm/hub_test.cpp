/*
 * Scripts settings, sessions, jackpots and failing calls in hub_, acts through game_.hub or the
 * objects it hands out, then checks results, call counts, lock depth and the transcript of
 * effects. The wrappers are also tried without services, where they have to answer with empty
 * values. The jackpot tests steer the clock, because a ticker list is given out once per interval.
 * The last two tests depend on order: setting game_.closed halfway through, and taking the hub's
 * lock before the lobby database's.
 */
#include "comm/hub.h"

#include <gtest/gtest.h>

#include "comm/hub_jackpots.h"
#include "comm/hub_parts.h"
#include "comm/lobby_handle.h"
#include "comm/packet_ids.h"
#include "comm/server_config.h"
#include "comm/session.h"
#include "os/library.h"
#include "os/shell.h"
#include "tests/comm/comm_fixture.h"
#include "vendrel/game_round_info.h"

namespace vendrel {
namespace {

using sandbox::ParseJson;
using sandbox::ToJson;

using HubHolder = CommFixture;

TEST_F(HubHolder, TakesTheServicesOfTheLibraryOnce) {
  EXPECT_NE(game_.hub->GetServices(), nullptr);
  // Two calls here would mean that GetServices asks the library anew in place of reusing the
  // pointer it has.
  EXPECT_EQ(hub_.calls.Count("HubServices"), 1);
}

TEST_F(HubHolder, SettingWithSuffixWinsEvenWhenEmpty) {
  // The lookup tries name, underscore and suffix first, then the plain name. "key_" is a trap: an
  // empty suffix must go straight to "key" and not find "never".
  hub_.settings = {{"key", "plain"}, {"key_EUR", "euro"}, {"key_USD", ""}, {"key_", "never"}};
  EXPECT_EQ(game_.hub->GetSetting("key", "EUR"), "euro");
  // Presence decides, not content: "key_USD" exists and is empty, so there is no fallback to
  // "plain".
  EXPECT_EQ(game_.hub->GetSetting("key", "USD"), "");
  EXPECT_EQ(game_.hub->GetSetting("key", "GBP"), "plain");
  EXPECT_EQ(game_.hub->GetSetting("key", ""), "plain");
  EXPECT_EQ(game_.hub->GetSetting("other", "EUR"), "");
}

TEST_F(HubHolder, ValuesAndSessionIdsComeFromTheHub) {
  EXPECT_EQ(game_.hub->GetValue("hidebalance"), "");
  game_.hub->SetValue("hidebalance", "1");
  EXPECT_EQ(Effects(), Lines{R"(hub.SetValue("hidebalance", 0, "1"))"});
  EXPECT_EQ(game_.hub->GetValue("hidebalance"), "1");

  EXPECT_EQ(game_.hub->CreateSessionId(), "session1");
  // A failed call gives an empty id, which callers have to expect.
  hub_.calls.FailCall("CreateSessionId");
  EXPECT_EQ(game_.hub->CreateSessionId(), "");
  // The id now starts with 40 characters, and the wrapper hands back just the first 32.
  hub_.session_id_prefix = std::string(40, 'x');
  EXPECT_EQ(game_.hub->CreateSessionId(), std::string(32, 'x'));
}

TEST_F(HubHolder, SessionListHoldsTheLockAndSkipsWhatIsNotFound) {
  EXPECT_TRUE(GetHubSessions(game_.hub->GetServices()).empty());
  for (const char* id : {"c", "gone", "a"}) hub_.Session(id);
  // Makes the second lookup fail, which is the one for "gone". The list has to go on to "a" and
  // keep the hub's order, which is not alphabetical.
  hub_.calls.FailCall("FindSession", 2);

  CHubSessionList sessions = GetHubSessions(game_.hub->GetServices());
  Lines ids;
  for (CHubSessionObject* session : sessions) ids.emplace_back(session->GetSessionId());
  EXPECT_EQ(ids, (Lines{"c", "a"}));
  // The list keeps the hub locked after the walk, until Release, so use its raw session pointers
  // before releasing it.
  EXPECT_EQ(hub_.calls.lock_depth(), 1);
  sessions.Release();
  EXPECT_EQ(hub_.calls.lock_depth(), 0);
}

TEST_F(HubHolder, WithoutALibraryOneBoxAppearsAndEverythingFailsQuietly) {
  Lines boxes;
  // Has to be in place before the hub is replaced, or the error box would not be captured.
  const os::ScopedErrorBox box(
      [&](const std::string& text, const std::string& caption) { boxes.push_back(caption + ": " + text); });
  game_.hub = std::make_unique<CHub>("no/such/library", game_);
  // Opened after the swap, so that the session and its player work on a hub without services.
  CHubSession& session = OpenSession();

  game_.hub->SetValue("name", "value");
  EXPECT_EQ(game_.hub->GetValue("name") + game_.hub->GetSetting("a", "b") + game_.hub->CreateSessionId(), "");
  EXPECT_TRUE(GetHubSessions(nullptr).empty());
  EXPECT_FALSE(IsPlatformMode(nullptr));
  EXPECT_EQ(CServerConfigCopy(nullptr).GetLanguage(), "");

  SetSessionCustom(session, "key", "value");
  EXPECT_STREQ(session.GetCustom("key"), "");
  EXPECT_EQ(session.GetVars().GetChildCount(), 0);
  // The chain stops at the first true result, so passing proves that each of these calls ran and
  // returned false.
  EXPECT_FALSE(session.IsOnline() || session.SetFlag("a") || session.GetFlag("a") || session.SetGameRecord({}) ||
               session.Send(MakePacket(PacketId::Chat)) || session.PostRequest(18) || session.SignalIdle(true) ||
               session.ReceivePacket() || session.TakePendingPacket());

  IBalance& balance = session.GetPlayer().GetBalance();
  balance.Add(5);
  balance.Freeze(true);
  SetHubBalance(game_, "table", 5);
  ApplyPlatformBalance(game_, "openapi", 5);
  EXPECT_FALSE(balance.AddSubBalance("part", 5));
  // Neither Add nor the two outside balance updates may leave a trace, and the refused sub-balance
  // reads as 0.
  EXPECT_EQ(balance.GetBalance() + balance.GetSubBalance("part"), 0);
  EXPECT_EQ(session.GetPlayer().GetNickname(), "");

  CHubJackpots jackpots(nullptr, GameMode::Real, game_);
  jackpots.Listen("a");
  jackpots.UpdateTicker("a", 1, 2);
  jackpots.LockTicker("a", 1);
  jackpots.UnlockTicker("a", 1);
  EXPECT_EQ(jackpots.Update(), nullptr);

  // Checked last, so a second box from any of the calls above would fail the test: the failure is
  // reported once, not per call.
  EXPECT_EQ(boxes, Lines{"Critical Error: Hub failure! Services are not available!"});
}

TEST_F(HubHolder, ALibraryWithoutTheExportCountsAsNone) {
#ifdef _WIN32
  const std::string other_library = "kernel32.dll";
#else
  const std::string other_library = "libm.so.6";
#endif
  // Proves that the library itself loads. The null services below then come from the missing
  // export and not from a failed load.
  ASSERT_TRUE(os::Library(other_library).IsLoaded());
  int boxes = 0;
  const os::ScopedErrorBox box([&](const std::string&, const std::string&) { ++boxes; });
  EXPECT_EQ(CHub(other_library, game_).GetServices(), nullptr);
  EXPECT_EQ(boxes, 1);
}

using ServerConfig = CommFixture;

TEST_F(ServerConfig, IsACopyThatFillsTags) {
  // Mixes kinds on purpose: the number 7 has to read as the text "7", and the text "1" as true.
  hub_.server_config = ParseJson(R"({"language": "de", "systemid": 7, "engine_ispreview": "1", "realservers": ["a"]})");
  CServerConfigCopy config(game_.hub->GetServices());
  // Empties the hub's own tree after the copy was made. The reads below pass only if the config
  // holds its data itself.
  hub_.server_config = sandbox::Var();

  EXPECT_EQ(config.GetLanguage(), "de");
  EXPECT_EQ(config.GetSystemId(), "7");
  EXPECT_TRUE(config.IsEnginePreview());
  EXPECT_EQ(config.GetServers(true).GetChildCount(), 1);
  // Only "realservers" was given, so asking for the other list gives a null value and not the real
  // servers.
  EXPECT_TRUE(config.GetServers(false).IsNull());
  // A tag without a value in the config, here [skin], stays in the text as it was.
  EXPECT_EQ(ReplaceTags("/[language]/[systemid]/[skin]", config), "/de/7/[skin]");
}

TEST_F(ServerConfig, IsEmptyWhenTheHubWritesNoTree) {
  const CServerConfigCopy config(game_.hub->GetServices());
  EXPECT_EQ(config.GetTree().GetChildCount(), 0);
  EXPECT_FALSE(config.IsEnginePreview());
}

// Opens a session whose custom entry names "calc" as calculable. For such an id the tests expect
// the session's own jackpot, "calc|S1", to be used in place of the plain one.
class HubJackpots : public CommFixture {
 protected:
  HubJackpots() { OpenSession(R"({"custom": {"jackpot_calculable_calc": ""}})"); }

  /// The ticker list once it is due again.
  std::string NextList() {
    // The default interval is 300, so moving the clock first makes the next Update due. A null
    // result becomes "none".
    host_.Advance(300);
    const IQMVar* list = jackpots_.Update();
    return list ? ToJson(*list) : "none";
  }

  // Member initialisers run before the constructor's body, so the tickers exist before the session
  // is opened and have to find it later.
  CHubJackpots jackpots_{game_.hub->GetServices(), GameMode::Real, game_};
};

TEST_F(HubJackpots, ListsTripletsInTheOrderOfTheIds) {
  // Each instance maps its number to a base and a current value, so {5, {1, 500}} is listed as 5
  // and 500. Instance -1 is listed with 0 and not with its 99.
  hub_.jackpots["single"].instances = {{-1, {10, 99}}};
  hub_.jackpots["many"].instances = {{5, {1, 500}}, {7, {1, 700}}};
  hub_.jackpots["calc"].instances = {{1, {1, 111}}};
  hub_.jackpots["calc|S1"].instances = {{1, {1, 222}}};
  hub_.jackpots["fun"] = {.instances = {{1, {1, 1}}}, .mode = GameMode::Fun};
  // The repeated "many" is listed once, with a triplet for each of its instances. "unknown" has no
  // jackpot and "fun" is of the other mode, so both drop out. "calc" shows 222 from "calc|S1", not
  // 111.
  for (const char* id : {"single", "many", "unknown", "calc", "many", "fun"}) jackpots_.Listen(id);
  EXPECT_EQ(NextList(), R"(["calc",1,222,"many",5,500,"many",7,700,"single",-1,0])");
}

TEST_F(HubJackpots, AsksTheHubOncePerIntervalAcrossTheClocksWrap) {
  // An empty id is not listened to, so there is still nothing to ask for.
  jackpots_.Listen("");
  EXPECT_EQ(jackpots_.Update(), nullptr);
  jackpots_.Listen("a");
  // The clock stands 256 short of 2^32, so 299 later it reads 43. Elapsed time has to come from an
  // unsigned difference; comparing with a stored due time would break at the wrap.
  host_.clock().Set(0xFFFFFF00);
  EXPECT_NE(jackpots_.Update(), nullptr);

  hub_.calls.ResetCounts();
  host_.Advance(299);
  EXPECT_EQ(jackpots_.Update(), nullptr);
  // Before the interval is over the hub is not asked at all, rather than asked and its answer
  // dropped.
  EXPECT_EQ(hub_.calls.FallibleCount(), 0);
  host_.Advance(1);
  EXPECT_NE(jackpots_.Update(), nullptr);

  // With 600 the first step of 300 is too early and the second one is due, so the setting is read
  // while running.
  host_.engine().Setting("jackpots_update_interval") = 600;
  EXPECT_EQ(NextList(), "none");
  EXPECT_NE(NextList(), "none");
  game_.closed = true;
  EXPECT_EQ(NextList(), "none");
}

TEST_F(HubJackpots, LocksAreCounted) {
  hub_.jackpots["a"].instances = {{5, {0, 50}}, {7, {0, 70}}};
  jackpots_.Listen("a");
  // An unlock without a lock must not count below zero. If it did, the two locks and one unlock
  // that follow would end at 0 and show instance 7 too early.
  jackpots_.UnlockTicker("a", 7);
  jackpots_.LockTicker("a", 7);
  jackpots_.LockTicker("a", 7);
  jackpots_.UnlockTicker("a", 7);
  // One lock is left on instance 7. Instance 5 of the same jackpot is not affected.
  EXPECT_EQ(NextList(), R"(["a",5,50])");
  jackpots_.UnlockTicker("a", 7);
  EXPECT_EQ(NextList(), R"(["a",5,50,"a",7,70])");
}

TEST_F(HubJackpots, ACalculableValueStartsFromItsPlainJackpotsBase) {
  hub_.jackpots["calc"].instances = {{1, {100, 150}}};
  // Only the last key creates a value: it is a calculable id followed by the session's id. The 100
  // passed on is the base of plain "calc", not its current 150 or the 999 of the update.
  for (const char* key : {"calc|S1|x", "other|S1", "other", "calc|S1"}) jackpots_.UpdateTicker(key, 1, 999);
  EXPECT_EQ(host_.transcript().Find("hub.CreateJackpotValue..."),
            Lines{R"(hub.CreateJackpotValue("calc|S1", 1, 2, 100))"});

  // The value exists by now, so this update sets 999 without creating it a second time.
  jackpots_.UpdateTicker("calc|S1", 1, 999);
  EXPECT_EQ(hub_.jackpots["calc|S1"].instances[1].value, 999);
  EXPECT_EQ(hub_.calls.Count("CreateJackpotValue"), 1);
}

// Once the module has left, the hub hears only what balances an earlier call, also through what it handed out before;
// the stand-in fails the test on any other call.
TEST_F(HubHolder, ReachesOnlyWhatBalancesOnceTheModuleHasLeft) {
  OpenSession();
  // Lets the hub find out at the time of a call whether the module has left.
  hub_.calls.SetLeftProbe([this] { return game_.closed; });
  CHubHandle& hub = *game_.hub->GetServices();
  // The locks, the session and the request are taken while the module is still there, so their
  // counterparts below must still get through.
  hub.Lock();
  ISession* session = nullptr;
  ASSERT_EQ(hub.FindSession("S1", &session), kHubOk);
  IHubRequestPoller* poller = hub.GetRequestQueue();
  const int request = poller->Start("a", "b");
  ILobbyDatabase* lobby = hub.GetLobbyDatabase();
  lobby->Lock();

  game_.closed = true;
  EXPECT_STREQ(session->GetModuleName(), "");
  EXPECT_EQ(poller->Poll(request), nullptr);
  // A request asked for once the module has left opened nothing, so its release balances nothing either.
  const int unopened = poller->Start("c", "d");
  poller->Release(unopened);
  EXPECT_NE(hub.OpenLogin(), kHubOk);
  EXPECT_EQ(hub.GetTracker(), nullptr);
  // This lock comes too late to reach the hub, so its unlock must not give back the one taken
  // before the module left.
  hub.Lock();
  hub.Unlock();
  lobby->Unlock();
  hub.Unlock();
  EXPECT_EQ(hub.GetRequestQueue(), poller);
  poller->Release(request);
  EXPECT_EQ(hub.CloseSession("S1"), kHubOk);
  EXPECT_EQ(hub_.calls.lock_depth(), 0);
  EXPECT_FALSE(hub_.lobby.locked());
  // Request 1 is released once and nothing is heard of the unopened one.
  EXPECT_EQ(Effects(), (Lines{R"(poller.Start("a", "b"))", R"(poller.Release(1))", R"(hub.CloseSession("S1"))"}));
}

// The hub's lock comes first, so nothing under the database's takes it anew, and a reader that nests in a call made
// under the database's lock shares it in place of locking the database twice.
TEST_F(HubHolder, TakesTheHubsLockBeforeTheLobbysAndSharesBothWithWhatNests) {
  CHubHandle& hub = *game_.hub->GetServices();
  ILobbyDatabase* lobby = hub.GetLobbyDatabase();
  lobby->Lock();
  // Locking the database took the hub's lock as well, although the test did not ask for it.
  EXPECT_EQ(hub_.calls.lock_depth(), 1);
  EXPECT_TRUE(hub_.lobby.locked());
  lobby->Lock();
  hub.Lock();
  hub.Unlock();
  lobby->Unlock();
  // The inner unlock only ends the nesting. The database stays locked until the outer one.
  EXPECT_TRUE(hub_.lobby.locked());
  lobby->Unlock();
  EXPECT_FALSE(hub_.lobby.locked());
  EXPECT_EQ(hub_.calls.lock_depth(), 0);
  // Two calls of Lock reached the database as one.
  EXPECT_EQ(hub_.calls.Count("lobby Lock"), 1);
}

}  // namespace
}  // namespace vendrel
