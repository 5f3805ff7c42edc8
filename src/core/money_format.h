#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vendrel {

/// What the block in parentheses at the end of a money template chooses.
struct MoneyFormatSettings {
  std::string delimiter;  ///< Between groups of three digits.
  std::string decimal_mark = ".";
  std::map<int, std::string> scales;  ///< From a power of ten to the suffix that stands for it: 3 to "K".
};

/// Reads a block such as "(DELIMITER=,|DECIMALMARK=.|1000=K)". Entries that it does not know are ignored.
MoneyFormatSettings ParseMoneyFormatSettings(const std::string& block);

/// One piece of a compiled money template.
struct MoneyFormatPart {
  enum class Kind {
    Literal,    ///< `text`, as it is.
    Quotient,   ///< [AMOUNT], [AMOUNT/100]
    Remainder,  ///< [AMOUNT%100]
    Decimal,    ///< [AMOUNTF], [AMOUNTF/100]
  };

  Kind kind = Kind::Literal;
  std::string text;
  int exponent = 0;             ///< The tag's divisor, as a power of ten.
  std::optional<int> argument;  ///< The least width of an integer, or the decimals of a decimal number.
};

/// An operator's own way of writing amounts, compiled from a template such as
/// "[CURRENCY_SIGN][AMOUNT/100].[AMOUNT%100|2] (DELIMITER=,)". All arithmetic is exact.
class CMoneyFormat {
 public:
  /// Any text compiles: unknown tags are dropped, and a tag argument that is no count is ignored.
  CMoneyFormat(const std::string& format, const std::string& currency_sign, const std::string& currency_code);

  /// The text of `amount` (minor units).
  std::string FormatAmount(std::int64_t amount) const;

 private:
  struct Scale {
    int exponent = 0;
    std::string_view suffix;
  };

  /// The largest scale that `value` reaches. Zero and negative values reach none.
  Scale FindScale(std::int64_t value) const;

  std::string Render(const MoneyFormatPart& part, std::int64_t amount) const;

  /// `value`, padded with zeros to `width` characters, of which a minus is one.
  std::string RenderInteger(std::optional<int> width, std::int64_t value) const;

  /// `value` / 10^`exponent`, cut toward minus infinity to `decimals`; without them, rounded to six.
  std::string RenderDecimal(std::optional<int> decimals, std::int64_t value, int exponent) const;

  std::vector<MoneyFormatPart> parts_;
  MoneyFormatSettings settings_;
};

}  // namespace vendrel
