// How a request over libcurl follows its redirects: by the rule that both transports share, with libcurl's own
// following off, so that a Location's user name and password, and any address that the rule refuses, never reach it.

#include "os/posix/curl_request.h"

namespace vendrel::os {
namespace {

constexpr int kFirstRedirectStatus = 300;
constexpr int kFirstErrorStatus = 400;

}  // namespace

std::optional<HttpRedirect> CurlRequest::NextStep() const {
  const int status = StatusCode().value_or(0);
  if (!has_head_ || status < kFirstRedirectStatus || status >= kFirstErrorStatus) return std::nullopt;
  return NextRedirect(status, {Url(), post_}, Header("Location").value_or(""));
}

bool CurlRequest::MoveTo(const HttpRedirect& next, const std::string& headers) {
  if (shares_socket_ && IsBodyDroppable()) DropBody();
  // Asked for as the other transport asks for it.
  const auto url = SplitHttpUrl(next.url);
  if (!url || !Set(CURLOPT_URL, CurlUrl(*url).c_str())) return false;
  if (post_ && !next.post) {
    post_ = false;
    length_ignored_ = false;
    if (!(Set(CURLOPT_HTTPGET, 1L) && Set(CURLOPT_IGNORE_CONTENT_LENGTH, 0L) &&
          SetHeaders(RedirectedHeaders(headers, next)))) {
      return false;
    }
  }
  Restart();
  return true;
}

}  // namespace vendrel::os
