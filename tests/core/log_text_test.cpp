#include "core/log_text.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "core/exception_barrier.h"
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
  };
  for (const auto& [given, blanked] : cases) EXPECT_EQ(WithoutPasswords(given), blanked) << given;
}

TEST(LogTextTest, TheLineOfAnExceptionTakesTheSameRule) {
  sandbox::Host host;
  LogException(host.engine(), "OnText", "bad \xC3\"\r\n2026-12-29 forged password=s3cret");
  EXPECT_EQ(host.transcript().Take(),
            sandbox::Transcript::Lines{
                R"(engine.WriteLog(1, `Unhandled exception in OnText: bad \xC3"\r\n2026-12-29 forged password=`))"});
  // The sandbox fails a run that logs an exception; here that is the point.
  EXPECT_EQ(host.Audit(), "Unhandled exception in OnText: bad \\xC3\"\\r\\n2026-12-29 forged password=\n");
}

}  // namespace
}  // namespace vendrel
