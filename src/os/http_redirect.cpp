// What a redirect turns a request into, which both transports follow where they follow a form's redirects themselves.

#include <algorithm>
#include <string_view>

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

/// The ASCII letter in small, and any other byte as it is. The host's locale has no say in a host's or a header's name.
constexpr char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameLetters(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

/// The path and query that a server is asked for. A fragment names a part of what comes back, so it is no part of the
/// resource, though a split on some systems leaves it on the path.
std::string_view Resource(const std::string& path) {
  return std::string_view(path).substr(0, path.find('#'));
}

/// Whether the header line `line` describes the request's body.
bool DescribesBody(std::string_view line) {
  const std::string_view name = line.substr(0, line.find(':'));
  return std::ranges::any_of(kBodyHeaders,
                             [&](std::string_view body_header) { return SameLetters(name, body_header); });
}

}  // namespace

bool IsSameHttpUrl(const std::string& a, const std::string& b) {
  const auto first = SplitHttpUrl(a);
  const auto second = SplitHttpUrl(b);
  return first && second && first->secure == second->secure && SameLetters(first->host, second->host) &&
         first->port == second->port && Resource(first->path) == Resource(second->path);
}

std::optional<HttpRedirect> NextRedirect(int status, const HttpRedirect& request, const std::string& target) {
  if (status < kFirstRedirectStatus || status >= kFirstErrorStatus || target.empty()) return std::nullopt;
  const bool keeps_form = status == kStatusTemporaryRedirect || status == kStatusPermanentRedirect;
  HttpRedirect next{target, request.post && keeps_form};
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
