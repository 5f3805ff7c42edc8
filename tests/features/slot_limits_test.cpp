// What scenarios cannot reach: a game that books its own rounds, the shell, and long random sessions.

#include "features/slot_limits/slot_limits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <new>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/numbers.h"
#include "features/slot_limits/slot_limit_balances.h"
#include "game/balance/reserve_balance.h"
#include "game/page/vendrel_game.h"
#include "sandbox/common/allocation_faults.h"
#include "sandbox/player/hub_extension.h"
#include "sandbox/player/player.h"
#include "tests/support/memory_faults.h"
#include "vendrel/packet.h"

namespace vendrel {
namespace {

// Drives the limits of a started slot game through scenario steps, calls from its flash movie and
// direct calls to the limits and the balance. With a movie, stakes and wins are booked by the
// movie's calls; after kWithoutMovie the balance books them as they are settled. SlotSession holds
// the player, whose factory makes the game through which the limits and the balance are reached.
// Some tests let one allocation after another fail, and the last plays at random beside a small
// model that must give the same answer to each stake.
constexpr char kWithoutMovie[] = "remove flash\nsetting reels 5";

// Plays nothing itself. It keeps the packets that get through to it, so a test can see what the
// limits held back.
class SlotGame : public CVendrelGame {
 public:
  using CVendrelGame::CVendrelGame;

  bool IsIdle() override { return idle; }
  bool OnGamePacket(const CGSPacket& packet) override {
    packets.push_back(packet.GetField(0) + " " + packet.GetField(1));
    return true;
  }

  // Cleared by a test to stand for a round that is still running.
  bool idle = true;
  std::vector<std::string> packets;
};

/// The steps that accept the limits in the dialog.
std::string Accept(const std::string& time, const std::string& loss_limit) {
  // The loss limit is typed in whole money, while bookings are in hundredths, so "100" allows a
  // loss of 10000.
  return "choose slotlimitations_session_timer \"" + time + "\"\ntype edit_slotlimitations_losslimit \"" + loss_limit +
         "\"\nclick button_slotlimitations_ok\n";
}

/// A started module in the slot game of the scenarios.
class SlotSession {
 public:
  // The extra steps come after the scenario's set-up and before the start, so they can still
  // remove objects or change parameters.
  explicit SlotSession(const std::string& set_up = "") { Play("include limits/slot.setup\n" + set_up + "\nstart"); }
  ~SlotSession() { EXPECT_EQ(player_.Finish(), ""); }

  void Play(const std::string& steps) { EXPECT_EQ(player_.Play(steps), ""); }
  // The amount is added as the last argument, so the method may bring earlier ones along: with
  // "dlIsWinningRound 0" and 5 the movie calls dlIsWinningRound 0 "5".
  std::int64_t CallFromMovie(const std::string& method, std::int64_t amount) {
    Play("flash-call flash_minigame " + method + " \"" + Int64ToString(amount) + "\"");
    return player_.result().GetInt64();
  }
  void Submit(const std::string& time, const std::string& loss_limit) { Play(Accept(time, loss_limit)); }
  /// The turn of the limits alone.
  void Tick() { limits().OnObjectEvent(&player_.host()["ROOT"], Event::Timer, EmptyVar()); }
  /// The lines of the transcript so far that fit the pattern, in which "..." stands for anything.
  sandbox::Transcript::Lines Find(std::string_view pattern) { return player_.host().transcript().Find(pattern); }
  /// How often the platform was asked for the self-exclusion.
  int SelfExclusionRequests() {
    const auto& sent = sandbox::HubOf(player_).sent_packets;
    // Packets are counted, not fields, so a packet that has the word in two fields still counts
    // once.
    return static_cast<int>(std::count_if(sent.begin(), sent.end(), [](const sandbox::SentPacket& packet) {
      return std::any_of(packet.fields.begin(), packet.fields.end(),
                         [](const std::string& field) { return field.find("SelfExcludeRequest") != field.npos; });
    }));
  }

