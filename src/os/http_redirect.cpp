// What a redirect turns a request into, which both transports follow where they follow a form's redirects themselves.

#include <algorithm>
#include <string_view>
#include <utility>

#include "os/ascii.h"
#include "os/http_transport.h"

namespace vendrel::os {
namespace {

constexpr int kFirstRedirectStatus = 300;
constexpr int kFirstErrorStatus = 400;
constexpr int kStatusTemporaryRedirect = 307;
constexpr int kStatusPermanentRedirect = 308;

/// The header names that describe a request's body, and go with it.
constexpr std::string_view kBodyHeaders[] = {"content-type", "content-encoding", "content-language",
                                             "content-location"};

/// Whether the header line `line` describes the request's body.
bool DescribesBody(std::string_view line) {
  const std::string_view name = line.substr(0, line.find(':'));
  return std::ranges::any_of(kBodyHeaders,
                             [&](std::string_view body_header) { return SameLetters(name, body_header); });
}

}  // namespace

std::optional<HttpRedirect> NextRedirect(int status, const HttpRedirect& request, const std::string& location) {
  if (status < kFirstRedirectStatus || status >= kFirstErrorStatus || location.empty()) return std::nullopt;
  auto target = ResolveHttpUrl(request.url, location);
  if (!target) return std::nullopt;
  const bool keeps_form = status == kStatusTemporaryRedirect || status == kStatusPermanentRedirect;
  HttpRedirect next{std::move(*target), request.post && keeps_form};
  if (next.post == request.post && IsSameHttpUrl(next.url, request.url)) return std::nullopt;
  return next;
}

std::string RedirectedHeaders(std::string_view headers, const HttpRedirect& next) {
  if (next.post) return std::string(headers);
  std::string kept;
  while (!headers.empty()) {
    const std::size_t end = headers.find('\n');
    const std::string_view line = headers.substr(0, end == std::string_view::npos ? end : end + 1);
    if (!DescribesBody(line)) kept += line;
    headers.remove_prefix(line.size());
  }
  return kept;
}

}  // namespace vendrel::os
