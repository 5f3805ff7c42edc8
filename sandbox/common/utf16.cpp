#include "sandbox/common/utf16.h"

#include <bit>

namespace vendrel::sandbox {
namespace {

constexpr char32_t kHighSurrogate = 0xD800;
constexpr char32_t kLowSurrogate = 0xDC00;
constexpr char32_t kSurrogateBits = 0x3FF;
constexpr char32_t kFirstSupplementary = 0x10000;

void AppendUtf8(char32_t code, std::string& out) {
  constexpr unsigned char kLeads[] = {0x00, 0xC0, 0xE0, 0xF0};
  int trailing = (code >= 0x80) + (code >= 0x800) + (code >= kFirstSupplementary);
  out += static_cast<char>(kLeads[trailing] | code >> 6 * trailing);
  while (trailing-- > 0) out += static_cast<char>(0x80 | (code >> 6 * trailing & 0x3F));
}

}  // namespace

std::u16string ToUtf16(std::string_view text) {
  std::u16string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    const int length = std::countl_one(lead);
    char32_t code = lead & 0xFF >> length;
    for (int n = 1; n < length && i < text.size(); ++n) code = code << 6 | (text[i++] & 0x3F);
    if (code >= kFirstSupplementary) {
      out += static_cast<char16_t>(kHighSurrogate | ((code - kFirstSupplementary) >> 10 & kSurrogateBits));
      code = kLowSurrogate | (code & kSurrogateBits);
    }
    out += static_cast<char16_t>(code);
  }
  return out;
}

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t code = text[i];
    if ((code & ~kSurrogateBits) == kHighSurrogate && i + 1 < text.size() &&
        (text[i + 1] & ~kSurrogateBits) == kLowSurrogate) {
      code = kFirstSupplementary + ((code & kSurrogateBits) << 10 | (text[++i] & kSurrogateBits));
    }
    AppendUtf8(code, out);
  }
  return out;
}

}  // namespace vendrel::sandbox
