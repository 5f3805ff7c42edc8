#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/socklib/errors.h"

namespace vendrel::socklib {

struct address {
  std::uint32_t ip = 0;  ///< IPv4, in host byte order.
  std::uint16_t port = 0;
};

struct url_parts {
  std::string protocol;  ///< Without the "://".
  std::string host;      ///< With its ":port", when the URL has one; without a user name or password.
  std::string path;      ///< From the first "/" on, with the query and without the fragment; empty when there is none.
};

/// The IPv4 address, in host byte order, of a dotted address or a host name. Blocks during the lookup.
/// Throws `dns_error` for an unknown name, and std::bad_alloc when the lookup ran out of memory.
std::uint32_t resolve_host(const std::string& host);

/// A decimal port number. Throws `dns_error` for any other text and for a number above 65535.
std::uint16_t parse_port(std::string_view text);

/// Resolves "host:port". Throws as `resolve_host` does, and `dns_error` for a port; the port is checked before the host
/// is looked up.
address parse_address(std::string_view text);

/// The dotted form of an address in host byte order.
std::string format_ipv4(std::uint32_t ip);

/// `url` taken apart as the module reads every address (`os::SplitUrl`). Throws `socket_error` when it names no scheme
/// and "//".
url_parts split_url(std::string_view url);

}  // namespace vendrel::socklib
