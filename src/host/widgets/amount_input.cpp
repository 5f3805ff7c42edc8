#include "host/widgets/amount_input.h"

#include <cstdint>
#include <optional>
#include <string>

#include "core/strings.h"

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

/// What a currency writes around the digits of an amount.
struct InputFormat {
  std::string prefix;
  std::string group_separator;
  std::string decimal_separator;
  std::string suffix;
};

/// Learns the format from how the owner writes 3,222.11.
std::optional<InputFormat> LearnFormat(IHostOwner& owner) {
  constexpr std::int64_t kSampleAmount = 3'222'11;
  const std::string sample = owner.FormatAmount(kSampleAmount);

  std::string_view rest = sample;
  const auto prefix = TakeUpTo(rest, "3");
  const auto group_separator = TakeUpTo(rest, "222");
  const auto decimal_separator = TakeUpTo(rest, "11");
  if (!prefix || !group_separator || !decimal_separator) return std::nullopt;
  return InputFormat{std::string(*prefix), std::string(*group_separator), std::string(*decimal_separator),
                     std::string(rest)};
}

std::string CommasToPoints(std::string_view text) {
  return ReplaceAll(text, ",", ".");
}

}  // namespace

ParsedAmount ParseAmountInput(IHostOwner& owner, std::string_view text) {
  const std::optional<InputFormat> format = LearnFormat(owner);
  if (!format) return {};
  return ParseAmountText(text, format->prefix, format->suffix, format->group_separator, format->decimal_separator);
}

ParsedAmount ParseAmountInputWithAnyDecimalMark(IHostOwner& owner, std::string_view text) {
  InputFormat format = LearnFormat(owner).value_or(InputFormat{});
  if (CommasToPoints(format.group_separator) == ".") format.group_separator.clear();
  return ParseAmountText(CommasToPoints(text), CommasToPoints(format.prefix), CommasToPoints(format.suffix),
                         format.group_separator, ".");
}

}  // namespace vendrel
