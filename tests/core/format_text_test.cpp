#include "core/format_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "core/amount_format.h"
#include "core/known_tags.h"
#include "core/tags.h"

namespace vendrel {
namespace {

struct FormatCase {
  const char* format;
  FormatArgument argument;
  const char* expected;
};

TEST(FormatTextTest, WritesEveryConversion) {
  constexpr std::int64_t kWide = (std::int64_t{1} << 40) + 5;
  const FormatCase cases[] = {
      {"%I64d", kWide, "1099511627781"},
      {"%I64d", std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
      {"%I64o", -1, "1777777777777777777777"},
      {"%lld", kWide, "1099511627781"},
      {"%d", kWide, "5"},
      {"%hd", 65535, "-1"},
      {"%u", -1, "4294967295"},
      {"%08lx", -2, "fffffffe"},
      {"\\u%04IX", 31, "\\u001F"},
      {"%p", 255, "000000FF"},
      {"%05d", -42, "-0042"},
      {"%-+05d|", 42, "+42  |"},
      {"% 06.3i", 7, "   007"},
      {"%.d", 0, ""},
      {"%#06X", 255, "0X00FF"},
      {"%#o", 8, "010"},
      {"%3.2f", 1234.5, "1234.50"},
      {"%08.2f", -1.5, "-0001.50"},
      {"%f", 0.5, "0.500000"},
      {"%#.0f", 3.0, "3."},
      {"%.1E", 1500.0, "1.5E+003"},
      {"%Lg", 1e6, "1e+006"},
      {"%#g", 1.5, "1.50000"},
      {"%#.2g", 1e-5, "1.0e-005"},
      {"%10.1s", "abc", "abc"},
      {"%5c", 0x141, "A"},
      {"%%%d%", 5, "%5%"},
      {"%d%é", 5, "5%é"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(FormatText(c.format, c.argument), c.expected) << c.format;
}

TEST(FormatTextTest, AHostileFormatWritesNothing) {
  const FormatCase cases[] = {
      {"<%s>", 5, "<>"},  {"<%d>", "a", "<>"}, {"<%d>", 1.5, "<>"}, {"<%f>", 1, "<>"}, {"<%c>", "a", "<>"},
      {"<%nd>", 5, "<>"}, {"<%*d>", 5, "<>"},  {"<%1$d>", 5, "<>"}, {"<%n", 5, "<"},   {"%d%d%s", 5, "5"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(FormatText(c.format, c.argument), c.expected) << c.format;
  EXPECT_EQ(FormatText("%000000000000000001d,%d", 1, 2), ",2");
  EXPECT_EQ(FormatText("%99999999999d", 1), std::string(1023, ' '));
  EXPECT_EQ(FormatText("%.99999999999f", 1.0), "1." + std::string(1021, '0'));
  EXPECT_EQ(FormatText("%s", std::string(5000, 'x')).size(), 5000U);
}

TEST(FormatTextTest, ALoneIntegerGoesToTheFirstIntegerConversion) {
  EXPECT_EQ(FormatTextWithInteger("%s<%03d>%f%d 100%%", 7), "<007> 100%");
}

TEST(FormatTextTest, ParsesTheFirstConversion) {
  const FormatSpec spec = ParseFormatSpec("$ %-08.2f %d").value();
  EXPECT_EQ(spec.flags, "-0");
  EXPECT_EQ(spec.width, 8);
  EXPECT_EQ(spec.precision, 2);
  EXPECT_EQ(spec.type, 'f');
  EXPECT_EQ(ParseFormatSpec("%I64d").value().typeprefix, "I64");
  EXPECT_EQ(ParseFormatSpec("%.f").value().precision, std::nullopt);
  for (const char* text : {"", "d", "%", "%5", "%k", "%lld", "%Lg", "%5-d", "%%d"}) {
    EXPECT_FALSE(ParseFormatSpec(text)) << text;
  }
}

TEST(TagsTest, FillsInNamedValues) {
  const TagValues values = {{"n", "42"}, {"city", "istanbul"}, {"tag", "[n]"}};
  const std::pair<const char*, const char*> cases[] = {
      {"Win [n], [other]!", "Win 42, [other]!"},
      {"][a[n][][", "][a42[]["},
      {"[tag] [n", "[n] [n"},
      {"[missing|uppercase][n|int]", ""},
      {"[city||bogus|uppercase:tr:ignored] [city]", "İSTANBUL istanbul"},
      {"[city|uppercase|lowercase:tr]", "ıstanbul"},
      {"[n|int|string_format:%05d]", "00042"},
      {"[n|float|multiply:0.25|string_format:%.1f]", "10.5"},
      {"[n|multiply:0.1|int|string_format:%d]", "4"},
      {"[n|string_format:%05d] [n|currency]", "42 42"},
      {"[n|int|string_format:%s%s%n]", ""},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(FormatWithTags(text, values), expected) << text;
  EXPECT_EQ(FormatWithTags("[n]", {}), "[n]");
  EXPECT_EQ(FormatWithTag("[a][b]", "b", "1"), "[a]1");
}

TEST(TagsTest, KnownTagsLeaveTheBracketsOfAScriptAlone) {
  EXPECT_EQ(FormatKnownTags("a[i||0] = '[name|uppercase]'", {{"name", "ann"}}), "a[i||0] = 'ANN'");
}

TEST(TagsTest, OneValueFillsEveryTagAndCarriesItsChanges) {
  EXPECT_EQ(FormatWithValue("[a] [b|uppercase] [c]", "x"), "x X X");

  const CFormatAmountStruct amounts;
  CTextFormatter styled("123456", &amounts);
  EXPECT_EQ(ReplaceTags("[n|currency:FA_LONG]", styled), "$1,234.56");
  CTextFormatter plain("1200", &amounts);
  EXPECT_EQ(ReplaceTags("[n|currency:unknown]", plain), "$12");
}

TEST(TagsTest, Capitalizes) {
  const std::pair<const char*, const char*> cases[] = {
      {"HELLO WORLD", "Hello World"},
      {"élan vital", "Élan vital"},
      {"O'NEIL-SMITH&CO", "O'Neil-Smith&Co"},
      {"TWO  BLANKS", "Two  blanks"},
      {"mixedCase", "mixedCase"},
      {"it's ", "It's "},
      {"", ""},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(FormatWithValue("[v|capitalize]", value), expected);
}

}  // namespace
}  // namespace vendrel
