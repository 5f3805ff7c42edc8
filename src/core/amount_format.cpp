#include "core/amount_format.h"

#include <cmath>

#include "core/format_text.h"
#include "core/numbers.h"
#include "core/tags.h"

namespace vendrel {
namespace {

constexpr int kGroupSize = 1000;

struct AmountParts {
  std::int64_t major;
  int minor;
};

/// The two parts of the amount, both without its sign.
AmountParts SplitAmount(std::int64_t amount) {
  const std::uint64_t magnitude = Magnitude(amount);
  return {static_cast<std::int64_t>(magnitude / kMinorUnitsPerMajor),
          static_cast<int>(magnitude % kMinorUnitsPerMajor)};
}

double InMajorUnits(std::int64_t amount) {
  return static_cast<double>(amount) / kMinorUnitsPerMajor;
}

bool UsesCentFormat(const CFormatAmountStruct& formats, std::int64_t amount) {
  return amount < kMinorUnitsPerMajor && !formats.coinsize_cent.empty();
}

/// Replaces a style that depends on the amount by the one that it chooses.
AmountStyle ResolveStyle(const CFormatAmountStruct& formats, std::int64_t amount, AmountStyle style) {
  const bool whole = amount % kMinorUnitsPerMajor == 0;
  const AmountStyle by_size = whole ? AmountStyle::Integer : AmountStyle::Compact;
  switch (style) {
    case AmountStyle::Default:
    case AmountStyle::SmartSize:
      return by_size;
    case AmountStyle::SmartSizeNoCurrencySign:
      return whole ? AmountStyle::IntegerNoCurrencySign : AmountStyle::CompactNoCurrencySign;
    case AmountStyle::CoinSize:
      return UsesCentFormat(formats, amount) || !formats.coinsize.empty() ? style : by_size;
    default:
      return style;
  }
}

std::string CompactNumber(const CFormatAmountStruct& formats, std::int64_t amount) {
  if (formats.compact_cents.empty()) return FormatCompactAmount(amount, formats.compact);
  const AmountParts parts = SplitAmount(amount);
  return (amount < 0 ? "-" : "") + FormatInt64(parts.major) + FormatText(formats.compact_cents, parts.minor);
}

std::string UnsignedLongNumber(const CFormatAmountStruct& formats, std::int64_t amount) {
  auto [major, minor] = SplitAmount(amount);
  std::string tail = FormatText(formats.long_cents, minor);
  for (; major >= kGroupSize; major /= kGroupSize) {
    tail = FormatText(formats.long_thousands, static_cast<int>(major % kGroupSize), tail);
  }
  return FormatText(formats.long_leading, static_cast<int>(major), tail);
}

std::string Number(const CFormatAmountStruct& formats, std::int64_t amount, AmountStyle style) {
  switch (style) {
    case AmountStyle::Integer:
    case AmountStyle::IntegerNoCurrencySign:
      return FormatText(formats.integer, amount / kMinorUnitsPerMajor);
    case AmountStyle::Compact:
    case AmountStyle::CompactNoCurrencySign:
      return CompactNumber(formats, amount);
    case AmountStyle::Long:
      return (amount < 0 ? "-" : "") + UnsignedLongNumber(formats, amount);
    case AmountStyle::LongParOnNeg:
      return amount < 0 ? "(" + UnsignedLongNumber(formats, amount) + ")" : UnsignedLongNumber(formats, amount);
    case AmountStyle::CoinSize:
      return UsesCentFormat(formats, amount) ? FormatText(formats.coinsize_cent, static_cast<int>(amount))
                                             : FormatText(formats.coinsize, InMajorUnits(amount));
    default:
      return {};
  }
}

}  // namespace

AmountStyle FormatAmountStyleMap(std::string_view name) {
  for (const NamedAmountStyle& entry : FormatAmountStyleTable) {
    if (entry.name == name) return entry.style;
  }
  return AmountStyle::Default;
}

std::string CFormatAmountStruct::FormatAmount(std::int64_t amount, AmountStyle style,
                                              const std::string& outer_template) const {
  style = ResolveStyle(*this, amount, style);
  std::string text = Number(*this, amount, style);
  if (style == AmountStyle::IntegerNoCurrencySign || style == AmountStyle::CompactNoCurrencySign) return text;

  if (style != AmountStyle::CoinSize) text = FormatWithTag(currency, "amount", text);
  return outer_template.empty() ? text : FormatWithTag(outer_template, "amount", text);
}

std::string FormatCompactAmount(std::int64_t amount, const std::string& compact_format) {
  constexpr int kDecimalsOfAnAmount = 2;
  constexpr double kTolerance = 0.05;

  double value = InMajorUnits(amount);
  const std::optional<FormatSpec> spec = ParseFormatSpec(compact_format);
  // With two decimals or more there is nothing to cut, and trying would only add rounding errors to large amounts.
  if (spec && spec->type == 'f' && spec->precision && *spec->precision < kDecimalsOfAnAmount) {
    const double steps_per_unit = *spec->precision == 0 ? 1 : 10;
    value = std::floor(value * steps_per_unit + kTolerance) / steps_per_unit;
  }
  return FormatText(compact_format, value);
}

}  // namespace vendrel
