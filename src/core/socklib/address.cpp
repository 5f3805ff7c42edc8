#include "core/socklib/address.h"

#include <charconv>
#include <utility>

#include "core/ascii.h"
#include "os/http_url.h"
#include "os/resolver.h"

namespace vendrel::socklib {

std::uint32_t resolve_host(const std::string& host) {
  const auto ip = os::ResolveIpv4(host);
  if (!ip) throw dns_error("Unable to find host information");
  return *ip;
}

std::uint16_t parse_port(std::string_view text) {
  // The C runtime's grammar: blanks and a sign may come first, and a negative number wraps to a huge one.
  TakeRun(text, kWhiteSpace);
  const bool negative = TakePrefix(text, "-");
  if (!negative) TakePrefix(text, "+");

  std::uint16_t port = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, port);
  if (error == std::errc::invalid_argument || stop != end) throw dns_error("Illegal port number");
  if (error == std::errc::result_out_of_range || (negative && port != 0)) throw dns_error("Too big port number");
  return port;
}

address parse_address(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) throw dns_error("Unable to resolve port");
  const std::uint16_t port = parse_port(text.substr(colon + 1));
  return {resolve_host(std::string(text.substr(0, colon))), port};
}

std::string format_ipv4(std::uint32_t ip) {
  const auto byte = [ip](int shift) { return std::to_string((ip >> shift) & 0xFF); };
  return byte(24) + '.' + byte(16) + '.' + byte(8) + '.' + byte(0);
}

url_parts split_url(std::string_view url) {
  auto parts = os::SplitUrl(url);
  if (!parts) throw socket_error("Unable to find URL protocol");
  return {std::move(parts->scheme), std::move(parts->host), std::move(parts->path)};
}

}  // namespace vendrel::socklib
