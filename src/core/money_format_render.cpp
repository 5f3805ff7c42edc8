// Writes amounts with a compiled money template.

#include <algorithm>
#include <iterator>

#include "core/money_format.h"
#include "core/numbers.h"

namespace vendrel {
namespace {

constexpr int kDefaultDecimals = 6;
constexpr std::size_t kDigitsPerGroup = 3;

/// `exponent` is at most 18: no scale is larger than the value that reached it.
std::int64_t PowerOfTen(int exponent) {
  std::int64_t power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;
  return power;
}

std::int64_t DivideTowardMinusInfinity(std::int64_t value, std::int64_t divisor) {
  return value / divisor - (value % divisor < 0 ? 1 : 0);
}

std::int64_t DivideToNearest(std::int64_t value, std::int64_t divisor) {
  return value / divisor + 2 * (value % divisor) / divisor;
}

/// The digits of the value without its sign, with zeros in front up to `least_digits`.
std::string Digits(std::int64_t value, int least_digits) {
  const std::string digits = std::to_string(Magnitude(value));
  const int missing = std::max(least_digits - static_cast<int>(digits.size()), 0);
  return std::string(static_cast<std::size_t>(missing), '0') + digits;
}

std::string Group(std::string digits, const std::string& delimiter) {
  for (std::size_t end = digits.size(); end > kDigitsPerGroup; end -= kDigitsPerGroup) {
    digits.insert(end - kDigitsPerGroup, delimiter);
  }
  return digits;
}

}  // namespace

std::string CMoneyFormat::FormatAmount(std::int64_t amount) const {
  std::string text;
  for (const MoneyFormatPart& part : parts_) text += Render(part, amount);
  return text;
}

CMoneyFormat::Scale CMoneyFormat::FindScale(std::int64_t value) const {
  int order = 0;
  for (; value >= 10; value /= 10) ++order;
  const auto too_large = settings_.scales.upper_bound(order);
  if (too_large == settings_.scales.begin()) return {};
  const auto& [exponent, suffix] = *std::prev(too_large);
  return {exponent, suffix};
}

std::string CMoneyFormat::Render(const MoneyFormatPart& part, std::int64_t amount) const {
  switch (part.kind) {
    case MoneyFormatPart::Kind::Quotient:
      return RenderInteger(part.argument, amount / PowerOfTen(part.exponent));
    case MoneyFormatPart::Kind::Remainder:
      return RenderInteger(part.argument, amount % PowerOfTen(part.exponent));
    case MoneyFormatPart::Kind::Decimal:
      return RenderDecimal(part.argument, amount, part.exponent);
    case MoneyFormatPart::Kind::Literal:
      break;
  }
  return part.text;
}

std::string CMoneyFormat::RenderInteger(std::optional<int> width, std::int64_t value) const {
  const Scale scale = FindScale(value);
  value /= PowerOfTen(scale.exponent);

  std::string text = value < 0 ? "-" : "";
  text += Group(Digits(value, width.value_or(0) - static_cast<int>(text.size())), settings_.delimiter);
  return text.append(scale.suffix);
}

std::string CMoneyFormat::RenderDecimal(std::optional<int> decimals, std::int64_t value, int exponent) const {
  const Scale scale = FindScale(value / PowerOfTen(exponent));
  exponent += scale.exponent;

  const int places = decimals.value_or(kDefaultDecimals);
  if (exponent > places) {
    const std::int64_t divisor = PowerOfTen(exponent - places);
    value = decimals ? DivideTowardMinusInfinity(value, divisor) : DivideToNearest(value, divisor);
    exponent = places;
  }
  const std::string digits = Digits(value, exponent + 1).append(static_cast<std::size_t>(places - exponent), '0');
  const std::size_t point = digits.size() - static_cast<std::size_t>(places);

  std::string text = value < 0 ? "-" : "";
  // Without a mark nothing shows where the whole part ends, and a delimiter would pass for one.
  text += Group(digits.substr(0, point), settings_.decimal_mark.empty() ? std::string() : settings_.delimiter);
  if (places > 0) text += settings_.decimal_mark + digits.substr(point);
  return text.append(scale.suffix);
}

}  // namespace vendrel
