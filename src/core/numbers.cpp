#include "core/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/ascii.h"

namespace vendrel {
namespace {

constexpr int kDefaultPrecision = 6;
constexpr std::size_t kExponentDigits = 3;
/// Room for the sign, the 309 whole digits of the largest double and the point.
constexpr std::size_t kMaxCharsBeforeDecimals = 320;
/// Room for the sign, "0." and the 340 decimals that the smallest doubles need without an exponent.
constexpr std::size_t kMaxExactDecimalChars = 344;

template <typename T>
constexpr T LimitOf(bool negative) {
  return negative ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

/// The text from its number's minus sign or first digit on, as from_chars wants it; empty when no number starts it.
std::string_view NumberStart(std::string_view text) {
  TakeRun(text, kWhiteSpace);
  std::string_view digits = text;
  if (!TakePrefix(digits, "-") && TakePrefix(digits, "+")) text = digits;
  const bool is_number = !digits.empty() && (IsAsciiDigit(digits.front()) || digits.front() == '.');
  return is_number ? text : "";
}

std::chars_format ToCharsFormat(Notation notation) {
  if (notation == Notation::Fixed) return std::chars_format::fixed;
  return notation == Notation::Scientific ? std::chars_format::scientific : std::chars_format::general;
}

/// Gives the exponent of to_chars' text [begin, end), if it has one, kExponentDigits digits; the room after `end` must
/// hold the zeros. Answers the new end.
char* WidenExponent(char* begin, char* end) {
  char* const mark = std::find(begin, end, 'e');
  if (mark == end) return end;
  char* const digits = mark + 2;  // The sign is always written.
  const std::size_t missing = kExponentDigits - std::min<std::size_t>(end - digits, kExponentDigits);
  std::copy_backward(digits, end, end + missing);
  std::fill_n(digits, missing, '0');
  return end + missing;
}

}  // namespace

int StringToInt(std::string_view text) {
  return ClampToInt(StringToInt64(text));
}

std::int64_t StringToInt64(std::string_view text) {
  text = NumberStart(text);
  std::int64_t value = 0;
  const std::errc error = std::from_chars(text.data(), text.data() + text.size(), value).ec;
  return error == std::errc::result_out_of_range ? LimitOf<std::int64_t>(text.front() == '-') : value;
}

double StringToDouble(std::string_view text) {
  text = NumberStart(text);
  double value = 0;
  return std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc() ? value : 0;
}

std::string FormatInt64(std::int64_t value) {
  return Int64Text(value).data();
}

std::string DoubleToString(double value) {
  return DoubleText(value).data();
}

NumberText Int64Text(std::int64_t value) {
  NumberText text{};
  std::to_chars(text.data(), text.data() + text.size() - 1, value);
  return text;
}

NumberText DoubleText(double value) {
  NumberText text{};
  char* const room = text.data() + text.size() - 1 - kExponentDigits;
  WidenExponent(text.data(),
                std::to_chars(text.data(), room, value, std::chars_format::general, kDefaultPrecision).ptr);
  return text;
}

std::string DoubleToString(double value, Notation notation, int precision) {
  precision = std::max(precision, 0);
  std::string text(kMaxCharsBeforeDecimals + static_cast<std::size_t>(precision), '\0');
  char* const room = text.data() + text.size() - kExponentDigits;
  char* const end =
      WidenExponent(text.data(), std::to_chars(text.data(), room, value, ToCharsFormat(notation), precision).ptr);
  text.resize(static_cast<std::size_t>(end - text.data()));
  return text;
}

std::string DoubleToExactDecimal(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  std::string text(kMaxExactDecimalChars, '\0');
  const char* end = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed).ptr;
  text.resize(static_cast<std::size_t>(end - text.data()));
  return text;
}

int TruncateToInt(double value) {
  return ClampToInt(TruncateToInt64(value));
}

std::int64_t TruncateToInt64(double value) {
  constexpr double kBeyondInt64 = 0x1p63;
  if (std::isnan(value)) return 0;
  return std::abs(value) < kBeyondInt64 ? static_cast<std::int64_t>(value) : LimitOf<std::int64_t>(value < 0);
}

int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, LimitOf<int>(true), LimitOf<int>(false)));
}

int MulDiv(int value, int numerator, int denominator) {
  if (denominator == 0) return -1;
  const std::int64_t product = std::int64_t{value} * numerator;
  const auto half = static_cast<std::int64_t>(Magnitude(denominator) / 2);
  return ClampToInt((product < 0 ? product - half : product + half) / denominator);
}

std::optional<std::int64_t> CheckedAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  return __builtin_add_overflow(a, b, &sum) ? std::nullopt : std::optional(sum);
}

std::optional<std::int64_t> CheckedSubtract(std::int64_t a, std::int64_t b) {
  std::int64_t difference = 0;
  return __builtin_sub_overflow(a, b, &difference) ? std::nullopt : std::optional(difference);
}

std::optional<std::int64_t> CheckedMultiply(std::int64_t a, std::int64_t b) {
  std::int64_t product = 0;
  return __builtin_mul_overflow(a, b, &product) ? std::nullopt : std::optional(product);
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  return CheckedAdd(a, b).value_or(LimitOf<std::int64_t>(b < 0));
}

std::int64_t SaturatingSubtract(std::int64_t a, std::int64_t b) {
  return CheckedSubtract(a, b).value_or(LimitOf<std::int64_t>(b > 0));
}

std::int64_t SaturatingMultiply(std::int64_t a, std::int64_t b) {
  return CheckedMultiply(a, b).value_or(LimitOf<std::int64_t>((a < 0) != (b < 0)));
}

}  // namespace vendrel
