// What the platform's messages mean to the player: errors, dialogs and balances.

#include <gtest/gtest.h>

#include "comm/openapi/marshalling.h"
#include "comm/openapi/messages/common.h"
#include "os/clock.h"
#include "tests/comm/openapi/platform_fixture.h"

namespace vendrel::openapi {
namespace {

class PlatformPlayerTest : public PlatformFixture {
 protected:
  // The default code 33 differs from the codes that the error classes bring, so seeing 33 shows
  // that the fallback was taken. A text that does not parse also returns false, but it fails the
  // test.
  bool Handle(const std::string& error, int default_code = 33) {
    const auto message = ParseMessageJson(error, platform_.GetMarshallers());
    EXPECT_TRUE(message) << error;
    return message && platform_.HandleError(*message, default_code);
  }

  // An empty `members` leaves out both ids, and a dialog without ids is not held back as a repeat.
  // The arguments are pasted into the JSON unescaped, so a quote in `message` would break it.
  static std::string Dialog(const std::string& data, const std::string& members = R"("dialogId":"D","messageId":"M")",
                            const std::string& message = "Text") {
    return Json(
        "platform.playermessage.PlayerDialogNotification",
        R"("dialogData":)" + data + R"(,"message":")" + message + "\"" + (members.empty() ? "" : ",") + members);
  }
  static std::string Templated(const std::string& parameters, const std::string& members = {}) {
    return Json("platform.playermessage.PlayerMessageDialog", R"("parameters":[)" + parameters + "]" + members);
  }
  // `amount` is raw JSON, as the kinds differ: a Monetary amount must be a quoted string, a
  // Freespin amount is a bare number.
  static std::string Entry(const std::string& kind, const std::string& amount) {
    return Json("platform.balance." + kind + "BalanceData", R"("amount":)" + amount);
  }
  static std::string Balances(const std::string& entries) {
    return Json("platform.balance.BalanceNotification", R"("balance":[)" + entries + "]");
  }

  // Must come before the test's other requests: the subscription then takes the first id,
  // client-S1-0, which Notify uses. Effects() discards what subscribing left on record.
  void SubscribeDialogs() {
    platform_.SubscribePlayerDialogs();
    Effects();
  }

