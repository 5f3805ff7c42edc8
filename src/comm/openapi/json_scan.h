#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// Searches for the few bytes that the JSON reader and writer must stop at. Most of an envelope is long type names
// without any, so the text is tested eight bytes at a time. Each search answers the text's size when it finds nothing.

namespace vendrel::openapi {
namespace detail {

using Word = std::uint64_t;

constexpr Word InEveryByte(unsigned char byte) {
  return 0x0101010101010101 * Word{byte};
}

/// Whether any byte is below the limit, which is at most 0x80: only then does subtracting it set a new top bit.
constexpr bool HasByteBelow(Word word, unsigned char limit) {
  return ((word - InEveryByte(limit)) & ~word & InEveryByte(0x80)) != 0;
}

constexpr bool HasByte(Word word, unsigned char byte) {
  return HasByteBelow(word ^ InEveryByte(byte), 1);
}

/// The position of the first byte that `holds_match(word)` looks for.
template <class Test>
std::size_t FindByte(std::string_view text, std::size_t position, Test holds_match) {
  for (Word word = 0; position + sizeof word <= text.size(); position += sizeof word) {
    std::memcpy(&word, text.data() + position, sizeof word);
    if (holds_match(word)) break;
  }
  while (position < text.size() && !holds_match(InEveryByte(static_cast<unsigned char>(text[position])))) ++position;
  return position;
}

}  // namespace detail

inline std::size_t FindNonAscii(std::string_view text, std::size_t from) {
  return detail::FindByte(text, from, [](detail::Word word) { return (word & detail::InEveryByte(0x80)) != 0; });
}

inline std::size_t FindQuoteOrBackslash(std::string_view text, std::size_t from) {
  return detail::FindByte(text, from,
                          [](detail::Word word) { return detail::HasByte(word, '"') || detail::HasByte(word, '\\'); });
}

/// Finds a quote, a backslash or a control character, the zero byte included.
inline std::size_t FindByteToEscape(std::string_view text, std::size_t from) {
  return detail::FindByte(text, from, [](detail::Word word) {
    return detail::HasByte(word, '"') || detail::HasByte(word, '\\') || detail::HasByteBelow(word, ' ');
  });
}

}  // namespace vendrel::openapi
