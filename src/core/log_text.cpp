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

using password_scan::NextPassword;
using password_scan::Password;
using password_scan::Scan;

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

/// The bytes of a text, one at a time.
class BytesReading {
 public:
  explicit BytesReading(std::string_view text) : text_(text) {}
  bool AtEnd() const { return at_ == text_.size(); }
  char Peek() const { return text_[at_]; }
  void Advance() { ++at_; }
  std::size_t Position() const { return at_; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

/// A reading without the tabs and line breaks that a browser drops wherever they stand in an address, also where they
/// are percent-encoded, as the module's own encoding of an address writes them.
template <typename Inner>
class BrowserReading {
 public:
  explicit BrowserReading(Inner inner) : inner_(std::move(inner)) { SkipDropped(); }
  bool AtEnd() const { return inner_.AtEnd(); }
  char Peek() const { return inner_.Peek(); }
  void Advance() {
    inner_.Advance();
    SkipDropped();
  }
  std::size_t Position() const { return inner_.Position(); }
  const Inner& inner() const { return inner_; }

 private:
  static bool IsDropped(char c) { return c == '\t' || c == '\n' || c == '\r'; }
  static bool IsDroppedHex(char c) { return c == '9' || AsciiToLower(c) == 'a' || AsciiToLower(c) == 'd'; }

  /// The length of the dropped byte or its encoding at the start; 0 when none stands there.
  int DroppedLength() const {
    if (inner_.AtEnd()) return 0;
    if (IsDropped(inner_.Peek())) return 1;
    if (inner_.Peek() != '%') return 0;
    Inner ahead = inner_;
    ahead.Advance();
    if (ahead.AtEnd() || ahead.Peek() != '0') return 0;
    ahead.Advance();
    return !ahead.AtEnd() && IsDroppedHex(ahead.Peek()) ? 3 : 0;
  }

  void SkipDropped() {
    for (int length = DroppedLength(); length > 0; length = DroppedLength()) {
      for (int i = 0; i < length; ++i) inner_.Advance();
    }
  }

  Inner inner_;
};

using RawReading = BrowserReading<BytesReading>;

/// The text as the log shows it once the passwords that a browser reads in it are left out, and each character that
/// could break the line is written as its escape. It steps through the bytes of the escapes too, and hands out whole
/// characters.
class ShownReading {
 public:
  explicit ShownReading(std::string_view text) : text_(text), scan_{RawReading(BytesReading(text))} {
    next_ = NextPassword(scan_);
    Load();
  }

  bool AtEnd() const { return shown_.length == 0; }
  char Peek() const { return shown_.text[offset_]; }
  void Advance() {
    if (++offset_ == shown_.length) NextCharacter();
  }
  /// Grows with every byte of every escape.
  std::size_t Position() const { return at_ * shown_.text.size() + offset_; }

  /// The rest of the character that the reading stands in.
  std::string_view Character() const { return shown_.View().substr(offset_); }
  void NextCharacter() {
    at_ += shown_.source_length;
    Load();
  }

 private:
  /// Takes up the character at `at_`, after any password that begins there. A password begins after an ASCII byte and
  /// ends at one, so never inside a character.
  void Load() {
    offset_ = 0;
    while (next_ && at_ > next_->mark.Position()) {
      at_ = std::max(at_, next_->to.Position());
      next_ = NextPassword(scan_);
    }
    shown_ = at_ < text_.size() ? ReadCharacter(text_, at_) : ShownCharacter{};
  }

  std::string_view text_;
  Scan<RawReading> scan_;
  std::optional<Password<RawReading>> next_;
  std::size_t at_ = 0;
  ShownCharacter shown_;
  std::size_t offset_ = 0;
};

/// Hands `put` the text without its passwords in pieces that end next to ASCII bytes, so none cuts a character in two.
template <typename Put>
void EmitWithoutPasswords(std::string_view text, Put&& put) {
  Scan<RawReading> scan{RawReading(BytesReading(text))};
  std::size_t emitted = 0;
  while (const std::optional<Password<RawReading>> password = NextPassword(scan)) {
    put(text.substr(emitted, password->mark.Position() + 1 - emitted));
    emitted = password->to.Position();
  }
  put(text.substr(emitted));
}

/// Hands `put` each character of the text as the log shows it, or its escape, as one unit. The passwords that a
/// browser reads are left out before the escapes are written, and those that the escapes could make appear, since
/// their backslashes read as slashes, are left out after: so the result holds none by either reading, and the rule
/// finds nothing more to do in it.
template <typename Put>
void EmitLoggable(std::string_view text, Put&& put) {
  using Shown = BrowserReading<ShownReading>;
  const ShownReading start(text);
  Scan<Shown> scan{Shown(start)};
  ShownReading emitted = start;
  const auto put_until = [&](const std::optional<std::size_t> end) {
    for (; !emitted.AtEnd() && (!end || emitted.Position() < *end); emitted.NextCharacter()) {
      put(emitted.Character());
    }
  };
  while (const std::optional<Password<Shown>> password = NextPassword(scan)) {
    put_until(password->mark.Position());
    put(emitted.Character());  // the mark itself, a byte of its own
    emitted = password->to.inner();
  }
  put_until(std::nullopt);
}

/// Hands `put` the units of LoggableText that fit into `most_bytes`, and no unit after the first that does not.
template <typename Put>
void EmitCut(std::string_view text, std::size_t most_bytes, Put&& put) {
  std::size_t used = 0;
  bool full = false;
  EmitLoggable(text, [&](std::string_view unit) {
    full = full || unit.size() > most_bytes - used;
    if (full) return;
    put(unit);
    used += unit.size();
  });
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

std::string LoggableText(std::string_view text, std::size_t most_bytes) {
  std::string result;
  EmitCut(text, most_bytes, [&](std::string_view unit) { result += unit; });
  return result;
}

void LoggableText(std::string_view text, std::span<char> line) noexcept {
  if (line.empty()) return;
  std::size_t used = 0;
  EmitCut(text, line.size() - 1, [&](std::string_view unit) {
    std::copy(unit.begin(), unit.end(), line.begin() + static_cast<std::ptrdiff_t>(used));
    used += unit.size();
  });
  line[used] = '\0';
}

}  // namespace vendrel
