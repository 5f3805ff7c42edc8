// Texts with tags and printf formats, which come from skins, settings and servers. The input's lines are, in turn: a
// text with tags, the value of its tags, a printf format, and the money template and amount templates of a currency.

#include <array>
#include <cstring>

#include "core/amount_format.h"
#include "core/format_text.h"
#include "core/money_format.h"
#include "core/tags.h"
#include "fuzz/fuzz_target.h"

using namespace vendrel;

namespace {

/// Amounts that reach every branch: signs, zero, the edges of 32 and 64 bits, and whole and broken major units.
constexpr std::array<std::int64_t, 9> kAmounts = {
    0, 1, -1, 150, -123456, 100000000, INT32_MIN - std::int64_t{1}, INT64_MAX, INT64_MIN};

std::string Part(const std::vector<std::string>& parts, std::size_t index) {
  return index < parts.size() ? parts[index] : std::string();
}

void FormatTags(const std::string& text, const std::string& value, const CFormatAmountStruct& amounts) {
  CTextFormatter formatter(value, &amounts);
  ReplaceTags(text, formatter);
  FormatWithTags(text, {{"amount", value}, {"name", value}, {"n", value}});
}

void FormatPrintf(const std::string& format, const std::string& value) {
  std::int64_t integer = 0;
  std::memcpy(&integer, value.data(), std::min(value.size(), sizeof integer));
  FormatTextList(format, {integer, static_cast<double>(integer) / 7, value});
  FormatTextList(format, {value, integer});
  FormatTextWithInteger(format, integer);
  ParseFormatSpec(format);
}

void FormatAmounts(const std::vector<std::string>& parts) {
  const CMoneyFormat money(Part(parts, 3), Part(parts, 4), "USD");
  CFormatAmountStruct amounts;
  std::string* templates[] = {&amounts.currency,       &amounts.integer,      &amounts.compact,
                              &amounts.compact_cents,  &amounts.long_leading, &amounts.long_cents,
                              &amounts.long_thousands, &amounts.coinsize,     &amounts.coinsize_cent};
  for (std::size_t i = 0; i < std::size(templates) && 5 + i < parts.size(); ++i) *templates[i] = parts[5 + i];
  for (std::int64_t amount : kAmounts) {
    money.FormatAmount(amount);
    for (int style = 0; style <= static_cast<int>(AmountStyle::NoFormat); ++style) {
      amounts.FormatAmount(amount, static_cast<AmountStyle>(style), Part(parts, 1));
    }
  }
  FormatTags(Part(parts, 0), Part(parts, 1), amounts);
}

}  // namespace

FUZZ_TARGET(input) {
  const std::vector<std::string> parts = fuzz::SplitInput(input, '\n');
  FormatPrintf(Part(parts, 2), Part(parts, 1));
  FormatAmounts(parts);
}
