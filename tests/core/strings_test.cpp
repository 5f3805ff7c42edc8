/*
 * Tests the text helpers behind the module: splitting, wildcards, typed amounts, time patterns,
 * escaping and decoding, and the rule for which addresses may be opened. The plain helpers run
 * over tables of input and expected result. The address tests wrap a sandbox host's engine in a
 * CHostEngine and put a recording lambda in the opener's place, so the requests that reach it can
 * be compared whole. What gets logged about a refusal is read back from the host's transcript.
 */
#include "core/strings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/amount_text.h"
#include "core/desktop.h"
#include "core/encoding.h"
#include "core/engine_source.h"
#include "core/time_text.h"
#include "core/web.h"
#include "os/clock.h"
#include "os/shell.h"
#include "sandbox/host/host.h"

namespace vendrel {
namespace {

using namespace std::string_view_literals;
using Texts = std::vector<std::string>;

constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();

// CVector keeps empty fields, also behind a trailing bar, so "a||b|" gives four items, while an
// empty text gives none. SplitBarList drops the empty fields.
TEST(StringsTest, Splits) {
  EXPECT_EQ(CVector("a||b|").items(), (Texts{"a", "", "b", ""}));
  EXPECT_EQ(CVector(", ", ", ").items(), (Texts{"", ""}));
  EXPECT_EQ(CVector("a|b", "").items(), Texts{"a|b"});
  EXPECT_TRUE(CVector("").empty());
  EXPECT_EQ(SplitBarList("||a||b|"), (Texts{"a", "b"}));
}

TEST(StringsTest, ReplacesTrimsAndExtracts) {
  EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
  // What was put in is not searched again, or replacing "a" by "aa" would go on for ever.
  EXPECT_EQ(ReplaceAll("aba", "a", "aa"), "aabaa");
  EXPECT_EQ(ReplaceAll("a", "", "b"), "a");
  EXPECT_EQ(Trim("-+a-b+", "+-"), "a-b");
  EXPECT_EQ(Trim(" \t\r\n"), "");
  EXPECT_EQ(GetNameSuffix("button_game_3"), "3");
  EXPECT_EQ(GetNameSuffix("button"), "");
  EXPECT_EQ(TextAfterPrefix("txt_yes", "txt_"), "yes");
  EXPECT_EQ(TextAfterPrefix("a_txt_yes", "txt_"), "");
  // The view keeps its embedded zero byte, and the result ends in front of it. '{' follows 'z' in
  // ASCII and so marks the end of the range that changes; the bytes of é pass untouched.
  EXPECT_EQ(ToUpperCase("az{é\0b"sv), "AZ{é");
}

TEST(StringsTest, RecognizesNumbers) {
  for (const char* text : {"-12", "007", " 5\r\n"}) EXPECT_TRUE(IsIntegerText(text)) << text;
  for (const char* text : {"", " ", "-", "1-2", "--1", "1.5", "+1", "1 2"}) EXPECT_FALSE(IsIntegerText(text)) << text;
  EXPECT_EQ(ParseIntAfterPrefix("button12", "button"), 12);
  for (const char* text : {"button", "button1x", "12"}) EXPECT_EQ(ParseIntAfterPrefix(text, "button"), -1) << text;
  EXPECT_EQ(HexTextToInt("1F"), 31);
  EXPECT_EQ(HexTextToInt("1f"), -1);
  // Of sixteen digits the low eight count: 0x00000010 is 16.
  EXPECT_EQ(HexTextToInt("FFFFFFFF00000010"), 16);
}

TEST(StringsTest, MatchesWildcards) {
  using Case = std::pair<const char*, const char*>;
  // '.' stands for exactly one character and '*' for a run that may be empty. In "aababxcxc" the
  // matcher has to pass over the first "xc" and settle on the last, because the pattern must reach
  // the end of the text.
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
    // In hundredths: "€3.222,11 EUR" is 322211. "92233720368547758,06" is one below the largest
    // value and still exact; ",08" would be one above it, so the amount stops at the largest and
    // still counts as read.
    std::int64_t amount;
    // False when something does not fit, though the amount read up to there is kept: "12,349"
    // gives 1234, cut and not rounded, and "1..2" gives 100. The size of groups is not checked, so
    // "1.23.4567 EUR" passes.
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
  // The escape takes exactly four hex digits, so three zeros follow the no-break space. The text
  // is refused even though that space is the grouping mark given.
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
  // 2024 is a leap year, so 4 March is day 31 + 29 + 4 = 64. The year starts on a Monday: %W has
  // counted ten Mondays by then, %U nine Sundays, the first on 7 January. An unknown conversion,
  // or a percent sign with nothing behind it, empties the whole result.
  const std::pair<const char*, const char*> cases[] = {
      {"%Y-%m-%d %H:%M:%S", "2024-03-04 00:05:09"},
      {"%a %A %b %B %#d, %I%p 100%%", "Mon Monday Mar March 4, 12AM 100%"},
      {"%c|%j %U %W %w|%z", "03/04/24 00:05:09|064 09 10 1|+0000"},
      {"at %Q", ""},
      {"at %", ""},
  };
  for (const auto& [pattern, expected] : cases) EXPECT_EQ(FormatUtcTime(pattern, kMoment), expected);
  // 255 characters are the most: 251 + 4 for the year just fit. One more gives an empty text, not
  // a shortened one.
  EXPECT_EQ(FormatUtcTime(std::string(251, 'x') + "%Y", kMoment).size(), 255U);
  EXPECT_EQ(FormatUtcTime(std::string(252, 'x') + "%Y", kMoment), "");
  EXPECT_EQ(FormatUtcTime("%Y", kLargest), "");
  EXPECT_EQ(StringToInt(FormatLocalTime("%H", kMoment + 3600)), os::LocalTime(kMoment + 3600)->tm_hour);
}

TEST(TimestampTest, GivesTheDayOfAWellFormedOne) {
  EXPECT_EQ(TimestampToIsoDate("Fri Sep 13 10:11:12 2013 "), "2013-09-13");
  // Case does not matter, the day may be padded with a blank, the hour may have one digit, and
  // second 60, a leap second, is valid.
  EXPECT_EQ(TimestampToIsoDate("sun DEC  1 0:00:60 2024 UTC"), "2024-12-01");
  for (const char* text : {"", "Fry Sep 13 10:11:12 2013", "Fri Set 13 10:11:12 2013", "Fri Sep 32 10:11:12 2013",
                           "Fri Sep 13 24:11:12 2013", "Fri Sep 13 10:11 2013", "Fri Sep 13 10:11:12",
                           "Fri Sep 13 10:11:12 13", "Mon Jan  1 00:00:00 1900"}) {
    EXPECT_EQ(TimestampToIsoDate(text), std::nullopt) << text;
  }
}

TEST(WebTest, Escapes) {
  // The literal is broken after the zero byte because \01 would be read as a single octal escape.
  // In the output, \x takes exactly two hex digits, so the 1 behind \x00 stays a character of its
  // own.
  EXPECT_EQ(EscapeJsString("a'\"\\\r\n\0"
                           "1é"sv),
            R"(a\'\"\\\r\n\x001é)");
  EXPECT_EQ(EscapeXmlEntities("<a b='&lt;\">"), "&lt;a b=&apos;&amp;lt;&quot;&gt;");
  EXPECT_EQ(UrlEncode("aZ9-_. ~+\xC3\0"sv), "aZ9-_.%20%7E%2B%C3%00");
}

/// Whether every byte of the text belongs to a well-formed UTF-8 sequence.
bool IsWellFormedUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<Utf8Sequence> sequence = DecodeWellFormedUtf8(text, at);
    if (!sequence) return false;
    at += sequence->length;
  }
  return true;
}

