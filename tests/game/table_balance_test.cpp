// The table balance that a movie names, from every balance that the hub may hold.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "core/numbers.h"
#include "sandbox/common/allocation_faults.h"
#include "sandbox/player/player.h"

namespace vendrel {
namespace {

/// A movie at the regulated table, without a table session.
constexpr char kMovieWithoutSession[] = R"(include table/table.setup
add ROOT {"name": "flash_minigame", "kind": "flash"}
setting flash_minigame_url "http://h/g.swf"
include flash/register.setup
)";
constexpr char kNameSession[] = "flash-call flash_minigame dlSetTableSessionCode T1\n";
/// The same with the table session T1.
const std::string kMovieAtTable = std::string(kMovieWithoutSession) + kNameSession;

/// The hub's balance T1 at that amount, all of it in the part that play money is booked to.
std::string SetInHub(std::int64_t amount) {
  const std::string text = Int64ToString(amount);
  return "balance table-T1 " + text + "\nsub-balance table-T1 balance " + text + "\n";
}

std::string SetByMovie(std::int64_t amount) {
  return "flash-call flash_minigame dlSetTableBalance " + Int64ToString(amount) + "\n";
}

TEST(TableBalanceTest, BecomesTheMoviesAmountFromAnyBalance) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  const std::int64_t boundaries[] = {kMin, kMin + 1, -1, 0, 1, kMax - 1, kMax};
  sandbox::Player player;
  ASSERT_EQ(player.Play(kMovieAtTable), "");
  for (const std::int64_t from : boundaries) {
    for (const std::int64_t to : boundaries) {
      SCOPED_TRACE(Int64ToString(from) + " to " + Int64ToString(to));
      EXPECT_EQ(player.Play(SetInHub(from) + SetByMovie(to) + "expect-balance table-T1 " + Int64ToString(to)), "");
    }
  }
  EXPECT_EQ(player.Finish(), "");
}

TEST(TableBalanceTest, TakesOneChangeWhereOneHoldsTheDifference) {
  sandbox::Player player;
  ASSERT_EQ(player.Play(kMovieAtTable), "");
  EXPECT_EQ(player.Play(SetByMovie(2500) + R"(expect hub.TransferBalance("P1", "USD", "table-T1", 2500, ...))"), "");
  EXPECT_EQ(player.Play(SetByMovie(1000) + "expect-count 1 hub.TransferBalance(...)\n" +
                        R"(expect hub.TransferBalance("P1", "USD", "table-T1", -1500, {"balance":-1500}))"),
            "");
  EXPECT_EQ(player.Play(SetByMovie(1000) + R"(expect hub.TransferBalance("P1", "USD", "table-T1", 0, ...))"), "");
  // From one end of the range to the other it takes three changes, none of which leaves the range.
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  EXPECT_EQ(player.Play(SetInHub(-kMax - 1) + SetByMovie(kMax) +
                        "expect-count 3 hub.TransferBalance(...)\nexpect-balance table-T1 9223372036854775807"),
            "");
  EXPECT_EQ(player.Finish(), "");
}

// Wherever memory runs out while the movie names the table session, the session and its balance are switched whole or
// not at all: naming it again then leads to its balance.
TEST(TableBalanceTest, SwitchesTheSessionWholeWhereverMemoryRunsOut) {
  if (!sandbox::CanSeeModuleAllocations()) GTEST_SKIP() << "this program cannot fail an allocation";
  int failures = 0;
  for (int nth = 1;; ++nth) {
    sandbox::Player player;
    ASSERT_EQ(player.Play(kMovieWithoutSession), "");
    ASSERT_EQ(player.Play("alloc-fail " + std::to_string(nth) + "\n" + kNameSession + "alloc-recover"), "");
    const bool failed = sandbox::ModuleAllocationFailed();
    EXPECT_EQ(player.Play(std::string(kNameSession) + "expect-visible button_bringmoney\n" + SetByMovie(1000) +
                          "expect-balance table-T1 1000"),
              "")
        << "allocation " << nth;
    EXPECT_EQ(player.Finish(), "");
    if (!failed) break;
    ++failures;
  }
  EXPECT_GT(failures, 0);
}

