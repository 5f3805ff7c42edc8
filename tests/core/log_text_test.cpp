#include "core/log_text.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "core/engine_source.h"
#include "core/exception_barrier.h"
#include "sandbox/common/json.h"
#include "sandbox/host/host.h"

namespace vendrel {
namespace {

using namespace std::string_literals;

struct Shown {
  std::string given;
  std::string shown;
};

const Shown kLoggable[] = {
    {"a\r\nb", R"(a\r\nb)"},
    {"a\x1B[2J", R"(a\x1B[2J)"},
    {"a\0b"s, R"(a\x00b)"},
    {"\t\x01\x1F\x7F", R"(\t\x01\x1F\x7F)"},
    {"A\xC3\"", R"(A\xC3")"},                                     // a lone lead byte before a quote
    {"\xC0\xAF\xE0\x80\xAF", R"(\xC0\xAF\xE0\x80\xAF)"},          // overlong forms of "/"
    {"\xED\xA0\x80\xED\xBF\xBF", R"(\xED\xA0\x80\xED\xBF\xBF)"},  // surrogates
    {"\xF4\x90\x80\x80 \x80 \xE2\x82", R"(\xF4\x90\x80\x80 \x80 \xE2\x82)"},
    {"a\xE2\x80\xA8"
     "b\xE2\x80\xA9"
     "c\xC2\x85"
     "d\xC2\x9B",
     R"(a\u2028b\u2029c\u0085d\u009B)"},
    {"?Password=s3cret&PASSWORD=x&password=y", "?Password=&PASSWORD=&password="},
    {"ftp://u:secret@h/?a", "ftp://u:@h/?a"},
    // The blanking comes first, on what a browser reads; then the escapes, whose backslashes are no slashes to it.
    {"http:\tann:s3cret@x.test/", R"(http:\tann:@x.test/)"},
    {"http:\x01"
     "ann:s3cret@h/ http:\x7F"
     "ann:s3cret@h/ http:\xC2\x85"
     "ann:s3cret@h",
     R"(http:\x01ann:@h/ http:\x7Fann:@h/ http:\u0085ann:@h)"},
    // And once escaped, the line holds no password either, although a browser read none in the text as given.
    {"a/\x01u:s3cret@h/ \\\tv:s3cret@g", R"(a/\x01u:@h/ \\tv:@g)"},
    {"Grüße, 密码, 🎲 <script>alert(1)</script> C:\\x \\r\\n %0D",
     "Grüße, 密码, 🎲 <script>alert(1)</script> C:\\x \\r\\n %0D"},
};

TEST(LogTextTest, ShowsEveryControlAndBrokenByteOnOneLineAndBlanksPasswords) {
  for (const auto& [given, shown] : kLoggable) {
    SCOPED_TRACE(shown);
    EXPECT_EQ(LoggableText(given), shown);
    EXPECT_EQ(LoggableText(shown), shown);

    std::array<char, 256> line{};
    LoggableText(given, line);
    EXPECT_EQ(std::string(line.data()), shown);
  }
}

TEST(LogTextTest, CutsALineThatDoesNotFitBeforeAWholeCharacterOrEscape) {
  std::array<char, 6> line{};
  LoggableText("ab\r\n", line);
  EXPECT_EQ(std::string(line.data()), "ab\\r");
  LoggableText("abcd\xC3\xA9", line);
  EXPECT_EQ(std::string(line.data()), "abcd");
  LoggableText("abcdefgh", std::span<char>(line).first(1));
  EXPECT_EQ(line[0], '\0');

  EXPECT_EQ(LoggableText("ab\r\n", 5), "ab\\r");
  EXPECT_EQ(LoggableText("abcd\xC3\xA9", 5), "abcd");
  EXPECT_EQ(LoggableText("abcd\xC3\xA9", 6), "abcd\xC3\xA9");
  EXPECT_EQ(LoggableText("abc", 0), "");
}

TEST(LogTextTest, CutsOnlyOnceThePasswordsAreGone) {
  // Cut first, the user part would end before its "@", and its password would be left to show.
  const std::string text = std::string(83, 'a') + "http://ann:s3cret@x.test/ ?password=s3cret";
  const std::string shown = (std::string(83, 'a') + "http://ann:@x.test/ ?password=").substr(0, 100);
  EXPECT_EQ(LoggableText(text, 100), shown);
  std::array<char, 101> line{};
  LoggableText(text, line);
  EXPECT_EQ(std::string(line.data()), shown);
}

TEST(LogTextTest, ALineTooLongToShowBeforeItsCutLosesAllOfAUserPartThatTheCutLeavesOpen) {
  const std::string text = "http://ann:" + std::string(5000, 's') + "@x.test/";
  std::array<char, 101> line{};
  LoggableText(text, line);
  EXPECT_EQ(std::string(line.data()), "http://ann:");
  EXPECT_EQ(LoggableText(text, 100), "http://ann:@x.test/");
}

TEST(LogTextTest, AJoinedLineLosesThePasswordsThatOnlyItsJoiningMakesAsWrittenAndWithItsEscapesUndone) {
  const Shown cases[] = {
      {"TrackEvent: http://ann:, s3cret@h, 0", "TrackEvent: http://ann:@h, 0"},
      // Undone, the escape is a tab, which a browser drops: "http://u:p, q@h".
      {"TrackEvent: " + LoggableText("http:/\t/u:p") + ", " + LoggableText("q@h") + ", 0",
       R"(TrackEvent: http:/\t/u:@h, 0)"},
      // A "password=" is left to the pieces, whose own values are gone already.
      {"TrackEvent: password=, a, l", "TrackEvent: password=, a, l"},
  };
  for (const auto& [given, joined] : cases) {
    std::string line = given;
    line.resize(WithoutJoinedPasswords(line));
    EXPECT_EQ(line, joined) << given;
  }
}

// Where a browser finds a user part: at the start of an address, or of one read against a page's address.
constexpr std::string_view kIntoUserParts[] = {
    "http://",    "https:",    "HTTP:\\",   "ws:/", "wss:\\/\\", "ftp:", "http:\t", "h\tttp:/\t/",
    "http:/%09/", "http:\x01", "http:\x7F", "//",   "\\\\",      "/\\",  "foo://",
};
constexpr std::string_view kUsers[] = {"ann:", "a\tnn:", "a@b:", ":", "a b\x1B:"};
constexpr std::string_view kPasswords[] = {"s3cret",     "s3cret x",       "x\ts3cret",
                                           "s3cret\x01", "s3cret\xC2\x85", "s3cret:x"};
constexpr std::string_view kHosts[] = {"@x.test/", "@x.test", "@x.test\\a?b", "@x.test#"};
constexpr std::string_view kBefore[] = {"", "see ", "?q=", "a/\x01"};

// Texts whose passwords only show once the controls are escaped, or once another password is gone.
constexpr std::string_view kTangled[] = {
    "a/\x01u:s3cret@h",
    "\\\tu:s3cret@h",
    "/\x7Fu:s3cret@h",
    "http:/\xC2\x85u:s3cret@h",
    "/\x01q:z http:a:b\x01"
    "c@h",
    "http://password=x/@h&:k3pt@g",
    "//password=a\x01"
    "b&c@h:d",
    "//a\x01password=b@c:d",
    "http:\t\\\t/u:s3cret@h",
    "%09//u:s3cret@h",
    "\xFF//u:s3cret@h",
    "pass\tword=s3cret&",
};

/// What the promise of the rule comes to: nothing changes a second time, and the buffer gets the same text.
void ExpectSettled(std::string_view text) {
  SCOPED_TRACE(sandbox::Quote(text));
  const std::string shown = LoggableText(text);
  EXPECT_EQ(LoggableText(shown), shown);
  std::array<char, 512> line{};
  LoggableText(text, line);
  EXPECT_EQ(std::string(line.data()), shown);
}

TEST(LogTextTest, LeavesNoPasswordAndChangesNothingASecondTime) {
  for (const std::string_view before : kBefore) {
    for (const std::string_view start : kIntoUserParts) {
      for (const std::string_view user : kUsers) {
        for (const std::string_view password : kPasswords) {
          for (const std::string_view host : kHosts) {
            const std::string text = std::string(before) + std::string(start) + std::string(user) +
                                     std::string(password) + std::string(host);
            EXPECT_EQ(LoggableText(text).find("s3cret"), std::string::npos) << sandbox::Quote(text);
            ExpectSettled(text);
          }
        }
      }
    }
  }
  for (const std::string_view text : kTangled) {
    ExpectSettled(text);
    EXPECT_EQ(LoggableText(text).find("s3cret"), std::string::npos) << sandbox::Quote(text);
  }
}

TEST(LogTextTest, BlanksEveryPasswordWhateverItsCase) {
  const Shown cases[] = {
      {"https://x.test/login?user=ann&Password=Secret1", "https://x.test/login?user=ann&Password="},
      {"https://x.test/login?user=ann&PASSWORD=Secret1&a=1", "https://x.test/login?user=ann&PASSWORD=&a=1"},
      {"ftp://u:secret@h/?password=abc&Password=def", "ftp://u:@h/?password=&Password="},
      {"http://u:p:q@a@h:80/x", "http://u:@h:80/x"},
      {"see https://u:pw@h and http://v:pw2@g/", "see https://u:@h and http://v:@g/"},
      {"http://user@h/ http://h/@x mailto:a:b@c u:p@h", "http://user@h/ http://h/@x mailto:a:b@c u:p@h"},
      {"http://h/?oldpassword=a&pass=b", "http://h/?oldpassword=&pass=b"},
      // A browser finds a user part behind these slashes too.
      {"//ann:s3cret@x.test/a", "//ann:@x.test/a"},
      {R"(http:\\ann:s3cret@x.test\a)", R"(http:\\ann:@x.test\a)"},
      {R"(https:/ann:s3cret@x.test/ and \/v:pw@h)", R"(https:/ann:@x.test/ and \/v:@h)"},
      {R"(a/u:p@h C:\u\v:p@h 12:00/w:p@h)", R"(a/u:p@h C:\u\v:p@h 12:00/w:p@h)"},
      // A special scheme needs no slash, and a browser drops tabs and line breaks wherever they stand, also encoded.
      {"https:ann:s3cret@x.test/ WS:v:pw@h", "https:ann:@x.test/ WS:v:@h"},
      {"http://an\tn:s3cret@x.test/ http:/\t/v:pw@h/ h\tttp:\n:pw@g",
       "http://an\tn:@x.test/ http:/\t/v:@h/ h\tttp:\n:@g"},
      {"http:/%09/ann:s3cret@x.test/ http:%0a%0D//v:pw@h/ ?pass\tword=pw&",
       "http:/%09/ann:@x.test/ http:%0a%0D//v:@h/ ?pass\tword=&"},
      // What a browser drops goes with the password, or it would read that as one: "%09" stays encoded.
      {"http://ann:%09s3cret@h/ //v:\t@g/ ?password=%0A&", "http://ann:@h/ //v:@g/ ?password=&"},
      // Blanks, controls and further "@"s stand inside a user part. Only "/", "?" and "#" end it, and a backslash
      // where no "//" led to it, since after one a scheme that is not special reads on.
      {"http://ann:s3c ret@x.test/ http:\x01v:p\x02w@h/ http://a@b:pw@h/",
       "http://ann:@x.test/ http:\x01v:@h/ http://a@b:@h/"},
      {R"(foo://u\v:pw@h/ http://h\u:pw@g/ ftp:\/\w:pw@f)", R"(foo://u\v:@h/ http://h\u:@g/ ftp:\/\w:@f)"},
      // Nor does "wss" need a slash, which the other special schemes share.
      {"wss:ann:s3cret@x.test/ ws:v:pw@h", "wss:ann:@x.test/ ws:v:@h"},
      // A URL library reads an authority behind any scheme and one slash, and a password that runs on past a "\".
      {R"(foo:/u:pw@h http:/u:p\q@h.test/x)", R"(foo:/u:@h http:/u:@h.test/x)"},
      // An authority may begin inside another one: the second start begins one of its own.
      {"//http:/u:p@h ftp:/a ftp:/v:p@h", "//http:/u:@h ftp:/a ftp:/v:@h"},
      {R"({"cdn":"//static.test","api":"https:/alice:s3cret@api.test/"})",
       R"({"cdn":"//static.test","api":"https:/alice:@api.test/"})"},
      // The encoded line break that a browser would drop counts as dropped between slashes, so "//" stands there.
      {"http:/%0D/ann:s3cret@x.test/", "http:/%0D/ann:@x.test/"},
      // No reader finds a user part in these.
      {"file:ann:pw@h foo:u:pw@h http:/h/u:pw@g", "file:ann:pw@h foo:u:pw@h http:/h/u:pw@g"},
  };
  for (const auto& [given, blanked] : cases) EXPECT_EQ(WithoutPasswords(given), blanked) << given;
}

TEST(LogTextTest, TheLineOfAnExceptionTakesTheSameRule) {
  sandbox::Host host;
  CHostEngine engine(&host.engine());
  LogException(engine, "OnText", "bad \xC3\"\r\n2026-12-29 forged password=s3cret");
  EXPECT_EQ(host.transcript().Take(),
            sandbox::Transcript::Lines{
                R"(engine.WriteLog(1, `Unhandled exception in OnText: bad \xC3"\r\n2026-12-29 forged password=`))"});
  // The sandbox fails a run that logs an exception; here that is the point.
  EXPECT_EQ(host.Audit(), "Unhandled exception in OnText: bad \\xC3\"\\r\\n2026-12-29 forged password=\n");

  // The line is cut at its 511th byte, but only once the password is gone.
  const std::string prefix = "Unhandled exception in OnText: " + std::string(463, 'a');
  LogException(engine, "OnText", (std::string(463, 'a') + "http://ann:s3cret@x.test/").c_str());
  EXPECT_EQ(host.transcript().Take(),
            sandbox::Transcript::Lines{"engine.WriteLog(1, " +
                                       sandbox::Quote((prefix + "http://ann:@x.test/").substr(0, 511)) + ")"});
  host.Audit();
}

}  // namespace
}  // namespace vendrel
