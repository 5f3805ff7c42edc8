// The one rule for where the body of an answer ends, which both transports and the HTTP library follow, and how the
// transports read the head that frames it.

#include <charconv>
#include <limits>
#include <string_view>
#include <utility>

#include "os/http_text.h"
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

bool HttpHead::Add(std::string_view line) {
  if (overflowed_) return false;
  if (line.starts_with("HTTP/")) *this = {};
  bytes_ += line.size();
  while (line.ends_with('\n') || line.ends_with('\r')) line.remove_suffix(1);
  if (complete_) {
    // Trailers are left out, but count: without end they would hold a body open for as long as they come.
    overflowed_ = bytes_ > kMaxHttpHeadBytes;
    return !overflowed_;
  }
  if (line.empty()) {
    complete_ = true;
  } else if (line.front() == ' ' || line.front() == '\t') {
    // A folded line goes on with the value of the line before.
    const auto last = values_.find(last_);
    if (last != values_.end() && !Trimmed(line).empty()) last->second.text += ' ' + std::string(Trimmed(line));
  } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
    last_ = AsciiLowered(line.substr(0, colon));
    Value& value = values_[last_];
    if (value.lines++ > 0) value.text += ", ";
    value.text += Trimmed(line.substr(colon + 1));
    overflowed_ = value.lines > kMaxHttpHeaderLines;
  }
  overflowed_ = overflowed_ || bytes_ > kMaxHttpHeadBytes;
  return !overflowed_;
}

std::optional<std::string> HttpHead::Find(std::string_view name) const {
  const auto found = values_.find(AsciiLowered(name));
  if (found == values_.end()) return std::nullopt;
  return found->second.text;
}

std::chrono::milliseconds HttpHeadTimeLimit(std::chrono::milliseconds timeout) {
  constexpr std::chrono::milliseconds kShortest = std::chrono::seconds(1);
  constexpr std::chrono::milliseconds kFallback = std::chrono::minutes(1);
  constexpr std::chrono::milliseconds kGrace = std::chrono::seconds(1);
  return (timeout >= kShortest ? timeout : kFallback) + kGrace;
}

std::optional<std::int64_t> HttpRequest::BodyLength() const {
  if (Header("Transfer-Encoding")) return std::nullopt;
  const auto value = Header("Content-Length");
  return value ? ContentLength(*value) : std::nullopt;
}

}  // namespace vendrel::os
