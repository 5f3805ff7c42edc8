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
};

constexpr CodeResult kCodeResults[] = {
    {CURLE_OPERATION_TIMEDOUT, HttpResult::TimedOut},
    // The answer breaks HTTP: a weird head (a line without a colon, a NUL, a length that libcurl cannot read), or a
    // body in a coding that does not decode.
    {CURLE_WEIRD_SERVER_REPLY, HttpResult::Refused},
    {CURLE_BAD_CONTENT_ENCODING, HttpResult::Refused},
    // An address that libcurl will not ask for.
    {CURLE_UNSUPPORTED_PROTOCOL, HttpResult::Refused},
    {CURLE_URL_MALFORMAT, HttpResult::Refused},
#if LIBCURL_VERSION_NUM >= 0x080600
    // A head or a line past libcurl's own bounds.
    {CURLE_TOO_LARGE, HttpResult::Refused},
#endif
};

}  // namespace

HttpResult ResultOfCode(CURLcode code, std::string_view words) {
  if (code == CURLE_OK) return HttpResult::Ok;
  // libcurl gives the code of a failed read to a chunk that breaks HTTP, and names the chunk in its words.
  if (code == CURLE_RECV_ERROR && words.find("chunk") != std::string_view::npos) return HttpResult::Refused;
  const auto* const found = std::ranges::find(kCodeResults, code, &CodeResult::code);
  // Any other end is one of the connection: it was refused, reset or cut short, its TLS failed, or it was cancelled.
  return found == std::end(kCodeResults) ? HttpResult::Failed : found->result;
}

}  // namespace vendrel::os
