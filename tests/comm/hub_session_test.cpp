#include "comm/hub_session.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "comm/openapi/platform.h"
#include "comm/packet_ids.h"
#include "comm/session.h"
#include "tests/comm/comm_fixture.h"
#include "vendrel/game_round_info.h"

namespace vendrel {
namespace {

using openapi::GameCommandResult;
using sandbox::ParseJson;
using sandbox::ToJson;

/// The two operations of the platform client that a session uses.
class ScriptedPlatform final : public openapi::IPlatform {
 public:
  explicit ScriptedPlatform(ICommOwner& game) : game_(game) {}

  bool OnPacket(CGSPacketIn& packet) override { return on_packet(packet); }
  GameCommandResult SendPacketAsGameCommand(const CGSPacket&, const std::string&) override { return on_send(); }

  std::function<bool(CGSPacketIn&)> on_packet;
  std::function<GameCommandResult()> on_send;

 private:
  using Handler = openapi::PlatformHandler;
  using Message = openapi::CMessage;

  void SetWindowId(const std::string&) override {}
  ICommOwner& GetGame() override { return game_; }
  const openapi::MarshallerRegistry& GetMarshallers() override { return marshallers_; }
  std::string NewCorrelationId() override { return {}; }
  void SendGameCommand(const Message&, Handler) override {}
  void Send(const Message&, Handler, const std::string&) override {}
  void SendSubscribe(const Message&, Handler, Handler) override {}
  void Subscribe(std::string_view, Handler) override {}
  void SubscribeGameData(std::string_view, Handler) override {}
  void AddDialogHandler(std::string_view, openapi::DialogHandler) override {}
  void Dispatch(const openapi::GenericMessageWrapper&) override {}
  void CancelPending() override {}
  bool HandleError(const Message&, int) override { return false; }
  void HandleGameCommandError(bool) override {}
  bool ShowPlayerDialog(const openapi::PlayerDialogNotification&) override { return false; }
  void OpenGameWindow(const CGSPacket&, openapi::LoginReplyHandler) override {}
  bool CloseGameWindow(int) override { return true; }
  void SendCheat(const std::string&) override {}
  void SubscribeBalance() override {}
  void SubscribePlayerDialogs() override {}
  void SubscribeStringGameCommands() override {}
  void ReservedHook() override {}
  void AddFreeSpinsListener(openapi::FreeSpinsListener) override {}
  void AddTableFreeSpinsListener(openapi::TableFreeSpinsListener) override {}
  void NotifyFreeSpinsListeners(int, int) override {}
  void ResendInitGameEngine() override {}

  ICommOwner& game_;
  openapi::MarshallerRegistry marshallers_;
};

/// Every value of a session, as one text.
template <typename Session>
std::string Describe(Session& s) {
  const std::string exit_data = s.GetModuleExitToData().FindChild("page").GetString();
  return ToJson(VarList({s.GetSessionId(),
                         s.GetPlayerCode(),
                         s.GetCurrency(),
                         s.GetBalanceType(),
                         static_cast<int>(s.GetGameMode()),
                         s.IsAnonymous(),
                         s.IsOnline(),
                         s.GetSessionType(),
                         s.GetLiveTableName(),
                         s.GetGameTableName(),
                         s.GetModuleName(),
                         s.GetModuleCode(),
                         s.GetModuleExitTo(),
                         exit_data,
                         s.GetModuleWindow(),
                         s.GetMinBet(),
                         s.GetMaxBet(),
                         s.GetMinPosBet(),
                         s.GetMaxPosBet(),
                         s.GetCustom("n"),
                         s.GetVars().GetChildCount()}));
}

class HubSessionTest : public CommFixture {
 protected:
  HubSessionTest() { game_.platform = &platform_; }

  ScriptedPlatform platform_{game_};
};

TEST_F(HubSessionTest, BothKindsOfSessionReadEveryValueAlike) {
  constexpr std::string_view kValues = R"({
    "sessionid": "S1", "playercode": "P", "currency": "C", "balancetype": "B", "gamemode": 1.9, "gamemode_anonymous": 0,
    "sessiontype": "3", "livetablename": "L", "gametablename": "G", "modulename": "N", "modulecode": "O",
    "moduleexitto": "X", "moduleexittodata": {"page": "D"}, "modulewindow": "W", "minbet": "150",
    "maxbet": 5000000000, "minposbet": 7, "maxposbet": 8, "custom": {"n": 5}})";
  const std::string expected = R"(["S1","P","C","B",1,0,1,3,"L","G","N","O","X","D","W",150,5000000000,7,8,"5",19])";
  CSession copy(ParseJson(kValues));
  EXPECT_EQ(Describe(copy), expected);
  EXPECT_EQ(Describe(OpenSession(kValues)), expected);

