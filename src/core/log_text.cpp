#include "core/log_text.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "core/ascii.h"
#include "core/encoding.h"
#include "core/password_scan.h"

namespace vendrel {
namespace {

using password_scan::LeaveOutPasswords;

/// How much of a text the line that allocates nothing shows before it is cut; more than any such line holds.
constexpr std::size_t kShownBeforeTheCut = 4096;

constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kDelete = 0x7F;
constexpr char32_t kFirstC1 = 0x80;
constexpr char32_t kFirstAfterC1 = 0xA0;

constexpr int kBitsPerHexDigit = 4;
constexpr unsigned kHexDigitMask = 0xF;

/// One character of a text as the log shows it: its UTF-8 as it is, or its escape, "\uHHHH" at the longest.
struct ShownCharacter {
  std::array<char, 6> text{};
  std::size_t length = 0;
  std::size_t source_length = 0;  ///< The bytes of the text that it stands for.

  std::string_view View() const { return {text.data(), length}; }
};

ShownCharacter Escape(char kind, char32_t value, int digits, std::size_t source_length) {
  ShownCharacter unit{.length = static_cast<std::size_t>(2 + digits), .source_length = source_length};
  unit.text[0] = '\\';
  unit.text[1] = kind;
  for (int i = 0; i < digits; ++i) {
    unit.text[2 + i] = kHexDigits[(value >> (kBitsPerHexDigit * (digits - 1 - i))) & kHexDigitMask];
  }
  return unit;
}

ShownCharacter ControlEscape(char32_t code_point) {
  static constexpr std::pair<char32_t, char> kShort[] = {{'\r', 'r'}, {'\n', 'n'}, {'\t', 't'}};
  for (const auto& [control, letter] : kShort) {
    if (code_point == control) return {.text = {'\\', letter}, .length = 2, .source_length = 1};
  }
  return Escape('x', code_point, 2, 1);
}

/// The character that begins at `at`, or its escape.
ShownCharacter ReadCharacter(std::string_view text, std::size_t at) {
  if (const char c = text[at]; c >= static_cast<char>(kFirstPrintable) && c < static_cast<char>(kDelete)) {
    return {.text = {c}, .length = 1, .source_length = 1};
  }
  const std::optional<Utf8Sequence> sequence = DecodeWellFormedUtf8(text, at);
  if (!sequence) return Escape('x', static_cast<unsigned char>(text[at]), 2, 1);
  const char32_t code_point = sequence->code_point;
  if (code_point < kFirstPrintable || code_point == kDelete) return ControlEscape(code_point);
  if ((code_point >= kFirstC1 && code_point < kFirstAfterC1) || code_point == kLineSeparator ||
      code_point == kParagraphSeparator) {
    return Escape('u', code_point, 4, sequence->length);
  }
  ShownCharacter shown{.length = sequence->length, .source_length = sequence->length};
  std::copy_n(text.begin() + static_cast<std::ptrdiff_t>(at), sequence->length, shown.text.begin());
  return shown;
}

/// Hands `put` each character of the text as the log shows it, or its escape, as one unit, for as long as `put` takes
/// it; gives whether all of the text went.
template <typename Put>
bool EmitShown(std::string_view text, Put&& put) {
  for (std::size_t at = 0; at < text.size();) {
    const ShownCharacter shown = ReadCharacter(text, at);
    if (!put(shown.View())) return false;
    at += shown.source_length;
  }
  return true;
}

/// The length of the character or escape that begins at `at` in a text as the log shows it. What only looks like an
/// escape counts as one too, so that no cut leaves half of it to read as something else.
std::size_t ShownLength(std::string_view shown, std::size_t at) {
  if (shown[at] == '\\' && at + 1 < shown.size()) {
    const char kind = shown[at + 1];
    if (kind == 'r' || kind == 'n' || kind == 't') return 2;
    const std::size_t digits = kind == 'x' ? 2 : kind == 'u' ? 4 : 0;
    const std::string_view hex = shown.substr(at + 2, digits);
    const auto is_hex = [](char c) { return kHexDigits.find(AsciiToUpper(c)) != std::string_view::npos; };
    if (digits > 0 && hex.size() == digits && std::ranges::all_of(hex, is_hex)) return 2 + digits;
    return 1;
  }
  const std::optional<Utf8Sequence> sequence = DecodeWellFormedUtf8(shown, at);
  return sequence ? sequence->length : 1;
}

/// How much of a text that the log shows fits into `most_bytes`, cut before a whole character or escape.
std::size_t CutLength(std::string_view shown, std::size_t most_bytes) {
  std::size_t at = 0;
  while (at < shown.size()) {
    const std::size_t length = ShownLength(shown, at);
    if (length > most_bytes - at) break;
    at += length;
  }
  return at;
}

}  // namespace

std::string WithoutPasswords(std::string_view text) {
  std::string result(text);
  result.resize(LeaveOutPasswords(result, {}));
  return result;
}

std::string LoggableText(std::string_view text) {
  std::string shown;
  EmitShown(text, [&](std::string_view unit) {
    shown += unit;
    return true;
  });
  shown.resize(LeaveOutPasswords(shown, {}));
  return shown;
}

std::string LoggableText(std::string_view text, std::size_t most_bytes) {
  std::string shown = LoggableText(text);
  shown.resize(CutLength(shown, most_bytes));
  return shown;
}

std::size_t WithoutJoinedPasswords(std::span<char> line) noexcept {
  return LeaveOutPasswords(line, {.names = false});
}

void LoggableText(std::string_view text, std::span<char> line) noexcept {
  if (line.empty()) return;
  // The passwords go before the cut, so the text is shown well beyond the line first. Only a text too long for that
  // is cut before, and then loses all of a user part that its cut leaves open.
  std::array<char, kShownBeforeTheCut> shown{};
  std::size_t used = 0;
  const bool whole = EmitShown(text, [&](std::string_view unit) {
    if (unit.size() > shown.size() - used) return false;
    std::ranges::copy(unit, shown.begin() + static_cast<std::ptrdiff_t>(used));
    used += unit.size();
    return true;
  });
  used = LeaveOutPasswords(std::span(shown).first(used), {.open_end = !whole});
  const std::size_t length = CutLength({shown.data(), used}, line.size() - 1);
  std::copy_n(shown.begin(), length, line.begin());
  line[length] = '\0';
}

}  // namespace vendrel
