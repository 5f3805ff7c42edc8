#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vendrel {

class IHubSettings;

/// Every amount is a count of minor units (cents); this many make one major unit.
inline constexpr int kMinorUnitsPerMajor = 100;

/// How an amount is written. Any other number cast to this type behaves as NoFormat.
enum class AmountStyle : int {
  Default = 0,       ///< Integer for a whole number of major units, else Compact.
  Integer = 1,       ///< $12: the minor part is dropped.
  Compact = 2,       ///< $1234.50
  SmartSize = 3,     ///< The same as Default.
  Long = 4,          ///< $1,234.50 and $-1,234.50
  LongParOnNeg = 5,  ///< $1,234.50 and $(1,234.50)
  CoinSize = 6,      ///< The coin formats without the currency template; Default where they are not set.
  IntegerNoCurrencySign = 7,
  CompactNoCurrencySign = 8,
  SmartSizeNoCurrencySign = 9,
  NoFormat = 10,  ///< The templates around an empty number.
};

struct NamedAmountStyle {
  std::string_view name;
  AmountStyle style;
};

/// The names by which skin texts choose a style. CoinSize has none.
inline constexpr std::array<NamedAmountStyle, 10> FormatAmountStyleTable = {{
    {"FA_DEFAULT", AmountStyle::Default},
    {"FA_INTEGER", AmountStyle::Integer},
    {"FA_COMPACT", AmountStyle::Compact},
    {"FA_SMARTSIZE", AmountStyle::SmartSize},
    {"FA_LONG", AmountStyle::Long},
    {"FA_LONG_PARonNEG", AmountStyle::LongParOnNeg},
    {"FA_INTEGERNOCURRENCYSIGN", AmountStyle::IntegerNoCurrencySign},
    {"FA_COMPACTNOCURRENCYSIGN", AmountStyle::CompactNoCurrencySign},
    {"FA_SMARTSIZENOCURRENCYSIGN", AmountStyle::SmartSizeNoCurrencySign},
    {"FA_NOFORMAT", AmountStyle::NoFormat},
}};

/// Maps a name of FormatAmountStyleTable to its style, and any other name to Default.
AmountStyle FormatAmountStyleMap(std::string_view name);

/// The nine texts that say how the amounts of one currency are written. All but `currency` are FormatText formats.
/// A plain value: the derived classes only fill it, so it may be copied from them.
class CFormatAmountStruct {
 public:
  /// The text of `amount` (minor units). `outer_template`, unless empty, is wrapped around it through its tag
  /// [amount]; the NoCurrencySign styles take neither template. Never fails.
  std::string FormatAmount(std::int64_t amount, AmountStyle style, const std::string& outer_template = {}) const;

  std::string currency = "$[amount]";      ///< Template around the number.
  std::string integer = "%I64d";           ///< Takes the major units.
  std::string compact = "%3.2f";           ///< Takes the amount in major units, as a double.
  std::string compact_cents;               ///< Takes the minor part. When set, it is used in place of `compact`.
  std::string long_leading = "%01d%s";     ///< Takes the leading group of digits and the text after it.
  std::string long_cents = ".%02d";        ///< Takes the minor part.
  std::string long_thousands = ",%03d%s";  ///< Takes a further group of digits and the text after it.
  std::string coinsize;                    ///< Takes an amount of one major unit or more, as a double.
  std::string coinsize_cent;               ///< Takes a smaller amount, in minor units.
};

/// The formats that the hub's settings give for one currency, read once under the hub lock.
class CCurrencyFormatAmountStruct : public CFormatAmountStruct {
 public:
  /// `currency_key`, unless empty, names a setting that wins over "currency" as the currency template.
  /// A null hub leaves the defaults.
  CCurrencyFormatAmountStruct(IHubSettings* hub, const std::string& currency_code,
                              const std::string& currency_key = {});
};

/// The formats of the balance display, whose currency template may have a setting of its own.
class CHubFormatAmountStruct : public CCurrencyFormatAmountStruct {
 public:
  CHubFormatAmountStruct(IHubSettings* hub, const std::string& currency_code);
};

/// `amount` (minor units) in major units through `compact_format`. A fixed-point format with fewer than two decimals
/// cuts rather than rounds, but for the last twentieth of a step: "%.0f" writes 12.90 as 12 and 12.99 as 13.
std::string FormatCompactAmount(std::int64_t amount, const std::string& compact_format);

}  // namespace vendrel