  SlotGame& game() { return *game_; }
  // Only for set-ups in which the feature exists; otherwise GetSlotLimits returns null, and a test
  // has to ask the game itself.
  CSlotLimits& limits() { return *game_->GetSlotLimits(); }
  CReserveBalance& balance() { return *game_->GetGameBalance(); }

 private:
  // Stands before the player because the player's factory writes it. Declared after it, this
  // initialiser could wipe the pointer again.
  SlotGame* game_ = nullptr;
  sandbox::Player player_{
      {.factory = [this](IEngine* engine, const IQMVar* params) { return game_ = new SlotGame(engine, *params); }}};
};

TEST(SlotLimitsTest, ExistOnlyForARealMoneySlotGameWithTheDialog) {
  // With the movie removed, a setting such as paylines or reels is what marks a slot game; without
  // one neither feature exists. The two dialogs are independent, and taking one away removes only
  // its own feature.
  const struct {
    const char* set_up;
    bool slot_limits;
    bool autoplay;
  } cases[] = {
      {"", true, true},
      {"remove flash\nsetting paylines 9", true, true},
      {"remove flash", false, false},
      {R"(params {"gamemode": 1})", false, false},
      {"remove window_slotlimitations", false, true},
      {"remove window_ukautoplay", true, false},
  };
  for (const auto& [set_up, slot_limits, autoplay] : cases) {
    SCOPED_TRACE(set_up);
    SlotSession session(set_up);
    EXPECT_EQ(session.game().GetSlotLimits() != nullptr, slot_limits);
    EXPECT_EQ(session.game().GetUKAutoplay() != nullptr, autoplay);
    // Until the limits are set even the smallest stake is refused, while a game without the
    // feature lets it pass.
    EXPECT_EQ(session.game().CanBet(-1), !slot_limits);
    EXPECT_EQ(session.game().OnServerText("gambling_session_recently_ended", ""), slot_limits);
    // The name must match exactly; a trailing blank makes it another text.
    EXPECT_FALSE(session.game().OnServerText("gambling_session_recently_ended ", ""));
  }
}

TEST(SlotLimitsTest, HoldTheStartOfTheGameBackUntilTheyAreSet) {
  SlotSession session;
  // Of the two packets held back only the later one is handed on.
  session.Play("packet 18 first\npacket 18 second\ntick");
  // A session time of none is not accepted, so the game stays held back.
  session.Submit("none", "100");
  EXPECT_TRUE(session.game().packets.empty());

  session.Submit("30 minutes", "100");
  // Accepting a second time must not start the game again.
  session.Submit("30 minutes", "100");
  EXPECT_EQ(session.game().packets, std::vector<std::string>{"18 second"});

  // The host leaves while the movie hears that they are set: the game does not start once the module has left.
  session.Play("packet 18 third\ntick\nreenter flash_minigame.CallFunction(\"flSlotLimitsSet\")\n  leave-to lobby");
  session.Submit("30 minutes", "100");
  EXPECT_EQ(session.game().packets, std::vector<std::string>{"18 second"});
}

TEST(SlotLimitsTest, CountAStakeOnceWhenItIsSettled) {
  SlotSession session(kWithoutMovie);
  // A settlement before there are limits uses up nothing.
  session.balance().Settle();
  session.Play("tick\nexpect-hidden window_slotlimitations_message");
  session.Submit("30 minutes", "100");
  // A reserved stake is not booked yet: the 3000 are given back, and the 1000 are still on the
  // table.
  session.balance().Reserve(3000, false);
  session.balance().Release();
  session.balance().Reserve(1000, false);
  EXPECT_EQ(session.limits().GetTotalBets(), 0);

  // The first packet settles the 1000, and the second finds nothing left to settle. With the 200
  // taken directly the bets are 1200.
  session.Play("packet 11010\npacket 11010\ntick");
  session.balance().Subtract(200);
  session.balance().Add(700);
  EXPECT_EQ(session.limits().GetTotalBets(), 1200);
  EXPECT_EQ(session.limits().GetTotalWins(), 700);

  // A stake that is given back as the module goes is no win.
  session.balance().Reserve(500, false);
  session.Play("release\nexpect-no text_slotlimitations_total_wins....");
}

// A stake or a win changes the money and what the limits have booked, or neither: a failure in the balance below
// leaves both as they were. Memory that runs out while the booking is told takes neither back.
TEST(SlotLimitsTest, BookOnlyWhatTheBalanceTook) {
  if (!sandbox::CanSeeModuleAllocations()) GTEST_SKIP() << "this program cannot fail an allocation";
  /// A balance of its own, which fails when told to.
  struct Failing final : IBalance {
    std::int64_t GetBalance() override { return money; }
    // Throws before the money changes, as a balance that refuses would. The other methods leave
    // the money alone, so a stake arrives here as a negative amount.
    void Add(std::int64_t delta) override {
      if (fail) throw std::bad_alloc();
      money += delta;
    }
    std::string GetCurrency() override { return "EUR"; }
    std::int64_t GetSubBalance(const std::string&) override { return 0; }
    bool AddSubBalance(const std::string&, std::int64_t) override { return false; }
    void Freeze(bool) override {}
    void SetBalanceName(const std::string&) override {}
    bool IsRealMoney() override { return true; }

    std::int64_t money = 1000;
    bool fail = false;
  };
  // Below fails in the wrapped balance before anything is booked. Telling fails an allocation once
  // the booking is done.
  enum class Fault { None, Below, Telling };
  const struct {
    std::int64_t change;  ///< A stake is negative.
    Fault fault;
    std::int64_t bets, wins;
  } cases[] = {
      {-200, Fault::None, 200, 0}, {-200, Fault::Below, 0, 0}, {-200, Fault::Telling, 200, 0},
      {300, Fault::None, 0, 300},  {300, Fault::Below, 0, 0},  {300, Fault::Telling, 0, 300},
  };
  for (const auto& c : cases) {
    SlotSession session(kWithoutMovie);
    session.Submit("30 minutes", "100");
    Failing failing;
    // Wraps the failing balance around the session's limits, so the session's own balance takes no
    // part.
    CBalanceSlotLimits counted(failing, session.limits());
    failing.fail = c.fault == Fault::Below;
    // Armed last, right before the call, so that it hits the first allocation of the booking call
    // and none of the set-up.
    if (c.fault == Fault::Telling) sandbox::FailAllocationOfThisThread(1);
    const bool failed = [&] {
      try {
        c.change < 0 ? counted.Subtract(-c.change) : counted.Add(c.change);
        return false;
      } catch (const std::bad_alloc&) {
        return true;
      }
    }();
    // Switched off before the checks, since those allocate memory too.
    sandbox::FailAllocationOfThisThread(0);
    // Only a failure of the balance may reach the caller. One while telling is caught and written
    // to the log.
    EXPECT_EQ(failed, c.fault == Fault::Below) << c.change;
    EXPECT_EQ(session.Find("engine.WriteLog(2, \"Memory ran out while telling ...\")").size(),
              c.fault == Fault::Telling ? 1u : 0u)
        << c.change;
    // A stake of 200 leaves 800, and a failed one leaves the full 1000.
    EXPECT_EQ(failing.money, 1000 + (failed ? 0 : c.change)) << c.change;
    EXPECT_EQ(session.limits().GetTotalBets(), c.bets) << c.change;
    EXPECT_EQ(session.limits().GetTotalWins(), c.wins) << c.change;
  }
}

// Wherever memory runs out while a movie's stake is booked and shown, the stake is booked whole, and the next turn
// tells the movie what the telling left out.
TEST(SlotLimitsTest, BookAStakeWholeAndTellItWhereverMemoryRunsOut) {
  if (!sandbox::CanSeeModuleAllocations()) GTEST_SKIP() << "this program cannot fail an allocation";
  constexpr std::int64_t kStake = 6000;
  constexpr char kTold[] = R"(flash_minigame.CallFunction("flSlotLimitsUpdateInfo", ..., "$-60.00", "$60.00", ...))";
  int failures = 0;
  // Has no upper bound: it ends when nth is beyond the last allocation of the booking, which shows
  // as a run without the log line. A new session per round keeps one failure from affecting the
  // next.
  for (std::uint64_t nth = 1;; ++nth) {
    SCOPED_TRACE("allocation " + std::to_string(nth));
    SlotSession session;
    session.Submit("30 minutes", "100");
    EXPECT_FALSE(RunsOutOfMemoryAt(nth, [&] { session.limits().AddRoundResult(-kStake, /*counted_as_bet=*/true); }));
    EXPECT_EQ(session.limits().GetTotalBets(), kStake);
    if (session.Find("engine.WriteLog(2, \"Memory ran out while telling ...\")").empty()) break;
    ++failures;
    // This turn belongs to the limits alone, so what the movie hears now comes from them: a
    // balance of $-60.00 and bets of $60.00 for the stake of 6000.
    session.Tick();
    EXPECT_FALSE(session.Find(kTold).empty());
  }
  // Makes sure that at least one allocation did fail; otherwise the loop would have proved
  // nothing.
  EXPECT_GT(failures, 0);
}

// Wherever memory runs out while a loss limit that is used up is reported, the platform is asked for the
// self-exclusion once: the next turn asks when the first could not.
TEST(SlotLimitsTest, AskForTheSelfExclusionOnceWhereverMemoryRunsOut) {
  if (!sandbox::CanSeeModuleAllocations()) GTEST_SKIP() << "this program cannot fail an allocation";
  int failures = 0;
  for (std::uint64_t nth = 1;; ++nth) {
    SlotSession session;
    session.Play(
        "click button_slotlimitations_selfexclusion_enable\n"
        "choose slotlimitations_selfexclusion_duration \"1 day\"");
    session.Submit("30 minutes", "100");
    // The stake uses up the whole limit of 10000, so the next turn has the self-exclusion to ask
    // for.
    session.limits().AddRoundResult(-100'00, /*counted_as_bet=*/true);
    if (!RunsOutOfMemoryAt(nth, [&] { session.Tick(); })) break;
    ++failures;
    // Whether the failed turn had already sent the request or not, there must be exactly one after
    // this.
    session.Tick();
    EXPECT_EQ(session.SelfExclusionRequests(), 1) << "allocation " << nth;
  }
  EXPECT_GT(failures, 0);
}

TEST(SlotLimitsTest, LeaveTheBookingToAMovieAndSurviveItsAmounts) {
  SlotSession session;
  session.Submit("30 minutes", "100");
  // With a movie the balance's own changes are not counted, or a stake would be booked twice.
  session.balance().Subtract(200);
  EXPECT_EQ(session.limits().GetTotalBets(), 0);

  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  EXPECT_FALSE(session.limits().CheckStake(kMax));
  // This is the smallest 64-bit number, whose positive counterpart does not fit, so it cannot
  // simply be negated.
  EXPECT_FALSE(session.limits().CanBet(-kMax - 1));
  // Two of the largest wins and two of the largest stakes would overflow a plain sum. The total
  // has to stop at the largest value instead.
  for (const std::int64_t amount : {kMax, kMax, -kMax - 1, -kMax - 1}) session.limits().AddRoundResult(amount, false);
  EXPECT_EQ(session.limits().GetTotalBets(), kMax);
  EXPECT_TRUE(session.limits().IsBlocked());
}

/// The steps that ask the movie's question "may this stake start?".
std::string CanBet(const std::string& stake, int answer) {
  return "flash-call flash_minigame dlSlotLimitCanBet " + stake + "\nexpect-result " + Int64ToString(answer) + "\n";
}

TEST(SlotLimitsTest, AStakeHandedBackReturnsNoMoreThanTheStakesTook) {
  // Opens the dialog in the middle of a session and accepts the same limit again.
  const std::string again = "flash-call flash_minigame dlShowSlotLimitsDialog\n" + Accept("30 minutes", "100");
  // A refusal puts up a message, and stakes are refused while it shows. It is closed so that the
  // next answer depends on the amount.
  constexpr char kCloseMessage[] = "click button_slotlimitations_message_ok_close_dialog_center\n";
  // A limit of 10000 applies throughout, so 10001 is the smallest stake that must fail on a full
  // allowance. After a win: 6000 staked leaves 4000, the win of 5000 makes 9000, the stake handed
  // back 15000, and so 12000 passes. The totals then are bets of $120.00 and a balance of 50 - 120
  // = $-70.00. Once the time is up the answer is 0, yet the stake is still taken off the totals.
  const struct {
    const char* name;
    const char* set_up;
    std::string steps;
    const char* total_bets;
    const char* session_balance;
  } cases[] = {
      {"never staked", "",
       CanBet("500000", 0) + kCloseMessage + CanBet("-1000000", 1) +
           R"(expect engine.WriteLog(4, "Slot limits: 1000000 of a stake of 1000000 handed back ..."))"
           "\n" +
           CanBet("500000", 0) + kCloseMessage + CanBet("10001", 0),
       "$0.00", "$0.00"},
      {"beyond the range", "", CanBet("-10000000000000000000.0", 1) + CanBet("10001", 0), "$0.00", "$0.00"},
      {"all of a stake", "", CanBet("6000", 1) + CanBet("-6000", 1) + CanBet("7000", 1), "$70.00", "$-70.00"},
      {"more than the stake", "", CanBet("6000", 1) + CanBet("-10000", 1) + CanBet("10001", 0), "$0.00", "$0.00"},
      {"while the time is up", "", CanBet("3000", 1) + "jump 1800000\n" + CanBet("-5000", 0), "$0.00", "$0.00"},
      {"after a win", "",
       CanBet("6000", 1) + "flash-call flash_minigame dlIsWinningRound 0 5000\n" + CanBet("-6000", 1) +
           CanBet("12000", 1),
       "$120.00", "$-70.00"},
      {"staked before the limit was set anew", "", CanBet("6000", 1) + again + CanBet("-6000", 1) + CanBet("10001", 0),
       "$0.00", "$0.00"},
      // A game that books against the balance hands stakes back when its round is settled.
      {"owed at the end of a round", kWithoutMovie,
       "flash-call flash_minigame dlBet -1000000\nflash-call flash_minigame dlLock 0\n", "$0.00", "$0.00"},
      {"of a loss beyond the limit", kWithoutMovie,
       "flash-call flash_minigame dlCommit 13000\nflash-call flash_minigame dlLock 0\n", "$0.00", "$0.00"},
  };
  for (const auto& [name, set_up, steps, total_bets, session_balance] : cases) {
    SCOPED_TRACE(name);
    SlotSession session(set_up);
    session.Submit("30 minutes", "100");
    session.Play(steps);
    session.Play(std::string("expect-text text_slotlimitations_total_bets \"") + total_bets +
                 "\"\nexpect-text text_slotlimitations_session_balance \"" + session_balance + "\"");
  }
}

TEST(SlotLimitsTest, TellOfTheEndOnlyBetweenRounds) {
  SlotSession session(kWithoutMovie);
  session.Submit("30 minutes", "100");
  // Of the 30 minutes, or 1800000 ms, about 50 seconds are left, which is inside the last minute.
  session.Play("jump 1750000\ntick");
  EXPECT_FALSE(session.game().CanBet(-1)) << "while the last minute's warning is shown";
  session.Play("click button_slotlimitations_message_ok_close_dialog_center");
  EXPECT_TRUE(session.game().CanBet(-1));

  session.game().idle = false;
  // The time is over now, but the message has to wait while a round is running.
  session.Play("jump 50000\ntick\nexpect-hidden window_slotlimitations_message");
  session.game().idle = true;
  session.Play("tick");
  EXPECT_FALSE(session.game().CanBet(-99999));
  session.Play(R"(expect-text text_slotlimitations_message "TIME IS UP")");
}

TEST(SlotLimitsTest, OpenOnlyWebAddresses) {
  // A link is opened only with a full web address in a closed href: http followed by a backslash
  // is not enough. Bytes outside ASCII are percent-encoded, so C3 A4 becomes %C3%A4.
  const struct {
    const char* text;
    const char* opened;
  } cases[] = {
      {"See <a href=\"https://h/\xC3\xA4\" target='_blank'>this</a>", "https://h/%C3%A4"},
      {"See <a href='http\\..\\..\\x.exe'>this</a>", nullptr},
      {"See <a href='http://h/", nullptr},
      {"<a name='top'>", nullptr},
  };
  SlotSession session;
  for (const auto& [text, opened] : cases) {
    SCOPED_TRACE(text);
    session.limits().ShowMessage(SlotLimitMessage::Text, text);
    // The wait begins on the click even where no address is opened afterwards.
    session.Play("click text_slotlimitations_message_url\nexpect engine.BeginWait(2, 100)");
    session.Play(opened ? "expect os.ShellOpen(\"" + std::string(opened) + "\", ...)" : "expect-no os.ShellOpen(...)");
  }
}

/// What the player was promised.
struct Model {
  // A stake must leave nothing below zero. One that leaves a fifth of the limit or less is refused
  // the first time as a warning and passes from then on. With a limit of 10000, a stake of 8000
  // leaves 2000, and 2000 * 5 is not above 10000, so it is refused once. The exchange returns the
  // old value and sets the flag in one step.
  bool AcceptsStake(std::int64_t stake) {
    const std::int64_t left = may_lose - on_table - stake;
    if (limit == 0 || ms_left <= 0 || left < 0) return false;
    return left * 5 > limit || std::exchange(warned, true);
  }

  std::int64_t limit = 0;
  // What may still be lost: wins raise it, and a new limit sets it anew.
  std::int64_t may_lose = 0;
  // Stakes reserved but not settled. It stays 0 when playing as a movie, whose stakes count at
  // once.
  std::int64_t on_table = 0;
  std::int64_t ms_left = 0;
  bool warned = false;
};

/// Plays at random, as a movie or as a game that books against the balance, and compares every answer with the model.
class RandomPlay {
 public:
  // The clock starts about 33 minutes before 2^32 ms, so sessions of 30 minutes soon run across
  // the wrap.
  RandomPlay(std::uint32_t seed, bool as_movie)
      : random_(seed),
        as_movie_(as_movie),
        session_("clock 4293000000\n" + std::string(as_movie ? "" : kWithoutMovie)) {}

  void Step() {
    using Action = void (RandomPlay::*)();
    // Stake stands three times among the seven entries, so about three steps in seven ask for one.
    static constexpr Action kActions[] = {&RandomPlay::Stake,      &RandomPlay::Stake,    &RandomPlay::Stake,
                                          &RandomPlay::Win,        &RandomPlay::EndRound, &RandomPlay::Submit,
                                          &RandomPlay::LetTimePass};
    (this->*kActions[Below(std::size(kActions))])();
  }

  int accepted = 0;
  int refused = 0;

 private:
  // Gives 0 up to bound - 1, so bound must not be 0. The plain remainder gives the same run for a
  // seed on all platforms, which the standard distributions do not promise.
  std::int64_t Below(std::uint32_t bound) { return random_() % bound; }

  void Stake() {
    // An open message would refuse the stake whatever its size, and the model knows nothing of
    // messages.
    session_.Play("click button_slotlimitations_message_ok_close_dialog_center");
    // Either exactly what is left or one more, the two sides of the limit.
    const std::int64_t at_the_limit = model_.may_lose - model_.on_table + Below(2);
    // At least 1, because from a movie a negative amount hands a stake back.
    const std::int64_t stake = std::max<std::int64_t>(Below(4) == 0 ? at_the_limit : Below(3000), 1);
    const bool passed =
        as_movie_ ? session_.CallFromMovie("dlSlotLimitCanBet", stake) == 1 : session_.game().CanBet(-stake);
    ASSERT_EQ(passed, model_.AcceptsStake(stake)) << "stake " << stake;
    ++(passed ? accepted : refused);
    if (!passed) return;
    // The movie's question already books the stake, so the allowance falls at once. Against the
    // balance it is only put on the table until the round ends.
    if (as_movie_) {
      model_.may_lose -= stake;
    } else {
      session_.balance().Reserve(stake, /*force=*/true);
      model_.on_table += stake;
    }
  }

  void Win() {
    const std::int64_t win = Below(2000);
    if (as_movie_) {
      session_.CallFromMovie("dlIsWinningRound 0", win);
    } else {
      session_.balance().Add(win);
    }
    model_.may_lose += win;
  }

  void EndRound() {
    const std::int64_t staked = std::exchange(model_.on_table, 0);
    // In one of four cases the stake goes back to the player, and the allowance stays as it was.
    if (Below(4) == 0) return session_.balance().Release();
    session_.balance().Settle();
    // A lower limit may have been set while the stake was on the table: 5000 settled against 3000
    // leaves 0, not -2000.
    model_.may_lose = std::max<std::int64_t>(model_.may_lose - staked, 0);
  }

  void Submit() {
    // The first three entries have no session time, no proper number or too high an amount. The
    // dialog must turn them down, so the model stays unchanged.
    switch (Below(6)) {
      case 0:
        return session_.Submit("none", "100");
      case 1:
        return session_.Submit("2 hours", "1x");
      case 2:
        return session_.Submit("2 hours", "90000");
      default:
        // Between 100 and 20000 in hundredths, so always whole money, as the dialog takes it.
        // Stakes on the table stay there.
        model_.limit = model_.may_lose = (1 + Below(200)) * 100;
        model_.ms_left = 30 * 60'000;
        session_.Submit("30 minutes", Int64ToString(model_.limit / 100));
    }
  }

  // Often up to the very end of the time, and often without a tick that could notice it.
  void LetTimePass() {
    // One time in three the jump ends exactly at the end of the time or one ms before it. The rest
    // may already be negative, hence the lower bound of 0.
    const std::int64_t jump = Below(3) == 0 ? std::max<std::int64_t>(model_.ms_left - Below(2), 0) : Below(600'000);
    const std::int64_t ticks = Below(3);
    session_.Play("jump " + Int64ToString(jump) + (ticks > 0 ? "\ntick " + Int64ToString(ticks) : ""));
    // A tick takes 50 ms of game time.
    model_.ms_left -= jump + ticks * 50;
  }

  std::mt19937 random_;
  bool as_movie_;
  SlotSession session_;
  Model model_;
};

TEST(SlotLimitsTest, ALimitThatThePlayerSetHolds) {
  int accepted = 0;
  int refused = 0;
  for (std::uint32_t seed = 1; seed <= 16; ++seed) {
    // Even seeds play as a movie and odd ones against the balance, eight of each.
    RandomPlay play(seed, /*as_movie=*/seed % 2 == 0);
    for (int step = 0; step < 300; ++step) {
      play.Step();
      // An ASSERT inside a step leaves only that step, so the failure is looked for here. The seed
      // and the step are enough to repeat it.
      ASSERT_FALSE(HasFailure()) << "seed " << seed << ", step " << step;
    }
    accepted += play.accepted;
    refused += play.refused;
  }
  // Keeps the comparison meaningful: of the 4800 steps, more than 300 must have been accepted
  // stakes and more than 300 refused ones.
  EXPECT_GT(std::min(accepted, refused), 300);
}

}  // namespace
}  // namespace vendrel
