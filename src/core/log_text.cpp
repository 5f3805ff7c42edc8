#include "core/log_text.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "core/ascii.h"
#include "core/encoding.h"

namespace vendrel {
namespace {

constexpr std::string_view kPasswordName = "password=";

constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kDelete = 0x7F;
constexpr char32_t kFirstC1 = 0x80;
constexpr char32_t kFirstAfterC1 = 0xA0;

constexpr int kBitsPerHexDigit = 4;
constexpr unsigned kHexDigitMask = 0xF;

bool StartsWithIgnoringCase(std::string_view text, std::string_view lower_prefix) {
  return text.size() >= lower_prefix.size() &&
         std::equal(lower_prefix.begin(), lower_prefix.end(), text.begin(),
                    [](char expected, char c) { return AsciiToLower(c) == expected; });
}

struct Span {
  std::size_t begin;
  std::size_t end;
};

/// Where the authority of an address begins when a run of slashes starts at `at`: after the run, when the run follows
/// a ":" or has two slashes at least. A browser reads a backslash as a slash, "https:/h" as "https://h" and "//h" as
/// an address on a host, so each of them can carry a user part.
std::optional<std::size_t> FindAuthority(std::string_view text, std::size_t at) {
  if (!IsSlash(text[at])) return std::nullopt;
  std::size_t end = at;
  while (end < text.size() && IsSlash(text[end])) ++end;
  if (end - at < 2 && (at == 0 || text[at - 1] != ':')) return std::nullopt;
  return end;
}

/// The password of the user part of the address whose authority begins at `authority`, right after its slashes.
std::optional<Span> FindUserPassword(std::string_view text, std::size_t authority) {
  std::size_t end = authority;
  while (end < text.size() && static_cast<unsigned char>(text[end]) > ' ' &&
         std::string_view("/?#\\").find(text[end]) == std::string_view::npos) {
    ++end;
  }
  const std::string_view part = text.substr(authority, end - authority);
  const std::size_t at = part.rfind('@');
  const std::size_t colon = at == std::string_view::npos ? at : part.substr(0, at).find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  return Span{authority + colon + 1, authority + at};
}

/// Hands `emit` the text in pieces, leaving out every password. Pieces end only next to ASCII bytes, so none cuts a
/// character in two.
template <typename Emit>
void EmitWithoutPasswords(std::string_view text, Emit&& emit) {
  std::size_t emitted = 0;
  const auto skip = [&](std::size_t from, std::size_t to) {
    emit(text.substr(emitted, from - emitted));
    emitted = to;
  };
  for (std::size_t at = 0; at < text.size();) {
    if (StartsWithIgnoringCase(text.substr(at), kPasswordName)) {
      at += kPasswordName.size();
      const std::size_t value_end = std::min(text.find('&', at), text.size());
      skip(at, value_end);
      at = value_end;
    } else if (const std::optional<std::size_t> authority = FindAuthority(text, at)) {
      at = *authority;
      if (const std::optional<Span> password = FindUserPassword(text, at)) {
        skip(password->begin, password->end);
        at = password->end;
      }
    } else {
      ++at;
    }
  }
  emit(text.substr(emitted));
}

/// Room for the longest escape, "\uHHHH".
using EscapeText = std::array<char, 6>;

std::string_view WriteEscape(EscapeText& out, char kind, char32_t value, int digits) {
  out[0] = '\\';
  out[1] = kind;
  for (int i = 0; i < digits; ++i) {
    out[2 + i] = kHexDigits[(value >> (kBitsPerHexDigit * (digits - 1 - i))) & kHexDigitMask];
  }
  return {out.data(), static_cast<std::size_t>(2 + digits)};
}

std::string_view ControlEscape(EscapeText& out, char32_t code_point) {
  switch (code_point) {
    case '\r':
      return "\\r";
    case '\n':
      return "\\n";
    case '\t':
      return "\\t";
    default:
      return WriteEscape(out, 'x', code_point, 2);
  }
}

/// Hands `put` each character of the piece, or its escape, as one unit.
template <typename Put>
void EmitEscaped(std::string_view piece, Put&& put) {
  EscapeText escape{};
  for (std::size_t at = 0; at < piece.size();) {
    const std::optional<Utf8Sequence> sequence = DecodeWellFormedUtf8(piece, at);
    if (!sequence) {
      put(WriteEscape(escape, 'x', static_cast<unsigned char>(piece[at]), 2));
      ++at;
      continue;
    }
    const char32_t code_point = sequence->code_point;
    if (code_point < kFirstPrintable || code_point == kDelete) {
      put(ControlEscape(escape, code_point));
    } else if ((code_point >= kFirstC1 && code_point < kFirstAfterC1) || code_point == kLineSeparator ||
               code_point == kParagraphSeparator) {
      put(WriteEscape(escape, 'u', code_point, 4));
    } else {
      put(piece.substr(at, sequence->length));
    }
    at += sequence->length;
  }
}

template <typename Put>
void EmitLoggable(std::string_view text, Put&& put) {
  EmitWithoutPasswords(text, [&](std::string_view piece) { EmitEscaped(piece, put); });
}

}  // namespace

std::string WithoutPasswords(std::string_view text) {
  std::string result;
  EmitWithoutPasswords(text, [&](std::string_view piece) { result += piece; });
  return result;
}

std::string LoggableText(std::string_view text) {
  std::string result;
  EmitLoggable(text, [&](std::string_view unit) { result += unit; });
  return result;
}

void LoggableText(std::string_view text, std::span<char> line) noexcept {
  if (line.empty()) return;
  std::size_t used = 0;
  bool full = false;
  EmitLoggable(text, [&](std::string_view unit) {
    full = full || unit.size() >= line.size() - used;
    if (full) return;
    std::copy(unit.begin(), unit.end(), line.begin() + static_cast<std::ptrdiff_t>(used));
    used += unit.size();
  });
  line[used] = '\0';
}

}  // namespace vendrel