TEST(WebTest, EscapesForAScriptOnlyIntoAsciiAndWellFormedUtf8) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"A\xC3\");alert(1);//", R"(A\uFFFD\");alert(1);//)"},  // a lone lead byte before a quote
      {"\xE2\x80'", R"(\uFFFD\uFFFD\')"},                     // a sequence cut short by a quote
      {"\xC0\xA2\xE0\x80\xA2\xF0\x80\x80\xA2",
       R"(\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD)"},            // overlong quotes
      {"\xED\xA0\x80\xED\xBF\xBF", R"(\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD)"},  // surrogates
      {"\xF4\x90\x80\x80\xF8\x80\\", R"(\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\\)"},
      {"a\xE2\x80\xA8"
       "b\xE2\x80\xA9"
       "c",
       R"(a\u2028b\u2029c)"},
      {"é 密码 🎲 \xF4\x8F\xBF\xBF <script>", "é 密码 🎲 \xF4\x8F\xBF\xBF <script>"},
  };
  for (const auto& [given, escaped] : cases) {
    EXPECT_EQ(EscapeJsString(given), escaped);
    EXPECT_TRUE(IsWellFormedUtf8(EscapeJsString(given))) << escaped;
  }
}

TEST(WebTest, DecodesUrls) {
  EXPECT_EQ(UrlDecode("%41%4a+%2B%00"), "AJ +\0"sv);
  // A '%' without two hex digits behind it is dropped and reading goes on with the next byte:
  // "%zz" gives "zz", and the second of two signs still starts "%41", which is 'A'. With fewer
  // than two bytes left, as in "%4", the sign stays.
  EXPECT_EQ(UrlDecode("%zz%%41%4"), "zzA%4");
  EXPECT_EQ(UrlDecode("%\0"
                      "1"sv),
            "\0"
            "1"sv);
}

