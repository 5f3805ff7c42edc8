// Every method of the movie against arguments that no movie should send, and the amounts and texts that movies and
// pages do send.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>

#include "core/numbers.h"
#include "features/flash/flash_method.h"
#include "sandbox/host/flash.h"
#include "sandbox/player/player.h"

namespace vendrel {
namespace {

struct Method {
  std::string name;
  /// What a new fun-money game answers when the methods are called in this order and without arguments.
  std::string neutral_answer;
};

/// "dlExit" comes last, as it ends the module.
const Method kMethods[] = {
    {"dlOpenapiSend", "1"},
    {"dlSendGS", "1"},
    {"dlSendSessionGS", "1"},
    {"dlBet", "1"},
    {"dlChangeBalance", "1000"},
    {"dlGetText", "null"},
    {"dlGetLimits", R"([0,0,0,0,"",""])"},
    {"dlGetRegistry", "null"},
    {"dlGetBalance", "1000"},
    {"dlGetSecret", "null"},
    {"dlGetSessionValue", R"("")"},
    {"dlGetServerConfigValue", "null"},
    {"dlSetGSSessionVariable", "1"},
    {"dlGetGSSessionVariable", R"("")"},
    {"dlGetQuickdepositVariable", R"("")"},
    {"dlGetSessionID", R"("s1")"},
    {"dlSetTableRunning", R"("")"},
    {"dlShowJackpotWin", "1"},
    {"dlDialog", "2"},
    {"dlDialogUpdate", "null"},
    {"dlDialogClose", "null"},
    {"dlProcessXMLFromZTS", "3"},
    {"dlGetFullscreen", "0"},
    {"dlGetNickname", R"("")"},
    {"dlIsPreview", "0"},
    {"dlRegisterFlash", "1"},
    {"dlLock", "1"},
    {"dlLockBalance", "1"},
    {"dlCommit", "1"},
    {"dlUnCommit", "1"},
    {"dlFreeze", "1"},
    {"dlCanClose", "1"},
    {"dlLoading", "1"},
    {"dlHideCommonUI", "1"},
    {"dlPauseAmbient", "1"},
    {"dlAlert", "4"},
    {"dlReportError", "5"},
    {"dlSetVariable", "1"},
    {"dlSetLogoutPacket", "1"},
    {"dlSetFullscreen", "1"},
    {"dlSetOption", "1"},
    {"dlSetGameRecord", "1"},
    {"dlSetInfoBar", "1"},
    {"dlSetRegistry", "1"},
    {"dlSetBusy", "1"},
    {"dlListenTicker", "1"},
    {"dlUpdateTicker", "1"},
    {"dlSetTickerBet", "1"},
    {"dlGetTickerMaxBet", "0"},
    {"dlOpenSideMessage", "1"},
    {"dlGetVendrelURL", "1"},
    {"dlShowHelp", "1"},
    {"dlQuickLaunchGame", "1"},
    {"dlSettings", "1"},
    {"dlVendrel", "1"},
    {"dlHistory", "1"},
    {"dlShowTooltip", "1"},
    {"dlShowPlayForReal", "1"},
    {"dlIsReconnectAllowed", "1"},
    {"dlShowWkpMessage", "1"},
    {"dlShowCustomDialog", "1"},
    {"dlGPBExit", "1"},
    {"dlFsbOnWindowClosed", "1"},
    {"dlShowBalance", "1"},
    {"dlReportGoogleAnalytics", "1"},
    {"dlGameArea", "1"},
    {"dlSetDialogVisibility", "1"},
    {"dlGenericError", "1"},
    {"dlOpenLogin", "1"},
    {"dlGetRegulation", R"([""])"},
    {"dlSetFsbSpinCount", "1"},
    {"dlGetTempToken", "1"},
    {"dlShowSlotLimitsDialog", "1"},
    {"dlSlotLimitCanBet", "1"},
    {"dlIsWinningRound", "1"},
    {"dlGetSlotsLimitsStatus", "1"},
    {"dlSlotLimit60MinNotification", "1"},
    {"dlShowSlotAutoplayLimits", "1"},
    {"dlShowVennabrix", "1"},
    {"dlGetGameFeatureSet", "1"},
    {"dlShowNotification", "1"},
    {"dlExternalLog", "1"},
    {"dlLockTicker", "1"},
    {"dlUnlockTicker", "1"},
    {"dlGetUsername", R"("P1")"},
    {"isQmLogoAllowed", "0"},
    {"dlExit", "1"},
};

/// Every skin object that a method looks for, beyond those of flash.setup.
constexpr char kFullSkin[] = R"(
add messageboxes {"name": "window_messagebox_mgv", "kind": "window", "properties": {"component-type": "messagebox"}}
add ROOT [{"name": "dialog_tooltip", "kind": "text"}, {"name": "edit_cheat", "kind": "edit"},
          {"name": "button_settings", "kind": "button"}, {"name": "button_vendrel", "kind": "button"},
          {"name": "balance", "kind": "text"}, {"name": "smalldie_anim", "kind": "effect"},
          {"name": "window_jackpotwin", "kind": "window"}, {"name": "window_promobanners", "kind": "window"},
          {"name": "flash", "kind": "flash"}, {"name": "window_slotlimitations", "kind": "window"},
          {"name": "window_slotlimitations_message", "kind": "window"},
          {"name": "window_ukautoplay", "kind": "window"}, {"name": "window_notification", "kind": "window"}]
)";

std::string StartWith(sandbox::Player& player, const std::string& set_up) {
  return player.Play("include flash/flash.setup\n" + (kFullSkin + set_up) + "\ninclude flash/register.setup");
}

std::string Call(const Method& method, const std::string& arguments) {
  return "flash-call flash_minigame " + method.name + " " + arguments + "\n";
}

/// More of them than any method takes.
std::string SixTimes(const std::string& argument) {
  std::string arguments;
  for (int i = 0; i < 6; ++i) arguments += argument + " ";
  return arguments;
}

TEST(FlashMethodsTest, TablesHoldNoOtherRows) {
  std::size_t rows = 0;
  for (const FlashMethods family : {TrafficMethods(), BalanceMethods(), LimitMethods(), ValueMethods(), DialogMethods(),
                                    PopupMethods(), HubMethods(), BonusMethods()}) {
    rows += family.size();
  }
  EXPECT_EQ(rows, std::size(kMethods));
}

TEST(FlashMethodsTest, MissingAndWronglyTypedArgumentsReadAsNeutral) {
  for (const std::string& arguments : {std::string(), SixTimes(R"("")"), SixTimes("{}")}) {
    sandbox::Player player;
    ASSERT_EQ(StartWith(player, ""), "");
    for (const Method& method : kMethods) {
      // It echoes its first argument, whatever that is.
      const std::string answer = method.name == "dlSetTableRunning" ? "..." : method.neutral_answer;
      // A module that has left answers no more.
      const std::string expected = method.name == "dlExit" ? R"(expect engine.LeaveModule("lobby", ...))"
                                                           : "expect flash_minigame.SetReturnValue(" + answer + ")";
      EXPECT_EQ(player.Play(Call(method, arguments) + expected), "") << Call(method, arguments);
    }
    EXPECT_EQ(player.Finish(), "");
  }
}

TEST(FlashMethodsTest, NoArgumentBreaksTheModule) {
  const std::string set_ups[] = {
      "",
      R"(params {"gamemode": 2})",
      "params {\"gamemode\": 2}\nconnection platform\nadd ROOT {\"name\": \"button_bringmoney\", \"kind\": \"button\"}",
      "no-hub\nskin {\"name\": \"ROOT\", \"children\": [{\"name\": \"flash_minigame\", \"kind\": \"flash\"}]}",
  };
  const std::string values[] = {
      "",
      "1",
      "-1",
      "2147483647",
      "-2147483648",
      "1e300",
      R"("9223372036854775807")",
      R"("-9223372036854775808")",
      R"("%s%n[nick|int]{|:<CHS>")",
      R"([[1, {"a": null}], "x"])",
  };
  for (const std::string& set_up : set_ups) {
    for (const std::string& value : values) {
      SCOPED_TRACE(set_up + " with " + value);
      sandbox::Player player;
      ASSERT_EQ(StartWith(player, set_up), "");
      for (const Method& method : kMethods) {
        // Twice, so that extreme amounts add up.
        const std::string call = Call(method, SixTimes(value));
        ASSERT_EQ(player.Play(call + call + "tick"), "") << call;
      }
      EXPECT_EQ(player.Finish(), "");
    }
  }
}

/// A fun game with more money than any amount below.
constexpr char kRichFunGame[] = "include flash/flash.setup\nbalance 10000000\ninclude flash/register.setup";

/// A real-money slot game whose loss limit of $90,000.00 leaves room for every amount below.
constexpr char kRichSlotGame[] = R"(include limits/slot.setup
balance 1000000000
start
flash-call flash_minigame dlShowSlotLimitsDialog
choose slotlimitations_session_timer "30 minutes"
type edit_slotlimitations_losslimit 90000
click button_slotlimitations_ok)";

/// An amount as the movie passes it, and what the module must take it for.
struct MovieAmount {
  std::string argument;
  std::int64_t amount;
  const char* in_dollars;
};

const MovieAmount kMovieAmounts[] = {
    {"1234567", 1234567, "$12,345.67"},
    // Six significant digits would round these, or turn them into an exponent.
    {"123456.7", 123456, "$1,234.56"},
    {"1234567.9", 1234567, "$12,345.67"},
    // A text is read up to its first non-digit, whatever it looks like.
    {R"("1234567.9")", 1234567, "$12,345.67"},
    {R"("1.23457e+006")", 1, "$0.01"},
};

/// Something that the module reads from a movie or a page: its name, the game in which it runs, and the steps that
/// hand it a value and show what it took.
template <typename Given>
struct Reader {
  const char* name;
  const char* game;
  std::string (*steps)(const Given& given);
};

std::string CallFromMovie(const std::string& call) {
  return "flash-call flash_minigame " + call + "\n";
}

const Reader<MovieAmount> kAmountMethods[] = {
    {"dlBet", kRichFunGame,
     [](const MovieAmount& given) {
       return CallFromMovie("dlBet " + given.argument) + "expect-result 1\nexpect-sub-balance \"(reserved)\" " +
              Int64ToString(given.amount);
     }},
    {"dlChangeBalance", kRichFunGame,
     [](const MovieAmount& given) {
       return CallFromMovie("dlChangeBalance " + given.argument) + "expect-result " +
              Int64ToString(10000000 + given.amount);
     }},
    {"dlCommit", kRichFunGame,
     [](const MovieAmount& given) {
       return CallFromMovie("dlBet \"" + Int64ToString(given.amount) + "\"") +
              CallFromMovie("dlCommit " + given.argument) + "expect-sub-balance \"(reserved)\" 0\nexpect-balance " +
              Int64ToString(10000000 - given.amount);
     }},
    {"dlUnCommit", kRichFunGame,
     [](const MovieAmount& given) {
       return CallFromMovie("dlUnCommit " + given.argument) + "expect-sub-balance \"(reserved)\" " +
              Int64ToString(given.amount) + "\nexpect-balance 10000000";
     }},
    {"dlSlotLimitCanBet", kRichSlotGame,
     [](const MovieAmount& given) {
       return CallFromMovie("dlSlotLimitCanBet " + given.argument) +
              "expect-result 1\nexpect-text text_slotlimitations_total_bets \"" + given.in_dollars + "\"";
     }},
    {"dlIsWinningRound", kRichSlotGame,
     [](const MovieAmount& given) {
       return CallFromMovie("dlIsWinningRound 0 " + given.argument) + "expect-text text_slotlimitations_total_wins \"" +
              given.in_dollars + "\"";
     }},
};

/// Plays the steps of each reader with each value that it may be given, every pair in a game of its own.
template <typename Readers, typename Values>
void PlayEveryPair(const Readers& readers, const Values& values) {
  for (const auto& [reader, game, steps] : readers) {
    for (const auto& given : values) {
      SCOPED_TRACE(std::string(reader) + " " + given.argument);
      sandbox::Player player;
      ASSERT_EQ(player.Play(game), "");
      EXPECT_EQ(player.Play(steps(given)), "");
      EXPECT_EQ(player.Finish(), "");
    }
  }
}

TEST(FlashMethodsTest, AnAmountIsTheValueOfANumberOrTheLeadingDigitsOfAText) {
  PlayEveryPair(kAmountMethods, kMovieAmounts);
}

TEST(FlashMethodsTest, ANumberIsCutTowardZeroAndHeldWithinTheRange) {
  sandbox::Player player;
  ASSERT_EQ(player.Play(kRichFunGame), "");
  EXPECT_EQ(player.Play(CallFromMovie("dlChangeBalance -123456.7") + "expect-result 9876544\n" +
                        CallFromMovie("dlBet 100000000000000000000.5") + "expect-result 0\n" +
                        CallFromMovie("dlChangeBalance -100000000000000000000.5") +
                        R"(expect flash_minigame.SetReturnValue(""))"),
            "");
  auto& movie = player.host()["flash_minigame"].As<sandbox::Flash>();
  EXPECT_EQ(movie.CallModule("dlChangeBalance", sandbox::Var::Map().Set("0", std::nan(""))).GetInt64(), 9876544);
  EXPECT_EQ(player.Finish(), "");
}

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

/// What a movie or a page passes where the module reads a text, and what the module must take it for.
struct PassedText {
  std::string argument;  ///< As a scenario writes it: a number, or a text in quotes.
  std::string text;      ///< The text that it stands for.
  std::int64_t amount;   ///< The number at the start of that text.
  const char* shown;     ///< The balance display for that amount, or for the balance of $10.00 when there is none.
};

const PassedText kPassedTexts[] = {
    {"1234567", "1234567", 1234567, "$12,345.67"},
    // Six significant digits would give these an exponent, or round them.
    {"1234567.0", "1234567", 1234567, "$12,345.67"},
    {"123456.7", "123456.7", 123456, "$1,234.56"},
    {"12345.67", "12345.67", 12345, "$123.45"},
    {"0.00001", "0.00001", 0, "$0.00"},
    {"100000000000000000000.0", "100000000000000000000", kInt64Max, "$92,233,720,368,547,758.07"},
    {R"("1234567")", "1234567", 1234567, "$12,345.67"},
    {R"("1.5e3")", "1.5e3", 1, "$0.01"},
    {R"("")", "", 0, "$10.00"},
};

/// The info bar writes a line of several texts in capitals.
std::string InCapitals(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

constexpr char kMovieGame[] = R"(include flash/flash.setup
add ROOT {"name": "balance", "kind": "text", "properties": {"color": 7, "color_low": 9}}
setting quickdeposit {"threshold_lowbalance": 300}
        flash_texts {"1234567": "t1234567", "123456.7": "t123456.7", "12345.67": "t12345.67", "0.00001": "t0.00001",
                     "1.5e3": "t1.5e3",
                     "100000000000000000000": "t100000000000000000000"}
include flash/register.setup)";

constexpr char kTableGame[] = R"(include table/table.setup
add ROOT {"name": "flash_minigame", "kind": "flash"}
setting flash_minigame_url "http://h/g.swf"
include flash/register.setup)";

