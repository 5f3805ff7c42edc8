#include "core/strings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/amount_text.h"
#include "core/time_text.h"
#include "core/web.h"
#include "os/clock.h"
#include "os/shell.h"

namespace vendrel {
namespace {

using namespace std::string_view_literals;
using Texts = std::vector<std::string>;

constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();

TEST(StringsTest, Splits) {
  EXPECT_EQ(CVector("a||b|").items(), (Texts{"a", "", "b", ""}));
  EXPECT_EQ(CVector(", ", ", ").items(), (Texts{"", ""}));
  EXPECT_EQ(CVector("a|b", "").items(), Texts{"a|b"});
  EXPECT_TRUE(CVector("").empty());
  EXPECT_EQ(SplitBarList("||a||b|"), (Texts{"a", "b"}));
}

TEST(StringsTest, ReplacesTrimsAndExtracts) {
  EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
  EXPECT_EQ(ReplaceAll("aba", "a", "aa"), "aabaa");
  EXPECT_EQ(ReplaceAll("a", "", "b"), "a");
  EXPECT_EQ(Trim("-+a-b+", "+-"), "a-b");
  EXPECT_EQ(Trim(" \t\r\n"), "");
  EXPECT_EQ(GetNameSuffix("button_game_3"), "3");
  EXPECT_EQ(GetNameSuffix("button"), "");
  EXPECT_EQ(TextAfterPrefix("txt_yes", "txt_"), "yes");
  EXPECT_EQ(TextAfterPrefix("a_txt_yes", "txt_"), "");
  EXPECT_EQ(ToUpperCase("az{é\0b"sv), "AZ{é");
}

TEST(StringsTest, RecognizesNumbers) {
  for (const char* text : {"-12", "007", " 5\r\n"}) EXPECT_TRUE(IsIntegerText(text)) << text;
  for (const char* text : {"", " ", "-", "1-2", "--1", "1.5", "+1", "1 2"}) EXPECT_FALSE(IsIntegerText(text)) << text;
  EXPECT_EQ(ParseIntAfterPrefix("button12", "button"), 12);
  for (const char* text : {"button", "button1x", "12"}) EXPECT_EQ(ParseIntAfterPrefix(text, "button"), -1) << text;
  EXPECT_EQ(HexTextToInt("1F"), 31);
  EXPECT_EQ(HexTextToInt("1f"), -1);
  EXPECT_EQ(HexTextToInt("FFFFFFFF00000010"), 16);
}

TEST(StringsTest, MatchesWildcards) {
  using Case = std::pair<const char*, const char*>;
  for (const auto& [pattern, text] : {Case{"button_*", "button_"},
                                      {"a.c", "abc"},
                                      {"*x*", "ax"},
                                      {"**", ""},
                                      {"", ""},
                                      {"*ab*.c", "aababxcxc"},
                                      {"*a", "*ba"}}) {
    EXPECT_TRUE(WildcardMatch(pattern, text)) << pattern;
  }
  for (const auto& [pattern, text] : {Case{"a.c", "ac"}, {"abc", "abcd"}, {"A", "a"}, {"*.", ""}, {"*a", "ab"}}) {
    EXPECT_FALSE(WildcardMatch(pattern, text)) << pattern;
  }
  // A matcher that tried every split would never finish.
  EXPECT_FALSE(WildcardMatch("*a*a*a*a*a*a*a*a*a*a*a*a*b", std::string(100000, 'a')));
}

TEST(AmountTextTest, ReadsTypedAmounts) {
  const struct {
    const char* text;
    std::int64_t amount;
    bool ok;
  } cases[] = {
      {"€3.222,11 EUR", 322211, true},
      {"1.23.4567 EUR", 123456700, true},
      {"0,29", 29, true},
      {"12,5", 1250, true},
      {",5", 50, true},
      {"12,", 1200, true},
      {"€", 0, true},
      {"16777216,06", 1677721606, true},
      {"92233720368547758,06", kLargest - 1, true},
      {"92233720368547758,08", kLargest, true},
      {"999999999999999999999999999", kLargest, true},
      {"12,349", 1234, false},
      {"12x", 1200, false},
      {"12.", 1200, false},
      {"12, EUR", 1200, false},
      {"1..2", 100, false},
      {"1,5.3", 150, false},
      {",", 0, false},
      {"-5", 0, false},
  };
  for (const auto& c : cases) {
    const ParsedAmount parsed = ParseAmountText(c.text, "€", " EUR", ".", ",");
    EXPECT_EQ(parsed.amount, c.amount) << c.text;
    EXPECT_EQ(parsed.ok, c.ok) << c.text;
  }
  EXPECT_FALSE(ParseAmountText("1\u00A0000", "", "", "\u00A0", ",").ok);
}

TEST(AmountTextTest, ChecksTheAmountsOfPages) {
  for (const char* text : {"12", "12.5", "+3.05", "7.", ".", " 12.50\t "}) EXPECT_TRUE(IsValidAmountText(text)) << text;
  for (const char* text : {"", "-5", "1e3", "1.234", "1.2.", "1 2", "1+2", "1,5"}) {
    EXPECT_FALSE(IsValidAmountText(text)) << text;
  }
}

TEST(TimeTextTest, FollowsThePattern) {
  constexpr std::int64_t kMoment = 1709510709;  // Monday, 2024-03-04 00:05:09 UTC.
  const std::pair<const char*, const char*> cases[] = {
      {"%Y-%m-%d %H:%M:%S", "2024-03-04 00:05:09"},
      {"%a %A %b %B %#d, %I%p 100%%", "Mon Monday Mar March 4, 12AM 100%"},
      {"%c|%j %U %W %w|%z", "03/04/24 00:05:09|064 09 10 1|+0000"},
      {"at %Q", ""},
      {"at %", ""},
  };
  for (const auto& [pattern, expected] : cases) EXPECT_EQ(FormatUtcTime(pattern, kMoment), expected);
  EXPECT_EQ(FormatUtcTime(std::string(251, 'x') + "%Y", kMoment).size(), 255U);
  EXPECT_EQ(FormatUtcTime(std::string(252, 'x') + "%Y", kMoment), "");
  EXPECT_EQ(FormatUtcTime("%Y", kLargest), "");
  EXPECT_EQ(StringToInt(FormatLocalTime("%H", kMoment + 3600)), os::LocalTime(kMoment + 3600)->tm_hour);
}

TEST(TimestampTest, GivesTheDayOfAWellFormedOne) {
  EXPECT_EQ(TimestampToIsoDate("Fri Sep 13 10:11:12 2013 "), "2013-09-13");
  EXPECT_EQ(TimestampToIsoDate("sun DEC  1 0:00:60 2024 UTC"), "2024-12-01");
  for (const char* text : {"", "Fry Sep 13 10:11:12 2013", "Fri Set 13 10:11:12 2013", "Fri Sep 32 10:11:12 2013",
                           "Fri Sep 13 24:11:12 2013", "Fri Sep 13 10:11 2013", "Fri Sep 13 10:11:12",
                           "Fri Sep 13 10:11:12 13", "Mon Jan  1 00:00:00 1900"}) {
    EXPECT_EQ(TimestampToIsoDate(text), std::nullopt) << text;
  }
}

TEST(WebTest, Escapes) {
  EXPECT_EQ(EscapeJsString("a'\"\\\r\n\0"
                           "1é"sv),
            R"(a\'\"\\\r\n\x001é)");
  EXPECT_EQ(EscapeXmlEntities("<a b='&lt;\">"), "&lt;a b=&apos;&amp;lt;&quot;&gt;");
  EXPECT_EQ(UrlEncode("aZ9-_. ~+\xC3\0"sv), "aZ9-_.%20%7E%2B%C3%00");
}

TEST(WebTest, DecodesUrls) {
  EXPECT_EQ(UrlDecode("%41%4a+%2B%00"), "AJ +\0"sv);
  EXPECT_EQ(UrlDecode("%zz%%41%4"), "zzA%4");
  EXPECT_EQ(UrlDecode("%\0"
                      "1"sv),
            "\0"
            "1"sv);
}

TEST(WebTest, TurnsHtmlIntoPlainText) {
  EXPECT_EQ(HtmlToPlainText("<br> <b>a</b>< BR >b<br/>c<br>\n"), "a\nbc");
  EXPECT_EQ(HtmlToPlainText("&amp;lt;&lt;b&gt;&quot;&apos;&#65;&"), "&lt;<b>\"'&#65;&");
  EXPECT_EQ(HtmlToPlainText("a<x<br>b>c<open"), "a\nbc");
}

TEST(WebTest, CutsAKeywordOutOfAText) {
  std::string text = "url: see url:http://a/b \t now url:";
  EXPECT_EQ(ExtractKeywordValue(text, "url:"), "http://a/b");
  EXPECT_EQ(text, "url: see now url:");
  EXPECT_EQ(ExtractKeywordValue(text, "url:"), std::nullopt);
  EXPECT_EQ(text, "url: see now url:");
}

TEST(WebTest, OpensFilesAndOnlyWebAddresses) {
  Texts opened;
  const os::ScopedShellOpen shell([&](const os::ShellRequest& request) {
    opened.push_back(request.verb + " " + request.file + " " + request.parameters);
    return true;
  });
  for (const char* url : {"HTTPS://A/b", "mailto:a@b", "file:///c", " http://a", "\xC1\xA8ttp://a"}) OpenHttpUrl(url);
  ShellOpenFile("./help.html", "-x");
  ShellOpenFile("../x");
  EXPECT_EQ(opened, (Texts{"open HTTPS://A/b ", "open " + GetModuleDirectory() + "./help.html -x", "open ../x "}));
}

TEST(WebTest, HandsAnAddressToTheOpenerAsOneArgumentAndAPathWhole) {
  Texts opened;
  const os::ScopedShellOpen shell([&](const os::ShellRequest& request) {
    opened.push_back(request.verb + " " + request.file + " " + request.parameters);
    return true;
  });
  const std::pair<std::string_view, std::string_view> kCases[] = {
      {R"(http://x.test/" --x)", "http://x.test/%22%20--x"},
      {"HTTPS://a.test/a\r\nb\tc\x7F\x01", "HTTPS://a.test/a%0D%0Ab%09c%7F%01"},
      {"mailto:a@b.test?subject=Hi there", "mailto:a@b.test?subject=Hi%20there"},
      {"a+b-c.9:x y", "a+b-c.9:x%20y"},
      // What is encoded already, and what an address may hold, stay as they are.
      {"http://a.test/%22%20'<>", "http://a.test/%22%20'<>"},
      // Paths: a drive letter is no scheme, nor is a name that begins with a digit or has no colon.
      {R"(C:\Program Files\a b.pdf)", R"(C:\Program Files\a b.pdf)"},
      {R"(\\host\share\a "b".pdf)", R"(\\host\share\a "b".pdf)"},
      {"9a:x y", "9a:x y"},
      {"manual .pdf", "manual .pdf"},
      {"../a b", "../a b"},
  };
  for (const auto& [given, file] : kCases) {
    SCOPED_TRACE(given);
    opened.clear();
    ShellOpenFile(given);
    ShellOpenAnsi(given);
    OpenHttpUrl(given);
    Texts expected = {"open " + std::string(file) + " ", " " + std::string(file) + " "};
    if (IsHttpUrl(given)) expected.push_back(expected.front());
    EXPECT_EQ(opened, expected);
  }
  opened.clear();
  ShellOpenFile("http://a.test/\xC3\xA9");
  ShellOpenFile("./a b.html", "\"-x\" y");
  EXPECT_EQ(opened, (Texts{"open http://a.test/\xC3\xA9 ", "open " + GetModuleDirectory() + "./a b.html \"-x\" y"}));
}

}  // namespace
}  // namespace vendrel
