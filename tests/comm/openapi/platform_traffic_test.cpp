/*
 * Checks what the client puts on the wire and whom it calls when messages come in. The tests act
 * through the client or the game's session, read the outgoing packets from the hub, and play the
 * server by delivering messages under the ids of earlier requests. Requests and subscriptions draw
 * their ids from one counter per client, so the ids written in the tests depend on the number and
 * order of the sends before them. Handlers put notes into a shared list, which is emptied whenever
 * it is read.
 */
#include <gtest/gtest.h>

#include "comm/openapi/incoming.h"
#include "comm/openapi/messages/common.h"
#include "comm/openapi/messages/game.h"
#include "tests/comm/openapi/platform_fixture.h"

namespace vendrel::openapi {
namespace {

CGSPacketOut PacketOf(const sandbox::Fields& fields) {
  CGSPacketOut packet;
  for (const std::string& field : fields) packet.AddField(field);
  return packet;
}

class PlatformTrafficTest : public PlatformFixture {
 protected:
  PlatformHandler Note(const std::string& name) {
    return [this, name](IIncoming&) { calls_.push_back(name); };
  }
  // Reading the id moves the reply's read position but does not shorten its text, so the id shows
  // twice, as in "7: 7 + 0 + a + b".
  LoginReplyHandler NoteLogin() {
    return [this](CGSPacketIn& reply) {
      int id = 0;
      reply.ReadInt(id);
      calls_.push_back(std::to_string(id) + ": " + reply.ToString());
    };
  }
  Lines Calls() { return std::exchange(calls_, {}); }

  static std::string StringCommand(const std::string& parameters, const std::string& error = {}) {
    return Json("platform.game.GameCommand",
                R"("gameData":)" + Json("platform.game.StringGameCommand", R"("parameters":[)" + parameters + "]") +
                    (error.empty() ? "" : R"(,"error":)" + error));
  }

