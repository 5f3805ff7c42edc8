#pragma once

#include <string>
#include <string_view>

// The re-encodings that password schemes apply before they hash. Stored hashes depend on what they make of bad input.

namespace vendrel {

/// Two bytes for each unit, the low one first.
std::string LittleEndianBytes(std::u16string_view text);

/// The UTF-16 little-endian bytes of a UTF-8 text, read by the lenient decoder.
std::string Utf16Bytes(const std::string& text);

/// Decodes UTF-8 with U+FFFD for each broken sequence. A sequence that the end of the text cuts off gives one U+FFFD
/// for all that is left; overlong forms are accepted, and values above U+10FFFF vanish.
std::u16string Utf8ToUtf16Strict(std::string_view bytes);

/// The text in Windows-1252 without best-fit letters: "?" stands for each unit that the code page lacks.
std::string WideToCp1252(std::u16string_view text);

}  // namespace vendrel
