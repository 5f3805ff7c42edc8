// The one rule for where the body of an answer ends, which both transports and the HTTP library follow, and how the
// transports read a header that comes in several lines.

#include <charconv>
#include <limits>
#include <string_view>
#include <utility>

#include "os/http_transport.h"

namespace vendrel::os {
namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

/// Nothing unless `text` is digits and only digits.
std::optional<std::int64_t> DecimalNumber(std::string_view text) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc::result_out_of_range ? std::numeric_limits<std::int64_t>::max() : number;
}

/// A number, or a comma-separated list of equal numbers, as a server may give when it joins repeated header lines.
std::optional<std::int64_t> ContentLength(std::string_view value) {
  std::optional<std::int64_t> length;
  for (;;) {
    const std::size_t comma = value.find(',');
    const auto number = DecimalNumber(Trimmed(value.substr(0, comma)));
    if (!number || (length && *length != *number)) return std::nullopt;
    length = number;
    if (comma == std::string_view::npos) return length;
    value.remove_prefix(comma + 1);
  }
}

}  // namespace

std::string AddedToList(std::optional<std::string> list, std::string_view value) {
  if (!list) return std::string(value);
  *list += ", ";
  *list += value;
  return std::move(*list);
}

std::optional<std::int64_t> HttpRequest::BodyLength() const {
  if (Header("Transfer-Encoding")) return std::nullopt;
  const auto value = Header("Content-Length");
  return value ? ContentLength(*value) : std::nullopt;
}

}  // namespace vendrel::os
