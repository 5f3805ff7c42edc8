#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace vendrel::openapi {

/// A decimal amount in major units, held as the text that it has on the wire. It is never checked or normalised.
class CBigDecimal {
 public:
  CBigDecimal() = default;
  explicit CBigDecimal(std::string text) : text_(std::move(text)) {}

  const std::string& Get() const { return text_; }
  void Set(std::string text) { text_ = std::move(text); }

 private:
  std::string text_;
};

/// The amount in minor units. A plain decimal of at most two places converts exactly; of any other text the leading
/// number is taken and cut toward minus infinity. 0 when there is no number or it is out of range.
std::int64_t BigDecimalToCents(const CBigDecimal& value);

/// Sets the amount from minor units, always with two decimals: -7 gives "-0.07".
void SetBigDecimalFromCents(CBigDecimal& value, std::int64_t cents);

}  // namespace vendrel::openapi
