/*
 * Tests the module's value type, which holds a text, an integer, a double or a map of named
 * children, and the number and clock helpers beside it. Dump turns a whole tree into one line, so
 * that copies can be checked as text; ForeignView hides a value behind the interface, so that
 * Assign must read it through virtual calls. The memory tests tell FailAllocationOfThisThread
 * which allocation is to fail, run the code under test, and switch the failing off with 0 before
 * they check the result.
 */
#include "core/var.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/engine_time.h"
#include "core/numbers.h"
#include "core/scale_point.h"
#include "sandbox/common/allocation_faults.h"

namespace vendrel {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

/// Too long for a string's inline buffer, so that the sanitizer sees a read after its release.
constexpr char kLongText[] = "a text that has to live on the heap";

/// A value that the module sees only through the interface, as it sees a host's: Assign walks it child by child.
class ForeignView final : public IQMVar {
 public:
  explicit ForeignView(const IQMVar& value) : value_(value) {}

  VarType GetType() const override { return value_.GetType(); }
  void SetInt64(std::int64_t /*value*/) override { Written(); }
  void SetInt(int /*value*/) override { Written(); }
  void SetDouble(double /*value*/) override { Written(); }
  void SetLong(int /*value*/) override { Written(); }
  void SetString(const char* /*text*/) override { Written(); }
  void Assign(const IQMVar& /*source*/) override { Written(); }
  const char* GetString() const override { return value_.GetString(); }
  int GetInt() const override { return value_.GetInt(); }
  double GetDouble() const override { return value_.GetDouble(); }
  int GetIntStrict() const override { return value_.GetIntStrict(); }
  std::int64_t GetInt64() const override { return value_.GetInt64(); }
  IQMVar& GetOrCreateChildAt(int /*index*/) override { return Written(); }
  const IQMVar& FindChildAt(int index) const override { return View(value_.FindChildAt(index)); }
  IQMVar& GetOrCreateChild(const char* /*name*/) override { return Written(); }
  const IQMVar& FindChild(const char* name) const override { return View(value_.FindChild(name)); }
  int GetChildCount() const override { return value_.GetChildCount(); }
  const char* GetChildName(int position) const override { return value_.GetChildName(position); }
  bool HasChild(const char* name) const override { return value_.HasChild(name); }
  int Compare(const IQMVar& other) const override { return value_.Compare(other); }
  bool IsNull() const override { return value_.IsNull(); }

 private:
  // Each writing method ends here, since a source must only be read. Returning the view itself
  // lets a chained call go on, so the test fails without crashing.
  ForeignView& Written() {
    ADD_FAILURE() << "a source was written";
    return *this;
  }
  // Wraps a child in a view of its own, so that the source stays foreign at every depth. The views
  // are kept by the child's address, because callers get a reference that must stay valid after
  // the return.
  const IQMVar& View(const IQMVar& child) const {
    auto& view = views_[&child];
    if (!view) view = std::make_unique<ForeignView>(child);
    return *view;
  }

