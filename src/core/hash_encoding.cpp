#include "core/hash_encoding.h"

#include <bit>
#include <numeric>

#include "core/encoding.h"

namespace vendrel {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr std::size_t kLongestSequence = 6;

constexpr unsigned kCodepageWestern = 1252;

// Windows-1252 is Latin-1 but for the bytes 80 to 9F.
constexpr char16_t kFirstSpecialByte = 0x80;
constexpr char16_t kSpecialByteCount = 0x20;
constexpr char16_t kLastByte = 0xFF;

struct Sequence {
  char32_t code_point;
  std::size_t length;
};

/// Decodes the sequence at the start of `bytes`, which is not empty.
Sequence DecodeWithReplacement(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  const auto length = static_cast<std::size_t>(std::countl_one(lead));
  if (length == 0) return {lead, 1};
  if (length == 1 || length > kLongestSequence) return {kReplacementCharacter, 1};
  if (length > bytes.size()) return {kReplacementCharacter, bytes.size()};

  char32_t code_point = lead & (0x7FU >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(bytes[i]);
    if ((next & 0xC0) != 0x80) return {kReplacementCharacter, i};
    code_point = (code_point << 6) | (next & 0x3FU);
  }
  return {code_point, length};
}

}  // namespace

std::string LittleEndianBytes(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(2 * text.size());
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

std::string Utf16Bytes(const std::string& text) {
  return LittleEndianBytes(Utf8ToWide(text));
}

std::u16string Utf8ToUtf16Strict(std::string_view bytes) {
  CodePointString code_points;
  while (!bytes.empty()) {
    const Sequence sequence = DecodeWithReplacement(bytes);
    code_points += sequence.code_point;
    bytes.remove_prefix(sequence.length);
  }
  return CodePointsToUtf16(code_points);
}

std::string WideToCp1252(std::u16string_view text) {
  // The system's own conversion to this page would pick best-fit letters, so its conversion from the page is inverted.
  std::string special_bytes(kSpecialByteCount, '\0');
  std::iota(special_bytes.begin(), special_bytes.end(), static_cast<char>(kFirstSpecialByte));
  const std::u16string special_units = CodepageToWide(special_bytes, kCodepageWestern);

  std::string bytes;
  for (const char16_t unit : text) {
    if (unit < kFirstSpecialByte || (unit >= kFirstSpecialByte + kSpecialByteCount && unit <= kLastByte)) {
      bytes += static_cast<char>(unit);
    } else {
      const std::size_t index = special_units.find(unit);
      bytes += index == std::u16string::npos ? '?' : special_bytes[index];
    }
  }
  return bytes;
}

}  // namespace vendrel
