#include "core/encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "core/case_map.h"
#include "core/data.h"

namespace vendrel {
namespace {

using namespace std::string_view_literals;

TEST(EncodingTest, WellFormedTextSurvivesAtEveryBoundary) {
  const std::string text = "\x7F\u0080\u07FF\u0800\uD7FF\uE000\uFFFF\U00010000\U0010FFFF";
  const std::u16string wide = u"\x7F\u0080\u07FF\u0800\uD7FF\uE000\uFFFF\U00010000\U0010FFFF";
  EXPECT_TRUE(Utf8ToWide(text) == wide);
  EXPECT_EQ(WideToUtf8(wide), text);
}

TEST(EncodingTest, MalformedUtf8IsDecodedLeniently) {
  const std::pair<std::string_view, std::u32string_view> cases[] = {
      {"\xA9\xFF", U"\xA9\xFF"},  // No lead bytes.
      {"\xC3)x", U"\xE9x"},       // The continuation is not checked.
      {"\xC1\x81", U"A"},         // Overlong.
      {"\xED\xA0\x80", U"\xD800"}, {"x\xE9", U"x"}, {"x\xE2\x82", U"x"}, {"x\0y"sv, U"x"}, {"x\xC0\x80y", U"x"},
  };
  for (const auto& [bytes, expected] : cases) EXPECT_TRUE(Utf8ToCodePoints(bytes) == expected) << bytes;
}

TEST(EncodingTest, WhatCannotBeCarriedVanishes) {
  EXPECT_EQ(CodePointsToUtf8(U"x\xD800\xDFFF\x110000y"), "xy");
  EXPECT_TRUE(CodePointsToUtf16(U"\xD800\x110000") == u"\xD800");
  EXPECT_TRUE(Utf16ToCodePoints(u"\xDC00\xD800x\xD800") == U"\xDC00\xD800x");
}

TEST(EncodingTest, ConvertsCodePagesBothWays) {
  const struct {
    unsigned page;
    std::string bytes;
    std::u16string wide;
  } cases[] = {
      {1252, "\x80\xE9\x9F\x81\x8D\x8F\x90\x9D", u"€éŸ\x81\x8D\x8F\x90\x9D"},
      {1251, "\xC4\xE0", u"Да"},
      {1255, "\xF9\xEC", u"\u05E9\u05DC"},
      {28591, "\xA4", u"¤"},
      {28605, "\xA4", u"€"},
      {932, "\x93\xFA!", u"日!"},
      {1250, std::string(1000, '\xB3'), std::u16string(1000, u'ł')},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(CodepageToWide(c.bytes, c.page) == c.wide) << c.page;
    EXPECT_EQ(WideToCodepage(c.wide, c.page), c.bytes) << c.page;
  }
}

TEST(EncodingTest, CodePagesWriteADotForWhatTheyLackAndStopAtNul) {
  for (const unsigned page : {kCodepageAnsi, 1252U, 1251U, 28591U}) {
    EXPECT_EQ(WideToCodepage(u"a中b\0c"sv, page), "a.b") << page;
    EXPECT_TRUE(CodepageToWide("a\0b"sv, page) == u"a") << page;
  }
  EXPECT_EQ(WideToCodepage(u"a", 4711), "");
  EXPECT_TRUE(CodepageToWide("a", 4711).empty());
}

TEST(CaseMapTest, TheTablesHaveTheirFixedSizeAndGaps) {
  int lowered = 0;
  int raised = 0;
  for (char32_t code_point = 0; code_point < 0x20000; ++code_point) {
    lowered += LowerCodePoint(code_point) != code_point;
    raised += UpperCodePoint(code_point) != code_point;
  }
  EXPECT_EQ(lowered, 673);
  EXPECT_EQ(raised, 636);
  EXPECT_EQ(Utf8ToLower("AŸĀāЖ\u10A0\u0130\u01C5Ｚ"), "aÿāāж\u10D0\u0130\u01C5ｚ");
  EXPECT_EQ(Utf8ToUpper("straße ς\u10D0\u0131ș"), "STRAßE Σ\u10D0\u0131ș");
}

TEST(CaseMapTest, FourLanguagesHaveRulesOfTheirOwn) {
  EXPECT_EQ(ToUpperWithLanguage("de", "straße"), "STRASSE");
  EXPECT_EQ(ToUpperWithLanguage("tr", "istanbul"), "İSTANBUL");
  EXPECT_EQ(ToUpperWithLanguage("tr-TR", "istanbul"), "ISTANBUL");
  EXPECT_EQ(ToUpperWithLanguage("el", "άέήίόύώΆΈΉΊΌΎΏλς"), "ΑΕΗΙΟΥΩΑΕΗΙΟΥΩΛΣ");
  EXPECT_EQ(ToUpperWithLanguage("ro", "șț"), "ȘȚ");
  EXPECT_EQ(ToLowerWithLanguage("tr", "ISPARTA"), "ısparta");
  EXPECT_EQ(ToLowerWithLanguage("el", "ΑΛΦΑ Z"), "ΑΛΦΑ Z");
}

TEST(DataTest, AllocateKeepsTheContentsAndTellsWhetherItIsEmpty) {
  CQMData data;
  ASSERT_FALSE(data.Allocate(1));
  data.GetData()[0] = 'x';
  ASSERT_FALSE(data.Allocate(100000));
  EXPECT_EQ(data.GetSize(), 100000);
  EXPECT_EQ(data.View().front(), 'x');
  EXPECT_TRUE(data.Allocate(-1));
  EXPECT_EQ(data.GetData(), nullptr);
  EXPECT_EQ(data.GetSize(), 0);
}

}  // namespace
}  // namespace vendrel
