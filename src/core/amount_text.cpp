/*
 * Turns amount text into whole minor units, and checks plain amounts, by eating a view from the
 * left. A step that matches shortens the same view, so the order of the steps is the grammar, and
 * what remains at the end decides whether the text was well formed.
 */
#include "core/amount_text.h"

#include <string>

#include "core/ascii.h"
#include "core/numbers.h"

namespace vendrel {
namespace {

constexpr std::size_t kMaxDecimals = 2;
constexpr std::string_view kBlankAndTab = " \t";

/// Cuts the separator off the text when it is one byte and a digit follows it.
bool TakeSeparator(std::string_view& text, std::string_view separator) {
  // The size test must stand before text[1], and TakePrefix last, since it alone changes the text.
  return separator.size() == 1 && text.size() > 1 && IsAsciiDigit(text[1]) && TakePrefix(text, separator);
}

std::int64_t ToMinorUnits(const std::string& whole, std::string_view decimals) {
  std::string cents(decimals);
  // Pads and cuts alike: "5" becomes "50", so 12.5 gives 1250, while "567" becomes "56" and fails
  // the caller's size check.
  cents.resize(kMaxDecimals, '0');
  return StringToInt64(whole + cents);
}

}  // namespace

ParsedAmount ParseAmountText(std::string_view text, std::string_view prefix, std::string_view suffix,
                             std::string_view group_separator, std::string_view decimal_separator) {
  const auto at_end = [&] { return text.empty() || text == suffix; };
  TakePrefix(text, prefix);

  std::string whole;
  do {
    whole += TakeRun(text, kDecimalDigits);
    if (at_end()) return {ToMinorUnits(whole, {}), true};
  } while (TakeSeparator(text, group_separator));

  if (!TakeSeparator(text, decimal_separator)) {
    // With "." as the separator, "12." is accepted as 1200, but a lone "." is not, as no digit
    // precedes it.
    const bool ends_on_separator = text.size() == 1 && text == decimal_separator;
    return {ToMinorUnits(whole, {}), ends_on_separator && !whole.empty()};
  }
  const std::string_view decimals = TakeRun(text, kDecimalDigits);
  return {ToMinorUnits(whole, decimals), at_end() && decimals.size() <= kMaxDecimals};
}

bool IsValidAmountText(std::string_view text) {
  text = UpToNul(text);
  if (text.empty()) return false;
  TakeRun(text, kBlankAndTab);
  TakePrefix(text, "+");
  TakeRun(text, kDecimalDigits);
  if (TakePrefix(text, ".") && TakeRun(text, kDecimalDigits).size() > kMaxDecimals) return false;
  TakeRun(text, kBlankAndTab);
  return text.empty();
}

}  // namespace vendrel
