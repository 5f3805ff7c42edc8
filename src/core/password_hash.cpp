#include "core/password_hash.h"

#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

#include "core/base64.h"
#include "core/case_map.h"
#include "core/digest.h"
#include "core/encoding.h"
#include "core/format_text.h"
#include "core/hash_encoding.h"
#include "core/numbers.h"
#include "vendrel/var.h"

namespace vendrel {
namespace {

/// What a scheme may hash.
struct HashInput {
  std::string text;      ///< Converted and padded.
  std::string username;  ///< In lower case.
  std::string password;
  std::string salt;
};

/// The lossy way from UTF-8 to Windows-1252 that the back ends of the MySQL schemes take. ASCII passes unchanged.
std::string ReencodeForMysql(const std::string& text) {
  std::string low_bytes;
  for (const char16_t unit : Utf8ToWide(text)) low_bytes += static_cast<char>(unit & 0xFF);
  return WideToCp1252(Utf8ToUtf16Strict(low_bytes));
}

/// The password hash of MySQL before 4.1, filled up to 32 characters.
std::string OldMysqlHash(const HashInput& input) {
  constexpr std::uint32_t kLow31Bits = 0x7FFFFFFF;
  std::uint32_t first = 1345345333;
  std::uint32_t second = 0x12345671;
  std::uint32_t sum = 7;
  for (const char c : ReencodeForMysql(input.text)) {
    if (c == ' ' || c == '\t') continue;
    const std::uint32_t byte = static_cast<unsigned char>(c);
    first ^= ((first & 63) + sum) * byte + (first << 8);
    second += (second << 8) ^ first;
    sum += byte;
  }
  return FormatText("%08lx%08lx", first & kLow31Bits, second & kLow31Bits) + "0000000000000000";
}

struct Scheme {
  std::string_view name;
  std::string (*hash)(const HashInput& in);
};

// ":mwd:" is no secret: it is part of the format that the operator's back end stores.
constexpr Scheme kSchemes[] = {
    {"md5", [](const HashInput& in) { return Md5Hex(in.text); }},
    {"mysql16", OldMysqlHash},
    {"oxbelin", OldMysqlHash},
    {"md5x16", [](const HashInput& in) { return Md5Hex(in.text).substr(8, 16) + "XXXXXXXXXXXXXXXX"; }},
    {"md5base64sha1", [](const HashInput& in) { return Md5Hex(Base64Encode(Sha1Digest(in.text))); }},
    {"zqvcustom",
     [](const HashInput& in) { return BytesToHex(Sha1Digest(in.username + ":mwd:" + in.password)).substr(0, 32); }},
    {"md5_sha1_salt",
     [](const HashInput& in) { return Md5Hex(BytesToHex(Sha1Digest(in.password + in.salt)) + in.username); }},
    {"md5_sha1_pwsalt", [](const HashInput& in) { return Md5Hex(Sha1Digest(in.password + in.salt)); }},
    {"md5unicode", [](const HashInput& in) { return Md5HexUtf16(in.text); }},
    {"hwj", [](const HashInput& in) { return HwjDigest(in.text) + "00"; }},
    {"sha512", [](const HashInput& in) { return Sha512Digest(in.text); }},
    {"md5sha512", [](const HashInput& in) { return Md5Hex(BytesToHex(Sha512Digest(in.text))); }},
    {"md5_sha1_utf16_pwsalt",
     [](const HashInput& in) { return Md5Hex(Sha1Digest(Utf16Bytes(in.password + in.salt))); }},
    {"md5hwj", [](const HashInput& in) { return Md5Hex(HwjDigest(in.text)); }},
};

std::string PrepareText(const IQMVar& params, std::string text) {
  if (const int codepage = params.FindChild("codepage").GetInt(); codepage != 0) {
    text = WideToCodepage(Utf8ToWide(text), static_cast<unsigned>(codepage));
  }
  if (const int padding = params.FindChild("padding").GetInt(); std::cmp_less(text.size(), padding)) {
    // The first byte of an empty text is its terminator, which is the wanted default.
    text.resize(static_cast<std::size_t>(padding), *params.FindChild("paddingchar").GetString());
  }
  return text;
}

std::string ApplyScheme(std::string_view name, const HashInput& input) {
  for (const Scheme& scheme : kSchemes) {
    if (scheme.name == name) return scheme.hash(input);
  }
  return input.text;
}

/// The product that the "hwj" digest spreads into digits.
double HwjProduct(const std::string& text) {
  constexpr std::size_t kLength = 30;
  constexpr char16_t kFiller = 21;
  constexpr std::size_t kOffset = 30;

  std::u16string units = CodepageToWide(text, kCodepageAnsi);
  // A text that is one unit short gets a 0 in place of the filler.
  units.resize(kLength, units.size() == kLength - 1 ? u'\0' : kFiller);
  double product = 1;
  for (std::size_t i = 0; i < kLength; ++i) product *= static_cast<double>(units[i] * (i + 1) + kOffset);
  return product;
}

}  // namespace

std::string ComputePasswordHash(const IQMVar& params, const std::string& text) {
  const HashInput input{.text = PrepareText(params, text),
                        .username = Utf8ToLower(params.FindChild("username").GetString()),
                        .password = params.FindChild("password").GetString(),
                        .salt = params.FindChild("salt").GetString()};
  std::string hash = ApplyScheme(params.FindChild("type").GetString(), input);
  if (const int limit = params.FindChild("maxlength").GetInt(); limit > 0 && std::cmp_less(limit, hash.size())) {
    hash.resize(static_cast<std::size_t>(limit));
  }
  return hash;
}

std::string HwjDigest(const std::string& text) {
  constexpr std::size_t kWindow = 3;
  constexpr std::size_t kMargin = 19;

  const double product = HwjProduct(text);
  std::string number = FormatText("%.15G", product);
  number.resize(number.find('+') + 1);
  number += FormatInt64(TruncateToInt(std::floor(std::log10(product))));

  std::string spread;
  for (std::size_t i = 0; i < number.size(); ++i) spread += DecimalCodesHex(number.substr(i, kWindow));

  std::string digest;
  for (std::size_t i = kMargin; i + kMargin <= spread.size(); i += 2) digest += spread[i];
  return digest;
}

std::string DecimalCodesHex(const std::string& text) {
  std::string codes;
  for (const char c : text) codes += FormatInt64(static_cast<signed char>(c));
  return FormatText("%X", StringToInt(codes));
}

}  // namespace vendrel