// Wherever memory runs out while the server reports the first transaction of a table session, the module's session
// and the hub's balance are both the report's or neither: a movie's change then reaches the balance only where the
// hub holds the reported amount. The code is long enough that a copy of the balance's name allocates.
TEST(TableBalanceTest, BooksAReportedTransactionWholeWhereverMemoryRunsOut) {
  if (!sandbox::CanSeeModuleAllocations()) GTEST_SKIP() << "this program cannot fail an allocation";
  constexpr char kReport[] =
      R"(platform {"data": {"_type": "com.qm.casino.platform.italy.ItalyTableMoneyTransactionNotification",
    "tableData": {"tableSessionCode": "TABLESESSION1"}, "balance": "5.00"}}
tick
)";
  int failures = 0;
  for (int nth = 1;; ++nth) {
    SCOPED_TRACE("allocation " + std::to_string(nth));
    sandbox::Player player;
    ASSERT_EQ(player.Play(kMovieWithoutSession), "");
    ASSERT_EQ(player.Play("alloc-fail " + std::to_string(nth) + "\n" + kReport + "alloc-recover"), "");
    const bool failed = sandbox::ModuleAllocationFailed();
    const bool booked = player.Play("expect-balance table-TABLESESSION1 500") == "";
    const bool known = player.Play(SetByMovie(1000) + "expect-balance table-TABLESESSION1 1000") == "";
    EXPECT_EQ(booked, known);
    EXPECT_EQ(player.Finish(), "");
    if (!failed) break;
    ++failures;
  }
  EXPECT_GT(failures, 0);
}

/// A table with 100 free spins, whose bring-money dialog the player has closed; opened, it offers 40 of them.
constexpr char kClosedDialog[] = R"(include table/table.setup
fun-bonus ro
setting bringmoney_freespins_default 40
start
include table/spins.setup
click button_bringmoney_fs
include table/ready.setup
click button_bringmoney_close
)";
constexpr char kSendsTheOffer[] = R"(click button_bringmoney_ok
expect-platform {"data": {"amount": "0.00", "freeSpinsCount": 40}}
)";
constexpr char kSendsNothing[] = "click button_bringmoney_ok\nexpect-no hub.SendPacket(...)\n";

// Wherever memory runs out while the dialog opens, its OK sends only what a whole drawing showed. Run out once, a
// dialog that shows sends the offer; run out for good, it sends nothing. Either way the next opening sends the offer.
TEST(TableBalanceTest, SendsFromTheBringMoneyDialogOnlyWhatItShowedWhole) {
  if (!sandbox::CanSeeModuleAllocations()) GTEST_SKIP() << "this program cannot fail an allocation";
  int failures = 0;
  for (int nth = 1;; ++nth) {
    bool failed = false;
    for (const bool onward : {false, true}) {
      SCOPED_TRACE("allocation " + std::to_string(nth) + (onward ? " onward" : ""));
      sandbox::Player player;
      ASSERT_EQ(player.Play(kClosedDialog), "");
      ASSERT_EQ(player.Play("alloc-fail " + std::to_string(nth) + (onward ? " onward" : "") +
                            "\nclick button_bringmoney\nalloc-recover"),
                "");
      failed = sandbox::ModuleAllocationFailed();
      const bool shown = player.Play("expect-visible window_bringmoney_bonus") == "";
      if (!failed || (shown && !onward)) {
        EXPECT_EQ(player.Play(kSendsTheOffer), "");
      } else {
        EXPECT_EQ(player.Play(kSendsNothing), "");
        EXPECT_EQ(player.Play(std::string("click button_bringmoney\n") + kSendsTheOffer), "");
      }
      EXPECT_EQ(player.Finish(), "");
    }
    if (!failed) break;
    ++failures;
  }
  EXPECT_GT(failures, 10);
}

// A transaction of another table that comes after the leave, in the message whose first handler left, changes no
// session: the release hands the movie's stake back to the table that it was taken from.
TEST(TableBalanceTest, KeepsItsTableForTheReleaseWhenATransactionFollowsTheLeave) {
  sandbox::Player player;
  ASSERT_EQ(player.Play(kMovieAtTable + SetByMovie(1000) + "flash-call flash_minigame dlBet 300\n"), "");
  EXPECT_EQ(player.Play(R"s(flash-call flash_minigame dlShowBringMoneyDialog
click button_bringmoney_ok
reenter hub.ShowMessage
  leave-to lobby
reply ItalyTableMoneyTransactionRequest {"_type": "com.qm.casino.platform.italy.ItalyTableMoneyTransactionNotification",
  "tableData": {"tableSessionCode": "T2"}, "balance": "5.00"}
tick
release
expect-balance table-T1 1000
expect-sub-balance table-T1 "(reserved)" 0
)s"),
            "");
  EXPECT_EQ(player.Finish(), "");
}

}  // namespace
}  // namespace vendrel