  // The clock reads this member through `this`, so it is declared before clock_ and outlives it.
  // It counts seconds.
  std::int64_t now_ = 1000;
  os::ScopedWallClock clock_{[this] { return now_; }};
};

TEST_F(PlatformPlayerTest, AnErrorsClassChoosesItsText) {
  const std::pair<std::string, int> cases[] = {
      {Json("error.SystemError"), 6},
      {Json("platform.italy.OpenGameSessionExistsError"), 147},
      {Json("platform.game.LowBalanceError"), 501},
      {Json("platform.game.GameUnavailableError"), 610},
      {Json("platform.game.RealModeOnlyError"), 615},
      {Json("platform.game.SingleInstanceGameError"), 650},
      {Json("platform.game.vexomir.BreltLoginError", R"("breltErrorCode":77)"), 77},
      {Json("error.UnauthorizedError", R"("action":"other")"), 33},
      {Json("common.AckResponse"), 33},
  };
  for (const auto& [error, code] : cases) {
    EXPECT_TRUE(Handle(error));
    EXPECT_EQ(Effects(), Lines{"game.ShowErrorMessage(" + std::to_string(code) + R"(, "", "", null))"}) << error;
  }
  // Without its code the login error is declined: HandleError returns false and shows nothing. The
  // silent error counts as handled though it shows nothing either.
  EXPECT_FALSE(Handle(Json("platform.game.vexomir.BreltLoginError")));
  EXPECT_TRUE(Handle(Json("error.SilentSystemError")));
  EXPECT_EQ(Effects(), Lines{});
}

TEST_F(PlatformPlayerTest, AnErrorsActionFollowsItsMessage) {
  const std::string error_text = R"(hub.ShowMessage("error 33", {"err_code":33,"messageicon":"type 33"}))";
  const std::string limit = Json("platform.responsiblegaming.GamingLimitError", R"("action":"closeGame")");
  const std::string timer = Json("platform.responsiblegaming.SessionTimerError", R"("limit":{"value":30})");
  const std::string close_game = Json("error.ErrResponse", R"("action":"closeGame")");
  // The text comes first and the action after it. Where an action is carried out, the text goes
  // through the hub, otherwise through the game. Limit and timer errors are handed on as their
  // JSON, without the limit's closeGame being carried out here. A reality check error ignores its
  // custom message and its logout, and shows the dialog it carries.
  const std::pair<std::string, Lines> cases[] = {
      {Json("error.SystemError", R"("customMessage":"Own","displayType":"WARN","messageId":"M")"),
       {R"(game.ShowMessageBox("Own", {"messageId":"M","messageicon":"W"}))"}},
      {Json("error.ErrResponse", R"("customMessage":"Own","action":"logout")"),
       {R"(hub.ShowMessage("Own", {"messageicon":"I"}))", "hub.OpenLogin()"}},
      {Json("error.SilentSystemError", R"("action":"openLogin")"), {"hub.OpenLogin()"}},
      {limit, {"hub.ProcessServerMessage(`" + limit + "`)"}},
      {timer, {"hub.ProcessServerMessage(`" + timer + "`)"}},
      {Json("platform.responsiblegaming.RealityCheckError", R"("customMessage":"Own","action":"logout")"), {}},
      {Json("platform.responsiblegaming.RealityCheckError", R"("realityCheckDialog":)" + Dialog(Templated(""), "")),
       {R"(game.ShowMessageBox("Text", {"gs_dialog_id":"","messageicon":"I","removeSimilarDialogs":1}))"}},
      {close_game,
       {error_text, R"(hub.UpdateSessionVars("S1", {"shutdown":{"forced":1}}))", R"(game.LeaveTo("", null, ""))"}},
  };
  for (const auto& [error, effects] : cases) {
    EXPECT_TRUE(Handle(error));
    EXPECT_EQ(Effects(), effects) << error;
  }
  // The last case of the table left the game, so the flag is reset. In a lobby session the same
  // error opens the login instead of shutting the session down.
  game_.closed = false;
  OpenSession(R"({"modulename": "lobby"})");
  Handle(close_game);
  EXPECT_EQ(Effects(), (Lines{error_text, "hub.OpenLogin()"}));
}

TEST_F(PlatformPlayerTest, EachKindOfDialogGoesToItsDisplay) {
  const std::string ids = R"("gs_dialog_id":"D","messageId":"M",)";
  const std::string image = Json("platform.playermessage.CustomImageAndButtonsDialogData");
  // The class of the dialog data picks the display. A bonus dialog has type 0, and type 3 once it
  // is declinable and names a bonus. The image dialog comes back with its members in another order
  // than sent, so it is the decoded message written out anew. Where displayType is given twice,
  // the dialog's own "err" wins over the parameter's "w" and gives the icon E.
  const std::pair<std::string, std::string> cases[] = {
      {Json("platform.playermessage.BonusDialog"),
       R"(hub.ShowMessage("Text", {"bonusdialog":1,)" + ids + R"("type":0}))"},
      {Json("platform.playermessage.BonusDialog", R"("declinable":true,"bonusData":{"displayName":"B"})"),
       R"(hub.ShowMessage("Text", {"bonusdialog":1,)" + ids +
           R"("show_game_list_popup":1,"show_game_list_popup_data":`)" +
           Json("platform.bonus.BonusData", R"("displayName":"B")") + R"(`,"type":3}))"},
      {Json("platform.playermessage.ConfirmationDialog", R"("closable":true,"inputs":["approve","decline"])"),
       R"(hub.ShowMessage("Text", {"closable":1,"gs_dialog_id":"D","input_buttons":["input_APPROVE","input_DECLINE"],)"
       R"("messageId":"M","nomessageicon":1,"type":6}))"},
      {image, R"(hub.ShowMessage("", {"jsonPlayerDialogNotification":`)" +
                  Json("platform.playermessage.PlayerDialogNotification",
                       R"("dialogData":)" + image + R"(,"dialogId":"D","message":"Text","messageId":"M")") +
                  R"(`,"type":8}))"},
      {Templated(R"({"key":"displayType","value":"w"})", R"(,"displayType":"err")"),
       R"(game.ShowMessageBox("Text", {)" + ids + R"("messageicon":"E","removeSimilarDialogs":1}))"},
      {Templated(R"({"key":"customDialogID","value":"ended"})"), R"(game.OnServerText("ended", "Text"))"},
  };
  SubscribeDialogs();
  for (const auto& [data, effect] : cases) {
    // The dialogs share the ids D and M, so without this step a later one could be held back as a
    // repeat.
    now_ += 10;
    Notify(Dialog(data));
    EXPECT_EQ(Effects(), Lines{effect});
  }
}

TEST_F(PlatformPlayerTest, ARealityCheckIsOnlyScheduled) {
  SubscribeDialogs();
  Notify(Dialog(Json("platform.responsiblegaming.RealityCheckDialog")));
  EXPECT_EQ(Effects(), Lines{});
  sandbox::Engine& engine = host_.engine();
  EXPECT_EQ(engine.Setting("scheduleRealityCheckDialog").GetInt(), 1);
  EXPECT_STREQ(engine.Setting("scheduleRealityCheckDialogMessage").GetString(), "Text");
  EXPECT_EQ(sandbox::ToJson(engine.Setting("scheduleRealityCheckDialogData")),
            R"({"gs_dialog_id":"D","input_buttons":["input_reset","input_stopgaming"],"messageId":"M",)"
            R"("nomessageicon":1,"removeSimilarDialogs":1,"type":6})");
}

TEST_F(PlatformPlayerTest, ATemplatedMessageIsFilledInFromItsParametersAndTheGame) {
  // Parameters take precedence over the game's tags: amount becomes 1250, not "unused", while
  // casino comes from the tags. A tag known to neither stays as written. The currency is EUR
  // unless a parameter names another.
  game_.tags = CTextFormatter(TagValues{{"casino", "Ours"}, {"amount", "unused"}});
  const std::string amount = R"({"key":"amount","value":"1250"})";
  const struct {
    std::string parameters, message, text;
  } cases[] = {
      {amount, "[amount] at [casino] [other]", "1250 EUR at Ours [other]"},
      {amount + R"(,{"key":"currency","value":"GBP"})", "[amount]", "1250 GBP"},
      // The server's format must not make an address of the number.
      {amount, "<[amount|int|string_format:%s]>", "<...>"},
      {amount, "<[amount|int|string_format:%n%s%s]>", "<...>"},
  };
  SubscribeDialogs();
  for (const auto& test : cases) {
    // No ids are given, so the second dialog is not taken for a repeat although the clock stands
    // still.
    Notify(Dialog(Templated(test.parameters), "", test.message));
    const Lines effects = Effects();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_TRUE(sandbox::Matches(effects[0], "game.ShowMessageBox(\"" + test.text + "\", ...")) << effects[0];
  }
}

TEST_F(PlatformPlayerTest, AShownDialogIsNotRepeatedForTenSeconds) {
  SubscribeDialogs();
  const auto shows = [this](const std::string& dialog) {
    Notify(dialog);
    return !Effects().empty();
  };
  const std::string dialog = Dialog(Templated(""));
  EXPECT_FALSE(shows(Dialog("{}")));  // Of no known kind, and so not remembered.
  // First shown at 1000, the dialog is held back at 1009 and may appear again at 1010. The end of
  // the span is therefore exclusive, and the refusal at 1009 did not extend it.
  EXPECT_TRUE(shows(dialog));
  now_ += 9;
  EXPECT_FALSE(shows(dialog));
  now_ += 1;
  EXPECT_TRUE(shows(dialog));
  EXPECT_TRUE(shows(Dialog(Templated(""), "")));
  EXPECT_TRUE(shows(Dialog(Templated(""), "")));
  // The setting keeps the end of the span under the dialog id: the last showing at 1010 plus 10
  // gives 1020.
  EXPECT_EQ(sandbox::ToJson(host_.engine().Setting("canceled_gs_dialogs")), R"({"D":1020})");
}

TEST_F(PlatformPlayerTest, AJackpotWinGoesToItsHandlersEveryTime) {
  SubscribeDialogs();
  Lines wins;
  // The handler registers another before it uses its own captures, so adding must not disturb the
  // one that is running. The newcomer misses the win in progress and joins in with the second,
  // hence a single "later".
  platform_.AddDialogHandler(kJackpotWinDialog, [&](const CQMVar& win) {
    platform_.AddDialogHandler(kJackpotWinDialog, [&](const CQMVar&) { wins.push_back("later"); });
    wins.push_back(sandbox::ToJson(win));
  });
  Notify(Dialog(Templated(""), R"("dialogId":"D","messageId":"ulq_jp_won_someone")"));
  Notify(Dialog(Templated(""), R"("dialogId":"D","messageId":"bravik_win_msg")"));
  EXPECT_EQ(wins, (Lines{R"({"message":"Text","messageid":"ulq_jp_won_someone"})",
                         R"({"message":"Text","messageid":"bravik_win_msg"})", "later"}));
  EXPECT_EQ(Effects(), Lines{});
}

TEST_F(PlatformPlayerTest, ADialogThatWasClosedElsewhereIsWithdrawn) {
  SubscribeDialogs();
  // Without a dialog id nothing is withdrawn. Passing on an empty id could hit the boxes of
  // dialogs that came without one, as these carry gs_dialog_id "".
  Notify(Json("platform.playermessage.PlayerDialogClosedNotification"));
  Notify(Json("platform.playermessage.PlayerDialogClosedNotification", R"("dialogId":"D")"));
  EXPECT_EQ(Effects(), (Lines{R"(game.DismissMessageBoxes("gs_dialog_id", "D"))", R"(ROOT.SendEvent(2158, "D"))"}));
}

TEST_F(PlatformPlayerTest, NothingIsShownOnceAnEarlierHandlerHasClosedTheModule) {
  platform_.SubscribePlayerDialogs();
  // The dialog subscription has id 0 and this request id 1. A message that names both runs the
  // reply handler first, so the module is closed before the dialog is looked at.
  platform_.Send(*ParseMessageJson(Json("common.AckResponse"), platform_.GetMarshallers()),
                 [this](IIncoming&) { game_.closed = true; });
  Effects();
  const std::string check = Dialog(Json("platform.responsiblegaming.RealityCheckDialog"));
  Deliver(check, "client-S1-1", "client-S1-0");
  Handle(Json("platform.responsiblegaming.RealityCheckError", R"("realityCheckDialog":)" + check));
  EXPECT_EQ(Effects(), Lines{});
  EXPECT_FALSE(host_.engine().HasSetting("scheduleRealityCheckDialog"));
}

TEST_F(PlatformPlayerTest, TheWindowAndTheTableBalanceDecideWhereEachEntryGoes) {
  // The hub gets amounts in cents, under a key that contains the window id if there is one. With
  // the table balance off, free spins reach the general listener as 7,0; with it on, the table
  // listener. The fun bonus appears in the last case alone, and the windowed table case leaves the
  // hub without entries.
  const struct {
    std::string window;
    int table_balance;
    std::string request, balances, spins;
  } cases[] = {
      {"W", 0, R"(BalanceSubscribeRequest windowId="W")", "openapi-W=1234 ", "7,0"},
      {"", 0, "BalanceSubscribeRequest", "openapi=1234 ", "7,0"},
      {"W", 2, R"(BalanceSubscribeRequest windowId="W")", "", "table 7"},
      {"", 1, "BalanceSubscribeRequest", "funbonus=500 openapi=1234 ", "table 7"},
  };
  for (const auto& test : cases) {
    hub_.balances.clear();
    host_.engine().Setting("use_tablebalance") = test.table_balance;
    // A new client starts counting at 0 again, so the balance subscription is client-W-0, or
    // client--0 without a window.
    CPlatform platform(game_);
    game_.platform = &platform;
    std::string spins;
    platform.AddFreeSpinsListener([&](int a, int b) { spins += std::to_string(a) + "," + std::to_string(b); });
    platform.AddTableFreeSpinsListener([&](int count) { spins += "table " + std::to_string(count); });
    platform.SetWindowId(test.window);
    platform.SubscribeBalance();
    EXPECT_EQ(Sent(), Lines{test.request});

    // The empty entry is passed over without stopping those after it. Of the two monetary entries
    // the later one stands, so the result is 1234 and not 100.
    Deliver(Balances(Entry("Monetary", R"("1")") + ",{}," + Entry("FunBonus", R"("5")") + "," + Entry("Freespin", "7") +
                     "," + Entry("Monetary", R"("12.34")")),
            {}, "client-" + test.window + "-0");
    std::string balances;
    for (const auto& [key, balance] : hub_.balances) balances += key.name + "=" + std::to_string(balance.amount) + " ";
    EXPECT_EQ(balances, test.balances);
    EXPECT_EQ(spins, test.spins);
  }
}

// A balance that comes in the message whose reply handler has left reaches no listener: the module could no longer
// read whose money it is.
TEST_F(PlatformPlayerTest, ABalanceAfterTheLeaveReachesNoListener) {
  std::string spins;
  platform_.AddFreeSpinsListener([&](int a, int b) { spins += std::to_string(a) + "," + std::to_string(b); });
  platform_.AddTableFreeSpinsListener([&](int count) { spins += "table " + std::to_string(count); });
  platform_.SubscribeBalance();
  platform_.Send(AckResponse(), [this](IIncoming&) { game_.closed = true; });
  Deliver(Balances(Entry("Freespin", "7") + "," + Entry("Monetary", R"("12.34")")), "client-S1-1", "client-S1-0");
  EXPECT_TRUE(game_.closed);
  EXPECT_EQ(spins, "");
}

// Within one notification, a listener that has the module leave stops the entries after it.
TEST_F(PlatformPlayerTest, ALeaveInsideABalanceListenerStopsTheNotificationsOtherEntries) {
  std::string spins;
  // The flag set during the call for 7 is looked at again before the entry 8 is passed on.
  platform_.AddFreeSpinsListener([&](int a, int) {
    spins += std::to_string(a) + " ";
    game_.closed = true;
  });
  platform_.SubscribeBalance();
  Deliver(Balances(Entry("Freespin", "7") + "," + Entry("Freespin", "8")), {}, "client-S1-0");
  EXPECT_TRUE(game_.closed);
  EXPECT_EQ(spins, "7 ");
}

TEST_F(PlatformPlayerTest, ABadPacketChangesNoBalanceAndDoesNotDisturbTheNext) {
  platform_.SubscribeBalance();
  IBalance& balance = game_.session->GetPlayer().GetBalance();
  const auto packet = [](const std::string& data) {
    return Fields{"777777", "", R"({"subscriptionId":"client-S1-0","data":)" + data + "}"};
  };
  const std::string wrong = Entry("Monetary", R"("999")");
  // A packet that cannot be read as an envelope under 777777 is passed on to the game as a classic
  // one, while a readable envelope is consumed even if its data is unusable. In the broken lists a
  // good entry of 999 stands first, so a list applied halfway would show as 99900 cents.
  const struct {
    Fields packet;
    bool reaches_game;
  } cases[] = {
      {{"777777"}, true},
      {{"777777", "", R"({"data":)" + Balances(wrong).substr(0, 70)}, true},
      {{"777777", "", R"({"subscriptionId":5,"data":)" + Balances(wrong) + "}"}, true},
      {{"2", "", packet(Balances(wrong))[2]}, true},
      {packet(Balances(wrong + "," + std::string(100000, '[') + std::string(100000, ']'))), true},
      {packet(Balances(wrong + "," + Entry("Monetary", "999"))), false},
      {packet(Balances(wrong + "," + Entry("Unknown", "1"))), false},
      {packet(Json("error.SystemError")), false},
  };
  std::int64_t cents = 0;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.packet.back().substr(0, 300));
    EXPECT_EQ(Receive({test.packet}).size(), test.reaches_game ? 1u : 0u);
    EXPECT_EQ(balance.GetBalance(), cents);
    // The good notification brings a new value per case, from 100 up to 800 cents, so one that had
    // no effect cannot go unnoticed.
    cents += 100;
    Notify(Balances(Entry("Monetary", "\"" + std::to_string(cents / 100) + "\"")));
    EXPECT_EQ(balance.GetBalance(), cents);
  }
}

}  // namespace
}  // namespace vendrel::openapi
