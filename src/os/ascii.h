#pragma once

#include <algorithm>
#include <string>
#include <string_view>

// ASCII character classes, which unlike <cctype> ignore the host's locale: the names in an address or a head, a
// number's digits and a text's case are compared by ASCII alone.

namespace vendrel {

inline constexpr std::string_view kDecimalDigits = "0123456789";
inline constexpr std::string_view kHexDigits = "0123456789ABCDEF";

constexpr bool IsAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}
constexpr bool IsAsciiUpper(char c) {
  return c >= 'A' && c <= 'Z';
}
constexpr bool IsAsciiLower(char c) {
  return c >= 'a' && c <= 'z';
}
constexpr bool IsAsciiLetter(char c) {
  return IsAsciiUpper(c) || IsAsciiLower(c);
}

constexpr char AsciiToLower(char c) {
  return IsAsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr char AsciiToUpper(char c) {
  return IsAsciiLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}

/// The text with its ASCII letters in small, and every other byte as it is.
inline std::string AsciiLowered(std::string_view text) {
  std::string lowered(text);
  std::ranges::transform(lowered, lowered.begin(), AsciiToLower);
  return lowered;
}

/// Whether the texts are equal but for the case of their ASCII letters.
inline bool SameLetters(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return AsciiToLower(x) == AsciiToLower(y); });
}

}  // namespace vendrel
