#include "core/encoding.h"

#include <array>

#include "os/code_page.h"

namespace vendrel {
namespace {

constexpr char32_t kFirstNonAscii = 0x80;
constexpr char32_t kFirstLeadSurrogate = 0xD800;
constexpr char32_t kFirstTrailSurrogate = 0xDC00;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr int kSurrogateBits = 10;
constexpr char32_t kSurrogateMask = 0x3FF;

constexpr int kContinuationBits = 6;
constexpr char32_t kContinuationMask = 0x3F;
constexpr char32_t kContinuationMark = 0x80;

/// A UTF-8 sequence of more than one byte.
struct SequenceForm {
  std::size_t length;
  char32_t lead_mark;
  char32_t lead_bits;  ///< The bits of the first byte that belong to the code point.
  char32_t last_code_point;
};

constexpr std::array<SequenceForm, 3> kForms = {{
    {2, 0xC0, 0x1F, 0x7FF},
    {3, 0xE0, 0x0F, 0xFFFF},
    {4, 0xF0, 0x07, kLastCodePoint},
}};

bool IsLeadSurrogate(char32_t unit) {
  return unit >= kFirstLeadSurrogate && unit < kFirstTrailSurrogate;
}
bool IsTrailSurrogate(char32_t unit) {
  return unit >= kFirstTrailSurrogate && unit <= kLastSurrogate;
}

}  // namespace

std::string CodePointToUtf8(char32_t code_point) {
  if (code_point < kFirstNonAscii) return {static_cast<char>(code_point)};
  if (IsLeadSurrogate(code_point) || IsTrailSurrogate(code_point)) return {};
  for (const SequenceForm& form : kForms) {
    if (code_point > form.last_code_point) continue;
    std::string bytes(form.length, '\0');
    for (std::size_t i = form.length - 1; i > 0; --i, code_point >>= kContinuationBits) {
      bytes[i] = static_cast<char>(kContinuationMark | (code_point & kContinuationMask));
    }
    bytes[0] = static_cast<char>(form.lead_mark | code_point);
    return bytes;
  }
  return {};
}

Utf8Sequence DecodeUtf8Sequence(std::string_view text, std::size_t position) {
  if (position >= text.size()) return {};
  text.remove_prefix(position);
  const char32_t lead = static_cast<unsigned char>(text.front());
  for (const SequenceForm& form : kForms) {
    if ((lead & ~form.lead_bits) != form.lead_mark) continue;
    if (text.size() < form.length) return {0, text.size()};
    char32_t code_point = lead & form.lead_bits;
    for (const char byte : text.substr(1, form.length - 1)) {
      code_point = (code_point << kContinuationBits) | (static_cast<unsigned char>(byte) & kContinuationMask);
    }
    return {code_point, form.length};
  }
  return {lead, 1};
}

std::optional<Utf8Sequence> DecodeWellFormedUtf8(std::string_view text, std::size_t position) {
  if (position >= text.size()) return std::nullopt;
  text.remove_prefix(position);
  const char32_t lead = static_cast<unsigned char>(text.front());
  if (lead < kFirstNonAscii) return Utf8Sequence{lead, 1};
  char32_t shorter_form_last = kFirstNonAscii - 1;
  for (const SequenceForm& form : kForms) {
    if ((lead & ~form.lead_bits) != form.lead_mark) {
      shorter_form_last = form.last_code_point;
      continue;
    }
    if (text.size() < form.length) return std::nullopt;
    char32_t code_point = lead & form.lead_bits;
    for (const char byte : text.substr(1, form.length - 1)) {
      const char32_t bits = static_cast<unsigned char>(byte);
      if ((bits & ~kContinuationMask) != kContinuationMark) return std::nullopt;
      code_point = (code_point << kContinuationBits) | (bits & kContinuationMask);
    }
    const bool overlong = code_point <= shorter_form_last;
    if (overlong || IsLeadSurrogate(code_point) || IsTrailSurrogate(code_point) || code_point > kLastCodePoint) {
      return std::nullopt;
    }
    return Utf8Sequence{code_point, form.length};
  }
  return std::nullopt;
}

CodePointString Utf8ToCodePoints(std::string_view text) {
  CodePointString result;
  for (std::size_t position = 0;;) {
    const Utf8Sequence sequence = DecodeUtf8Sequence(text, position);
    if (sequence.code_point == 0) return result;
    result += sequence.code_point;
    position += sequence.length;
  }
}

std::string CodePointsToUtf8(std::u32string_view text) {
  std::string result;
  for (const char32_t code_point : text) result += CodePointToUtf8(code_point);
  return result;
}

CodePointString Utf16ToCodePoints(std::u16string_view text) {
  if (!text.empty() && IsLeadSurrogate(text.back())) text.remove_suffix(1);
  CodePointString result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t code_point = text[i];
    if (IsLeadSurrogate(code_point) && i + 1 < text.size() && IsTrailSurrogate(text[i + 1])) {
      code_point = kFirstSupplementary + ((code_point & kSurrogateMask) << kSurrogateBits);
      code_point += text[++i] & kSurrogateMask;
    }
    result += code_point;
  }
  return result;
}

std::u16string CodePointsToUtf16(std::u32string_view text) {
  std::u16string result;
  for (const char32_t code_point : text) {
    if (code_point < kFirstSupplementary) {
      result += static_cast<char16_t>(code_point);
    } else if (code_point <= kLastCodePoint) {
      result += static_cast<char16_t>(kFirstLeadSurrogate + ((code_point - kFirstSupplementary) >> kSurrogateBits));
      result += static_cast<char16_t>(kFirstTrailSurrogate + (code_point & kSurrogateMask));
    }
  }
  return result;
}

std::u16string CodepageToWide(std::string_view text, unsigned codepage) {
  if (codepage == kCodepageUtf8) return CodePointsToUtf16(Utf8ToCodePoints(text));
  return os::DecodeCodePage(std::string(text), codepage);
}

std::string WideToCodepage(std::u16string_view text, unsigned codepage) {
  if (codepage == kCodepageUtf8) return CodePointsToUtf8(Utf16ToCodePoints(text));
  return os::EncodeCodePage(std::u16string(text), codepage);
}

}  // namespace vendrel
