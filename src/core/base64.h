#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vendrel {

/// Up to three raw bytes, or up to four 6-bit values. The entries past `count` are 0.
struct Base64Block {
  std::array<std::uint8_t, 4> bytes{};
  std::size_t count = 0;
};

/// Base64 with the standard alphabet and padding (RFC 4648). It holds both forms of the last data that it was given.
class Base64Coder {
 public:
  /// Makes the text of `binary`, without line breaks.
  void Encode(std::string_view binary);

  /// Makes the bytes of `text`. White space is skipped and the padding is optional. False, with no bytes, when the
  /// text is not Base64.
  bool Decode(std::string_view text);

  const std::string& GetBinary() const { return binary_; }
  const std::string& GetText() const { return text_; }

 private:
  static bool IsSpace(char c);
  static Base64Block SplitBlock(const Base64Block& raw);
  static Base64Block JoinBlock(const Base64Block& values);

  void SetText(std::string_view text);
  void SetBinary(std::string_view binary) { binary_ = binary; }
  void EncodeBlock(const Base64Block& raw);
  void DecodeBlock(const Base64Block& values);

  std::string binary_;
  std::string text_;
};

/// The Base64 text of the bytes, without line breaks.
std::string Base64Encode(std::string_view bytes);

}  // namespace vendrel
