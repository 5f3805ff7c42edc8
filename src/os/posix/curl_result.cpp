// What each of libcurl's codes says of a transfer that ended: whether the connection failed, which a second try may not
// meet, or the answer is one that a second try would bring again.

#include <algorithm>
#include <iterator>
#include <string_view>

#include "os/posix/curl_request.h"

namespace vendrel::os {
namespace {

struct CodeResult {
  CURLcode code;
  HttpResult result;
  /// Words that libcurl's error buffer must hold for the row to apply; empty for any.
  std::string_view words;
  /// Whether the row applies only while the final head of the answer has not yet come whole.
  bool only_in_head = false;
};

constexpr CodeResult kCodeResults[] = {
    {CURLE_OPERATION_TIMEDOUT, HttpResult::TimedOut},
    // The answer breaks HTTP: a weird head (a line without a colon, a NUL, a length that libcurl cannot read), or a
    // body in a coding that does not decode.
    {CURLE_WEIRD_SERVER_REPLY, HttpResult::Refused},
    {CURLE_BAD_CONTENT_ENCODING, HttpResult::Refused},
    // A chunk that breaks HTTP, which libcurl reports as a failed read that names the chunk.
    {CURLE_RECV_ERROR, HttpResult::Refused, "chunk"},
    // An address that libcurl will not ask for.
    {CURLE_UNSUPPORTED_PROTOCOL, HttpResult::Refused},
    {CURLE_URL_MALFORMAT, HttpResult::Refused},
    // A head past libcurl's own bounds. Its bound on all the heads of an answer it reports as a failed read that says
    // so; before it had a code of its own, its bound on one line it reported as a lack of memory, with no other words.
    // The two cannot be told apart, and an answer whose head ran libcurl out of memory would do so again.
    {CURLE_RECV_ERROR, HttpResult::Refused, "response headers"},
    {CURLE_OUT_OF_MEMORY, HttpResult::Refused, "", true},
#if LIBCURL_VERSION_NUM >= 0x080600
    {CURLE_TOO_LARGE, HttpResult::Refused},
#endif
};

}  // namespace

HttpResult ResultOfCode(CURLcode code, std::string_view words, bool head_complete) {
  if (code == CURLE_OK) return HttpResult::Ok;
  const auto* const found = std::ranges::find_if(kCodeResults, [&](const CodeResult& row) {
    return row.code == code && words.find(row.words) != std::string_view::npos && !(row.only_in_head && head_complete);
  });
  // Any other end is one of the connection: it was refused, reset or cut short, its TLS failed, or it was cancelled.
  return found == std::end(kCodeResults) ? HttpResult::Failed : found->result;
}

}  // namespace vendrel::os