constexpr char kPageGame[] = "include common.setup\nstart";

const Reader<PassedText> kTextReaders[] = {
    // The display and the quick deposit's low-balance watch read the same amount.
    {"dlShowBalance", kMovieGame,
     [](const PassedText& given) {
       return CallFromMovie("dlShowBalance " + given.argument) + "tick\nexpect-text balance " + Quoted(given.shown) +
              (given.amount < 300 && !given.text.empty() ? "\nexpect balance.SetColor(9)"
                                                         : "\nexpect-no balance.SetColor(...)");
     }},
    {"dlSetTickerBet", kMovieGame,
     [](const PassedText& given) {
       return CallFromMovie("dlSetTickerBet \"gold|3\" " + given.argument) +
              "expect hub.SetJackpotBet(\"s1\", \"gold\", " + Int64ToString(given.amount) +
              ")\nexpect-session {\"custom\": {\"jackpot_calculable_gold\": " + Quoted(given.text) + "}}";
     }},
    {"dlSetGameRecord", kMovieGame,
     [](const PassedText& given) {
       return CallFromMovie("dlSetGameRecord " + given.argument) + "expect hub.SetGameRecord(\"s1\", \"ro\", " +
              Int64ToString(given.amount) + ", 0, 1000, \"\")";
     }},
    {"dlReportGoogleAnalytics", kMovieGame,
     [](const PassedText& given) {
       const std::string value = given.text.empty() ? "-1" : Int64ToString(given.amount);
       return CallFromMovie("dlReportGoogleAnalytics [[\"game\", \"c\", \"a\", \"l\", " + given.argument + "]]") +
              "expect tracker.TrackEvent(2, \"c\", \"a\", \"l\", " + value + ")";
     }},
    {"dlSetRegistry", kMovieGame,
     [](const PassedText& given) {
       return CallFromMovie("dlSetRegistry speed " + given.argument) +
              "expect-registry flwrap {\"speed\": " + Quoted(given.text) + "}\n" +
              CallFromMovie("dlGetRegistry speed") + "expect-result " + Quoted(given.text);
     }},
    {"dlSetGSSessionVariable", kMovieGame,
     [](const PassedText& given) {
       return CallFromMovie("dlSetGSSessionVariable seat " + given.argument) +
              "expect-setting gssession_variables {\"seat\": " + Quoted(given.text) + "}";
     }},
    {"dlSetInfoBar", kMovieGame,
     [](const PassedText& given) {
       return CallFromMovie("dlSetInfoBar " + given.argument) + "expect-text text_info " + Quoted(given.text) + "\n" +
              CallFromMovie("dlSetInfoBar \"bet: \" " + given.argument) + "expect-text text_info " +
              Quoted("BET: " + InCapitals(given.text));
     }},
    {"dlGetText", kMovieGame,
     [](const PassedText& given) {
       // The movie's texts have one for each key but the empty one.
       const std::string text = given.text.empty() ? "" : "t" + given.text;
       return CallFromMovie("dlGetText [" + given.argument + "]") + "expect-result [" + Quoted(text) + "]";
     }},
    {"dlShowBringMoneyResult", kTableGame,
     [](const PassedText& given) {
       return CallFromMovie("dlShowBringMoneyResult 0 " + given.argument) +
              (given.text.empty() ? "expect-no hub.ShowMessage(...)"
                                  : "expect hub.ShowMessage(" + Quoted(given.text) + ", ...)");
     }},
    {"dlSetTableSessionCode", kTableGame,
     [](const PassedText& given) {
       // Without a code there is no table balance.
       if (given.text.empty()) return CallFromMovie("dlSetTableSessionCode \"\"") + "expect-no hub.CreateBalance(...)";
       return CallFromMovie("dlSetTableSessionCode " + given.argument) +
              "expect hub.CreateBalance(\"P1\", \"USD\", \"table-" + given.text + "\")";
     }},
    {"dlHistory", kTableGame,
     [](const PassedText& given) {
       return CallFromMovie("dlHistory " + given.argument + " b c") +
              "expect hub.RequestUrlPack(\"history\", {\"gamehistoryinfo\":\"c\",\"gamename\":\"b\",\"gametype\":" +
              Quoted(given.text) + "})";
     }},
    {"analyticsinfo", kPageGame,
     [](const PassedText& given) {
       const std::string value = given.text.empty() ? "-1" : Int64ToString(given.amount);
       return R"(event browser 1533 {"command": "analyticsinfo", "type": "game", "category": "c", "action": "a",)"
              R"( "label": "l", "value": )" +
              given.argument + "}\nexpect tracker.TrackEvent(2, \"c\", \"a\", \"l\", " + value + ")";
     }},
    {"setgameplatform", kPageGame,
     [](const PassedText& given) {
       return "command browser setgameplatform {\"code\": \"rl\", \"deliveryPlatform\": " + given.argument +
              "}\nexpect-registry rl_deliveryPlatform_ " + Quoted(given.text);
     }},
};

TEST(FlashMethodsTest, ANumberWhereATextIsReadStandsForItsExactDecimal) {
  PlayEveryPair(kTextReaders, kPassedTexts);
}

}  // namespace
}  // namespace vendrel
