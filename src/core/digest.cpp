/*
 * Wraps the system's digests, returned raw for SHA-1 and SHA-512 and as hexadecimal text for MD5.
 */
#include "core/digest.h"

#include "core/encoding.h"
#include "core/hash_encoding.h"
#include "os/digest.h"

namespace vendrel {

std::string Md5Hex(std::string_view bytes) {
  return BytesToHex(os::Digest(os::DigestAlgorithm::Md5, bytes));
}

std::string Md5HexUtf16(const std::string& text) {
  // Each UTF-16 unit is hashed as two bytes, low byte first, so "a" goes in as 61 00.
  return Md5Hex(LittleEndianBytes(CodepageToWide(text, kCodepageAnsi)));
}

std::string Sha1Digest(std::string_view bytes) {
  return os::Digest(os::DigestAlgorithm::Sha1, bytes);
}

std::string Sha512Digest(std::string_view bytes) {
  return os::Digest(os::DigestAlgorithm::Sha512, bytes);
}

std::string BytesToHex(std::string_view bytes) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * bytes.size());
  for (const char c : bytes) {
    // Without the cast, a negative char would give a negative index; 0xE9 becomes "e9".
    const auto byte = static_cast<unsigned char>(c);
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0x0F];
  }
  return hex;
}

}  // namespace vendrel
