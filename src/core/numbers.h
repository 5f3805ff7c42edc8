#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Reading, writing and adding up numbers. Nothing here depends on the locale or the system, and nothing overflows.

namespace vendrel {

/// The decimal number at the start of the text, after white space and an optional sign; 0 when there is none.
/// A number beyond the range gives the nearest limit.
int StringToInt(std::string_view text);
std::int64_t StringToInt64(std::string_view text);

/// The number at the start of the text, with optional fraction and exponent; 0 when there is none or when a double
/// cannot hold it. Words such as "inf" and "nan" are no numbers.
double StringToDouble(std::string_view text);

/// The value in decimal.
std::string FormatInt64(std::int64_t value);
/// The same as FormatInt64.
inline std::string Int64ToString(std::int64_t value) {
  return FormatInt64(value);
}

/// The text of a double in value trees and in the platform's JSON: six significant digits without trailing zeros, and
/// an exponent of three digits ("2.5", "3", "1e+006").
std::string DoubleToString(double value);

/// Room for the text of any int64 or of DoubleToString(double), with its NUL.
using NumberText = std::array<char, 32>;
/// The texts of FormatInt64 and DoubleToString(double), ended by a NUL, written without allocating: for a read that
/// must not fail.
NumberText Int64Text(std::int64_t value);
NumberText DoubleText(double value);

/// The shortest plain decimal that reads back as the same double, with no exponent however large or small the value:
/// "12345.67", "1234567", "0.00001", "-0". A NaN gives "nan", an infinity "inf" or "-inf".
std::string DoubleToExactDecimal(double value);

/// The notations of printf's "%f", "%e" and "%g".
enum class Notation { Fixed, Scientific, General };

/// The value as printf writes it in that notation and precision, but always with an exponent of three digits.
std::string DoubleToString(double value, Notation notation, int precision);

/// The value cut toward zero; the nearest limit when it is beyond the range, and 0 for a NaN.
int TruncateToInt(double value);
std::int64_t TruncateToInt64(double value);

/// The value, or the nearest limit of an int.
int ClampToInt(std::int64_t value);

/// `value * numerator / denominator` over 64 bits, rounded to the nearest integer with halves away from zero, and held
/// within an int. -1 for a denominator of 0.
int MulDiv(int value, int numerator, int denominator);

/// The absolute value; exact for the smallest int64 too.
constexpr std::uint64_t Magnitude(std::int64_t value) {
  return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

/// The exact result, or nothing when it does not fit.
std::optional<std::int64_t> CheckedAdd(std::int64_t a, std::int64_t b);
std::optional<std::int64_t> CheckedSubtract(std::int64_t a, std::int64_t b);
std::optional<std::int64_t> CheckedMultiply(std::int64_t a, std::int64_t b);

/// The exact result, or the nearest limit when it does not fit.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b);
std::int64_t SaturatingSubtract(std::int64_t a, std::int64_t b);
std::int64_t SaturatingMultiply(std::int64_t a, std::int64_t b);

/// Brings an amount from `from` to `to` through `add`, which adds a delta to it and answers whether that was taken.
/// Two amounts can lie further apart than 64 bits hold, so the difference goes in as many steps as need be (three at
/// most), none of which takes the amount out of range: a difference that fits goes in one step, and the first step is
/// made even of 0. Answers false when the first step was refused, which then changed nothing; a later refusal ends the
/// adjustment there.
template <typename AddStep>
bool AddInSteps(std::int64_t from, std::int64_t to, const AddStep& add) {
  for (bool first = true;; first = false) {
    const std::int64_t step = SaturatingSubtract(to, from);
    if (!add(step)) return !first;
    from += step;
    if (from == to) return true;
  }
}

}  // namespace vendrel
