#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Conversions between UTF-8, UTF-16, code points and code pages. None of them fails, and all are safe on any thread.
// The codec is lenient on purpose: stored password hashes depend on what it makes of malformed text.

namespace vendrel {

/// One unit per Unicode code point.
using CodePointString = std::u32string;

/// The system's ANSI code page; 1252 where the system has none.
inline constexpr unsigned kCodepageAnsi = 0;
inline constexpr unsigned kCodepageUtf8 = 65001;

/// The two characters besides the controls that some readers take for the end of a line.
inline constexpr char32_t kLineSeparator = 0x2028;
inline constexpr char32_t kParagraphSeparator = 0x2029;

struct Utf8Sequence {
  char32_t code_point = 0;
  std::size_t length = 0;  ///< The bytes that it took.
};

/// The bytes of one code point; none for a surrogate or a value above U+10FFFF.
std::string CodePointToUtf8(char32_t code_point);

/// The sequence that starts at a byte position. Continuation bytes are not checked, overlong forms are accepted, and a
/// byte that starts no sequence stands for itself. The end of the text, also within a sequence, gives code point 0.
Utf8Sequence DecodeUtf8Sequence(std::string_view text, std::size_t position);

/// The sequence that starts at a byte position when it is well-formed UTF-8: complete, with continuation bytes where
/// they belong, in its shortest form, and neither a surrogate nor above U+10FFFF. Nothing otherwise, also at the end.
std::optional<Utf8Sequence> DecodeWellFormedUtf8(std::string_view text, std::size_t position);

/// Decodes up to the first NUL or an incomplete tail.
CodePointString Utf8ToCodePoints(std::string_view text);
/// Drops what UTF-8 cannot carry.
std::string CodePointsToUtf8(std::u32string_view text);

/// A lone surrogate stands for itself, except a lead surrogate at the very end, which is dropped.
CodePointString Utf16ToCodePoints(std::u16string_view text);
/// Drops values above U+10FFFF.
std::u16string CodePointsToUtf16(std::u32string_view text);

/// Decodes text in a Windows code page, up to its first NUL. An unknown page gives the empty text.
std::u16string CodepageToWide(std::string_view text, unsigned codepage);
/// Encodes text in a Windows code page, with "." for a character that it lacks. An unknown page gives the empty text.
std::string WideToCodepage(std::u16string_view text, unsigned codepage);

inline std::u16string Utf8ToWide(std::string_view text) {
  return CodepageToWide(text, kCodepageUtf8);
}
inline std::string WideToUtf8(std::u16string_view text) {
  return WideToCodepage(text, kCodepageUtf8);
}

}  // namespace vendrel
