#include "core/password_hash.h"

#include <gtest/gtest.h>

#include <utility>

#include "core/base64.h"
#include "core/digest.h"
#include "core/hash_encoding.h"
#include "core/var.h"

namespace vendrel {
namespace {

using namespace std::string_literals;

using Pairs = std::initializer_list<std::pair<std::string, std::string>>;

std::string Hash(std::string_view scheme, const std::string& text) {
  return ComputePasswordHash(VarMap({{"type", scheme}}), text);
}

TEST(DigestTest, MatchesThePublishedVectors) {
  EXPECT_EQ(Md5Hex({}), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(BytesToHex(Sha1Digest("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(BytesToHex(Sha1Digest(std::string(1000000, 'a'))), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
  EXPECT_EQ(BytesToHex(Sha512Digest("abc")),
            "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
            "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f");
}

TEST(Base64Test, MatchesThePublishedVectorsBothWays) {
  Base64Coder coder;
  for (const auto& [bytes, text] : Pairs{{"", ""},
                                         {"f", "Zg=="},
                                         {"fo", "Zm8="},
                                         {"foo", "Zm9v"},
                                         {"foob", "Zm9vYg=="},
                                         {"foobar", "Zm9vYmFy"},
                                         {"\xFB\xFF\0"s, "+/8A"},
                                         {std::string(3000, '\0'), std::string(4000, 'A')}}) {
    EXPECT_EQ(Base64Encode(bytes), text);
    EXPECT_TRUE(coder.Decode(text));
    EXPECT_EQ(coder.GetBinary(), bytes);
  }
}

TEST(Base64Test, DecodingSkipsWhiteSpaceAndRefusesOtherText) {
  Base64Coder coder;
  EXPECT_TRUE(coder.Decode(" Zm9v\r\nYg"));
  EXPECT_EQ(coder.GetBinary(), "foob");
  for (const char* text : {"Zm9v*g==", "Zm9vY", "Zg==Zg=="}) {
    EXPECT_FALSE(coder.Decode(text)) << text;
    EXPECT_EQ(coder.GetBinary(), "");
  }
}

TEST(HashEncodingTest, StrictDecoderReplacesBrokenSequences) {
  const std::pair<std::string, std::u16string> cases[] = {
      {"a\0\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"s, u"a\0\u00E9\u20AC\U0001F600"s},
      {"\xC3z", u"\uFFFDz"},
      {"\xE2\x82z", u"\uFFFDz"},
      {"\x80\xFE\xFFz", u"\uFFFD\uFFFD\uFFFDz"},
      {"\xE9z", u"\uFFFD"},
      {"\xF8\x80\x80\x81\x81", u"A"},
      {"\xFC\x84\x80\x80\x80\x80z", u"z"},
  };
  for (const auto& [bytes, expected] : cases) EXPECT_EQ(Utf8ToUtf16Strict(bytes), expected) << BytesToHex(bytes);
}

TEST(HashEncodingTest, Windows1252HasNoBestFit) {
  EXPECT_EQ(WideToCp1252(u"a\u00E9\u20AC\u0178\u0142\uFFFD\x80\x81"), "a\xE9\x80\x9F???\x81");
}

// The expected hashes come from a separate implementation of the schemes.
TEST(PasswordHashTest, EverySchemeGivesItsStoredForm) {
  CQMVar params = VarMap({{"username", "ÄLICE"}, {"password", "Sécret"}, {"salt", "NaCl"}});
  for (const auto& [scheme, expected] : Pairs{{"md5", "5f4dcc3b5aa765d61d8327deb882cf99"},
                                              {"mysql16", "5d2e19393cc5ef670000000000000000"},
                                              {"oxbelin", "5d2e19393cc5ef670000000000000000"},
                                              {"md5x16", "5aa765d61d8327deXXXXXXXXXXXXXXXX"},
                                              {"md5base64sha1", "368ff4f31287bd2ad1f795f9cb4ea3f7"},
                                              {"zqvcustom", "d02df68df01ec961d311d270ca123853"},
                                              {"md5_sha1_salt", "eb4e3427b88f863b7e9383bff7fcdc70"},
                                              {"md5_sha1_pwsalt", "805109f67a2db93da4eaf52104677320"},
                                              {"md5unicode", "b081dbe85e1ec3ffc3d4e7d0227400cd"},
                                              {"hwj", "90B88D7C7DD9887003799C78AFBE8F00"},
                                              {"sha512", Sha512Digest("password")},
                                              {"md5sha512", "1e95e68cabcdb5d12f71a712bb740624"},
                                              {"md5_sha1_utf16_pwsalt", "0b4dc11afcdd7f69548516fe8ab32cb6"},
                                              {"md5hwj", "b59add3361d52815e9745c53ed0f4fe5"},
                                              {"MD5", "password"},
                                              {"", "password"}}) {
    EXPECT_EQ(ComputePasswordHash(params.Set("type", scheme), "password"), expected) << scheme;
  }
}

TEST(PasswordHashTest, ConvertsThenPadsThenHashesThenCuts) {
  EXPECT_EQ(ComputePasswordHash(VarMap({{"codepage", 1251}, {"padding", 4}, {"paddingchar", "*-"}}), "я中"), "\xFF.**");
  EXPECT_EQ(ComputePasswordHash(VarMap({{"padding", 2}, {"maxlength", -1}}), "abc"), "abc");
  EXPECT_EQ(ComputePasswordHash(VarMap({{"padding", -8}, {"maxlength", 2}}), "abc"), "ab");
  EXPECT_EQ(ComputePasswordHash(VarMap({{"type", "md5"}, {"padding", "8"}, {"maxlength", "10"}}), "abc"), "52e5c6ad4b");
}

TEST(PasswordHashTest, MysqlSchemeSkipsBlanksAndReencodesLossily) {
  EXPECT_EQ(Hash("mysql16", " \t"), "50305735123456710000000000000000");
  EXPECT_EQ(Hash("mysql16", "café"), "35a24faf682330ff0000000000000000");  // As "caf?".
  EXPECT_EQ(Hash("mysql16", "Ã©"), "60673ca96665a41a0000000000000000");    // As the byte E9.
}

TEST(PasswordHashTest, AnsiSchemesReadUtf8BytesAsWindows1252) {
  // "Ł" holds the byte 81, which is not assigned in that code page.
  EXPECT_EQ(Hash("md5unicode", "Łódź€"), "f9bab6105600e15762480f1b00f669c6");
  EXPECT_EQ(HwjDigest("Łódź€"), "3DE8985578F518AC767782D8415E8D");
}

TEST(PasswordHashTest, HwjFillsShortTextsAndCutsLongOnes) {
  EXPECT_EQ(HwjDigest(""), "A5176855768898427B81003799C881");
  EXPECT_EQ(HwjDigest(std::string(28, 'a')), "B577B68D77CCA8E9678847881E737C");
  EXPECT_EQ(HwjDigest(std::string(29, 'a')), "586704A0859C78998F8BF797E5A781");
  EXPECT_EQ(HwjDigest(std::string(40, 'a')), "7837D95B7DDB08ADB08A20F753DF8F");
}

}  // namespace
}  // namespace vendrel
