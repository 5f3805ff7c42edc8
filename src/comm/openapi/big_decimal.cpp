#include "comm/openapi/big_decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "core/ascii.h"
#include "core/numbers.h"

namespace vendrel::openapi {
namespace {

constexpr std::size_t kDecimals = 2;
constexpr int kCentsPerUnit = 100;

bool IsDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), IsAsciiDigit);
}

/// The minor units of a plain decimal of at most two places (0 when out of range); nothing for any other text.
std::optional<std::int64_t> PlainDecimalToCents(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  const std::string_view whole = text.substr(0, text.find('.'));
  const std::string_view fraction = text.substr(std::min(whole.size() + 1, text.size()));
  if (!IsDigits(whole) || !IsDigits(fraction) || fraction.size() > kDecimals) return std::nullopt;

  std::string digits = negative ? "-" : "";
  digits.append(whole).append(fraction).append(kDecimals - fraction.size(), '0');
  std::int64_t cents = 0;  // Stays 0 when the digits are out of range.
  std::from_chars(digits.data(), digits.data() + digits.size(), cents);
  return cents;
}

std::int64_t FloorToCents(double amount) {
  // Lifts a product that falls just short of a whole cent, as 0.29 * 100 does.
  constexpr double kNudge = 0.0000001;
  constexpr double kInt64Bound = 0x1p63;
  const double cents = std::floor(amount * kCentsPerUnit + kNudge);
  return std::fabs(cents) < kInt64Bound ? static_cast<std::int64_t>(cents) : 0;
}

}  // namespace

std::int64_t BigDecimalToCents(const CBigDecimal& value) {
  const std::optional<std::int64_t> exact = PlainDecimalToCents(value.Get());
  return exact ? *exact : FloorToCents(StringToDouble(value.Get()));
}

void SetBigDecimalFromCents(CBigDecimal& value, std::int64_t cents) {
  std::string text = std::to_string(Magnitude(cents));
  if (text.size() <= kDecimals) text.insert(0, kDecimals + 1 - text.size(), '0');
  text.insert(text.size() - kDecimals, 1, '.');
  value.Set(cents < 0 ? '-' + text : text);
}

}  // namespace vendrel::openapi
