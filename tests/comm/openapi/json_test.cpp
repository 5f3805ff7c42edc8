/*
 * Runs JSON text through the parser and back through the writer, and compares the bytes.
 * ExpectRewritten does this for most tests, so the reader's leniency and the writer's fixed form
 * are checked together. The value tests look at CVar directly, for reads of the wrong kind, number
 * conversion and assignment from within itself. The error tests ask ProtocolJsonReader for its
 * message and check that a failed parse leaves the output as it was.
 */
#include "comm/openapi/json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "comm/openapi/json_reader.h"
#include "comm/openapi/value.h"

namespace vendrel::openapi {
namespace {

using namespace std::string_literals;

// A text to read with what should come of it: the rewritten text, or the error message in the
// table of errors.
struct Case {
  std::string text;
  std::string expected;
};

// A parse failure is recorded without ending the test, and the text is printed to tell which case
// it was.
CVar Parse(const std::string& text) {
  CVar value;
  EXPECT_TRUE(ParseProtocolJson(text, value)) << text;
  return value;
}

void ExpectRewritten(std::initializer_list<Case> cases) {
  for (const auto& [text, expected] : cases) EXPECT_EQ(WriteProtocolJson(Parse(text)), expected) << text;
}

TEST(ProtocolValueTest, ReadsOfTheWrongKindGiveDefaults) {
  const CVar tree = Parse(R"({"list":[7],"number":1,"text":"5"})");
  // Reads do not convert between text and numbers: "5" gives 0 as a number, and 1 gives an empty
  // text and false.
  EXPECT_EQ(tree.Get("text").AsDouble(), 0.0);
  EXPECT_EQ(tree.Get("text").AsInt(), 0);
  EXPECT_STREQ(tree.Get("number").CStr(), "");
  EXPECT_FALSE(tree.Get("number").AsBool());
  EXPECT_EQ(tree.Get("list").At(0).AsInt(), 7);
  // An index into an object, a name into a list and indices out of range give the one shared empty
  // value, hence the comparison of addresses.
  for (const IVal* missing :
       {&tree.At(0), &tree.Get("list").Get("0"), &tree.Get("list").At(1), &tree.Get("list").At(-1)}) {
    EXPECT_EQ(missing, &SharedEmptyVar());
  }
  // A missing member can thus be told from one that is present and null.
  EXPECT_FALSE(SharedEmptyVar().IsNull());
  EXPECT_STREQ(tree.KeyAt(2), "text");
  EXPECT_EQ(tree.KeyAt(3), nullptr);
  EXPECT_EQ(tree.KeyAt(-1), nullptr);
}

TEST(ProtocolValueTest, IntegersWrapAndDoublesSaturate) {
  // Integers keep their low 32 bits: 4294967297 is 2^32 + 1 and gives 1, while 2^31 turns
  // negative. Doubles are cut towards zero and stop at the limits of the type.
  EXPECT_EQ(Parse("4294967297").AsInt(), 1);
  EXPECT_EQ(Parse("2147483648").AsInt(), INT32_MIN);
  EXPECT_EQ(Parse("-1.9").AsInt(), -1);
  EXPECT_EQ(Parse("1e300").AsInt(), INT32_MAX);
  EXPECT_EQ(Parse("-1e300").AsInt64(), INT64_MIN);

  CVar not_a_number;
  // NaN lies at neither end of the range, so it gives 0.
  not_a_number.SetDouble(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(not_a_number.AsInt(), 0);
  EXPECT_EQ(not_a_number.AsInt64(), 0);
}

TEST(ProtocolValueTest, ElementsAndMembersAreMadeOnDemand) {
  CVar value;
  value.SetInt(5);
  // Asking for an element turns the 5 into a list and fills the gap before index 2 with nulls.
  value.Element(2).SetBool(true);
  // Index -1 appends, here as the fourth element. JSON has no infinity, so it is written as null.
  value.Element(-1).SetDouble(std::numeric_limits<double>::infinity());
  value.Element(0).Member("b").SetString("x");
  value.Element(0).Member("a");
  EXPECT_EQ(WriteProtocolJson(value), R"([{"a":null,"b":"x"},null,true,null])");
}

TEST(ProtocolValueTest, AVariableMayBeAssignedFromInsideItself) {
  // Each step below reads from inside the value it overwrites, so the source must be secured
  // before the old content is freed. The text is too long for inline storage, which puts it on the
  // heap.
  CVar value = Parse(R"({"a":{"b":{"c":"a text that is too long to be stored inline"}}})");
  value.Assign(value.Get("a"));
  value = std::move(value.Member("b"));
  value.SetString(value.Get("c").CStr());
  EXPECT_EQ(ValueToString(value), "a text that is too long to be stored inline");
}

TEST(ProtocolJsonTest, WritesCompactlyInByteOrder) {
  // Names sort by byte: "B" is 0x42, "_" 0x5F and "b" 0x62. In the second case the s suffix keeps
  // what follows the NUL in the string, and the reader stops at that NUL.
  ExpectRewritten({
      {" { \"b\" : [ 1 , true,false , null,{ } ,[ ]] ,\r\n\t\"_type\":0,\"B\":0 } ",
       R"({"B":0,"_type":0,"b":[1,true,false,null,{},[]]})"},
      {"{} \0 anything"s, "{}"},
  });
}

TEST(ProtocolJsonTest, Numbers) {
  // Blanks may follow a minus sign. Large integers wrap at 64 bits, so 2^64 + 1 gives 1. Doubles
  // are written with six significant digits and an exponent of at least three digits.
  ExpectRewritten({
      {"[- 5,-0,- 0.5]", "[-5,0,-0.5]"},
      {"[9223372036854775807,9223372036854775808,18446744073709551617]",
       "[9223372036854775807,-9223372036854775808,1]"},
      {"[5.0,1e5,1E+6,1e-5,1234567.0,0.1234567]", "[5,100000,1e+006,1e-005,1.23457e+006,0.123457]"},
  });
  // A fraction or an exponent makes a double even when the value is whole.
  EXPECT_TRUE(Parse("1.0").IsDouble());
  EXPECT_TRUE(Parse("1e0").IsDouble());
  EXPECT_TRUE(Parse("-0").IsInt());
}

TEST(ProtocolJsonTest, Strings) {
  // Surrogates without a partner are dropped, so only "abc" remains of the fifth case. The writer
  // ends names and texts at a NUL.
  ExpectRewritten({
      {R"("\"\\\/\b\f\n\r\t\u001f\u007f")", "\"\\\"\\\\/\\u0008\\u000C\\n\\r\\t\\u001F\x7F\""},
      {"\"raw\ttab\"", R"("raw\ttab")"},
      {"\"\\u00e9\\u00E9\xC3\xA9\"", "\"\xC3\xA9\xC3\xA9\xC3\xA9\""},
      {R"("\ud83d\ude00")", "\"\xF0\x9F\x98\x80\""},
      {R"("a\ud83db\ude00c\ud83d")", R"("abc")"},
      {R"({"a\u0000b":"c\u0000d"})", R"({"a":"c"})"},
  });
  // The value itself keeps the NUL and what follows; only writing cuts it off.
  EXPECT_EQ(ValueToString(Parse(R"("a\u0000b")")), "a\0b"s);
}

// The text is searched a word at a time, so a byte that matters is tried at every offset within and after a word.
TEST(ProtocolJsonTest, SpecialBytesAreFoundAtEveryOffset) {
  // Each pair holds the bytes between the quotes, first as read and then as written.
  const Case kBytes[] = {{"\\\"", "\\\""}, {"\\\\", "\\\\"}, {"\x1F", "\\u001F"}, {"\xA3", "\xC2\xA3"}, {" ", " "}};
  constexpr std::size_t kLength = 20;
  // Runs up to and including kLength, so the special byte also stands right before the closing
  // quote.
  for (std::size_t offset = 0; offset <= kLength; ++offset) {
    const auto quoted = [offset](const std::string& text) {
      return '"' + std::string(kLength, 'x').insert(offset, text) + '"';
    };
    for (const auto& [read, written] : kBytes) ExpectRewritten({{quoted(read), quoted(written)}});
  }
}

TEST(ProtocolJsonTest, MalformedUtf8IsDecodedLeniently) {
  // In the second case 0xC3 gives the bits 3 << 6 and the quote 0x22 fills the low six, which
  // makes 0xE2, written as C3 A2. In the third, C0 A2 decodes to 0x22 and so closes the string.
  ExpectRewritten({
      {"\"\xA3\"", "\"\xC2\xA3\""},                              // A byte that starts no sequence stands for itself.
      {"\"\xC3\"\"", "\"\xC3\xA2\""},                            // A lead byte swallows even a quote.
      {"\"a\xC0\xA2", "\"a\""},                                  // An overlong quote is a quote.
      {"\"\xED\xA0\xBD\\ude00\"", "\"\xF0\x9F\x98\x80\""},       // An encoded surrogate pairs with an escaped one.
      {"[\"\xF0\x9F\x98\x80\"]\xC3", "[\"\xF0\x9F\x98\x80\"]"},  // An incomplete tail is dropped.
  });
}

TEST(ProtocolJsonTest, RepeatedNamesMergeObjectsAndAppendArrays) {
  // Merging needs two values of the same kind and a later one that is not empty. An empty object
  // or list replaces the earlier value, as does a value of another kind.
  ExpectRewritten({
      {R"({"a":{"x":1},"a":{"y":2}})", R"({"a":{"x":1,"y":2}})"},
      {R"({"a":[1],"a":[2]})", R"({"a":[1,2]})"},
      {R"({"a":{"x":1},"a":{},"b":[1],"b":[],"c":[1],"c":2})", R"({"a":{},"b":[],"c":2})"},
      {R"({"a":"xyz","a":[1],"b":{"x":1},"b":[1]})", R"({"a":[1],"b":[1]})"},
  });
}

TEST(ProtocolJsonTest, ErrorsLeaveTheOutputUntouched) {
  // The point where reading stops decides the message: "1e" ends too early, but "1e+" lacks a
  // digit. A leading 0 is a whole number, so "012" leaves extra characters.
  const Case kCases[] = {
      {"", "unexpected eof"},
      {" [ ", "unexpected eof"},
      {"\"abc", "unexpected eof"},
      {"\"\\", "unexpected eof"},
      {"\"\\u12", "unexpected eof"},
      {"1e", "unexpected eof"},
      {R"({"a":1)", "expecting ','"},
      {"[1 2]", "expecting ','"},
      {R"({"a" 1})", "expecting ':'"},
      {R"({"a":1,})", "expecting '\"'"},
      {"[1,]", "unexpected char (']')"},
      {"+1", "unexpected char ('+')"},
      {"True", "unexpected char ('T')"},
      {"\xEF\xBB\xBF{}", "unexpected char ('\xEF\xBB\xBF')"},
      {"012", "extra chars"},
      {"truex", "extra chars"},
      {"-", "expecting digit"},
      {"1.", "expecting digit"},
      {"1e+", "expecting digit"},
      {R"("\u00g9")", "invalid \\uXXXX"},
      {R"("\u-001")", "invalid \\uXXXX"},
      {R"("\x")", "invalid string escape char"},
  };
  for (const auto& [text, error] : kCases) {
    // The reader is asked directly, because ParseProtocolJson only tells whether it worked.
    EXPECT_EQ(ProtocolJsonReader(text).GetError(), error) << text;
    CVar out = MakeStringVar("kept");
    EXPECT_FALSE(ParseProtocolJson(text, out)) << text;
    EXPECT_STREQ(out.CStr(), "kept");
  }
}

TEST(ProtocolJsonTest, NestingIsBounded) {
  const std::string deepest = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
  ExpectRewritten({{deepest, deepest}});

  std::string objects;
  for (int i = 0; i < 100'000; ++i) objects += R"({"a":)";
  // One level more than the limit has to fail. The huge texts show that the depth is cut off
  // before recursion can use up the stack.
  for (const std::string& text : {'[' + deepest + ']', std::string(1'000'000, '['), objects}) {
    // Starts as null, so a half-built list or object left in the output would be noticed.
    CVar out = MakeNullVar();
    EXPECT_FALSE(ParseProtocolJson(text, out));
    EXPECT_TRUE(out.IsNull());
  }
}

}  // namespace
}  // namespace vendrel::openapi