TEST(WebTest, TurnsHtmlIntoPlainText) {
  // Breaks and blanks at both ends are trimmed away. "< BR >" makes a line break despite its case
  // and blanks, but "<br/>" is removed like the bold tags, so b and c join.
  EXPECT_EQ(HtmlToPlainText("<br> <b>a</b>< BR >b<br/>c<br>\n"), "a\nbc");
  // Entities are decoded once: "&amp;lt;" stops at "&lt;", and the "<b>" made from entities stays
  // as text instead of being removed as a tag.
  EXPECT_EQ(HtmlToPlainText("&amp;lt;&lt;b&gt;&quot;&apos;&#65;&"), "&lt;<b>\"'&#65;&");
  EXPECT_EQ(HtmlToPlainText("a<x<br>b>c<open"), "a\nbc");
}

TEST(WebTest, CutsAKeywordOutOfAText) {
  std::string text = "url: see url:http://a/b \t now url:";
  // The first "url:" is followed by a blank and so has no value; the second is taken. Keyword,
  // value and the blanks behind them are cut out of the text in place.
  EXPECT_EQ(ExtractKeywordValue(text, "url:"), "http://a/b");
  EXPECT_EQ(text, "url: see now url:");
  EXPECT_EQ(ExtractKeywordValue(text, "url:"), std::nullopt);
  EXPECT_EQ(text, "url: see now url:");
}

TEST(WebTest, OpensTheModulesOwnFilesWholeAndAnAddressAsOneArgument) {
  sandbox::Host host;
  CHostEngine engine(&host.engine());
  Texts opened;
  const os::ScopedShellOpen shell([&](const os::ShellRequest& request) {
    opened.push_back(request.verb + " " + request.file + " " + request.parameters);
    return true;
  });
  // Paths: a drive letter is no scheme, nor is a name that begins with a digit or has no colon.
  for (const char* path : {R"(C:\Program Files\a b.pdf)", R"(\\host\share\a "b".pdf)", "9a:x y", "manual .pdf",
                           "../a b", "a+b-c.9:x y", "http://a.test/\" \xC3\xA9"}) {
    ShellOpenFile(engine, path);
  }
  // A leading "./" puts the module's directory in front, with the dot kept. The parameters go out
  // untouched, quotes included.
  ShellOpenFile(engine, "./a b.html", "\"-x\" y");
  EXPECT_EQ(opened,
            (Texts{"open C:\\Program Files\\a b.pdf ", R"(open \\host\share\a "b".pdf )", "open 9a:x y ",
                   "open manual .pdf ", "open ../a b ", "open a+b-c.9:x%20y ", "open http://a.test/%22%20%C3%A9 ",
                   "open " + GetModuleDirectory() + "./a b.html \"-x\" y"}));
}

std::string Padded(std::string_view address, std::size_t size) {
  std::string padded(address);
  padded.resize(size, 'a');
  return padded;
}

