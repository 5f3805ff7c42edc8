#pragma once

#include <string>
#include <string_view>

// Digests of byte strings. They throw std::runtime_error only where the system refuses the algorithm.

namespace vendrel {

/// The MD5 digest as 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view bytes);

/// Md5Hex of the UTF-16 little-endian form of a text in the system's ANSI code page.
std::string Md5HexUtf16(const std::string& text);

/// The 20 raw bytes of the SHA-1 digest.
std::string Sha1Digest(std::string_view bytes);

/// The 64 raw bytes of the SHA-512 digest.
std::string Sha512Digest(std::string_view bytes);

/// Two lower-case hexadecimal digits for each byte.
std::string BytesToHex(std::string_view bytes);

}  // namespace vendrel