  const std::string nothing = R"(,"","","",0,0,0,0,"","","","","","","",0,0,0,0,"",0])";
  CSession empty(EmptyVar());
  EXPECT_EQ(Describe(empty), R"(["")" + nothing);
  hub_.CloseSession("S1");
  EXPECT_EQ(Describe(*game_.session), R"(["S1")" + nothing);
}

TEST_F(HubSessionTest, IsOnlineWithMoneyOrAnonymously) {
  const std::pair<const char*, bool> cases[] = {
      {R"({"gamemode": "2"})", true},
      {R"({"gamemode": 3})", false},
      {R"({"gamemode": 0, "gamemode_anonymous": 1})", true},
  };
  for (const auto& [values, online] : cases) {
    EXPECT_EQ(CSession(ParseJson(values)).IsOnline(), online) << values;
    EXPECT_EQ(OpenSession(values).IsOnline(), online) << values;
  }
}

TEST_F(HubSessionTest, TextsOutliveTheHubsOwnAndEachOther) {
  CHubSession& session = OpenSession(R"({"custom": {"a": "a text too long to lie inside a string", "b": "second"}})");
  const char* first = session.GetCustom("a");
  const char* second = session.GetCustom("b");
  const char* name = session.GetModuleName();
  session.GetCustom("a");
  session.GetCurrency();
  hub_.CloseSession("S1");
  EXPECT_STREQ(first, "a text too long to lie inside a string");
  EXPECT_STREQ(second, "second");
  EXPECT_STREQ(name, "roulette");
}

TEST_F(HubSessionTest, ChoosesTheBalanceName) {
  constexpr ConnectionMode kClassic = ConnectionMode::Classic;
  constexpr ConnectionMode kPlatform = ConnectionMode::Platform;
  constexpr const char* kFunBonus = R"({"balancetype": "cash", "custom": {"game_balance_mode": "1"}})";
  const struct {
    ConnectionMode mode;
    std::string_view option;
    const char* values;
    const char* name;
  } cases[] = {
      {kPlatform, "", "{}", "openapi-S1"},
      {kPlatform, "windowbalance", "{}", "openapi-S1"},
      {kPlatform, "", kFunBonus, "funbonus-S1"},
      {kPlatform, "", R"({"custom": {"game_balance_mode": "2"}})", "openapi-S1"},
      {kPlatform, "", R"({"modulename": "vendrel"})", "openapi"},
      {kPlatform, "", R"({"sessionid": ".hidden"})", "openapi"},
      {kPlatform, "", R"({"sessionid": ""})", "openapi"},
      {kPlatform, "use_tablebalance", "{}", "openapi"},
      {kPlatform, "", R"({"gamemode": 1, "balancetype": "play"})", "play"},
      {kPlatform, "", R"({"gamemode": 1, "custom": {"game_balance_mode": "1"}})", "funbonus"},
      {kClassic, "windowbalance", kFunBonus, "window-S1"},
      {kClassic, "", kFunBonus, "funbonus"},
      {kClassic, "", R"({"balancetype": "cash"})", "cash"},
  };
  for (const auto& c : cases) {
    hub_.connection_mode = c.mode;
    hub_.balances.clear();
    for (const char* option : {"windowbalance", "use_tablebalance"})
      host_.engine().Setting(option) = c.option == option;
    OpenSession(c.values);
    EXPECT_EQ(hub_.balances.size(), 1u);
    EXPECT_TRUE(hub_.balances.contains({"P1", "EUR", c.name})) << c.name << " for " << c.values;
  }
}