TEST(WebTest, AdmitsFromOutsideOnlyAWebAddressAndThatAsOneArgument) {
  sandbox::Host host;
  CHostEngine engine(&host.engine());
  // Exactly at the limit and accepted; one byte more is refused. The limit holds for the encoded
  // form: the padded address with a blank has as many bytes as this one, but its blank grows to
  // "%20" and takes it two past. The table points into this string, which has to outlive it.
  const std::string longest = Padded("http://a.test/", kLongestOpenedAddress);
  // C1 A8 is an overlong spelling of 'h' (1 * 64 + 40 = 104). It must not be taken for the letter,
  // or the scheme would read as http.
  const struct {
    std::string given;
    const char* web;   ///< What the opener is given for it; null when it is refused.
    const char* mail;  ///< The same where mail is opened too.
  } cases[] = {
      {R"(http://x.test/" --x)", "http://x.test/%22%20--x", "http://x.test/%22%20--x"},
      {"HTTPS://a.test/a\r\nb\tc\x7F\x01/", "HTTPS://a.test/a%0D%0Ab%09c%7F%01/", "HTTPS://a.test/a%0D%0Ab%09c%7F%01/"},
      // What is encoded already, and what an address may hold, stay as they are.
      {"http://a.test/%22%20'<>", "http://a.test/%22%20'<>", "http://a.test/%22%20'<>"},
      {"mailto:a@b.test?subject=Hi there", nullptr, "mailto:a@b.test?subject=Hi%20there"},
      {"MailTo:a@b.test", nullptr, "MailTo:a@b.test"},
      // A mail link keeps only the fields that write a message, whatever the case or encoding of a field's name.
      {R"(mailto:help@x.test?subject=Hi&attach=C:\Users\ann\notes.txt)", nullptr, "mailto:help@x.test?subject=Hi"},
      {"mailto:a@b.test?ATTACH=x&To=c@d.test&%61ttach=y&cc=e&Bcc=f&attachment=z&body=B&Subject=S", nullptr,
       "mailto:a@b.test?To=c@d.test&cc=e&Bcc=f&body=B&Subject=S"},
      {"mailto:a@b.test?attach=x", nullptr, "mailto:a@b.test"},
      // Blanks and control characters in front and behind are no part of it.
      {R"(  http://x.test/" --x)", "http://x.test/%22%20--x", "http://x.test/%22%20--x"},
      {std::string("\0\x01\t\r\n https://a.test/ \n\x1F"sv), "https://a.test/", "https://a.test/"},
      // Beyond ASCII: a full-width quote and an ideographic space, which a best fit would make '"' and ' '.
      {"http://x.test/\xEF\xBC\x82 --x\xE3\x80\x80y", "http://x.test/%EF%BC%82%20--x%E3%80%80y",
       "http://x.test/%EF%BC%82%20--x%E3%80%80y"},
      {"http://a.test/\xC3\xA9\xFF", "http://a.test/%C3%A9%FF", "http://a.test/%C3%A9%FF"},
      {longest, longest.c_str(), longest.c_str()},
      // Refused: programs, paths, shares, files, other schemes, what begins with a quote, and what is too long.
      {R"("C:\Windows\System32\calc.exe" --x)", nullptr, nullptr},
      {R"(C:\Windows\System32\calc.exe)", nullptr, nullptr},
      {R"(\\host\share\x.exe)", nullptr, nullptr},
      {"file:///C:/Windows/calc.exe", nullptr, nullptr},
      {"FILE:///etc/passwd", nullptr, nullptr},
      {"ms-msdt:/id PCWDiagnostic", nullptr, nullptr},
      {"search-ms:query=x", nullptr, nullptr},
      {"JavaScript:alert(1)", nullptr, nullptr},
      {"http:\\\\a.test\\x.exe", nullptr, nullptr},
      {"\xC1\xA8ttp://a.test/", nullptr, nullptr},
      {"mailto.exe", nullptr, nullptr},
      {"./calc.exe", nullptr, nullptr},
      {longest + "a", nullptr, nullptr},
      {Padded("http://a.test/ ", kLongestOpenedAddress), nullptr, nullptr},
      {Padded("http://a.test/", std::size_t{64} << 10), nullptr, nullptr},
      {Padded("http://a.test/", std::size_t{1} << 20), nullptr, nullptr},
  };
  std::vector<os::ShellRequest> opened;
  const os::ScopedShellOpen shell([&](const os::ShellRequest& request) {
    opened.push_back(request);
    // Claims that nothing started, which OpenHttpUrl must not turn into a refusal: its result says
    // only whether the address was admitted.
    return false;
  });
  for (const auto& [given, web, mail] : cases) {
    SCOPED_TRACE(given.substr(0, 40));
    const auto as_text = [](const char* text) { return text ? std::optional<std::string>(text) : std::nullopt; };
    EXPECT_EQ(AdmitOutsideAddress(given, OutsideAddress::Web, nullptr), as_text(web));
    EXPECT_EQ(AdmitOutsideAddress(given, OutsideAddress::WebOrMail, nullptr), as_text(mail));
    opened.clear();
    EXPECT_EQ(OpenHttpUrl(engine, given), web != nullptr) << "whether the opener started is not told";
    const std::vector<os::ShellRequest> expected = {{.file = web ? web : "", .verb = "open"}};
    EXPECT_EQ(opened, web ? expected : std::vector<os::ShellRequest>{});
  }
}

