#include "os/code_page.h"

#include <iconv.h>

#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <string_view>
#include <utility>

namespace vendrel::os {
namespace {

constexpr char kMissing = '.';
constexpr char16_t kUndefined = u'\uFFFD';
constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

/// The pages that iconv does not call "CP" and their number.
constexpr std::pair<unsigned, const char*> kIconvNames[] = {
    {37, "IBM037"},         {10000, "MACINTOSH"},  {20127, "ASCII"},      {20866, "KOI8-R"},     {21866, "KOI8-U"},
    {28591, "ISO-8859-1"},  {28592, "ISO-8859-2"}, {28593, "ISO-8859-3"}, {28594, "ISO-8859-4"}, {28595, "ISO-8859-5"},
    {28596, "ISO-8859-6"},  {28597, "ISO-8859-7"}, {28598, "ISO-8859-8"}, {28599, "ISO-8859-9"}, {28603, "ISO-8859-13"},
    {28605, "ISO-8859-15"}, {20932, "EUC-JP"},     {51932, "EUC-JP"},     {51949, "EUC-KR"},     {54936, "GB18030"},
};

/// Page 1252 is Latin-1 but for the bytes 80 to 9F, given here. It has a table of its own because iconv refuses five
/// of them, which Windows passes through and which UTF-8 passwords hold.
constexpr char16_t kFirstSpecialByte = 0x80;
constexpr std::u16string_view kSpecialBytes =
    u"\x20AC\x0081\x201A\x0192\x201E\x2026\x2020\x2021\x02C6\x2030\x0160\x2039\x0152\x008D\x017D\x008F"
    u"\x0090\x2018\x2019\x201C\x201D\x2022\x2013\x2014\x02DC\x2122\x0161\x203A\x0153\x009D\x017E\x0178";

bool IsWestern(unsigned code_page) {
  return code_page == 0 || code_page == 1252;
}

char16_t DecodeWestern(char byte) {
  const std::size_t code = static_cast<unsigned char>(byte);
  const std::size_t index = code - kFirstSpecialByte;
  return index < kSpecialBytes.size() ? kSpecialBytes[index] : static_cast<char16_t>(code);
}

char EncodeWestern(char16_t unit) {
  const std::size_t index = kSpecialBytes.find(unit);
  const auto byte = static_cast<char>(index == std::u16string_view::npos ? unit : kFirstSpecialByte + index);
  return DecodeWestern(byte) == unit ? byte : kMissing;
}

std::string IconvName(unsigned code_page) {
  for (const auto& [number, name] : kIconvNames) {
    if (number == code_page) return name;
  }
  return "CP" + std::to_string(code_page);
}

class Converter {
 public:
  Converter(const std::string& from, const std::string& to) : handle_(iconv_open(to.c_str(), from.c_str())) {}
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  ~Converter() {
    if (IsOpen()) iconv_close(handle_);
  }

  /// Every unit that cannot be converted gives `substitute`. An unknown encoding gives the empty text.
  template <typename To, typename From>
  std::basic_string<To> Convert(std::basic_string<From> text, To substitute) {
    std::basic_string<To> result;
    if (!IsOpen()) return result;
    char* input = reinterpret_cast<char*>(text.data());
    std::size_t left = text.size() * sizeof(From);
    while (left > 0) {
      if (Step(&input, &left, result)) continue;
      Flush(result);
      result += substitute;
      input += sizeof(From);
      left -= sizeof(From);
    }
    Flush(result);
    return result;
  }

 private:
  static constexpr std::size_t kChunkUnits = 256;

  bool IsOpen() const { return reinterpret_cast<std::intptr_t>(handle_) != -1; }

  /// Converts up to one chunk. False when it stopped at a unit that cannot be converted.
  template <typename To>
  bool Step(char** input, std::size_t* left, std::basic_string<To>& result) {
    std::array<To, kChunkUnits> chunk{};
    char* output = reinterpret_cast<char*>(chunk.data());
    std::size_t room = sizeof(chunk);
    const bool good = iconv(handle_, input, left, &output, &room) != static_cast<std::size_t>(-1) || errno == E2BIG;
    result.append(chunk.data(), chunk.size() - room / sizeof(To));
    return good;
  }

  /// Some pages hold a letter back in case a combining mark follows.
  template <typename To>
  void Flush(std::basic_string<To>& result) {
    Step(nullptr, nullptr, result);
  }

  iconv_t handle_;
};

}  // namespace

std::u16string DecodeCodePage(const std::string& text, unsigned code_page) {
  const std::string bytes = text.substr(0, text.find('\0'));
  if (!IsWestern(code_page)) return Converter(IconvName(code_page), kUtf16).Convert(bytes, kUndefined);
  std::u16string result;
  for (const char byte : bytes) result += DecodeWestern(byte);
  return result;
}

std::string EncodeCodePage(const std::u16string& text, unsigned code_page) {
  const std::u16string units = text.substr(0, text.find(u'\0'));
  if (!IsWestern(code_page)) return Converter(kUtf16, IconvName(code_page)).Convert(units, kMissing);
  std::string result;
  for (const char16_t unit : units) result += EncodeWestern(unit);
  return result;
}

}  // namespace vendrel::os
