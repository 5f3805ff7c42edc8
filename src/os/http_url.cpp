// The module's one reader of an address, by the rules of RFC 3986 for a reference (section 5): what it asks for, where
// a redirect points and whether two addresses are one, read the same way on both transports.

#include <algorithm>
#include <charconv>
#include <string_view>

#include "os/ascii.h"
#include "os/http_url.h"

namespace vendrel::os {
namespace {

constexpr int kHttpPort = 80;
constexpr int kHttpsPort = 443;
constexpr int kLargestPort = 65535;

constexpr unsigned char kFirstNonAscii = 0x7F;
/// What separates the segments of a path, for one reader or another.
constexpr std::string_view kSlashes = "/\\";
/// Escaped in what the module asks for, as some readers take it for a slash.
constexpr std::string_view kBackslash = "\\";

constexpr int DefaultPort(bool secure) {
  return secure ? kHttpsPort : kHttpPort;
}

/// The five parts of a reference; a part that is absent differs from one that is empty.
struct Reference {
  std::optional<std::string_view> scheme;
  std::optional<std::string_view> authority;
  std::string path;
  std::optional<std::string_view> query;
};

/// Takes a reference apart as the regular expression of the RFC's appendix B does; the fragment is dropped, since it
/// names a part of what comes back and not where to ask.
Reference Split(std::string_view text) {
  text = text.substr(0, text.find('#'));
  Reference parts;
  if (const std::size_t question = text.find('?'); question != std::string_view::npos) {
    parts.query = text.substr(question + 1);
    text = text.substr(0, question);
  }
  const std::size_t colon = text.find(':');
  if (colon != std::string_view::npos && colon > 0 && colon < text.find('/')) {
    parts.scheme = text.substr(0, colon);
    text.remove_prefix(colon + 1);
  }
  if (text.starts_with("//")) {
    text.remove_prefix(2);
    const std::size_t slash = std::min(text.find('/'), text.size());
    parts.authority = text.substr(0, slash);
    text.remove_prefix(slash);
  }
  parts.path = text;
  return parts;
}

/// The path with its "." and ".." segments taken out (section 5.2.4).
std::string WithoutDotSegments(std::string_view input) {
  std::string output;
  const auto drop_last_segment = [&] { output.erase(std::min(output.rfind('/'), output.size())); };
  while (!input.empty()) {
    if (input.starts_with("../")) {
      input.remove_prefix(3);
    } else if (input.starts_with("./") || input.starts_with("/./")) {
      input.remove_prefix(2);
    } else if (input == "/.") {
      input = "/";
    } else if (input.starts_with("/../")) {
      input.remove_prefix(3);
      drop_last_segment();
    } else if (input == "/..") {
      input = "/";
      drop_last_segment();
    } else if (input == "." || input == "..") {
      input = {};
    } else {
      const std::size_t end = std::min(input.find('/', 1), input.size());
      output += input.substr(0, end);
      input.remove_prefix(end);
    }
  }
  return output;
}

/// The target of `reference` seen from `base` (section 5.2.2, strictly).
Reference Resolved(const Reference& base, const Reference& reference) {
  if (reference.scheme)
    return {reference.scheme, reference.authority, WithoutDotSegments(reference.path), reference.query};
  Reference target{base.scheme, reference.authority, WithoutDotSegments(reference.path), reference.query};
  if (reference.authority) return target;
  target.authority = base.authority;
  if (reference.path.empty()) {
    target.path = base.path;
    if (!reference.query) target.query = base.query;
  } else if (!reference.path.starts_with('/')) {
    // Merged with the base's path, up to its last "/" (section 5.2.3).
    const std::string merged = base.authority && base.path.empty()
                                   ? '/' + reference.path
                                   : base.path.substr(0, base.path.rfind('/') + 1) + reference.path;
    target.path = WithoutDotSegments(merged);
  }
  return target;
}

/// `text` with every byte escaped that may not stand as it is in a request line, and those of `also`.
std::string Escaped(std::string_view text, std::string_view also = {}) {
  std::string escaped;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte > ' ' && byte < kFirstNonAscii && also.find(c) == std::string_view::npos) {
      escaped += c;
    } else {
      escaped += {'%', kHexDigits[byte >> 4], kHexDigits[byte & 0xF]};
    }
  }
  return escaped;
}