  const std::string ack_ = Json("common.AckResponse");
  const std::string system_error_ = Json("error.SystemError");
  // The fields come back in the login tests: "ro" as the game code, "name" and "word" as the login
  // parameters, and 7 as the first number of the reply.
  const CGSPacketOut login_ = PacketOf({"9", "ro", "", "", "", "", "7", "name", "word"});
  Lines calls_;
};

TEST_F(PlatformTrafficTest, RequestsLeaveInEnvelopesUnderCountedIds) {
  // Empty messages are not sent and use up no id, so the next request still gets 0. The handler
  // given here is not kept either: the reply to id 0 at the end calls nobody.
  platform_.Send(CEmptyMessage(), Note("unsendable"));
  platform_.SendGameCommand(CEmptyMessage());
  platform_.Send(AckResponse());
  platform_.SetWindowId("");
  platform_.Send(AckResponse(), {}, "own");
  platform_.SendSubscribe(AckResponse(), {});

  // A new window id changes the prefix while the count runs on, from client-S1-0 to client--1. A
  // subscribe request carries its own id a second time as the subscription id.
  const Lines envelopes = {
      R"({"correlationId":"client-S1-0","data":)" + ack_ + R"(,"qualifier":"com.qm.casino.platform"})",
      R"({"correlationId":"client--1","data":)" + ack_ + R"(,"qualifier":"own"})",
      R"({"correlationId":"client--2","data":)" + ack_ +
          R"(,"qualifier":"com.qm.casino.platform","subscriptionId":"client--2"})"};
  ASSERT_EQ(hub_.sent_packets.size(), envelopes.size());
  for (std::size_t i = 0; i < envelopes.size(); ++i) {
    EXPECT_EQ(hub_.sent_packets[i].session_id, std::nullopt);
    EXPECT_EQ(hub_.sent_packets[i].fields, (Fields{"777777", "", envelopes[i]}));
  }
  Deliver(ack_, "client-S1-0", "client--2");
  EXPECT_EQ(Calls(), Lines{});
}

TEST_F(PlatformTrafficTest, AMessageGoesToReplySubscriptionTypeAndEveryoneInThatOrder) {
  platform_.Subscribe(kEveryMessage, Note("every"));
  platform_.Subscribe(AckResponse::kTypeName, Note("type 1"));
  platform_.Subscribe(AckResponse::kTypeName, {});
  platform_.Subscribe(AckResponse::kTypeName, Note("type 2"));
  platform_.SendSubscribe(CheatRequest(), Note("notification"), Note("subscribed"));
  platform_.Send(CheatRequest(), Note("reply"));
  platform_.Send(CheatRequest(), Note("cancelled"));

  // The subscription has id 0, the two requests 1 and 2. The handler for every message runs last
  // although it was registered first, and the empty handler is skipped.
  EXPECT_EQ(Deliver(ack_, "client-S1-1", "client-S1-0"), Packets{});
  EXPECT_EQ(Calls(), (Lines{"reply", "notification", "type 1", "type 2", "every"}));
  // The reply handler was used up by the first answer, and the type handlers do not match an
  // error.
  Deliver(system_error_, "client-S1-1", "client-S1-0");
  EXPECT_EQ(Calls(), (Lines{"notification", "every"}));
  // With the subscription's id in both places, the error is the answer to the subscribe request
  // itself, so "subscribed" runs and "notification" does not.
  Deliver(system_error_, "client-S1-0", "client-S1-0");
  EXPECT_EQ(Calls(), (Lines{"subscribed", "every"}));

  // Drops the waiting reply handler and the subscription; handlers registered by type stay.
  platform_.CancelPending();
  Deliver(ack_, "client-S1-2", "client-S1-0");
  EXPECT_EQ(Calls(), (Lines{"type 1", "type 2", "every"}));
}

TEST_F(PlatformTrafficTest, AHandlerMaySubscribeAndCancelWhileItRuns) {
  // The handler cancels its own subscription and then reads its capture, so it must stay alive
  // until it returns. Forty characters are more than strings usually hold in place, so the capture
  // has memory of its own.
  platform_.SendSubscribe(CheatRequest(), [this, name = std::string(40, 'n')](IIncoming& incoming) {
    incoming.GetPlatform().CancelPending();
    calls_.push_back(name);
  });
  // The twenty additions make the list grow while one of its handlers runs. The newcomers wait for
  // the next message, even "new every", whose turn would come later in this one. The count
  // reaching 2 shows that the handler keeps its state between messages.
  platform_.Subscribe(AckResponse::kTypeName, [this, count = 0](IIncoming&) mutable {
    if (count == 0) {
      for (int i = 0; i < 20; ++i) platform_.Subscribe(AckResponse::kTypeName, [](IIncoming&) {});
      platform_.Subscribe(AckResponse::kTypeName, Note("new"));
      platform_.Subscribe(kEveryMessage, Note("new every"));
    }
    calls_.push_back(std::to_string(++count));
  });
  Notify(ack_);
  EXPECT_EQ(Calls(), (Lines{std::string(40, 'n'), "1"}));
  Notify(ack_);
  EXPECT_EQ(Calls(), (Lines{"2", "new", "new every"}));
}

TEST_F(PlatformTrafficTest, AListenerOrGameDataSubscriberAddedMeanwhileStartsWithTheNextCall) {
  platform_.SubscribeGameData(StringGameCommand::kTypeName, [this](IIncoming&) {
    platform_.SubscribeGameData(StringGameCommand::kTypeName, Note("new subscriber"));
    calls_.emplace_back("subscriber");
  });
  platform_.AddFreeSpinsListener([this](int count, int second) {
    platform_.AddFreeSpinsListener([this](int, int) { calls_.emplace_back("new listener"); });
    calls_.push_back(std::to_string(count) + "," + std::to_string(second));
  });
  // The second round has one newcomer of either kind, added during the first; those added during
  // the second are not called in it.
  for (const Lines& expected : {Lines{"subscriber", "7,1"}, {"subscriber", "new subscriber", "7,1", "new listener"}}) {
    Deliver(StringCommand(""));
    platform_.NotifyFreeSpinsListeners(7, 1);
    EXPECT_EQ(Calls(), expected);
  }
}

TEST_F(PlatformTrafficTest, HandlersShareOneDecodedPayloadAndAnUndecodableOneHasNoName) {
  const CMessage* first = nullptr;
  platform_.Subscribe(kEveryMessage, [&](IIncoming& incoming) { first = &incoming.GetMessage(); });
  platform_.Subscribe(kEveryMessage, [&](IIncoming& incoming) {
    EXPECT_EQ(&incoming.GetMessage(), first);
    EXPECT_EQ(incoming.GetLinkedMessage().GetTypeName(), "");
    calls_.emplace_back(incoming.GetMessage().GetTypeName());
    calls_.emplace_back(incoming.GetGameData().GetTypeName());
  });
  Deliver(ack_);
  EXPECT_EQ(Calls(), (Lines{std::string(AckResponse::kTypeName), ""}));
  Deliver(StringCommand(""));
  EXPECT_EQ(Calls(), (Lines{std::string(GameCommand::kTypeName), std::string(StringGameCommand::kTypeName)}));
  // An unknown type, a member of the wrong kind and data that is no object still reach these
  // handlers, with empty names in place of a payload.
  for (const std::string& data : {Json("Unknown"), Json("platform.game.GameCommand", R"("windowId":5)"), {"[1]"}}) {
    Deliver(data);
    EXPECT_EQ(Calls(), (Lines{"", ""})) << data;
  }
}

TEST_F(PlatformTrafficTest, AClassicPacketTravelsThereAndBackAsAGameCommand) {
  CHubSession& session = OpenSession(R"({"custom": {"lobby_game": "1"}})");
  EXPECT_TRUE(session.Send(PacketOf({"2", "hello"})));
  EXPECT_EQ(platform_.SendPacketAsGameCommand(PacketOf({"3"}), ""), GameCommandResult::Sent);
  // On the way out the packet follows two parameters, "8" and the window id. On the way back it
  // follows three, which are stripped, and a command with nothing after them yields no packet.
  const std::string data = R"(GameCommand gameData={"_type":"com.qm.casino.platform.game.StringGameCommand",)";
  EXPECT_EQ(Sent(), (Lines{data + R"("parameters":["8","S1","2","hello"]} windowId="S1")",
                           data + R"("parameters":["8","","3"]})"}));

  const std::string answer = StringCommand(R"("8","S1","x","2","hello")");
  EXPECT_EQ(Deliver(answer), Packets{});
  platform_.SubscribeStringGameCommands();
  // Subscribing a second time must not hand the packet over twice.
  platform_.SubscribeStringGameCommands();
  EXPECT_EQ(Deliver(answer), (Packets{{"2", "hello"}}));
  EXPECT_EQ(Deliver(ack_), Packets{});
  EXPECT_EQ(Deliver(StringCommand(R"("8","S1","x")")), Packets{});

  // A refused game command is reported as false and is not sent again as a classic packet.
  hub_.calls.FailCall("SendPacket");
  EXPECT_FALSE(session.Send(PacketOf({"2", "refused"})));
  EXPECT_EQ(Sent(), Lines{});
}

TEST_F(PlatformTrafficTest, ACarriedPacketDoesNotReachAGameThatAHandlerClosed) {
  platform_.SubscribeStringGameCommands();
  // This handler runs in the last round, so the carried packet has to wait until the handlers are
  // done and the game is checked again.
  platform_.Subscribe(kEveryMessage, [this](IIncoming&) { game_.closed = true; });
  EXPECT_EQ(Deliver(StringCommand(R"("8","S1","x","2","hello")")), Packets{});
}

TEST_F(PlatformTrafficTest, OtherSessionsAndConnectionsSendClassicPackets) {
  // Of the values tried, just "1" turns the session's packets into game commands, and on a classic
  // connection even that does not. Cheats and window closing go by the connection instead, except
  // that 30101 stays classic.
  for (const char* lobby_game : {"", "0", "yes"}) {
    SetSessionCustom(*game_.session, "lobby_game", lobby_game);
    game_.session->Send(PacketOf({"2", "a"}));
    EXPECT_EQ(Sent(), Lines{"S1: 2 a"}) << lobby_game;
  }
  platform_.SendCheat("win");
  platform_.CloseGameWindow(5);
  platform_.CloseGameWindow(30101);
  EXPECT_EQ(Sent(), (Lines{R"(CheatRequest cheat="win" windowId="S1")", R"(CloseGameWindowRequest windowId="S1")",
                           "S1: 30101"}));

  hub_.connection_mode = ConnectionMode::Classic;
  SetSessionCustom(*game_.session, "lobby_game", "1");
  platform_.SendCheat("win");
  platform_.CloseGameWindow(5);
  platform_.OpenGameWindow(PacketOf({"7", "ro"}), {});
  EXPECT_EQ(Sent(), (Lines{"S1: 2 test win", "S1: 5", "S1: 7 ro"}));

  OpenSession(R"({"gamemode": 0})");
  EXPECT_TRUE(platform_.CloseGameWindow(5));
  EXPECT_EQ(Sent(), Lines{});
}

TEST_F(PlatformTrafficTest, ALoginOpensTheWindowSubscribesAndStartsTheEngine) {
  // The two custom settings add the money mode and limits requests. Six messages leave without
  // waiting for an answer, so the window request has id 0 and the engine request id 5. The login
  // handler is called for the engine's answer, not for the window's.
  OpenSession(R"({"custom": {"game_balance_mode": "2", "limits_id": "L"}})");
  platform_.OpenGameWindow(login_, NoteLogin());
  EXPECT_EQ(Sent(),
            (Lines{R"(OpenGameWindowRequest gameCode="ro" gameTech="c++" windowId="S1" wrappedStringProtocol=1)",
                   R"(BalanceSubscribeRequest windowId="S1")", R"(PlayerDialogSubscribeRequest windowId="S1")",
                   R"(SetMoneyModeRequest moneyMode="fun_bonus_session" windowId="S1")",
                   R"(SetGameLimitsRequest limitsId="L" windowId="S1")",
                   R"(InitGameEngineRequest loginParameters=["name","word"] windowId="S1")"}));
  Effects();
  Deliver(ack_, "client-S1-0");
  Deliver(Json("platform.game.InitGameEngineResponse", R"("loginParameters":["a","b"])"), "client-S1-5");
  EXPECT_EQ(Calls(), Lines{"7: 7 + 0 + a + b"});
  EXPECT_EQ(Effects(), Lines{});
}

TEST_F(PlatformTrafficTest, TwoLoginsStayClassicOnAPlatformConnection) {
  platform_.OpenGameWindow(PacketOf({"9", "a", "b", "c", "d", "e", "30100"}), {});
  EXPECT_TRUE(host_.transcript().Has("hub.PostRequest(...30100, 180)"));
  host_.engine().Setting("use_tablebalance") = 1;
  platform_.OpenGameWindow(PacketOf({"30170"}), {});
  EXPECT_EQ(Sent(), (Lines{R"(BalanceSubscribeRequest windowId="S1")", "S1: 9 a b c d e 30100", "S1: 30170"}));
}

TEST_F(PlatformTrafficTest, ATableBalanceDefersTheEngine) {
  const Lines start = {R"(PlayerDialogSubscribeRequest windowId="S1")",
                       R"(InitGameEngineRequest loginParameters=["name","word"] windowId="S1")"};
  // With a table balance, opening sends a single request, and the rest depends on its answer.
  // Option 1 asks for bonuses in game mode 2 and starts the engine in mode 1; option 2 sends
  // nothing more.
  const struct {
    int option;
    const char* session;
    Lines after_reply;
  } cases[] = {{1, R"({"gamemode": 2})", {R"(GetBonusesByContextRequest windowId="S1")"}},
               {1, R"({"gamemode": 1})", start},
               {2, R"({"gamemode": 1})", {}}};
  for (const auto& test : cases) {
    host_.engine().Setting("use_tablebalance") = test.option;
    OpenSession(test.session);
    CPlatform platform(game_);
    game_.platform = &platform;
    platform.SetWindowId("S1");
    platform.OpenGameWindow(login_, {});
    EXPECT_EQ(Sent().size(), 1u);
    Deliver(Json("platform.game.OpenGameWindowResponse"), "client-S1-0");
    EXPECT_EQ(Sent(), test.after_reply) << test.option << test.session;
  }
}

TEST_F(PlatformTrafficTest, TheEngineStartsAgainWithoutAKeptLogin) {
  platform_.ResendInitGameEngine();
  EXPECT_EQ(Sent().back(), R"(InitGameEngineRequest loginParameters={} windowId="S1")");
  Effects();
  Deliver(Json("platform.game.InitGameEngineResponse"), "client-S1-2");
  EXPECT_EQ(Effects(), Lines{});
}

TEST_F(PlatformTrafficTest, AFailedLoginIsReportedOnce) {
  platform_.OpenGameWindow(login_, NoteLogin());
  // Without custom settings a login sends four requests, here 0 to 3. The window request fails and
  // shows 610, after which the failure of engine request 3 stays silent. The second login has ids
  // 4 to 7 and reports again, so "once" counts per login.
  Deliver(Json("platform.game.GameUnavailableError"), "client-S1-0");
  Deliver(system_error_, "client-S1-3");
  platform_.OpenGameWindow(login_, NoteLogin());
  Deliver(Json("platform.game.LowBalanceError"), "client-S1-7");
  EXPECT_EQ(host_.transcript().Find("game..."),
            (Lines{R"(game.ShowErrorMessage(610, "", "", null))", R"(game.ShowErrorMessage(501, "", "", null))"}));
  EXPECT_EQ(Calls(), Lines{});
}

TEST_F(PlatformTrafficTest, AGameCommandsErrorIsKeptUntilItIsHandled) {
  // The code follows 11667 in the carried packet. An error of a known class outweighs it: 501 is
  // shown, not 42. Code 129 shows the custom message, or error 6 if that is absent or empty. The
  // game is left on request, for code 105, and when no code or no error came with the command.
  const struct {
    std::string code, error;
    bool close_game;
    std::string shown;
    bool left;
  } cases[] = {
      {R"(,"42")", "{}", false, "game.ShowErrorMessage(42,...", false},
      {R"(,"42")", "{}", true, R"(hub.ShowMessage("error 42"...)", true},
      {R"(,"105")", "{}", false, R"(hub.ShowMessage("error 105"...)", true},
      {R"(,"6")", R"({"action":"logout"})", false, R"(hub.ShowMessage("error 6"...)", false},
      {R"(,"129")", "{}", false, "game.ShowErrorMessage(6,...", false},
      {R"(,"129")", R"({"customMessage":""})", false, "game.ShowErrorMessage(6,...", false},
      {R"(,"129")", R"({"customMessage":"Own"})", false, R"(game.ShowMessageBox("Own"...)", false},
      {R"(,"42")", Json("platform.game.LowBalanceError"), false, "game.ShowErrorMessage(501,...", false},
      {"", "{}", false, R"(hub.ShowMessage("error 6"...)", true},
      {R"(,"42")", "", false, R"(hub.ShowMessage("error 6"...)", true},  // Nothing is kept any more.
  };
  platform_.SubscribeStringGameCommands();
  for (const auto& test : cases) {
    SCOPED_TRACE(test.code + test.error);
    // A case that left the game has set the flag, and a closed game would not get the next packet.
    game_.closed = false;
    Deliver(StringCommand(R"("8","S1","x","11667")" + test.code, test.error));
    EXPECT_EQ(Effects(), Lines{});
    platform_.HandleGameCommandError(test.close_game);
    EXPECT_TRUE(host_.transcript().Has(test.shown));
    EXPECT_EQ(game_.closed, test.left);
    Effects();
  }
  hub_.connection_mode = ConnectionMode::Classic;
  platform_.HandleGameCommandError(true);
  EXPECT_EQ(Effects(), Lines{});
}

TEST_F(PlatformTrafficTest, AKilledSessionEndsTheGameOnlyUnderAWindowlessSubscription) {
  const std::string killed = Json("platform.game.GameWindowSessionKilledNotification");
  // Nobody subscribed under number 3, so the form of the id decides. The game ends if the client
  // has a window but the subscription id names none; the other two pairings do nothing. Later
  // notifications have no effect while the game is closed or flash_gameid is "mini".
  Deliver(killed, {}, "client-S1-3");
  platform_.SetWindowId("");
  Deliver(killed, {}, "client--3");
  platform_.SetWindowId("S1");
  EXPECT_EQ(Effects(), Lines{});

  Deliver(killed, {}, "client--3");
  EXPECT_TRUE(host_.transcript().Has(R"(hub.ShowMessage("error 6"...)"));
  EXPECT_TRUE(game_.closed);
  Effects();
  Deliver(killed, {}, "client--3");
  game_.closed = false;
  host_.engine().Setting("flash_gameid") = "mini";
  Deliver(killed, {}, "client--3");
  EXPECT_EQ(Effects(), Lines{});
}

TEST_F(PlatformTrafficTest, WithoutAHubNothingIsSent) {
  TestCommOwner game(host_);
  CPlatform platform(game);
  platform.Send(AckResponse(), Note("reply"));
  platform.OpenGameWindow(login_, NoteLogin());
  platform.ResendInitGameEngine();
  platform.SendCheat("win");
  platform.HandleGameCommandError(true);
  // Closing counts as done, whereas the carried packet is reported as not taken, which a caller
  // can tell from Sent.
  EXPECT_TRUE(platform.CloseGameWindow(5));
  EXPECT_EQ(platform.SendPacketAsGameCommand(login_, "S1"), GameCommandResult::NotTaken);
  ErrResponse error;
  error.SetAction(kCloseGameAction);
  platform.HandleError(error, kSystemErrorCode);
  EXPECT_EQ(Effects(), Lines{});
}

}  // namespace
}  // namespace vendrel::openapi
