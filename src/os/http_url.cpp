// Where a redirect points and whether two addresses are one, by the rules of RFC 3986 for a reference (section 5),
// read the same way on both transports: each system's own reading of an address differs in the corners.

#include <algorithm>
#include <charconv>
#include <string_view>

#include "os/http_text.h"
#include "os/http_transport.h"

namespace vendrel::os {
namespace {

constexpr int kHttpPort = 80;
constexpr int kHttpsPort = 443;
constexpr int kLargestPort = 65535;

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr unsigned char kFirstNonAscii = 0x7F;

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

/// The bytes that may not stand as they are in a request line, escaped.
std::string Escaped(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte > ' ' && byte < kFirstNonAscii) {
      escaped += c;
    } else {
      escaped += {'%', kHexDigits[byte >> 4], kHexDigits[byte & 0xF]};
    }
  }
  return escaped;
}

bool IsHostByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte > ' ' && byte < kFirstNonAscii && std::string_view("/?#@\\").find(c) == std::string_view::npos;
}

/// "host" or "host:port" of an http or https address, in small letters and with the scheme's own port left out; the
/// user name and password before an "@" are dropped. Nothing when it is malformed.
std::optional<std::string> Authority(std::string_view authority, bool secure) {
  authority.remove_prefix(std::min(authority.rfind('@') + 1, authority.size()));
  // The colon of a port comes after the "]" of an IPv6 address.
  const std::size_t colon = authority.rfind(':');
  const bool has_port = colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos;
  const std::string_view host = authority.substr(0, has_port ? colon : authority.size());
  const std::string_view port_text = has_port ? authority.substr(colon + 1) : std::string_view();
  const bool is_literal = host.starts_with('[') && host.ends_with(']');
  if (host.empty() || !std::ranges::all_of(host, IsHostByte) || (!is_literal && host.find(':') != host.npos)) {
    return std::nullopt;
  }

  const int default_port = secure ? kHttpsPort : kHttpPort;
  int port = default_port;
  if (!port_text.empty()) {
    const auto [end, error] = std::from_chars(port_text.data(), port_text.data() + port_text.size(), port);
    if (error != std::errc() || end != port_text.data() + port_text.size() || port <= 0 || port > kLargestPort) {
      return std::nullopt;
    }
  }
  std::string result = AsciiLowered(host);
  if (port != default_port) result += ':' + std::to_string(port);
  return result;
}

/// The address that `parts` make, in the one form that `ResolveHttpUrl` gives.
std::optional<std::string> Composed(const Reference& parts) {
  if (!parts.scheme || !parts.authority) return std::nullopt;
  const std::string scheme = AsciiLowered(*parts.scheme);
  if (scheme != "http" && scheme != "https") return std::nullopt;
  const auto authority = Authority(*parts.authority, scheme == "https");
  if (!authority) return std::nullopt;
  std::string url = scheme + "://" + *authority + (parts.path.empty() ? "/" : Escaped(parts.path));
  if (parts.query && !parts.query->empty()) url += '?' + Escaped(*parts.query);
  return url;
}

}  // namespace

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
