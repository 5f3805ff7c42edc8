#include "host/strict_json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "sandbox/common/allocation_faults.h"

namespace vendrel {
namespace {

constexpr char kDocument[] =
    R"({"texts": ["a text too long for the inline buffer", "\u00e9"], "numbers": [1, -2.5, 3e-2, 12345678901234567890],
        "nested": {"yes": true, "no": null}})";

/// What `run` gives with each allocation failing in turn: every run either gives the clean result or throws
/// std::bad_alloc. Returns how many allocations were failed.
template <typename Run, typename Result>
std::uint64_t FailEachAllocation(Run run, const Result& clean) {
  for (std::uint64_t nth = 1;; ++nth) {
    std::optional<Result> result;
    sandbox::FailAllocationOfThisThread(nth);
    try {
      result = run();
    } catch (const std::bad_alloc&) {
    }
    sandbox::FailAllocationOfThisThread(0);
    if (!result) continue;
    EXPECT_EQ(*result, clean) << "allocation " << nth;
    if (*result != clean) continue;
    return nth - 1;
  }
}

TEST(StrictJsonTest, AParserOutOfMemoryIsNoRefusal) {
  if (!sandbox::CanSeeModuleAllocations()) GTEST_SKIP() << "this program cannot fail an allocation";
  const std::optional<Json::Value> clean = ParseStrictJson(kDocument);
  ASSERT_TRUE(clean);
  EXPECT_GT(FailEachAllocation([] { return ParseStrictJson(kDocument); }, clean), 0U);
}

// A stream that runs out of memory keeps what it has written so far, which must never pass for the whole text.
TEST(StrictJsonTest, AStyledTextIsWholeOrNothing) {
  const std::optional<Json::Value> document = ParseStrictJson(kDocument);
  ASSERT_TRUE(document);
  const std::string clean = StyledJsonText(*document);
  EXPECT_EQ(clean, document->toStyledString());
  if (!sandbox::CanSeeModuleAllocations()) GTEST_SKIP() << "this program cannot fail an allocation";
  EXPECT_GT(FailEachAllocation([&] { return StyledJsonText(*document); }, clean), 0U);
}

std::string Nested(int depth, const std::string& inside, const char* open = "[", const char* close = "]") {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += inside;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

// No value may lie deeper than 1000, the root at 1; the reader stops at the end of the root.
TEST(StrictJsonTest, RefusesWhatIsMalformedOrTooDeep) {
  const std::pair<std::string, bool> cases[] = {
      {"", false},
      {"{", false},
      {"{\"a\" 1}", false},
      {"[1e]", false},
      {"// x\n{}", false},
      {"7", false},
      {Nested(1000, ""), true},
      {Nested(1001, ""), false},
      {Nested(999, "1"), true},
      {Nested(1000, "1"), false},
      {Nested(999, " \"]]]]\\\"\" "), true},
      {Nested(1000, "\"x\""), false},
      {Nested(999, "1", "{\"a\":", "}"), true},
      {Nested(1000, "1", "{\"a\":", "}"), false},
      {"[1] " + Nested(2000, ""), true},
  };
  for (const auto& [text, accepted] : cases)
    EXPECT_EQ(ParseStrictJson(text).has_value(), accepted) << text.substr(0, 40);
}

}  // namespace
}  // namespace vendrel