TEST_F(HubSessionTest, PassesFlagsRequestsAndValuesOn) {
  CHubSession& session = OpenSession(R"({"custom": {"kept": "1"}})");
  EXPECT_TRUE(session.SetFlag("brokengame") && session.GetFlag("brokengame"));
  EXPECT_FALSE(session.GetFlag("brokengame"));
  EXPECT_TRUE(session.PostRequest(18) && session.PostRequest(-1, 0) && session.SignalIdle(true));
  SetSessionCustom(session, "key", "value");
  MarkForcedShutdown(session);
  EXPECT_EQ(Effects(), (Lines{
                           R"(hub.SetSessionFlag("S1", "brokengame"))",
                           R"(hub.PostRequest("S1", 18, 18, 180))",
                           R"(hub.PostRequest("S1", 4294967295, -1, 0))",
                           R"(hub.SignalIdle("S1", true))",
                           R"(hub.UpdateSessionVars("S1", {"custom":{"key":"value"}}))",
                           R"(hub.UpdateSessionVars("S1", {"shutdown":{"forced":1}}))",
                       }));
  EXPECT_EQ(ToJson(session.GetVars().FindChild("custom")), R"({"kept":"1","key":"value"})");

  hub_.calls.FailCall("SetGameRecord");
  EXPECT_FALSE(session.SetGameRecord({}));
  EXPECT_TRUE(session.SetGameRecord({}));
}

TEST_F(HubSessionTest, SendsClassicallyOnlyWhatThePlatformClientLeaves) {
  const struct {
    GameCommandResult offer;
    bool hub_refuses;
    bool result;
    int classic_sends;
  } cases[] = {
      {GameCommandResult::Sent, false, true, 0},
      {GameCommandResult::Refused, false, false, 0},
      {GameCommandResult::NotTaken, false, true, 1},
      {GameCommandResult::NotTaken, true, false, 1},
  };
  CHubSession& session = OpenSession();
  for (const auto& c : cases) {
    platform_.on_send = [&] {
      EXPECT_EQ(hub_.calls.lock_depth(), 1);
      return c.offer;
    };
    hub_.calls.ResetCounts();
    if (c.hub_refuses) hub_.calls.FailCall("SendPacket");
    EXPECT_EQ(session.Send(MakePacket(PacketId::PanicButton)), c.result);
    EXPECT_EQ(hub_.calls.Count("SendPacket"), c.classic_sends);
  }
  EXPECT_EQ(Effects(), Lines{R"(hub.SendPacket("S1", ["13203"]))"});
}

TEST_F(HubSessionTest, PumpSkipsPlatformPacketsUntilTheGameCloses) {
  CHubSession& session = OpenSession();
  platform_.on_packet = [&](CGSPacketIn& packet) {
    EXPECT_EQ(hub_.calls.lock_depth(), 0);
    game_.closed = packet.GetField(1) == "close";
    return packet.GetId() == 777777;
  };
  const sandbox::Fields queue[] = {{"777777"}, {"777777"}, {"2", "hi"}, {"777777", "close"}, {"2", "late"}};
  for (const sandbox::Fields& fields : queue) hub_.OwnSession().QueuePacket(fields);

  const auto packet = session.ReceivePacket();
  ASSERT_TRUE(packet);
  int id = 0;
  packet->ReadInt(id);
  EXPECT_EQ(id, 2);
  EXPECT_FALSE(session.ReceivePacket());
  EXPECT_EQ(hub_.OwnSession().packets.size(), 1u);
}

TEST_F(HubSessionTest, APendingPacketIsTakenOnce) {
  CHubSession& session = OpenSession();
  hub_.OwnSession().QueuePendingPacket({"1012"});
  const auto packet = session.TakePendingPacket();
  ASSERT_TRUE(packet);
  int id = 0;
  packet->ReadInt(id);
  EXPECT_EQ(id, 1012);
  EXPECT_FALSE(session.TakePendingPacket());
  EXPECT_EQ(hub_.calls.Count("ClearPendingPacket"), 1);
}

using HubMoney = CommFixture;

TEST_F(HubMoney, PlayerPropertiesComeFromTheHub) {
  IPlayer& player = OpenSession().GetPlayer();
  hub_.player_properties = {{"nickname", "Ann"}, {"password", "secret"}, {"viplevel", "4"}};
  EXPECT_EQ((Lines{player.GetPlayerCode(), player.GetNickname(), player.GetPassword(), player.GetVipLevel()}),
            (Lines{"P1", "Ann", "secret", "4"}));
  EXPECT_FALSE(player.IsPlayerType1());
  for (const auto& [type, is_1] : {std::pair{"1", true}, {"01", true}, {"1x", true}, {"2", false}, {"x", false}}) {
    hub_.player_properties["playertype"] = type;
    EXPECT_EQ(player.IsPlayerType1(), is_1) << type;
  }
}

