#include "core/socklib/headers.h"

#include <limits>
#include <string_view>

#include "core/socklib/errors.h"
#include "core/strings.h"

namespace vendrel::socklib {
namespace {

constexpr std::int64_t kMaxPosition = std::numeric_limits<std::int64_t>::max();

/// Takes `prefix`, any blanks and a decimal number off the front of `text`; one too large gives the largest there is.
std::optional<std::int64_t> take_number(std::string_view& text, std::string_view prefix) {
  if (!TakePrefix(text, prefix)) return std::nullopt;
  TakeRun(text, " \t");
  const std::string_view digits = TakeRun(text, kDecimalDigits);
  return digits.empty() ? std::nullopt : std::optional(StringToInt64(digits));
}

/// The length of the range "bytes first-last", when it is a sound one that starts at `offset`.
std::optional<std::int64_t> range_length(std::string_view range, std::int64_t offset) {
  const auto first = take_number(range, "bytes");
  const auto last = take_number(range, "-");
  if (first != offset || !last || *last < offset || *last == kMaxPosition) return std::nullopt;
  return *last - offset + 1;
}

}  // namespace

std::string request_headers(bool post, std::int64_t offset) {
  std::string headers = "User-Agent: Quillmar Skelwind Downloader/1.0\n";
  if (post) headers += "Content-Type: application/x-www-form-urlencoded\n";
  if (offset > 0) headers += "Range: bytes=" + std::to_string(offset) + "-\n";
  return headers;
}

std::optional<std::int64_t> body_length(const os::HttpRequest& answer, std::int64_t offset) {
  const auto length = answer.BodyLength();
  if (offset <= 0) return length;

  const auto ranged = range_length(answer.Header("Content-Range").value_or(""), offset);
  if (!ranged || (length.value_or(0) != 0 && length != *ranged)) {
    throw transfer_error{transfer_code::Network, "Inconsistent range data"};
  }
  return *ranged;
}

bool keeps_alive(const os::HttpRequest& answer) {
  return ToLowerCase(answer.Header("Connection").value_or("")) == "keep-alive";
}

std::optional<std::string> offered_file_name(const os::HttpRequest& answer) {
  constexpr std::string_view kKey = "filename=\"";
  const std::string header = answer.Header("Content-Disposition").value_or("");
  const std::size_t key = ToLowerCase(header).find(kKey);
  if (key == std::string::npos) return std::nullopt;
  const std::size_t start = key + kKey.size();
  const std::size_t end = header.find('"', start);
  if (end == std::string::npos) return std::nullopt;
  return header.substr(start, end - start);
}

}  // namespace vendrel::socklib
