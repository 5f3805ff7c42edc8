#pragma once

#include <algorithm>
#include <string>
#include <string_view>

// How the HTTP code compares the names in an address or a head: by ASCII letters, since the host's locale has no say in
// a host's or a header's name.

namespace vendrel::os {

/// The ASCII letter in small, and any other byte as it is.
constexpr char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string AsciiLowered(std::string_view text) {
  std::string lowered(text);
  std::ranges::transform(lowered, lowered.begin(), AsciiLower);
  return lowered;
}

inline bool SameLetters(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

}  // namespace vendrel::os
