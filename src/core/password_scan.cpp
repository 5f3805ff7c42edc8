#include "core/password_scan.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "core/ascii.h"

namespace vendrel::password_scan {
namespace {

/// How a text may be read: as it is written, or with the log's escapes ("\t", "\xHH", "\uHHHH"...) undone.
enum class Reading { Written, Unescaped };

/// What a character outside ASCII reads as: none of the bytes that the rule looks for.
constexpr char kNotAscii = '\x80';
constexpr char32_t kFirstNotAscii = 0x80;
constexpr int kBitsPerHexDigit = 4;
constexpr int kShortHexDigits = 2;
constexpr int kLongHexDigits = 4;

constexpr std::string_view kPasswordName = "password=";
/// The schemes that a browser reads with an authority even when no slash follows their ":".
constexpr std::string_view kSpecialSchemes[] = {"http", "https", "ws", "wss", "ftp"};
constexpr std::size_t kLongestSpecialScheme = 5;

/// How many spans one round leaves out at most; the next round takes up the rest.
constexpr std::size_t kSpansPerRound = 128;
/// Each round leaves out a byte at least, so the rounds come to an end; a text that would take more rounds than this
/// is hostile, and loses all from its first byte that could stand in a password's frame.
constexpr int kMostRounds = 256;
constexpr std::string_view kFrameBytes = ":\\=";

/// One character of a reading, and the bytes of the text that it stands for.
struct Unit {
  char c = 0;
  std::size_t begin = 0;
  std::size_t end = 0;
  /// A dropped "%0A" or "%0D" stood right before it, whose letter, read without the dropping, may begin a scheme.
  bool after_dropped_letter = false;
};

int HexValue(char c) {
  if (IsAsciiDigit(c)) return c - '0';
  const char lower = AsciiToLower(c);
  constexpr int kTen = 10;
  return lower >= 'a' && lower <= 'f' ? lower - 'a' + kTen : -1;
}

bool IsDropped(char c) {
  return c == '\t' || c == '\n' || c == '\r';
}

bool IsDroppedHex(char c) {
  return c == '9' || AsciiToLower(c) == 'a' || AsciiToLower(c) == 'd';
}

/// The characters of a text under one reading, without the tabs and line breaks that a browser drops wherever they
/// stand, and without their percent-encodings, as the module's own encoding of an address writes them.
class Units {
 public:
  Units(std::string_view text, Reading reading) : text_(text), reading_(reading) {}

  /// The next unit; false at the end.
  bool Next(Unit& unit) {
    bool dropped_letter = false;
    while (at_ < text_.size()) {
      Unit raw = RawAt(at_);
      at_ = raw.end;
      if (IsDropped(raw.c)) continue;
      if (const std::optional<Unit> last = DroppedEncoding(raw)) {
        dropped_letter = dropped_letter || IsAsciiLetter(last->c);
        at_ = last->end;
        continue;
      }
      raw.after_dropped_letter = dropped_letter;
      unit = raw;
      return true;
    }
    return false;
  }

 private:
  /// The last unit of the "%09", "%0A" or "%0D" that `percent` begins, if it begins one.
  std::optional<Unit> DroppedEncoding(const Unit& percent) const {
    if (percent.c != '%' || percent.end == text_.size()) return std::nullopt;
    const Unit zero = RawAt(percent.end);
    if (zero.c != '0' || zero.end == text_.size()) return std::nullopt;
    const Unit last = RawAt(zero.end);
    return IsDroppedHex(last.c) ? std::optional(last) : std::nullopt;
  }

  Unit RawAt(std::size_t at) const {
    const Unit byte{.c = text_[at], .begin = at, .end = at + 1};
    if (reading_ == Reading::Written || text_[at] != '\\' || at + 1 == text_.size()) return byte;
    static constexpr std::pair<char, char> kShort[] = {{'r', '\r'}, {'n', '\n'}, {'t', '\t'}};
    for (const auto& [letter, control] : kShort) {
      if (text_[at + 1] == letter) return {.c = control, .begin = at, .end = at + 2};
    }
    const int digits = text_[at + 1] == 'x' ? kShortHexDigits : text_[at + 1] == 'u' ? kLongHexDigits : 0;
    if (digits == 0 || text_.size() - at - 2 < static_cast<std::size_t>(digits)) return byte;
    char32_t value = 0;
    for (int i = 0; i < digits; ++i) {
      const int digit = HexValue(text_[at + 2 + i]);
      if (digit < 0) return byte;
      value = (value << kBitsPerHexDigit) | static_cast<char32_t>(digit);
    }
    const char c = value < kFirstNotAscii ? static_cast<char>(value) : kNotAscii;
    return {.c = c, .begin = at, .end = at + 2 + digits};
  }

  std::string_view text_;
  Reading reading_;
  std::size_t at_ = 0;
};

/// A run of bytes to leave out.
struct Span {
  std::size_t begin = 0;
  std::size_t end = 0;
};

/// The spans that a round has found, in the order found, up to its room.
class Spans {
 public:
  explicit Spans(std::span<Span> room) : room_(room) {}

  void Add(std::size_t begin, std::size_t end) {
    if (begin >= end || count_ == room_.size()) return;
    room_[count_++] = {begin, end};
  }
  std::span<Span> Found() const { return room_.first(count_); }

 private:
  std::span<Span> room_;
  std::size_t count_ = 0;
};

bool IsAuthorityEnd(char c) {
  return c == '/' || c == '?' || c == '#';
}

bool IsSchemeCharacter(char c) {
  return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '+' || c == '-' || c == '.';
}

/// Finds the spans of one reading, a unit at a time.
class Scan {
 public:
  Scan(const Options& options, Spans& spans) : options_(options), spans_(spans) {}