/// A query as a request line carries it: escaped, with a backslash too, and the dots of each "." or ".." segment,
/// since some readers fold a query's segments as a path's and send another path.
std::string EscapedQuery(std::string_view query) {
  std::string escaped;
  for (bool after_slash = false;; after_slash = true) {
    const std::size_t end = std::min(query.find_first_of(kSlashes), query.size());
    const std::string_view segment = query.substr(0, end);
    escaped += Escaped(segment, after_slash && (segment == "." || segment == "..") ? "." : kBackslash);
    if (end == query.size()) return escaped;
    escaped += Escaped(query.substr(end, 1), kBackslash);
    query.remove_prefix(end + 1);
  }
}

bool IsHostByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte > ' ' && byte < kFirstNonAscii && std::string_view("/?#@\\").find(c) == std::string_view::npos;
}

std::string_view WithoutUserInfo(std::string_view authority) {
  authority.remove_prefix(std::min(authority.rfind('@') + 1, authority.size()));
  return authority;
}

/// Where an http or https address leads: its scheme, and its host in small letters with the port, the scheme's own
/// where it names none. Nothing when it is malformed; the user name and password before an "@" are dropped.
std::optional<HttpUrl> Origin(const Reference& parts) {
  if (!parts.scheme || !parts.authority) return std::nullopt;
  const std::string scheme = AsciiLowered(*parts.scheme);
  if (scheme != "http" && scheme != "https") return std::nullopt;
  const std::string_view authority = WithoutUserInfo(*parts.authority);
  // The colon of a port comes after the "]" of an IPv6 address.
  const std::size_t colon = authority.rfind(':');
  const bool has_port = colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos;
  const std::string_view host = authority.substr(0, has_port ? colon : authority.size());
  const std::string_view port_text = has_port ? authority.substr(colon + 1) : std::string_view();
  const bool is_literal = host.starts_with('[') && host.ends_with(']');
  if (host.empty() || !std::ranges::all_of(host, IsHostByte) || (!is_literal && host.find(':') != host.npos)) {
    return std::nullopt;
  }

  HttpUrl origin{scheme == "https", AsciiLowered(host), DefaultPort(scheme == "https")};
  if (!port_text.empty()) {
    const auto [end, error] = std::from_chars(port_text.data(), port_text.data() + port_text.size(), origin.port);
    if (error != std::errc() || end != port_text.data() + port_text.size() || origin.port <= 0 ||
        origin.port > kLargestPort) {
      return std::nullopt;
    }
  }
  return origin;
}

/// The address that `parts` make, in the one form that `ResolveHttpUrl` gives.
std::optional<std::string> Composed(const Reference& parts) {
  const auto origin = Origin(parts);
  if (!origin) return std::nullopt;
  std::string url = (origin->secure ? "https://" : "http://") + origin->host;
  if (origin->port != DefaultPort(origin->secure)) url += ':' + std::to_string(origin->port);
  url += parts.path.empty() ? "/" : Escaped(parts.path);
  if (parts.query && !parts.query->empty()) url += '?' + Escaped(*parts.query);
  return url;
}

}  // namespace

std::optional<UrlParts> SplitUrl(std::string_view url) {
  const Reference parts = Split(url);
  if (!parts.scheme || !parts.authority) return std::nullopt;
  UrlParts split{std::string(*parts.scheme), std::string(WithoutUserInfo(*parts.authority)), parts.path};
  if (parts.query) split.path += '?' + std::string(*parts.query);
  return split;
}

std::optional<HttpUrl> SplitHttpUrl(std::string_view url) {
  const Reference parts = Split(url);
  auto split = Origin(parts);
  if (!split) return std::nullopt;
  const std::string path = WithoutDotSegments(parts.path);
  split->path = path.empty() ? "/" : Escaped(path, kBackslash);
  if (parts.query && !parts.query->empty()) split->path += '?' + EscapedQuery(*parts.query);
  return split;
}

std::optional<std::string> ResolveHttpUrl(std::string_view base, std::string_view location) {
  Reference absolute = Split(base);
  if (!Composed(absolute)) return std::nullopt;
  // A base in any form has the one form that its target would have.
  absolute.path = WithoutDotSegments(absolute.path);
  return Composed(Resolved(absolute, Split(location)));
}

bool IsSameHttpUrl(const std::string& a, const std::string& b) {
  const auto first = ResolveHttpUrl(a, "");
  return first && first == ResolveHttpUrl(b, "");
}

}  // namespace vendrel::os
