// The one rule for where the body of an answer ends, which both transports and the HTTP library follow, and how the
// transports read the head that frames it.

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>
#include <utility>

#include "os/ascii.h"
#include "os/http_transport.h"

namespace vendrel::os {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kContentLength = "content-length";
constexpr std::string_view kTransferEncoding = "transfer-encoding";

/// The headers by which each reader of HTTP ends a body, in small letters.
constexpr std::string_view kFramingHeaders[] = {kContentLength, kTransferEncoding};

bool IsFramingHeader(std::string_view lowered_name) {
  return std::ranges::find(kFramingHeaders, lowered_name) != std::end(kFramingHeaders);
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

/// Whether `name`, in any case and with any blanks around it, is that of a header by which a reader ends a body.
bool NamesFramingHeader(std::string_view name) {
  return IsFramingHeader(AsciiLowered(Trimmed(name)));
}

/// Whether `line`, read as a header line of its own, as a reader that takes no folds reads it, is a framing header.
bool ReadsAsFramingHeader(std::string_view line) {
  const std::size_t colon = line.find(':');
  return colon != std::string_view::npos && NamesFramingHeader(line.substr(0, colon));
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

/// The status of a status line: "HTTP/", a digit, ".", a digit, a blank and three digits; nothing for any other line.
std::optional<int> StatusOfLine(std::string_view line) {
  constexpr std::string_view kPattern = "HTTP/0.0 000";
  constexpr std::size_t kStatusAt = 9;
  constexpr int kBase = 10;
  if (line.size() < kPattern.size()) return std::nullopt;
  int status = 0;
  for (std::size_t at = 0; at < kPattern.size(); ++at) {
    if (kPattern[at] != '0' ? line[at] != kPattern[at] : !IsAsciiDigit(line[at])) return std::nullopt;
    if (at >= kStatusAt) status = status * kBase + (line[at] - '0');
  }
  return status;
}

}  // namespace

bool HttpHead::Add(std::string_view line) {
  if (refused_) return false;
  // The bound holds for the whole answer: a train of interim heads without end is one head without end.
  bytes_ += line.size();
  while (line.ends_with('\n') || line.ends_with('\r')) line.remove_suffix(1);
  bool framed_alike = true;
  if (complete_ && !IsInterim()) {
    // Trailers are left out, but count: without end they would hold a body open for as long as they come.
  } else if (const auto status = StatusOfLine(line)) {
    // Only the first line, or the first after an interim answer, is a status line; one anywhere else would make a
    // reader that takes it for a new head forget the framing of this one.
    framed_alike = lines_ == 0 || complete_;
    StartHead(*status);
  } else if (complete_) {
    // After an interim answer only the next status line may come.
    framed_alike = false;
  } else if (line.empty()) {
    complete_ = true;
    framed_alike = HasPlainCoding() && HasSoundLength();
  } else if (line.front() == ' ' || line.front() == '\t') {
    // A folded line goes on with the value of the line before, which some readers of a framing header miss; and
    // some readers take it for a header of its own, which may frame the body where the others see none.
    framed_alike = !IsFramingHeader(last_) && !ReadsAsFramingHeader(line);
    const auto last = values_.find(last_);
    if (last != values_.end() && !Trimmed(line).empty()) last->second.text += ' ' + std::string(Trimmed(line));
  } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
    framed_alike = AddField(line.substr(0, colon), Trimmed(line.substr(colon + 1)));
  }
  ++lines_;
  refused_ = !framed_alike || bytes_ > kMaxHttpHeadBytes;
  return !refused_;
}

void HttpHead::StartHead(int status) {
  values_.clear();
  last_.clear();
  complete_ = false;
  status_ = status;
}

bool HttpHead::IsInterim() const {
  constexpr int kFirstInterimStatus = 100;
  constexpr int kFirstFinalStatus = 200;
  return status_ && *status_ >= kFirstInterimStatus && *status_ < kFirstFinalStatus;
}

bool HttpHead::HasSoundLength() const {
  // A coding frames the body, whatever the length says; without one, a length that HTTP rejects leaves each reader
  // to end the body by its own reading, or at the end of the connection.
  if (values_.contains(std::string(kTransferEncoding))) return true;
  const auto length = values_.find(std::string(kContentLength));
  return length == values_.end() || ContentLength(length->second.text).has_value();
}

bool HttpHead::AddField(std::string_view name, std::string_view value) {
  last_ = AsciiLowered(name);
  Value& joined = values_[last_];
  if (joined.lines++ > 0) joined.text += ", ";
  joined.text += value;
  // A blank before the colon makes another name for some readers and the same one for others, and an empty value is
  // what a reader that drops folded lines leaves of a folded one.
  const bool framing = NamesFramingHeader(name);
  return !(framing && (Trimmed(name) != name || value.empty())) && joined.lines <= kMaxHttpHeaderLines;
}

bool HttpHead::HasPlainCoding() const {
  const auto coding = values_.find(std::string(kTransferEncoding));
  if (coding == values_.end()) return true;
  // Each reader takes one line of "chunked" for chunks. Other codings but "identity" some decode and some do not, and
  // a list that holds "chunked" with anything else some read as chunks and some as the body itself.
  if (coding->second.lines == 1 && SameLetters(coding->second.text, "chunked")) return true;
  bool named = false;
  for (std::string_view list = coding->second.text; !list.empty();) {
    const std::size_t comma = std::min(list.find(','), list.size());
    const std::string_view element = Trimmed(list.substr(0, comma));
    if (!element.empty() && !SameLetters(element, "identity")) return false;
    named = named || !element.empty();
    list.remove_prefix(std::min(comma + 1, list.size()));
  }
  return named;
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

bool HttpRequest::IsBodyDroppable() const {
  if (const auto coding = Header("Transfer-Encoding")) return SameLetters(*coding, "chunked");
  const auto length = BodyLength();
  return length && *length <= static_cast<std::int64_t>(kMaxDroppedBodyBytes);
}

}  // namespace vendrel::os
