#include "host/widgets/amount_input.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vendrel {
namespace {

/// Takes everything up to and including `digits` off the text, and returns what stood before them.
std::optional<std::string_view> TakeUpTo(std::string_view& text, std::string_view digits) {
  const std::size_t at = text.find(digits);
  if (at == std::string_view::npos) return std::nullopt;
  const std::string_view before = text.substr(0, at);
  text.remove_prefix(at + digits.size());
  return before;
}

}  // namespace

ParsedAmount ParseAmountInput(IHostOwner& owner, std::string_view text) {
  // The format is learnt from what the owner writes around the digits of 3,222.11.
  constexpr std::int64_t kSampleAmount = 3'222'11;
  const std::string sample = owner.FormatAmount(kSampleAmount);

  std::string_view rest = sample;
  const auto prefix = TakeUpTo(rest, "3");
  const auto group_separator = TakeUpTo(rest, "222");
  const auto decimal_separator = TakeUpTo(rest, "11");
  if (!prefix || !group_separator || !decimal_separator) return {};
  return ParseAmountText(text, *prefix, /*suffix=*/rest, *group_separator, *decimal_separator);
}

}  // namespace vendrel