// Unlike the opener's rule, this one lets relative addresses through. A colon passes behind a
// slash, as in "../up/a:b", but "page.html?at=12:00" has no slash before its colon and is refused.
// One leading slash of either kind passes; two, in whatever mix, do not.
TEST(WebTest, AdmitsIntoTheModulesBrowsersOnlyWebBlankAndHarmlessRelativeAddresses) {
  const struct {
    std::string given;
    const char* admitted;  ///< What the browser is given; null when it is refused.
  } cases[] = {
      {"https://x.test/a?b=c", "https://x.test/a?b=c"},
      {"HTTP://x.test/", "HTTP://x.test/"},
      {"about:blank", "about:blank"},
      {"About:Blank", "About:Blank"},
      // Cut and encoded as for the opener: control bytes, quotes, blanks and what is not ASCII.
      {std::string(" \t https://x.test/a\r\nb\x1B[2J\0c \r\n"sv), "https://x.test/a%0D%0Ab%1B[2J%00c"},
      {"https://x.test/\xC3\");alert(1);//", "https://x.test/%C3%22);alert(1);//"},
      {"https://x.test/\xC0\xAF\xED\xA0\x80\xE2\x80\xA8<script>", "https://x.test/%C0%AF%ED%A0%80%E2%80%A8<script>"},
      {"https://x.test/login|user=ann&Password=s3cret", "https://x.test/login|user=ann&Password=s3cret"},
      // Relative addresses that can name no scheme, drive or share.
      {"", ""},
      {"page.html?x=1", "page.html?x=1"},
      {"/help/page.html", "/help/page.html"},
      {"../up/a:b", "../up/a:b"},
      {"\\page.html", "\\page.html"},
      {"a\tb/c", "a%09b/c"},
      // Refused: every other scheme, a drive, a share, and what a browser would read as one.
      {"ms-msdt:/id PCWDiagnostic /skip force", nullptr},
      {R"(search-ms:query=x&crumb=location:\\evil.test\share)", nullptr},
      {"javascript:alert(document.cookie)", nullptr},
      {"JavaScript:alert(1)", nullptr},
      {"java\tscript:alert(1)", nullptr},
      {"file:///C:/Windows/System32/calc.exe", nullptr},
      {"data:text/html,<script>alert(1)</script>", nullptr},
      {"mailto:a@b.test", nullptr},
      {"about:config", nullptr},
      {"about:blank#x", nullptr},
      {"\xC1\xA8ttp://a.test/", nullptr},
      {R"(\\evil.test\share\setup.hta)", nullptr},
      {"//evil.test/share", nullptr},
      {R"(/\evil.test/share)", nullptr},
      {R"(\/evil.test/share)", nullptr},
      {R"(C:\Windows\System32\calc.exe)", nullptr},
      {"C|/Windows/System32/calc.exe", nullptr},
      {"page.html?at=12:00", nullptr},
  };
  sandbox::Host host;
  CHostEngine engine(&host.engine());
  for (const auto& [given, admitted] : cases) {
    SCOPED_TRACE(given);
    EXPECT_EQ(AdmitBrowserAddress(given, &engine), admitted ? std::optional<std::string>(admitted) : std::nullopt);
    // Take has to leave the transcript empty, or the one line expected for a refusal would add up
    // over the rows.
    const Texts logged = host.transcript().Take();
    EXPECT_EQ(logged.size(), admitted ? 0U : 1U);
    for (const std::string& line : logged) {
      EXPECT_TRUE(line.starts_with("engine.WriteLog(2, ")) << line;
      EXPECT_NE(line.find("Not opened, no web address: "), std::string::npos) << line;
    }
  }
  EXPECT_EQ(host.Audit(), "");
}