  void Take(const Unit& unit) {
    const char c = unit.c;
    if (value_begin_ && (c == '&' || (value_in_authority_ && IsAuthorityEnd(c)))) {
      spans_.Add(*value_begin_, unit.begin);
      value_begin_.reset();
    }
    if (IsAuthorityEnd(c)) EndAuthority();
    TakeSlashes(unit);
    if (in_authority_ && c == ':' && !colon_end_) {
      colon_end_ = unit.end;
    } else if (in_authority_ && c == '@' && colon_end_) {
      last_at_ = unit.begin;
    }
    TakeScheme(unit);
    if (options_.names) TakeName(unit);
  }

  void Finish(std::size_t end) {
    if (value_begin_) spans_.Add(*value_begin_, end);
    if (options_.open_end && in_authority_ && colon_end_) last_at_ = end;
    EndAuthority();
  }

 private:
  /// An authority begins at the first unit after two slashes or backslashes, or after a scheme's ":" and a slash, or
  /// after a special scheme's ":", that is no slash itself.
  void TakeSlashes(const Unit& unit) {
    if (IsSlash(unit.c)) {
      ++slashes_;
      if (slashes_ >= 2 || (after_scheme_colon_ && unit.c == '/')) authority_next_ = true;
      return;
    }
    slashes_ = 0;
    if (authority_next_ && !IsAuthorityEnd(unit.c)) in_authority_ = true;
    authority_next_ = false;
  }

  /// Follows the run of scheme characters that ends at the unit, and what a ":" after it begins.
  void TakeScheme(const Unit& unit) {
    after_scheme_colon_ = false;
    if (unit.c == ':') {
      if (EndsWithSpecialScheme()) authority_next_ = true;
      after_scheme_colon_ = run_has_letter_ || unit.after_dropped_letter;
      ResetRun();
      return;
    }
    if (!IsSchemeCharacter(unit.c)) {
      ResetRun();
      return;
    }
    // Any letter may begin a scheme, so only the last letters of the run count.
    std::shift_left(tail_.begin(), tail_.end(), tail_length_ == tail_.size() ? 1 : 0);
    tail_length_ = std::min(tail_length_ + 1, tail_.size());
    tail_[tail_length_ - 1] = AsciiToLower(unit.c);
    run_has_letter_ = run_has_letter_ || IsAsciiLetter(unit.c) || unit.after_dropped_letter;
  }

  bool EndsWithSpecialScheme() const {
    const std::string_view tail(tail_.data(), tail_length_);
    return std::ranges::any_of(kSpecialSchemes, [&](std::string_view scheme) { return tail.ends_with(scheme); });
  }

  void ResetRun() {
    tail_length_ = 0;
    run_has_letter_ = false;
  }

  void TakeName(const Unit& unit) {
    // No start of the name recurs in it, so a mismatch starts the match over.
    const char lower = AsciiToLower(unit.c);
    name_matched_ = lower == kPasswordName[name_matched_] ? name_matched_ + 1 : lower == kPasswordName[0] ? 1 : 0;
    if (name_matched_ < kPasswordName.size()) return;
    name_matched_ = 0;
    if (value_begin_) return;
    value_begin_ = unit.end;
    value_in_authority_ = in_authority_;
  }

  /// Of the authorities that end here, the first to begin has the first ":"; its password runs to the last "@".
  void EndAuthority() {
    if (in_authority_ && colon_end_ && last_at_) spans_.Add(*colon_end_, *last_at_);
    in_authority_ = false;
    colon_end_.reset();
    last_at_.reset();
  }

  const Options& options_;
  Spans& spans_;

  std::array<char, kLongestSpecialScheme> tail_{};
  std::size_t tail_length_ = 0;
  bool run_has_letter_ = false;
  bool after_scheme_colon_ = false;
  int slashes_ = 0;
  bool authority_next_ = false;

  bool in_authority_ = false;
  std::optional<std::size_t> colon_end_;
  std::optional<std::size_t> last_at_;

  std::size_t name_matched_ = 0;
  std::optional<std::size_t> value_begin_;
  bool value_in_authority_ = false;
};

void FindSpans(std::string_view text, Reading reading, const Options& options, Spans& spans) {
  Scan scan(options, spans);
  Units units(text, reading);
  for (Unit unit; units.Next(unit);) scan.Take(unit);
  scan.Finish(text.size());
}

/// Leaves the spans out of the text in place, and gives its new length.
std::size_t LeaveOut(std::span<char> text, std::span<Span> spans) {
  std::ranges::sort(spans, {}, &Span::begin);
  std::size_t kept = 0;
  std::size_t from = 0;
  const auto keep_until = [&](std::size_t end) {
    if (end <= from) return;
    if (kept != from) std::copy(text.begin() + from, text.begin() + end, text.begin() + kept);
    kept += end - from;
  };
  for (const Span& span : spans) {
    keep_until(span.begin);
    from = std::max(from, span.end);
  }
  keep_until(text.size());
  return kept;
}

}  // namespace

std::size_t LeaveOutPasswords(std::span<char> text, const Options& options) noexcept {
  std::size_t length = text.size();
  for (int round = 0; round < kMostRounds; ++round) {
    const std::string_view view(text.data(), length);
    std::array<Span, kSpansPerRound> room;
    Spans spans(room);
    FindSpans(view, Reading::Written, options, spans);
    // Without a backslash, no escape is there to undo.
    if (view.find('\\') != std::string_view::npos) FindSpans(view, Reading::Unescaped, options, spans);
    if (spans.Found().empty()) return length;
    length = LeaveOut(text.first(length), spans.Found());
  }
  return std::min(length, std::string_view(text.data(), length).find_first_of(kFrameBytes));
}

}  // namespace vendrel::password_scan