  const IQMVar& value_;
  mutable std::map<const IQMVar*, std::unique_ptr<ForeignView>> views_;
};

/// All that a value holds, null and every byte of its texts included.
std::string Dump(const CQMVar& value) {
  // Must come before the switch: a null reports the type String and would otherwise print as the
  // empty text.
  if (value.IsNull()) return "null";
  switch (value.GetType()) {
    case VarType::String:
      return "'" + std::string(value.GetText()) + "'";
    case VarType::Int:
      return "i" + std::string(value.GetString());
    case VarType::Double:
      return "d" + std::string(value.GetString());
    case VarType::Map:
      break;
  }
  std::string children;
  for (int i = 0; i < value.GetChildCount(); ++i) {
    const char* name = value.GetChildName(i);
    children += (i ? "," : "") + std::string(name) + ":" + Dump(value.FindChild(name));
  }
  return "{" + children + "}";
}

CQMVar Text(std::string_view bytes) {
  CQMVar text;
  text.AssignString(bytes);
  return text;
}

// Assign reads a value through the interface, where a text or a name ends at its first NUL; a copy of the module's own
// values must come out the same.
TEST(VarTest, AssignCopiesOwnValuesAsItCopiesForeignOnes) {
  using namespace std::string_view_literals;
  // In the last row a name is cut at its first NUL and the value is then looked up under the cut
  // name. "a\0b" becomes "a", which finds 1 and not 2; "b\0x" and "b\0y" both become "b", which
  // the source lacks, so one empty text stands for both. "d\0" loses its list the same way.
  const struct {
    CQMVar source;
    const char* copy;
  } cases[] = {
      {{}, "''"},
      {Text("a\0b"sv), "'a'"},
      {-7, "i-7"},
      {2.5, "d2.5"},
      {VarMap(), "{}"},
      {VarMap({{"", {}}, {"l", VarList({1, {}, VarMap({{"x", {}}})})}, {"t", kLongText}}),
       "{:'',l:{0:i1,1:'',2:{x:''}},t:'a text that has to live on the heap'}"},
      {VarMap({{"a", 1}, {"a\0b"sv, 2}, {"b\0x"sv, 3}, {"b\0y"sv, 4}, {"c\1"sv, 5}, {"d\0"sv, VarList({6})}}),
       "{a:i1,b:'',c\1:i5,d:''}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.copy);
    CQMVar own = "old";
    own.Assign(c.source);
    EXPECT_EQ(Dump(own), c.copy);
    // The cast picks the constructor that takes the interface; the copy constructor would keep a
    // null as null.
    EXPECT_EQ(Dump(CQMVar(static_cast<const IQMVar&>(c.source))), c.copy);
    CQMVar foreign = "old";
    foreign.Assign(ForeignView(c.source));
    EXPECT_EQ(Dump(foreign), c.copy);
  }
}

TEST(VarTest, EveryKindReadsAsEveryOther) {
  // A text is read as far as its number goes and stops at the limits: 10000000000 gives the
  // largest int. An integer is cut to its low 32 bits instead, so 4294967297, which is 2^32 + 1,
  // reads as 1. The text 1e999 is beyond a double and gives 0, and GetIntStrict gives 0 for the
  // texts here, even for 12abc. A double prints with six significant digits.
  const struct {
    CQMVar value;
    VarType type;
    const char* text;
    int as_int;
    std::int64_t as_int64;
    double as_double;
    int strict;
  } cases[] = {
      {{}, VarType::String, "", 0, 0, 0, 0},
      {"12abc", VarType::String, "12abc", 12, 12, 12, 0},
      {" \t+7", VarType::String, " \t+7", 7, 7, 7, 0},
      {"1e3", VarType::String, "1e3", 1, 1, 1000, 0},
      {"-.5", VarType::String, "-.5", 0, 0, -0.5, 0},
      {"+-5", VarType::String, "+-5", 0, 0, 0, 0},
      {"information", VarType::String, "information", 0, 0, 0, 0},
      {"1e999", VarType::String, "1e999", 1, 1, 0, 0},
      {"10000000000", VarType::String, "10000000000", kIntMax, 10000000000, 1e10, 0},
      {"-100000000000000000000", VarType::String, "-100000000000000000000", kIntMin, kMin, -1e20, 0},
      {-1, VarType::Int, "-1", -1, -1, -1, -1},
      {4294967297, VarType::Int, "4294967297", 1, 4294967297, 4294967297.0, 1},
      {-2.5, VarType::Double, "-2.5", -2, -2, -2.5, -2},
      {100.0, VarType::Double, "100", 100, 100, 100, 100},
      {1234567.0, VarType::Double, "1.23457e+006", 1234567, 1234567, 1234567, 1234567},
      {0.00001, VarType::Double, "1e-005", 0, 0, 0.00001, 0},
      {1e300, VarType::Double, "1e+300", kIntMax, kMax, 1e300, kIntMax},
      {VarList({1}), VarType::Map, "", 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.value.GetType(), c.type);
    EXPECT_STREQ(c.value.GetString(), c.text);
    EXPECT_EQ(c.value.GetInt(), c.as_int);
    EXPECT_EQ(c.value.GetInt64(), c.as_int64);
    EXPECT_EQ(c.value.GetDouble(), c.as_double);
    EXPECT_EQ(c.value.GetIntStrict(), c.strict);
  }
}

TEST(VarTest, TheTextOfANumberFollowsItsValue) {
  CQMVar value = 1;
  // This first read matters: a text kept from it must not survive the SetDouble.
  EXPECT_STREQ(value.GetString(), "1");
  value.SetDouble(2.5);
  EXPECT_STREQ(value.GetString(), "2.5");
}

// The host and the hub read the values that the module hands out, outside every guard of the module's: a read answers
// in full even when memory has run out.
TEST(VarTest, AReadNeedsNoMemory) {
  if (!sandbox::CanSeeModuleAllocations()) GTEST_SKIP() << "this program cannot fail an allocation";
  const struct {
    CQMVar value;
    int position;  ///< Of the child whose name is read; -1 reads the text.
    const char* expected;
  } cases[] = {
      {VarMap({{"b", 1}, {"a", 2}, {"c", 3}}), 1, "b"},
      {VarList({1, 2, 3}), 2, "2"},
      {kMin, -1, "-9223372036854775808"},
      {1.5e300, -1, "1.5e+300"},
      {-0.000123456789, -1, "-0.000123457"},
  };
  for (const auto& c : cases) {
    // The next allocation on this thread fails, so a read that needs one would throw. Children
    // stand in byte order, which makes b the name at position 1 of b, a, c.
    sandbox::FailAllocationOfThisThread(1);
    const char* text = nullptr;
    EXPECT_NO_THROW(text = c.position < 0 ? c.value.GetString() : c.value.GetChildName(c.position)) << c.expected;
    sandbox::FailAllocationOfThisThread(0);
    EXPECT_STREQ(text, c.expected);
  }
}

// The host writes into a value that the module hands it in its own frames, which an exception must not cross. Whichever
// allocation of a write fails, the write returns, and the module learns of it when it takes the value back.
TEST(VarTest, AWriteFromOutsideNeverThrows) {
  // Without failing allocations the loop below would get through at nth = 1 and fail its last
  // check.
  if (!sandbox::CanSeeModuleAllocations()) GTEST_SKIP() << "this program cannot fail an allocation";
  const CQMVar source = VarMap({{"text", kLongText}, {"list", VarList({1, 2.5, kLongText})}});
  const ForeignView foreign(source);
  using Write = void (*)(IQMVar& value, const IQMVar& source);
  const struct {
    const char* name;
    Write write;
  } cases[] = {
      {"text", [](IQMVar& value, const IQMVar&) { value.SetString(kLongText); }},
      {"own tree", [](IQMVar& value, const IQMVar& tree) { value.Assign(tree); }},
      {"child", [](IQMVar& value, const IQMVar&) { value.GetOrCreateChild(kLongText).SetInt(1); }},
      {"entry", [](IQMVar& value, const IQMVar&) { value.GetOrCreateChildAt(12).GetOrCreateChildAt(3).SetDouble(1); }},
      {"grandchild's text",
       [](IQMVar& value, const IQMVar&) { value.GetOrCreateChild("a").GetOrCreateChild("b").SetString(kLongText); }},
      {"into an assigned child",
       [](IQMVar& value, const IQMVar& tree) {
         value.Assign(tree);
         value.GetOrCreateChild("list").GetOrCreateChildAt(2).Assign(tree);
       }},
  };
  for (const auto& c : cases) {
    for (const IQMVar* tree : {static_cast<const IQMVar*>(&source), static_cast<const IQMVar*>(&foreign)}) {
      CHandedOutVar clean;
      c.write(clean.value(), *tree);
      const CQMVar expected = clean.Take();
      // Fails the first allocation of the write, then the second and so on, each time on a new
      // value. If a write makes three, rounds 1 to 3 end in the catch, and round 4 goes through
      // and ends the loop.
      for (std::uint64_t nth = 1;; ++nth) {
        CHandedOutVar handed;
        sandbox::FailAllocationOfThisThread(nth);
        EXPECT_NO_THROW(c.write(handed.value(), *tree)) << c.name << " with allocation " << nth << " failing";
        sandbox::FailAllocationOfThisThread(0);
        CQMVar taken;
        try {
          // The write itself reports nothing; Take throws bad_alloc if an allocation failed during
          // it.
          taken = handed.Take();
        } catch (const std::bad_alloc&) {
          continue;
        }
        // No allocation was left to fail: the write went through whole.
        EXPECT_EQ(Dump(taken), Dump(expected)) << c.name;
        EXPECT_GT(nth, 1U) << c.name;
        break;
      }
    }
  }
}

// Once taken back, the value and its children are the module's again, whose writes throw.
TEST(VarTest, ATakenValueIsTheModulesOwn) {
  if (!sandbox::CanSeeModuleAllocations()) GTEST_SKIP() << "this program cannot fail an allocation";
  CHandedOutVar handed;
  handed.value().GetOrCreateChild("a").SetInt(1);
  CQMVar taken = handed.Take();
  IQMVar& child = taken.GetOrCreateChild("a");
  for (IQMVar* value : {static_cast<IQMVar*>(&taken), &child}) {
    sandbox::FailAllocationOfThisThread(1);
    EXPECT_THROW(value->SetString(kLongText), std::bad_alloc);
    sandbox::FailAllocationOfThisThread(0);
  }
  EXPECT_EQ(Dump(taken), Dump(VarMap({{"a", 1}})));
}

TEST(VarTest, MissingChildrenChainAndChangeNothing) {
  CQMVar value = "text";
  EXPECT_EQ(&value.FindChild("a").FindChildAt(3), &EmptyVar());
  EXPECT_EQ(value.GetChildName(0), nullptr);
  EXPECT_STREQ(value.GetString(), "text");

  // Creating, unlike finding, turns the text into a map. An index becomes a name in decimal, so
  // even the smallest int is a child like any other.
  const CQMVar& child = value.GetOrCreateChildAt(kIntMin);
  EXPECT_EQ(value.GetType(), VarType::Map);
  EXPECT_TRUE(child.IsNull());
  EXPECT_EQ(&value.FindChild("-2147483648"), &child);
  EXPECT_TRUE(value.HasChild("-2147483648"));
  EXPECT_FALSE(value.HasChild(nullptr));
  EXPECT_EQ(value.GetChildName(-1), nullptr);
  EXPECT_EQ(value.GetChildName(1), nullptr);
}

TEST(VarTest, ChildrenStandInByteOrderAndStayWhereTheyAre) {
  CQMVar list = VarList({"first"});
  const char* first_name = list.GetChildName(0);
  const CQMVar* first = &list.FindChildAt(0);
  // Names compare as bytes, so 10 and 11 stand before 2, and the empty name set below goes to the
  // front. FindChildAt goes by name, not by position: 2 finds the value 2, while position 2 ends
  // up holding the child named 1.
  for (int i = 1; i < 12; ++i) list.Append(i);
  list.Set("\xC3\xA9", 0).Set("", 0);

  std::string names;
  for (int i = 0; i < list.GetChildCount(); ++i) names += list.GetChildName(i) + std::string(",");
  EXPECT_EQ(names, ",0,1,10,11,2,3,4,5,6,7,8,9,\xC3\xA9,");
  EXPECT_EQ(list.FindChildAt(2).GetInt(), 2);
  // Compares addresses, not letters: the name has moved from position 0 to 1, but its bytes are
  // where they were, so pointers taken earlier still hold.
  EXPECT_EQ(list.GetChildName(1), first_name);
  EXPECT_EQ(&list.FindChildAt(0), first);
  EXPECT_TRUE(VarArrayContains(list, "11"));
  EXPECT_FALSE(VarArrayContains(list, "12"));
}

TEST(VarTest, CopiesKeepNullButAssignMakesItTheEmptyText) {
  CQMVar source = VarMap({{"null", {}}, {"list", VarList({1, 2.5, "x"})}, {"empty", VarMap()}});
  const CQMVar copy = source;
  CQMVar assigned;
  assigned.Assign(source);
  // The empty text matches the null it came from when asked from this side; CompareConvertsNothing
  // shows that a null asked about an empty text differs.
  EXPECT_EQ(assigned.Compare(source), 0);
  source.GetOrCreateChild("list").SetInt(0);

  EXPECT_TRUE(copy.FindChild("null").IsNull());
  EXPECT_FALSE(assigned.FindChild("null").IsNull());
  EXPECT_EQ(assigned.FindChild("empty").GetType(), VarType::Map);
  EXPECT_EQ(copy.FindChild("list").Compare(VarList({1, 2.5, "x"})), 0);
}

TEST(VarTest, WhatIsWrittenMayLieInsideTheValue) {
  const CQMVar inner = VarMap({{"text", kLongText}});
  const CQMVar outer = VarMap({{"inner", inner}});

  CQMVar value = outer;
  // The source is part of what is being replaced, so it must be copied or moved out before the old
  // children go. The same holds for the assignments below, and for a text or name that points into
  // the value itself.
  value.Assign(value.FindChild("inner"));
  EXPECT_EQ(value.Compare(inner), 0);
  value = outer;
  value = value.FindChild("inner");
  EXPECT_EQ(value.Compare(inner), 0);
  value = outer;
  value = std::move(value.GetOrCreateChild("inner"));
  value.Assign(value);
  EXPECT_EQ(value.Compare(inner), 0);

  value.SetString(value.FindChild("text").GetString());
  EXPECT_STREQ(value.GetString(), kLongText);
  value.GetOrCreateChild(value.GetString());
  EXPECT_STREQ(value.GetChildName(0), kLongText);
}

TEST(VarTest, AssigningAValueToItselfChangesNothing) {
  CQMVar value;
  const CQMVar* child = &value.GetOrCreateChild("null");
  value.Assign(value);
  // An ASSERT, as the next line reads through child, which would dangle if the map had been
  // rebuilt. The null stays null here, though Assign from another value would make it the empty
  // text.
  ASSERT_EQ(&value.FindChild("null"), child);
  EXPECT_TRUE(child->IsNull());
}

TEST(VarTest, CompareConvertsNothing) {
  // Compare gives 0 for equal and -1 for different, not an order. Integers compare in full, so
  // 4294967297 and 1 differ though GetInt gives 1 for both, and a NaN differs even from a NaN. The
  // first row is one-sided: null against the empty text differs, while the empty text against
  // EmptyVar below is equal.
  const std::pair<CQMVar, CQMVar> different[] = {
      {{}, ""},
      {1, 1.0},
      {"1", 1},
      {"a", "A"},
      {4294967297, 1},
      {std::nan(""), std::nan("")},
      {VarMap({{"a", {}}}), VarMap({{"b", {}}})},
      {VarList({1}), VarList({1, 2})},
      {VarList({VarList({1, 2})}), VarList({VarList({1, 3})})},
  };
  for (std::size_t i = 0; i < std::size(different); ++i) {
    EXPECT_EQ(different[i].first.Compare(different[i].second), -1) << "case " << i;
  }
  EXPECT_EQ(CQMVar("").Compare(EmptyVar()), 0);
  // A point must hold doubles and a rectangle integers, under the names 0, 1 and so on; with the
  // other kind these would differ, as 1 and 1.0 do above.
  EXPECT_EQ(CQMVarPoint(1.5F, 2.0F).Compare(VarList({1.5, 2.0})), 0);
  EXPECT_EQ(CQMVarRect(1, 2, 3, 4).Compare(VarMap({{"0", 1}, {"1", 2}, {"2", 3}, {"3", 4}})), 0);
}

// A quadratic walk would take many minutes.
TEST(VarTest, CopiesAndComparesAWideMap) {
  CQMVar wide;
  for (int i = 0; i < 100000; ++i) wide.Append(i);
  CQMVar copy;
  copy.Assign(wide);
  EXPECT_EQ(copy.Compare(wide), 0);
}

// Where a movie or a page may send a number in place of a text, the text of its value counts, not its six digits.
TEST(VarTest, TheExactTextOfANumberIsItsWholeValue) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  // A text passes unchanged, spaces included, and a map gives the empty text. The double 1234567.0
  // gives 1234567 where GetString gives 1.23457e+006.
  const struct {
    CQMVar value;
    const char* text;
  } cases[] = {
      {{}, ""},
      {"1.5e3", "1.5e3"},
      {" 12 ", " 12 "},
      {kMin, "-9223372036854775808"},
      {1234567.0, "1234567"},
      {123456.7, "123456.7"},
      {12345.67, "12345.67"},
      {49999.999, "49999.999"},
      {0.1, "0.1"},
      {0.00001, "0.00001"},
      {-0.0, "-0"},
      {1e20, "100000000000000000000"},
      {std::nan(""), "nan"},
      {-kInfinity, "-inf"},
      {VarList({1.5}), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(VarToExactText(c.value), c.text);
    // A host's value, whose own text may be written otherwise.
    EXPECT_EQ(VarToExactText(ForeignView(c.value)), c.text);
  }
}

TEST(NumbersTest, AnExactDecimalHasNoExponentAndReadsBackAsTheSameDouble) {
  for (const double value : {1.0 / 3, -2.0 / 3 * 1e-10, 9007199254740993.0, 1e300, -1.7976931348623157e308,
                             2.2250738585072014e-308, 5e-324}) {
    const std::string text = DoubleToExactDecimal(value);
    SCOPED_TRACE(text);
    EXPECT_EQ(text.find_first_not_of("-.0123456789"), std::string::npos);
    double read = 0;
    EXPECT_EQ(std::from_chars(text.data(), text.data() + text.size(), read).ec, std::errc());
    EXPECT_EQ(read, value);
  }
  // The smallest double is nearer to 4.94e-324, but the single digit 5 is enough to read back as
  // it, so the text holds that digit and not the full binary expansion.
  EXPECT_EQ(DoubleToExactDecimal(5e-324), "0." + std::string(323, '0') + "5");
}

TEST(NumbersTest, ArithmeticStopsAtTheLimits) {
  EXPECT_EQ(CheckedAdd(kMax - 1, 1), kMax);
  EXPECT_EQ(CheckedAdd(kMax, 1), std::nullopt);
  EXPECT_EQ(SaturatingAdd(kMin, -1), kMin);
  // 0 - kMin is 2^63, one above kMax. In the next line -2 - kMax is one below kMin, whereas -1 -
  // kMax would still fit.
  EXPECT_EQ(SaturatingSubtract(0, kMin), kMax);
  EXPECT_EQ(SaturatingSubtract(-2, kMax), kMin);
  EXPECT_EQ(SaturatingMultiply(kMin, -1), kMax);
  EXPECT_EQ(SaturatingMultiply(kMax, -2), kMin);
  EXPECT_EQ(SaturatingMultiply(-3, 4), -12);
  EXPECT_EQ(TruncateToInt64(0x1p63), kMax);
  EXPECT_EQ(TruncateToInt(std::nan("")), 0);
}

TEST(NumbersTest, ScalePointRoundsHalvesUp) {
  // 3 times 0.5 is 1.5 and goes to 2; -1.5 goes to -1, which is up and not away from zero.
  EXPECT_EQ(ScalePoint({3, -3}, 0.5F), (Point{2, -1}));
}

TEST(EngineTimeTest, OrdersTimesAcrossTheWrap) {
  // The clock wraps after 16 ms, so the deadline reads 34, a smaller number than the start, and
  // must still count as later.
  const EngineTime start = 0xFFFFFFF0;
  const EngineTime deadline = TimeAfter(start, 50);
  EXPECT_EQ(ElapsedMs(deadline, start), 50U);
  EXPECT_TRUE(IsAfter(deadline, start));
  EXPECT_FALSE(IsDue(start, deadline));
  EXPECT_TRUE(IsDue(deadline, deadline));
  EXPECT_TRUE(IsDue(start, TimeAfter(start, -1)));
  // The low 32 bits of kMax are 0xFFFFFFFF, so a plain 32-bit addition would land 1 ms before the
  // start and count as due; so long a delay must stay in the future.
  EXPECT_FALSE(IsDue(start, TimeAfter(start, kMax)));
}

}  // namespace
}  // namespace vendrel