// The bytes become UTF-8 first and are judged and encoded after that: E9 turns into C3 A9, and 93
// into E2 80 9C. A curly quote before a drive path begins no scheme, so it is refused even where
// mail is allowed.
TEST(WebTest, ReadsAnAddressInTheSystemsCodePageBeforeTheRule) {
  sandbox::Host host;
  CHostEngine engine(&host.engine());
  std::vector<std::string> opened;
  const os::ScopedShellOpen shell([&](const os::ShellRequest& request) {
    opened.push_back(request.file + "|" + request.verb);
    return true;
  });
  // In page 1252 these are e with an acute accent and the two curly quotes.
  EXPECT_TRUE(ShellOpenAnsi(engine, " http://a.test/\xE9 \x93x\x94", OutsideAddress::Web));
  EXPECT_TRUE(ShellOpenAnsi(engine, "mailto:a@b.test", OutsideAddress::WebOrMail));
  EXPECT_FALSE(ShellOpenAnsi(engine, "mailto:a@b.test", OutsideAddress::Web));
  EXPECT_FALSE(ShellOpenAnsi(engine,
                             "\x93"
                             "C:\\calc.exe\x94",
                             OutsideAddress::WebOrMail));
  EXPECT_EQ(opened, (Texts{"http://a.test/%C3%A9%20%E2%80%9Cx%E2%80%9D|", "mailto:a@b.test|"}));
}

// What the module opens is its own doing, as a host call is: once it has left, nothing is opened or shown.
TEST(WebTest, OpensAndShowsNothingOnceTheModuleHasLeft) {
  sandbox::Host host;
  CHostEngine engine(&host.engine());
  Texts shown;
  const os::ScopedShellOpen shell([&](const os::ShellRequest& request) {
    shown.push_back(request.file);
    return true;
  });
  const os::ScopedErrorBox box([&](const std::string& text, const std::string&) { shown.push_back(text); });
  // The recorders are in place and the web address below is otherwise admitted, so what fails from
  // here on fails because of this call.
  engine.LeaveHost();
  EXPECT_FALSE(OpenHttpUrl(engine, "https://a.test/"));
  EXPECT_FALSE(ShellOpenAnsi(engine, "mailto:a@b.test", OutsideAddress::WebOrMail));
  EXPECT_FALSE(ShellOpenFile(engine, "./a.html"));
  EXPECT_FALSE(OpenWithSystem(engine, {.file = "a.exe"}));
  ShowSystemErrorBox(engine, "text", "caption");
  EXPECT_EQ(shown, Texts{});
  EXPECT_EQ(host.Audit(), "");
}

TEST(WebTest, LogsEachRefusalOnOneLine) {
  sandbox::Host host;
  CHostEngine engine(&host.engine());
  const os::ScopedShellOpen shell([](const os::ShellRequest&) { return true; });
  for (const std::string& given :
       {std::string("C:\\calc.exe\r\n--x"), std::string(" \t"), std::string("https://a.test/"),
        std::string("mailto:a@b.test"), Padded("http://a.test/?password=secret&", kLongestOpenedAddress + 1)}) {
    OpenHttpUrl(engine, given);
  }
  EXPECT_EQ(host.transcript().Take(),
            (Texts{R"(engine.WriteLog(2, `Not opened, no web address: C:\calc.exe%0D%0A--x`))",
                   R"(engine.WriteLog(2, "Not opened, no web address: mailto:a@b.test"))",
                   R"(engine.WriteLog(2, "Not opened, longer than the longest web address: http://a.test/?password=&)" +
                       std::string(100 - 25, 'a') + "\")"}));
  EXPECT_EQ(host.Audit(), "");
}

}  // namespace
}  // namespace vendrel
