#include "game/balance/reserve_balance.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <new>

namespace vendrel {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

struct Purse final : IBalance {
  explicit Purse(std::int64_t start, bool real = false) : amount(start), real_money(real) {}

  std::int64_t GetBalance() override { return amount; }
  void Add(std::int64_t delta) override { amount += delta; }
  std::string GetCurrency() override { return "USD"; }
  std::int64_t GetSubBalance(const std::string& name) override { return parts[name]; }
  bool AddSubBalance(const std::string& name, std::int64_t delta) override {
    parts[name] += delta;
    return true;
  }
  void Freeze(bool on) override {
    if (freeze_fails) throw std::bad_alloc();
    frozen = on;
  }
  void SetBalanceName(const std::string&) override {}
  bool IsRealMoney() override { return real_money; }

  std::int64_t amount;
  bool real_money;
  bool frozen = false;
  bool freeze_fails = false;
  std::map<std::string, std::int64_t> parts;
};

TEST(ReserveBalance, MovesOnlyWhatIsHeldAndEndsTheRoundEitherWay) {
  const struct {
    std::int64_t first, second, during, settled;
  } cases[] = {
      {300, 0, 700, 700},      {300, 200, 500, 500},     {300, -100, 800, 800}, {300, -500, 1000, 1200},
      {-200, 150, 1000, 1050}, {-200, -100, 1000, 1300}, {-200, 250, 950, 950}, {300, -300, 1000, 1000},
  };
  for (const auto& [first, second, during, settled] : cases) {
    for (const bool settle : {true, false}) {
      SCOPED_TRACE(std::to_string(first) + " then " + std::to_string(second));
      Purse purse(1000);
      CReserveBalance balance(purse);
      EXPECT_TRUE(balance.Reserve(first, false) && balance.Reserve(second, false));
      EXPECT_EQ(balance.GetBalance(), during);
      EXPECT_EQ(balance.GetReserved(), first + second);
      EXPECT_EQ(purse.parts["(reserved)"], first + second);

      settle ? balance.Settle() : balance.Release();
      EXPECT_EQ(purse.amount, settle ? settled : 1000);
      EXPECT_EQ(balance.GetReserved(), 0);
      EXPECT_EQ(purse.parts["(reserved)"], 0);
    }
  }
}

TEST(ReserveBalance, RefusesWhatIsNotCoveredOrOverflows) {
  const struct {
    bool real_money;
    std::int64_t inner, reserved, amount;
    bool force, accepted;
  } cases[] = {
      {false, 100, 0, 100, false, true},   {false, 100, 0, 101, false, false},   {false, 100, 0, 150, true, true},
      {false, 300, 800, 300, false, true}, {true, 1000, 800, 300, false, false}, {true, 1000, 800, 200, false, true},
      {true, 0, -200, 200, false, true},   {true, 0, -200, 400, false, false},   {true, 0, 1, kMax, true, false},
      {true, 0, -1, -kMax, true, false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(&row - cases);
    Purse purse(0, row.real_money);
    CReserveBalance balance(purse);
    balance.Reserve(row.reserved, true);
    purse.amount = row.inner;
    EXPECT_EQ(balance.Reserve(row.amount, row.force), row.accepted);
    if (row.accepted) continue;
    EXPECT_EQ(purse.amount, row.inner);
    EXPECT_EQ(balance.GetReserved(), row.reserved);
  }
}

TEST(ReserveBalance, FreezesResetsAndGivesBackWhenItDies) {
  Purse purse(1000);
  {
    CReserveBalance balance(purse);
    balance.Reserve(300, false);
    balance.Freeze(true);
    balance.Reserve(100, false);
    balance.AddToFrozenReserve(50);
    EXPECT_EQ(balance.GetFrozenReserve(), 350);
    EXPECT_TRUE(purse.frozen);

    balance.Reset();
    EXPECT_FALSE(balance.IsFrozen() || purse.frozen);
    EXPECT_EQ(balance.GetFrozenReserve(), 0);
    EXPECT_EQ(purse.parts["(reserved)"], 400);
    balance.Reserve(50, false);
    EXPECT_EQ(purse.amount, 550);
  }
  EXPECT_EQ(purse.amount, 600);
}

// The freeze is the inner balance's first: when that fails, the reserve notes none either.
TEST(ReserveBalance, NotesNoFreezeThatTheInnerBalanceCouldNotMake) {
  Purse purse(1000, /*real=*/true);
  CReserveBalance balance(purse);
  balance.Reserve(300, false);
  purse.freeze_fails = true;
  EXPECT_THROW(balance.Freeze(true), std::bad_alloc);
  EXPECT_FALSE(balance.IsFrozen() || purse.frozen);
  EXPECT_EQ(balance.GetFrozenReserve(), 0);
  purse.freeze_fails = false;
}

}  // namespace
}  // namespace vendrel
