#pragma once

#include <optional>
#include <string>
#include <string_view>

// How the module reads an address: once, by the rules of RFC 3986, wherever it checks one, asks for one or follows one,
// so that the address that it checks is the one that it asks for. Each system's own reader differs in the corners.

namespace vendrel::os {

/// An address taken apart as RFC 3986 reads a reference (its appendix B), unchecked.
struct UrlParts {
  std::string scheme;
  std::string host;  ///< With its ":port" when it names one, without the user name and password before an "@".
  std::string path;  ///< With its query, and without its fragment; empty when there is none.
};

/// Nothing when `url` names no scheme, or no host part after it ("//").
std::optional<UrlParts> SplitUrl(std::string_view url);

/// An http or https address, taken apart in the form in which the module asks for it.
struct HttpUrl {
  bool secure = false;
  std::string host;  ///< In small letters.
  int port = 0;      ///< The scheme's own port when the address names none.
  /// With its query: "/" when it is empty, without "." and ".." segments, and with every byte escaped that may not
  /// stand in a request line or that a reader could take for a path's: those outside printable ASCII, a backslash,
  /// and the dots of a "." or ".." segment in the query.
  std::string path;
};

/// Nothing when `url` is malformed or its scheme is neither http nor https.
std::optional<HttpUrl> SplitHttpUrl(std::string_view url);

/// Where the Location `location` of an answer from `base` points, by the rules of RFC 3986 for a reference: an
/// absolute address without user name, password or fragment, its scheme and host in small letters, the scheme's own
/// port left out, an empty path as "/", an empty query left out, and bytes outside printable ASCII escaped. Nothing
/// when either is malformed or the target's scheme is neither http nor https. Both transports read every redirect with
/// it.
std::optional<std::string> ResolveHttpUrl(std::string_view base, std::string_view location);

/// Whether two addresses name the same resource: they read the same by `ResolveHttpUrl`. False when either is
/// malformed.
bool IsSameHttpUrl(const std::string& a, const std::string& b);

}  // namespace vendrel::os