TEST_F(HubMoney, PlayMoneyIsBookedAndNeverFrozen) {
  IBalance& balance = OpenSession(R"({"gamemode": 1, "balancetype": "play"})").GetPlayer().GetBalance();
  EXPECT_FALSE(balance.IsRealMoney());
  balance.Freeze(true);
  balance.Add(1000);
  balance.Subtract(300);
  EXPECT_EQ(balance.GetBalance(), 700);
  EXPECT_EQ(Effects().back(), R"(hub.TransferBalance("P1", "EUR", "play", -300, {"balance":-300}))");

  balance.SetBalanceName("unknown");
  EXPECT_EQ(balance.GetBalance(), 0);
  EXPECT_FALSE(balance.AddSubBalance("bonus", 1));
}

TEST_F(HubMoney, RealMoneyFollowsOnlyThePlatformsReports) {
  hub_.connection_mode = ConnectionMode::Platform;
  IBalance& balance = OpenSession().GetPlayer().GetBalance();
  ApplyPlatformBalance(game_, "openapi-S1", 1000);
  balance.Add(-500);
  EXPECT_EQ(balance.GetBalance(), 1000);
  EXPECT_EQ(hub_.OwnBalance().amount, 1000);
  EXPECT_TRUE(balance.AddSubBalance("bonus", 5));
  EXPECT_EQ(balance.GetSubBalance("bonus"), 5);

  balance.Freeze(true);
  ApplyPlatformBalance(game_, "openapi-S1", 700);
  balance.Freeze(true);
  EXPECT_EQ(balance.GetBalance(), 1000);
  balance.Freeze(false);
  EXPECT_EQ(balance.GetBalance(), 700);
  EXPECT_EQ(balance.GetSubBalance(kBalanceReceived), 1);
}

TEST_F(HubMoney, WritesMakeAMissingBalance) {
  OpenSession();
  using Parts = std::map<std::string, std::int64_t>;
  for (const std::int64_t amount : {1234, 50}) {
    SetHubBalance(game_, "table-T1", amount);
    ApplyPlatformBalance(game_, "funbonus", amount);
    EXPECT_EQ(hub_.NamedBalance("table-T1").amount, amount);
    EXPECT_EQ(hub_.NamedBalance("table-T1").parts, Parts{});
    EXPECT_EQ(hub_.NamedBalance("funbonus").amount, amount);
    EXPECT_EQ(hub_.NamedBalance("funbonus").parts, (Parts{{kBalanceAbsolute, amount}, {kBalanceReceived, 1}}));
  }
}

TEST_F(HubMoney, WritesTakeAnAmountHoweverFarItLiesFromTheLastOne) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  // Each amount follows the one before it: jumps from one end of the range to the other, by one past it, and none.
  const std::int64_t amounts[] = {80000, kMin, kMax, kMin, -1, kMax, -2, kMax, 1, kMin, 0, kMin, kMin, 70000};
  hub_.connection_mode = ConnectionMode::Platform;
  IBalance& balance = OpenSession().GetPlayer().GetBalance();
  std::int64_t last = 0;
  for (const std::int64_t amount : amounts) {
    SCOPED_TRACE(std::to_string(last) + " to " + std::to_string(amount));
    SetHubBalance(game_, "table-T1", amount);
    ApplyPlatformBalance(game_, "openapi-S1", amount);
    EXPECT_EQ(hub_.NamedBalance("table-T1").amount, amount);
    EXPECT_EQ(hub_.OwnBalance().amount, amount);
    EXPECT_EQ(hub_.OwnBalance().parts[kBalanceAbsolute], amount);
    EXPECT_EQ(balance.GetBalance(), amount);
    last = amount;
  }
  EXPECT_EQ(balance.GetSubBalance(kBalanceReceived), 1);
}

TEST_F(HubMoney, ADecoratorSeesDebitsAndKeepsTheBalanceName) {
  struct Watcher : CBalanceDecorator {
    explicit Watcher(IBalance& watched) : CBalanceDecorator(watched) {}
    void Add(std::int64_t delta) override { inner().Add(seen = delta); }
    std::int64_t seen = 0;
  } watcher(OpenSession(R"({"gamemode": 1})").GetPlayer().GetBalance());
  watcher.SetBalanceName("other");
  watcher.Subtract(40);
  EXPECT_EQ(watcher.seen, -40);
  EXPECT_EQ(watcher.GetBalance(), -40);
}

}  // namespace
}  // namespace vendrel
